// SPDX-License-Identifier: MIT
#include "CountTables.h"

#include <algorithm>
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
    FillPartsTable(MaxCountableN, MaxCountableN, table);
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

int64_t FillPartsTable(int32_t N, int32_t K, NTableArray& Table)
{
    Table[0][0] = 1;
    for (int32_t i = 1; i <= N; ++i) {
        const TCheckedSpan<int64_t> row = Table[i];
        const TCheckedSpan<int64_t> above = Table[i - 1];
        row[0] = 0;
        const int32_t filled = std::min(i, K);
        for (int32_t j = 1; j <= filled; ++j) {
            if (i - j < j) // no partition of i into j parts all above 1
                row[j] = above[j - 1];
            else
                row[j] = CheckedAdd(above[j - 1], Table[i - j][j]);
        }
        for (int32_t j = filled + 1; j <= K; ++j) // more parts than i
            row[j] = 0;
    }
    return Table[N][K];
}
