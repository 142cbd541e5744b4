// SPDX-License-Identifier: MIT
// Memory that runs out inside FLINT or GMP, thrown as std::bad_alloc to the
// C++ caller rather than ending the process.
//
// Both libraries abort when an allocation fails ("GNU MP: Cannot allocate
// memory"). A TBigMemoryScope, made before the engine calls into FLINT, has
// their allocation functions throw std::bad_alloc instead, on this thread and
// for as long as the scope lives: only there is a C++ caller ready to catch
// it. Anywhere else (another library of the process using GMP, FLINT's own
// worker threads) a failed allocation ends the process as the libraries' own
// functions do.
//
// The throw passes through FLINT's, MPFR's and GMP's C frames. The unwinding
// itself is sound: the x86-64 and AArch64 ABIs build C code with unwind
// tables (Debian's libflint and libgmp carry .eh_frame for their C
// functions), the allocating calls are made from C, not from GMP's assembly
// leaves, and C frames have nothing to destroy. What the interrupted frames
// held is lost (some 150 KB after p(10^12) ran short), and the libraries'
// caches may keep a value half made: MPFR's cached pi did, after which
// p(1000) came out as 0. So a scope left by an exception frees those caches
// (mpfr_free_cache, flint_cleanup), and the next count builds them afresh.
// Checking sizes beforehand was the other choice, but no size says what an
// address-space limit or an overcommitting kernel will grant.
#pragma once

// The libraries a scope's calls use: GMP's integers alone, or FLINT (with
// GMP and MPFR below it). A GMP scope neither loads FLINT where FLINT is
// loaded on demand nor cleans up after it.
enum class TBigLibraries { Gmp, Flint };

class TBigMemoryScope {
public:
    explicit TBigMemoryScope(TBigLibraries Libraries = TBigLibraries::Flint);
    ~TBigMemoryScope();
    TBigMemoryScope(const TBigMemoryScope&) = delete;
    TBigMemoryScope& operator=(const TBigMemoryScope&) = delete;

private:
    int Unwinding;
    TBigLibraries Uses;
};
