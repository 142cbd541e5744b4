// SPDX-License-Identifier: MIT
#include "BigMemory.h"

#include <flint/flint.h>
#include <gmp.h>
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

// Scopes open on this thread.
thread_local int OpenScopes = 0;

[[noreturn]] void Fail(const char* Library, size_t Size)
{
    if (OpenScopes > 0)
        throw std::bad_alloc();
    std::fprintf(stderr, "%s: Cannot allocate memory (size=%zu)\n", Library, Size);
    std::abort();
}

void* Allocate(const char* Library, size_t Size)
{
    // malloc(0) may return null; the libraries expect a block.
    void* const block = std::malloc(Size == 0 ? 1 : Size);
    if (block == nullptr)
        Fail(Library, Size);
    return block;
}

void* Reallocate(const char* Library, void* Block, size_t Size)
{
    void* const moved = std::realloc(Block, Size == 0 ? 1 : Size);
    // A failed realloc leaves Block as it was, still the caller's.
    if (moved == nullptr)
        Fail(Library, Size);
    return moved;
}

void* GmpAllocate(size_t Size)
{
    return Allocate("GNU MP", Size);
}

void* GmpReallocate(void* Block, size_t /*OldSize*/, size_t Size)
{
    return Reallocate("GNU MP", Block, Size);
}

void GmpFree(void* Block, size_t /*Size*/)
{
    std::free(Block);
}

void* FlintAllocate(size_t Size)
{
    return Allocate("FLINT", Size);
}

void* FlintCountedAllocate(size_t Count, size_t Size)
{
    void* const block = std::calloc(Count == 0 ? 1 : Count, Size == 0 ? 1 : Size);
    if (block == nullptr)
        Fail("FLINT", Count * Size);
    return block;
}

void* FlintReallocate(void* Block, size_t Size)
{
    return Reallocate("FLINT", Block, Size);
}

void FlintFree(void* Block)
{
    std::free(Block);
}

// Set once each, before the first scope that uses the library opens. The
// blocks the libraries took earlier came from malloc too, so std::free may
// release them.
bool InstallGmpAllocators()
{
    mp_set_memory_functions(&GmpAllocate, &GmpReallocate, &GmpFree);
    return true;
}

bool InstallFlintAllocators()
{
    __flint_set_memory_functions(&FlintAllocate, &FlintCountedAllocate, &FlintReallocate, &FlintFree);
    return true;
}

} // namespace

TBigMemoryScope::TBigMemoryScope(TBigLibraries Libraries) : Uses(Libraries)
{
    [[maybe_unused]] static const bool gmpInstalled = InstallGmpAllocators();
    if (Uses == TBigLibraries::Flint) {
        [[maybe_unused]] static const bool flintInstalled = InstallFlintAllocators();
    }
    ++OpenScopes;
    Unwinding = std::uncaught_exceptions();
}

TBigMemoryScope::~TBigMemoryScope()
{
    --OpenScopes;
    if (Uses == TBigLibraries::Flint && std::uncaught_exceptions() > Unwinding) {
        mpfr_free_cache();
        flint_cleanup();
    }
}
