// SPDX-License-Identifier: MIT
// The engine's own holders of FLINT integers: one of them and a checked vector
// of them, all 0 when made and cleared on every way out, and an integer
// written in decimal.
#pragma once

#include "Checked.h"

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>
#include <gmp.h>

#include <algorithm>
#include <cstdint>
#include <string>

class TBigInteger {
public:
    TBigInteger() { fmpz_init(Value); }
    ~TBigInteger() { fmpz_clear(Value); }
    TBigInteger(const TBigInteger&) = delete;
    TBigInteger& operator=(const TBigInteger&) = delete;

    [[nodiscard]] fmpz* Get() { return Value; }
    [[nodiscard]] const fmpz* Get() const { return Value; }

private:
    fmpz_t Value;
};

// A GMP integer, for a number that needs no function of FLINT's: GMP alone
// is loaded for it where the libraries are loaded on demand.
class TGmpInteger {
public:
    TGmpInteger() { mpz_init(Value); }
    ~TGmpInteger() { mpz_clear(Value); }
    TGmpInteger(const TGmpInteger&) = delete;
    TGmpInteger& operator=(const TGmpInteger&) = delete;

    [[nodiscard]] mpz_ptr Get() { return Value; }
    [[nodiscard]] std::string Decimal() const
    {
        char* const text = mpz_get_str(nullptr, 10, Value);
        std::string result(text);
        void (*release)(void*, size_t) = nullptr;
        mp_get_memory_functions(nullptr, nullptr, &release);
        release(text, result.size() + 1);
        return result;
    }

private:
    mpz_t Value;
};

class TBigVector {
public:
    // At least one entry is made, so that an empty vector holds a block too.
    explicit TBigVector(int64_t Length) : Count(Length), Items(_fmpz_vec_init(std::max<int64_t>(Length, 1))) {}
    ~TBigVector() { _fmpz_vec_clear(Items, std::max<int64_t>(Count, 1)); }
    TBigVector(const TBigVector&) = delete;
    TBigVector& operator=(const TBigVector&) = delete;

    [[nodiscard]] int64_t Length() const { return Count; }
    [[nodiscard]] fmpz* operator[](int64_t Index)
    {
        if (static_cast<uint64_t>(Index) >= static_cast<uint64_t>(Count)) [[unlikely]]
            ThrowRangeError();
        return Items + Index;
    }
    [[nodiscard]] fmpz* Data() { return Items; }
    // Entries First .. First + Length - 1, checked once.
    [[nodiscard]] fmpz* Stretch(int64_t First, int64_t Length)
    {
        if (First < 0 || Length < 0 || First > Count - Length) [[unlikely]]
            ThrowRangeError();
        return Items + First;
    }

private:
    int64_t Count;
    fmpz* Items;
};

inline std::string Decimal(const fmpz* Value)
{
    char* const text = fmpz_get_str(nullptr, 10, Value);
    std::string result(text);
    flint_free(text);
    return result;
}
