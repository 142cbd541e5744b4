// SPDX-License-Identifier: MIT
#include "WideCount.h"

#include "BigMemory.h"

#include <flint/flint.h>
#include <flint/fmpz.h>

namespace {

// One FLINT integer, cleared on every way out.
class TFlintInteger {
public:
    TFlintInteger() { fmpz_init(Value); }
    ~TFlintInteger() { fmpz_clear(Value); }
    TFlintInteger(const TFlintInteger&) = delete;
    TFlintInteger& operator=(const TFlintInteger&) = delete;

    fmpz_t Value;
};

// The casts below hand the words of a count to FLINT as ulong limbs, which needs both types to be
// equally wide.
static_assert(sizeof(ulong) == sizeof(uint64_t));

} // namespace

std::string WideDecimal(const TWideCount& Value)
{
    if (const int64_t narrow = Value.Narrow(); narrow >= 0)
        return std::to_string(narrow);
    // Declared before the integer, so the scope outlives it and still stands when fmpz_clear runs.
    const TBigMemoryScope scope;
    TFlintInteger value;
    fmpz_set_ui_array(value.Value, reinterpret_cast<const ulong*>(Value.Word.data()), TWideCount::Words);
    char* const text = fmpz_get_str(nullptr, 10, value.Value);
    std::string result(text);
    flint_free(text);
    return result;
}

bool WideFromDecimal(std::string_view Text, TWideCount& Value)
{
    // 2^192 has 58 digits: more than that, leading zeros aside, is too many.
    size_t first = 0;
    // Stops at the last character, so "000" leaves "0" rather than nothing.
    while (first + 1 < Text.size() && Text[first] == '0')
        ++first;
    const std::string_view digits = Text.substr(first);
    if (digits.empty() || digits.size() > 58)
        return false;
    // fmpz_set_str would take a leading minus sign, so the digits are checked first.
    for (const char c : digits)
        if (c < '0' || c > '9')
            return false;
    const TBigMemoryScope scope;
    TFlintInteger value;
    // 58 digits can still pass 2^192, about 6.28 * 10^57: a 7 and 57 zeros needs 193 bits and is
    // refused here.
    if (fmpz_set_str(value.Value, std::string(digits).c_str(), 10) != 0 ||
        fmpz_bits(value.Value) > flint_bitcnt_t(64 * TWideCount::Words))
        return false;
    TWideCount wide;
    fmpz_get_ui_array(reinterpret_cast<ulong*>(wide.Word.data()), TWideCount::Words, value.Value);
    // Assigned last, so a refused text leaves the caller's Value as it was.
    Value = wide;
    return true;
}
