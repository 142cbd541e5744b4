// SPDX-License-Identifier: MIT
#include "BigCountBytes.h"

#include "BigCounts.h"
#include "BigMemory.h"
#include "Checked.h"

#include <flint/arith.h>
#include <flint/flint.h>
#include <flint/fmpz.h>

#include <algorithm>
#include <string>

namespace {

// A FLINT integer and a GMP one, cleared on every way out.
class TBigValue {
public:
    TBigValue()
    {
        fmpz_init(Value);
        mpz_init(Exported);
    }
    ~TBigValue()
    {
        mpz_clear(Exported);
        fmpz_clear(Value);
    }
    // A copy would hold the same limbs, and both destructors would free them.
    TBigValue(const TBigValue&) = delete;
    TBigValue& operator=(const TBigValue&) = delete;

    fmpz_t Value;
    mpz_t Exported;

    [[nodiscard]] std::vector<uint8_t> Bytes()
    {
        fmpz_get_mpz(Exported, Value);
        // Bits rounded up to whole bytes: 258 has 9 bits, so (9 + 7) / 8 = 2.
        std::vector<uint8_t> bytes((mpz_sizeinbase(Exported, 2) + 7) / 8);
        size_t written = 0;
        mpz_export(bytes.data(), &written, -1, 1, 0, 0, Exported);
        // For 0, GMP reports a size of 1 bit but exports nothing, so the one byte reserved is
        // dropped.
        bytes.resize(written);
        return bytes;
    }
};

} // namespace

std::vector<uint8_t> BigPartitionCountBytes(int64_t N)
{
    // Checked before the cast below, which would turn a negative N into a huge one.
    if (N < 0 || N > MaxBigPartitionN)
        ThrowRangeError();
    const TBigMemoryScope memory;
    // Declared after the memory scope, so it is cleared before that scope ends.
    TBigValue count;
    arith_number_of_partitions(count.Value, static_cast<ulong>(N));
    return count.Bytes();
}

std::vector<uint8_t> DecimalBytes(std::string_view Decimal)
{
    // Refuses signs and spaces as well, leaving only a plain magnitude to parse.
    if (Decimal.empty() || !std::all_of(Decimal.begin(), Decimal.end(), [](char c) { return c >= '0' && c <= '9'; }))
        ThrowRangeError();
    const TBigMemoryScope memory;
    TBigValue value;
    fmpz_set_str(value.Value, std::string(Decimal).c_str(), 10);
    return value.Bytes();
}
