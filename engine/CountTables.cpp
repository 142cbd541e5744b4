// SPDX-License-Identifier: MIT
#include "CountTables.h"

#include "UIntegerpartition.h"

#include <utility>

int64_t TCountTables::Total(int32_t N) const
{
    if (N < 0)
        ThrowRangeError();
    if (N > MaxCountableN)
        throw EIntOverflow();
    FillOnFirstUse();
    return Totals[N];
}

const NTableArray& TCountTables::ByParts() const
{
    FillOnFirstUse();
    return Table;
}

void TCountTables::FillOnFirstUse() const
{
    if (Totals.Length() > 0)
        return;
    NTableArray table(MaxCountableN + 1, MaxCountableN + 1);
    TIntPartition::FillTable(MaxCountableN, MaxCountableN, table);
    // p(i) is the sum of row i: every partition of i has some number of parts.
    TCheckedArray<int64_t> totals(MaxCountableN + 1);
    for (int32_t i = 0; i <= MaxCountableN; ++i) {
        const TCheckedSpan<const int64_t> row = std::as_const(table)[i];
        int64_t sum = 0;
        for (int32_t j = 0; j <= i; ++j)
            sum = CheckedAdd(sum, row[j]);
        totals[i] = sum;
    }
    Table = std::move(table);
    Totals = std::move(totals);
}
