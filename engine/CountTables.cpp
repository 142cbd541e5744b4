// SPDX-License-Identifier: MIT
#include "CountTables.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

// p(0) .. p(405) by Euler's pentagonal recurrence, p(i) = sum over k >= 1 of
// (-1)^(k+1) (p(i - k(3k-1)/2) + p(i - k(3k+1)/2)), made as the program is
// compiled: a count or a sweep reads them and computes none. Near 405 the
// first terms alone pass 2^63 before the subtractions bring the sum back, so
// it is kept wide; a total that did not fit would stop the build.
constexpr std::array<int64_t, MaxCountableN + 1> PartitionTotals = [] {
    std::array<int64_t, MaxCountableN + 1> p{};
    p[0] = 1;
    for (int32_t i = 1; i <= MaxCountableN; ++i) {
        TWideInt sum = 0;
        bool plus = true;
        for (int32_t k = 1;; ++k) {
            const int32_t g1 = k * (3 * k - 1) / 2;
            if (g1 > i)
                break;
            const int32_t g2 = g1 + k;
            const TWideInt terms = TWideInt{p[size_t(i - g1)]} + ((g2 <= i) ? p[size_t(i - g2)] : 0);
            sum += plus ? terms : -terms;
            plus = !plus;
        }
        if (sum < 1 || sum > std::numeric_limits<int64_t>::max())
            throw EIntOverflow();
        p[size_t(i)] = static_cast<int64_t>(sum);
    }
    return p;
}();

} // namespace

int64_t TCountTables::Total(int32_t N) const
{
    if (N < 0)
        ThrowRangeError();
    if (N > MaxCountableN)
        throw EIntOverflow();
    return PartitionTotals[size_t(N)];
}

const NTableArray& TCountTables::ByParts() const
{
    if (Filled)
        return Table;
    NTableArray table(MaxCountableN + 1, MaxCountableN + 1);
    FillPartsTable(MaxCountableN, MaxCountableN, table);
    Table = std::move(table);
    Filled = true;
    return Table;
}

const NTableArray* TCountTables::TableForDescent() const
{
    if (Filled)
        return &Table;
    if (Descents == 0) {
        ++Descents;
        return nullptr;
    }
    return &ByParts();
}

TLevelCounts::TLevelCounts(const TCountTables& Source, int32_t N) : Totals(Source), Level(N), Reach(N)
{
    (void)Totals.Total(N); // throws for N outside 0 .. 405
    Counts.SetLength(int64_t{N} + 1);
    int64_t* const row = Counts.Whole().Stretch(0, int64_t{N} + 1);
    for (int32_t x = 0; x <= N; ++x)
        row[x] = Totals.Total(x);
}

void TLevelCounts::LowerTo(int32_t Target)
{
    if (Target < 0 || Target > Level) [[unlikely]]
        ThrowRangeError();
    int64_t* const row = Counts.Whole().Stretch(0, int64_t{Reach} + 1);
    // At a level L with 2L + 2 > x, a partition of x has at most one part
    // above L, and the rest below it: P(x, L) = p(x) - (p(0) + .. + p(x - L - 1)),
    // written at once for every x up to the reach. The entries up to L are
    // p(x) at any level at or above L, so the sum reads them.
    const int32_t direct = std::max(Target, Reach / 2);
    if (direct < std::min(Level, Reach)) {
        int64_t below = 0;
        for (int32_t x = direct + 1; x <= Reach; ++x) {
            below += row[x - direct - 1];
            row[x] = Totals.Total(x) - below;
        }
        Level = direct;
    }
    // Levels above the reach change no entry it keeps.
    for (int32_t level = std::min(Level, Reach); level > Target; --level) {
        for (int32_t x = Reach; x >= level; --x)
            row[x] -= row[x - level];
    }
    Level = Target;
}

void TLevelCounts::ShrinkTo(int32_t NewReach)
{
    if (NewReach < 0 || NewReach > Reach) [[unlikely]]
        ThrowRangeError();
    Reach = NewReach;
}

int32_t UnrankBySweep(const TCountTables& Counts, int32_t N, int64_t Rank, TCheckedSpan<int32_t> Parts)
{
    if (N < 1) [[unlikely]]
        ThrowRangeError();
    return UnrankCappedBySweep(Counts, N, N, Rank, Parts);
}

int32_t UnrankCappedBySweep(const TCountTables& Counts, int32_t M, int32_t Cap, int64_t Rank,
                            TCheckedSpan<int32_t> Parts)
{
    if (Cap < 1 || Rank < 1) [[unlikely]]
        ThrowRangeError();
    TLevelCounts counts(Counts, M);
    int32_t part = std::min(Cap, M);
    counts.LowerTo(part);
    // The partitions of r into parts of at most s, counted from the last of
    // them (0-based): those whose first part is below s come last, P(r, s - 1)
    // of them; the one at `fromEnd` starts with s when it is not among them.
    if (Rank > counts.At(M)) [[unlikely]]
        ThrowRangeError();
    int64_t fromEnd = counts.At(M) - Rank;
    int32_t rest = M;
    int32_t depth = 0;
    if (rest > 0)
        counts.LowerTo(part - 1);
    while (rest > 0) {
        if (part > rest) {
            part = rest;
            counts.LowerTo(part - 1);
        }
        const int64_t below = counts.At(rest);
        if (fromEnd >= below) {
            fromEnd -= below;
            Parts[depth] = part;
            depth = CheckedAdd(depth, 1);
            rest -= part;
            counts.ShrinkTo(rest);
        } else {
            // Level 0 holds P(r, 0) = 0 for r >= 1, so a part 1 is always placed.
            --part;
            counts.LowerTo(part - 1);
        }
    }
    return depth;
}

int32_t MostRunsOf(int32_t N)
{
    int32_t runs = 0;
    while (int64_t{runs + 1} * (runs + 2) / 2 <= N)
        ++runs;
    return runs;
}

void UnrankEachBySweep(const TCountTables& Counts, int32_t N, std::span<const int64_t> Ranks, std::span<TPartRun> Runs)
{
    if (N < 1) [[unlikely]]
        ThrowRangeError();
    UnrankEachCappedBySweep(Counts, N, N, Ranks, Runs);
}

void UnrankEachCappedBySweep(const TCountTables& Counts, int32_t N, int32_t Cap, std::span<const int64_t> Ranks,
                             std::span<TPartRun> Runs)
{
    if (Cap < 1) [[unlikely]]
        ThrowRangeError();
    TLevelCounts counts(Counts, N);
    const int32_t top = std::min(Cap, N);
    counts.LowerTo(top);
    const int64_t total = counts.At(N);
    const size_t width = size_t(MostRunsOf(N));
    if (Runs.size() != Ranks.size() * width) [[unlikely]]
        ThrowRangeError();
    struct TDraw {
        int64_t FromEnd;
        int32_t Rest;
        uint32_t Index; // in Ranks
        uint32_t Runs;  // written so far
    };
    std::vector<TDraw> draws;
    draws.reserve(Ranks.size());
    for (const int64_t rank : Ranks) {
        if (rank < 1 || rank > total) [[unlikely]]
            ThrowRangeError();
        draws.push_back({total - rank, N, static_cast<uint32_t>(draws.size()), 0});
    }
    std::fill(Runs.begin(), Runs.end(), TPartRun{});
    // While a partition has all of N left, it takes its first part at the
    // level where P(N, level - 1) falls to its distance from the end or
    // below: the farther from the end, the sooner. In that order they leave
    // N as a prefix of those still there, and the levels above every first
    // part cost one comparison each.
    std::sort(draws.begin(), draws.end(), [](const TDraw& a, const TDraw& b) { return a.FromEnd > b.FromEnd; });
    // As in UnrankBySweep, level part - 1 decides whether a partition with
    // `Rest` left takes a part `part`; one whose rest is below it takes its
    // next part at a lower level. The reach is the largest rest still open.
    int32_t reach = N;
    size_t started = 0; // draws [0, started) have taken a part
    for (int32_t part = top; part >= 1 && reach > 0; --part) {
        counts.LowerTo(part - 1);
        while (started < draws.size() && draws[started].FromEnd >= counts.At(N))
            ++started;
        int32_t next = (started < draws.size()) ? N : 0;
        for (size_t i = 0; i < started; ++i) {
            TDraw& draw = draws[i];
            uint16_t times = 0;
            while (draw.Rest >= part && draw.FromEnd >= counts.At(draw.Rest)) {
                draw.FromEnd -= counts.At(draw.Rest);
                draw.Rest -= part;
                ++times;
            }
            if (times > 0) {
                // Each run is of a smaller part than the one before, so a
                // partition has at most `width` of them.
                if (draw.Runs >= width) [[unlikely]]
                    ThrowRangeError();
                Runs[draw.Index * width + draw.Runs++] = {static_cast<uint16_t>(part), times};
            }
            next = std::max(next, draw.Rest);
        }
        reach = next;
        counts.ShrinkTo(reach);
    }
}

int64_t RankBySweep(const TCountTables& Counts, int32_t N, std::span<const int32_t> Partition)
{
    return RankCappedBySweep(Counts, N, N, Partition);
}

int64_t RankCappedBySweep(const TCountTables& Counts, int32_t M, int32_t Cap, std::span<const int32_t> Partition)
{
    if (Cap < 1) [[unlikely]]
        ThrowRangeError();
    // Every partition after it starts the same and then has a smaller part
    // where it first differs: P(r, s - 1) of them at a part s with r left.
    TLevelCounts counts(Counts, M);
    counts.LowerTo(std::min(Cap, M));
    const int64_t total = counts.At(M);
    int64_t after = 0;
    int32_t rest = M;
    int32_t cap = Cap;
    for (const int32_t part : Partition) {
        if (part < 1 || part > rest || part > cap) [[unlikely]]
            ThrowRangeError();
        counts.LowerTo(part - 1);
        after = CheckedAdd(after, counts.At(rest));
        rest -= part;
        cap = part;
        counts.ShrinkTo(rest);
    }
    if (rest != 0) [[unlikely]]
        ThrowRangeError();
    return CheckedSub(total, after);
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
