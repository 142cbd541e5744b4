// SPDX-License-Identifier: MIT
// LeakSanitizer's suppressions, built into the program when it is built with
// AddressSanitizer. libdbus keeps about 1 KB it never frees when Qt's X11
// platform talks to the session bus; only stacks through libdbus itself are
// suppressed, so every leak of ours is still reported.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVALE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVALE_LEAK_CHECKED 1
#endif

#ifdef MORVALE_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif
