// SPDX-License-Identifier: MIT
// A count of 192 bits, unsigned, for the tables that rank listings past the
// 64-bit range: three words, added and taken away with their carries, every
// carry out of the top word and every borrow below 0 thrown as EIntOverflow.
// A table entry costs 24 bytes where FLINT's fmpz would cost a pointer and a
// block of its own; the numbers are read from and written as decimal text by
// FLINT (WideDecimal, WideFromDecimal). p(3080) < 2^191: every count, rank
// and sum of two of them in a listing of N <= 3080 fits.
#pragma once

#include "Checked.h"

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

struct TWideCount {
    static constexpr int Words = 3;
    // Least significant word first.
    std::array<uint64_t, Words> Word{};

    TWideCount() = default;
    // Value >= 0.
    explicit TWideCount(int64_t Value)
    {
        if (Value < 0) [[unlikely]]
            ThrowRangeError();
        Word[0] = static_cast<uint64_t>(Value);
    }

    [[nodiscard]] bool IsZero() const { return (Word[0] | Word[1] | Word[2]) == 0; }
    // The number of binary digits (0 for 0).
    [[nodiscard]] int32_t Bits() const
    {
        for (int w = Words - 1; w >= 0; --w)
            if (Word[size_t(w)] != 0)
                return 64 * w + 64 - __builtin_clzll(Word[size_t(w)]);
        return 0;
    }
    // The value when it fits 63 bits, else -1.
    [[nodiscard]] int64_t Narrow() const
    {
        return (Word[1] | Word[2]) == 0 && Word[0] <= uint64_t(INT64_MAX) ? int64_t(Word[0]) : -1;
    }

    friend bool operator==(const TWideCount&, const TWideCount&) = default;
    friend std::strong_ordering operator<=>(const TWideCount& A, const TWideCount& B)
    {
        for (int w = Words - 1; w >= 0; --w)
            if (A.Word[size_t(w)] != B.Word[size_t(w)])
                return A.Word[size_t(w)] <=> B.Word[size_t(w)];
        return std::strong_ordering::equal;
    }
};

[[nodiscard]] inline TWideCount CheckedAdd(const TWideCount& A, const TWideCount& B)
{
    TWideCount sum;
    unsigned long long carry = 0;
    for (size_t w = 0; w < size_t(TWideCount::Words); ++w) {
        unsigned long long word;
        const bool over = __builtin_uaddll_overflow(A.Word[w], B.Word[w], &word);
        const bool overCarry = __builtin_uaddll_overflow(word, carry, &word);
        sum.Word[w] = word;
        carry = (over || overCarry) ? 1 : 0;
    }
    if (carry != 0) [[unlikely]]
        throw EIntOverflow();
    return sum;
}

[[nodiscard]] inline TWideCount CheckedSub(const TWideCount& A, const TWideCount& B)
{
    TWideCount difference;
    unsigned long long borrow = 0;
    for (size_t w = 0; w < size_t(TWideCount::Words); ++w) {
        unsigned long long word;
        const bool under = __builtin_usubll_overflow(A.Word[w], B.Word[w], &word);
        const bool underBorrow = __builtin_usubll_overflow(word, borrow, &word);
        difference.Word[w] = word;
        borrow = (under || underBorrow) ? 1 : 0;
    }
    if (borrow != 0) [[unlikely]]
        throw EIntOverflow();
    return difference;
}

// Value times Factor; past 192 bits EIntOverflow.
[[nodiscard]] inline TWideCount CheckedMul(const TWideCount& Value, uint64_t Factor)
{
    __extension__ using TDouble = unsigned __int128;
    TWideCount product;
    uint64_t carry = 0;
    for (size_t w = 0; w < size_t(TWideCount::Words); ++w) {
        const TDouble part = TDouble{Value.Word[w]} * Factor + carry;
        product.Word[w] = static_cast<uint64_t>(part);
        carry = static_cast<uint64_t>(part >> 64);
    }
    if (carry != 0) [[unlikely]]
        throw EIntOverflow();
    return product;
}

// Value divided by Divisor (>= 1, else ERangeError), the remainder left in
// Remainder: long division a word at a time, the highest first.
[[nodiscard]] inline TWideCount Divided(const TWideCount& Value, uint64_t Divisor, uint64_t& Remainder)
{
    __extension__ using TDouble = unsigned __int128;
    if (Divisor == 0) [[unlikely]]
        ThrowRangeError();
    TWideCount quotient;
    uint64_t rest = 0;
    for (int w = TWideCount::Words - 1; w >= 0; --w) {
        const TDouble part = (TDouble{rest} << 64) | Value.Word[size_t(w)];
        quotient.Word[size_t(w)] = static_cast<uint64_t>(part / Divisor);
        rest = static_cast<uint64_t>(part % Divisor);
    }
    Remainder = rest;
    return quotient;
}

// Value in decimal, as FLINT writes it.
[[nodiscard]] std::string WideDecimal(const TWideCount& Value);
// Text, a whole number of decimal digits only (no sign, no space), as a
// count; false when it is not one or does not fit 192 bits.
[[nodiscard]] bool WideFromDecimal(std::string_view Text, TWideCount& Value);
