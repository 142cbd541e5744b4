// SPDX-License-Identifier: MIT
// FLINT on demand: the FLINT, GMP and MPFR functions the engine calls, each
// passing the call on to FLINT's own library, which is loaded at the first of
// them (GMP's own functions to GMP's library, loaded alone at the first of
// them: the same library FLINT's loads below it) (a function the engine starts to call fails the programs' link until
// it is added here). A program linked with these in place of the libraries
// maps FLINT and those below it (GMP, MPFR, NTL) only once it computes a
// number beyond 64 bits; loading them costs more than a command that needs
// none of them takes in all. The library is loaded by its SONAME, as the
// dynamic linker would load it at start, and all of these are looked up at
// once, so that a library that lacks one is refused before any number of its
// exists.
#include <flint/arith.h>
#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_vec.h>
#include <gmp.h>
#include <mpfr.h>

#include <stdexcept>
#include <string>

#include <dlfcn.h>

namespace {

struct TFlint {
    decltype(&::arith_number_of_partitions) NumberOfPartitions;
    decltype(&::arith_number_of_partitions_vec) NumberOfPartitionsVec;
    decltype(&::fmpz_add) Add;
    decltype(&::fmpz_sub) Sub;
    decltype(&::fmpz_mul_ui) MulUi;
    decltype(&::fmpz_divexact) DivExact;
    decltype(&::fmpz_fac_ui) FacUi;
    decltype(&::fmpz_get_str) GetStr;
    decltype(&::_fmpz_poly_mul) PolyMul;
    decltype(&::fmpz_bits) Bits;
    decltype(&::fmpz_cmp_si) CmpSi;
    decltype(&::fmpz_divexact_si) DivExactSi;
    decltype(&::fmpz_fdiv_q_2exp) FdivQ2Exp;
    decltype(&::fmpz_fdiv_qr) FdivQr;
    decltype(&::fmpz_lcm) Lcm;
    decltype(&::fmpz_mul) Mul;
    decltype(&::fmpz_mul_si) MulSi;
    decltype(&::fmpz_set) Set;
    decltype(&::fmpz_set_str) SetStr;
    decltype(&::fmpz_sgn) Sgn;
    decltype(&::fmpz_sub_ui) SubUi;
    decltype(&::fmpz_tstbit) TstBit;
    decltype(&::fmpz_get_ui_array) GetUiArray;
    decltype(&::fmpz_set_ui_array) SetUiArray;
    decltype(&::_fmpz_clear_mpz) ClearMpz;
    decltype(&::_fmpz_vec_init) VecInit;
    decltype(&::_fmpz_vec_clear) VecClear;
    decltype(&::flint_free) Free;
    decltype(&::__flint_set_memory_functions) SetMemoryFunctions;
    decltype(&::flint_cleanup) Cleanup;
    decltype(&::mpfr_free_cache) MpfrFreeCache;
};

struct TGmp {
    decltype(&::mp_set_memory_functions) SetMemoryFunctions;
    decltype(&::mp_get_memory_functions) GetMemoryFunctions;
    decltype(&::mpz_init) Init;
    decltype(&::mpz_clear) Clear;
    decltype(&::mpz_set_ui) SetUi;
    decltype(&::mpz_fac_ui) FacUi;
    decltype(&::mpz_mul_ui) MulUi;
    decltype(&::mpz_divexact) DivExact;
    decltype(&::mpz_get_str) GetStr;
};

[[noreturn]] void Refuse(const char* why, const char* library = "FLINT's library " MORVALE_FLINT_SONAME)
{
    throw std::runtime_error(std::string(library) + " could not be loaded: " + (why ? why : "unknown reason"));
}

template <typename Function>
void Find(void* library, const char* name, Function& function, const char* libraryName = nullptr)
{
    void* const symbol = ::dlsym(library, name);
    if (!symbol) {
        if (libraryName)
            Refuse(::dlerror(), libraryName);
        Refuse(::dlerror());
    }
    function = reinterpret_cast<Function>(symbol);
}

TFlint Load()
{
    // Kept loaded for the rest of the process.
    void* const library = ::dlopen(MORVALE_FLINT_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        Refuse(::dlerror());
    TFlint flint{};
    Find(library, "arith_number_of_partitions", flint.NumberOfPartitions);
    Find(library, "arith_number_of_partitions_vec", flint.NumberOfPartitionsVec);
    Find(library, "fmpz_add", flint.Add);
    Find(library, "fmpz_sub", flint.Sub);
    Find(library, "fmpz_mul_ui", flint.MulUi);
    Find(library, "fmpz_divexact", flint.DivExact);
    Find(library, "fmpz_fac_ui", flint.FacUi);
    Find(library, "fmpz_get_str", flint.GetStr);
    Find(library, "_fmpz_poly_mul", flint.PolyMul);
    Find(library, "fmpz_bits", flint.Bits);
    Find(library, "fmpz_cmp_si", flint.CmpSi);
    Find(library, "fmpz_divexact_si", flint.DivExactSi);
    Find(library, "fmpz_fdiv_q_2exp", flint.FdivQ2Exp);
    Find(library, "fmpz_fdiv_qr", flint.FdivQr);
    Find(library, "fmpz_lcm", flint.Lcm);
    Find(library, "fmpz_mul", flint.Mul);
    Find(library, "fmpz_mul_si", flint.MulSi);
    Find(library, "fmpz_set", flint.Set);
    Find(library, "fmpz_set_str", flint.SetStr);
    Find(library, "fmpz_sgn", flint.Sgn);
    Find(library, "fmpz_sub_ui", flint.SubUi);
    Find(library, "fmpz_tstbit", flint.TstBit);
    Find(library, "fmpz_get_ui_array", flint.GetUiArray);
    Find(library, "fmpz_set_ui_array", flint.SetUiArray);
    Find(library, "_fmpz_clear_mpz", flint.ClearMpz);
    Find(library, "_fmpz_vec_init", flint.VecInit);
    Find(library, "_fmpz_vec_clear", flint.VecClear);
    Find(library, "flint_free", flint.Free);
    Find(library, "__flint_set_memory_functions", flint.SetMemoryFunctions);
    Find(library, "flint_cleanup", flint.Cleanup);
    // MPFR, which FLINT's library loads with it: a look-up in a library
    // looks in those it loaded too.
    Find(library, "mpfr_free_cache", flint.MpfrFreeCache);
    return flint;
}

TGmp LoadGmp()
{
    constexpr const char* name = "GMP's library " MORVALE_GMP_SONAME;
    void* const library = ::dlopen(MORVALE_GMP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        Refuse(::dlerror(), name);
    TGmp gmp{};
    // GMP's header names its functions __gmp_... and __gmpz_...
    Find(library, "__gmp_set_memory_functions", gmp.SetMemoryFunctions, name);
    Find(library, "__gmp_get_memory_functions", gmp.GetMemoryFunctions, name);
    Find(library, "__gmpz_init", gmp.Init, name);
    Find(library, "__gmpz_clear", gmp.Clear, name);
    Find(library, "__gmpz_set_ui", gmp.SetUi, name);
    Find(library, "__gmpz_fac_ui", gmp.FacUi, name);
    Find(library, "__gmpz_mul_ui", gmp.MulUi, name);
    Find(library, "__gmpz_divexact", gmp.DivExact, name);
    Find(library, "__gmpz_get_str", gmp.GetStr, name);
    return gmp;
}

// Loaded once, by the first call from any thread; a load that failed is
// tried again at the next call.
const TFlint& Flint()
{
    static const TFlint flint = Load();
    return flint;
}

// The same for GMP alone.
const TGmp& Gmp()
{
    static const TGmp gmp = LoadGmp();
    return gmp;
}

} // namespace

extern "C" {

void arith_number_of_partitions(fmpz_t x, ulong n)
{
    Flint().NumberOfPartitions(x, n);
}

void arith_number_of_partitions_vec(fmpz* res, slong len)
{
    Flint().NumberOfPartitionsVec(res, len);
}

void fmpz_add(fmpz_t f, const fmpz_t g, const fmpz_t h)
{
    Flint().Add(f, g, h);
}

void fmpz_sub(fmpz_t f, const fmpz_t g, const fmpz_t h)
{
    Flint().Sub(f, g, h);
}

void fmpz_mul_ui(fmpz_t f, const fmpz_t g, ulong x)
{
    Flint().MulUi(f, g, x);
}

void fmpz_divexact(fmpz_t f, const fmpz_t g, const fmpz_t h)
{
    Flint().DivExact(f, g, h);
}

void fmpz_fac_ui(fmpz_t f, ulong n)
{
    Flint().FacUi(f, n);
}

char* fmpz_get_str(char* str, int b, const fmpz_t f)
{
    return Flint().GetStr(str, b, f);
}

void _fmpz_poly_mul(fmpz* res, const fmpz* poly1, slong len1, const fmpz* poly2, slong len2)
{
    Flint().PolyMul(res, poly1, len1, poly2, len2);
}

flint_bitcnt_t fmpz_bits(const fmpz_t f)
{
    return Flint().Bits(f);
}

int fmpz_cmp_si(const fmpz_t f, slong g)
{
    return Flint().CmpSi(f, g);
}

void fmpz_divexact_si(fmpz_t f, const fmpz_t g, slong h)
{
    Flint().DivExactSi(f, g, h);
}

void fmpz_fdiv_q_2exp(fmpz_t f, const fmpz_t g, ulong exp)
{
    Flint().FdivQ2Exp(f, g, exp);
}

void fmpz_fdiv_qr(fmpz_t f, fmpz_t s, const fmpz_t g, const fmpz_t h)
{
    Flint().FdivQr(f, s, g, h);
}

void fmpz_lcm(fmpz_t f, const fmpz_t g, const fmpz_t h)
{
    Flint().Lcm(f, g, h);
}

void fmpz_mul(fmpz_t f, const fmpz_t g, const fmpz_t h)
{
    Flint().Mul(f, g, h);
}

void fmpz_mul_si(fmpz_t f, const fmpz_t g, slong x)
{
    Flint().MulSi(f, g, x);
}

void fmpz_set(fmpz_t f, const fmpz_t g)
{
    Flint().Set(f, g);
}

int fmpz_set_str(fmpz_t f, const char* str, int b)
{
    return Flint().SetStr(f, str, b);
}

int fmpz_sgn(const fmpz_t f)
{
    return Flint().Sgn(f);
}

void fmpz_sub_ui(fmpz_t f, const fmpz_t g, ulong x)
{
    Flint().SubUi(f, g, x);
}

int fmpz_tstbit(const fmpz_t f, ulong i)
{
    return Flint().TstBit(f, i);
}

void fmpz_get_ui_array(ulong* out, slong n, const fmpz_t in)
{
    Flint().GetUiArray(out, n, in);
}

void fmpz_set_ui_array(fmpz_t out, const ulong* in, slong n)
{
    Flint().SetUiArray(out, in, n);
}

void _fmpz_clear_mpz(fmpz f)
{
    Flint().ClearMpz(f);
}

fmpz* _fmpz_vec_init(slong len)
{
    return Flint().VecInit(len);
}

void _fmpz_vec_clear(fmpz* vec, slong len)
{
    Flint().VecClear(vec, len);
}

void flint_free(void* ptr)
{
    Flint().Free(ptr);
}

void __flint_set_memory_functions(void* (*alloc_func)(size_t), void* (*calloc_func)(size_t, size_t),
                                  void* (*realloc_func)(void*, size_t), void (*free_func)(void*))
{
    Flint().SetMemoryFunctions(alloc_func, calloc_func, realloc_func, free_func);
}

void flint_cleanup()
{
    Flint().Cleanup();
}

// GMP's header names these __gmp_... and __gmpz_...
void mp_set_memory_functions(void* (*alloc_func)(size_t), void* (*realloc_func)(void*, size_t, size_t),
                             void (*free_func)(void*, size_t))
{
    Gmp().SetMemoryFunctions(alloc_func, realloc_func, free_func);
}

void mp_get_memory_functions(void* (**alloc_func)(size_t), void* (**realloc_func)(void*, size_t, size_t),
                             void (**free_func)(void*, size_t))
{
    Gmp().GetMemoryFunctions(alloc_func, realloc_func, free_func);
}

void mpz_init(mpz_ptr x)
{
    Gmp().Init(x);
}

void mpz_clear(mpz_ptr x)
{
    Gmp().Clear(x);
}

void mpz_set_ui(mpz_ptr x, unsigned long n)
{
    Gmp().SetUi(x, n);
}

void mpz_fac_ui(mpz_ptr x, unsigned long n)
{
    Gmp().FacUi(x, n);
}

void mpz_mul_ui(mpz_ptr x, mpz_srcptr y, unsigned long z)
{
    Gmp().MulUi(x, y, z);
}

void mpz_divexact(mpz_ptr x, mpz_srcptr y, mpz_srcptr z)
{
    Gmp().DivExact(x, y, z);
}

char* mpz_get_str(char* str, int base, mpz_srcptr x)
{
    return Gmp().GetStr(str, base, x);
}

void mpfr_free_cache()
{
    Flint().MpfrFreeCache();
}

} // extern "C"
