// SPDX-License-Identifier: MIT
// Preloaded (LD_PRELOAD) into a program to make every folder behave as one
// on a file system without unnamed temporary files (vfat, many network file
// systems): an open with O_TMPFILE fails with EOPNOTSUPP, as there, and every
// other open goes through as it would.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

// O_TMPFILE is a mask of several bits, one of them shared with O_DIRECTORY, so the whole mask has
// to match. A test for any common bit would also refuse a plain open of a folder with O_DIRECTORY.
bool Unnamed(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE;
}

// RTLD_NEXT starts the search after the library this code sits in. A plain lookup could find the
// wrapper itself, which would then call itself without end.
template <typename Open>
Open Next(const char* name)
{
    return reinterpret_cast<Open>(dlsym(RTLD_NEXT, name));
}

// The caller passes a mode only along with O_CREAT or O_TMPFILE, and reading an argument that was
// not passed is undefined. With O_RDONLY the list is left untouched and 0 is returned. The list
// must already be started, and the caller ends it.
mode_t ModeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) != 0 || Unnamed(flags) ? va_arg(arguments, mode_t) : 0;
}

} // namespace

// The unnamed case returns before the lookup, so nothing reaches the file system. The static
// pointer is looked up once, on the first call that goes through. Handing on mode 0 does no harm,
// as open ignores the mode unless the flags ask for it.
#define MORVALE_OPEN(name)                                                                      \
    extern "C" int name(const char* path, int flags, ...)                                      \
    {                                                                                           \
        va_list arguments;                                                                      \
        va_start(arguments, flags);                                                             \
        const mode_t mode = ModeOf(flags, arguments);                                           \
        va_end(arguments);                                                                      \
        if (Unnamed(flags)) {                                                                   \
            errno = EOPNOTSUPP;                                                                 \
            return -1;                                                                          \
        }                                                                                       \
        static const auto next = Next<int (*)(const char*, int, ...)>(#name);                  \
        return next(path, flags, mode);                                                         \
    }

// The same steps with a folder descriptor in front, handed on unchanged, so relative paths still
// start from that folder.
#define MORVALE_OPENAT(name)                                                                    \
    extern "C" int name(int folder, const char* path, int flags, ...)                          \
    {                                                                                           \
        va_list arguments;                                                                      \
        va_start(arguments, flags);                                                             \
        const mode_t mode = ModeOf(flags, arguments);                                           \
        va_end(arguments);                                                                      \
        if (Unnamed(flags)) {                                                                   \
            errno = EOPNOTSUPP;                                                                 \
            return -1;                                                                          \
        }                                                                                       \
        static const auto next = Next<int (*)(int, const char*, int, ...)>(#name);             \
        return next(folder, path, flags, mode);                                                 \
    }

// Each name is a symbol of its own, so a program built for large files calls open64 and would slip
// past a wrapper on open alone. Each wrapper looks up its own name and so reaches its direct
// counterpart.
MORVALE_OPEN(open)
MORVALE_OPEN(open64)
MORVALE_OPENAT(openat)
MORVALE_OPENAT(openat64)
