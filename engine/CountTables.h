// SPDX-License-Identifier: MIT
// The counts that rank lookups read, for every N that can be counted: p(i)
// and the number of partitions of i into exactly j parts, 0 <= i, j <= 405.
// They are filled on first use (about 1.3 MB, some 150 µs) and kept for the
// life of the engine object that owns them.
#pragma once

#include "Checked.h"

#include <cstdint>

// p(405) < 2^63 <= p(406): the largest N whose partitions can be counted, and
// so ranked, in signed 64-bit arithmetic.
inline constexpr int32_t MaxCountableN = 405;

// Entry [i][j]: the number of partitions of i into exactly j parts, which is
// also the number of partitions of i whose largest part is j.
using NTableArray = TCheckedTable<int64_t>;

class TCountTables {
public:
    // p(N) for 0 <= N <= 405. N above 405 throws EIntOverflow, as p(N) no
    // longer fits; a negative N throws ERangeError.
    [[nodiscard]] int64_t Total(int32_t N) const;
    // Entry [i][j] for 0 <= i, j <= 405.
    [[nodiscard]] const NTableArray& ByParts() const;

private:
    void FillOnFirstUse() const;

    // Empty until first use; both are filled together and never change after.
    mutable NTableArray Table;
    mutable TCheckedArray<int64_t> Totals;
};
