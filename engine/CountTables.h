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

// Fills Table, sized by the caller to at least N + 1 rows of K + 1 entries,
// so that entry [i][j] is the number of partitions of i into exactly j parts,
// and returns Table[N][K]: those with a part 1 (remove it: i - 1 into j - 1
// parts), and those whose parts all exceed 1 (take 1 from each: i - j into j).
int64_t FillPartsTable(int32_t N, int32_t K, NTableArray& Table);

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
