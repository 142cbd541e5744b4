// SPDX-License-Identifier: MIT
#include "UIntegerpartition.h"

#include <algorithm>
#include <stdexcept>

TIntPartition IntPartition;

namespace {

// Runs its function when it goes out of scope, also through an exception.
template <typename F>
struct TOnExit {
    F Run;
    ~TOnExit() { Run(); }
};
template <typename F>
TOnExit(F) -> TOnExit<F>;

void RequireCallback(const TPartitionEvent& Callback)
{
    if (!Callback)
        throw std::invalid_argument("A listing needs a callback");
}

// Partitions of Rest into parts of at most Largest, one part size at a time
// over one row: after part size s, Ways[x] counts the partitions of x into
// parts of at most s.
int64_t PartsAtMostByRow(int32_t Rest, int32_t Largest)
{
    TCheckedArray<int64_t> ways(int64_t{Rest} + 1, 1); // part size 1: one way each
    for (int32_t size = 2; size <= Largest; ++size) {
        int64_t* const w = ways.Whole().Stretch(0, int64_t{Rest} + 1);
        for (int32_t x = size; x <= Rest; ++x)
            w[x] = CheckedAdd(w[x], w[x - size]);
    }
    return ways[Rest];
}

// The same count for a long Rest with few part sizes (Largest <= 405):
// T(x, s), the partitions of x into parts of at most s, obeys
// T(x, s) = T(x, s - 1) + T(x - s, s), so the row of x reads only the rows of
// x - Largest .. x, kept in a ring of Largest + 1 rows. The counts grow with
// x, so one that cannot fit fails as soon as it passes 2^63, whatever Rest is.
int64_t PartsAtMostByRing(int32_t Rest, int32_t Largest)
{
    const int32_t width = CheckedAdd(Largest, 1);
    NTableArray ring(width, width);
    for (int64_t x = 0; x <= Rest; ++x) {
        const TCheckedSpan<int64_t> row = ring[x % width];
        row[0] = (x == 0) ? 1 : 0;
        for (int32_t s = 1; s <= Largest; ++s)
            row[s] = (s <= x) ? CheckedAdd(row[s - 1], ring[(x - s) % width][s]) : row[s - 1];
    }
    return ring[Rest % width][Largest];
}

// One ZS1 step (Zoghbi and Stojmenovic), from the partition in Parts[0 .. M]
// to the next one in reverse lexicographic order. On entry H >= 0 is the index
// of the last part above 1 and every entry after M is 1, as on exit. A step
// writes only the stretch H .. M + 1: it turns the part at H into one part
// less, r = Parts[H] - 1, and spreads what it and the ones after it held as
// runs of r, then a remainder. It keeps the sum, so the new partition has at
// most one part more, ending at or before M + 1; that stretch is checked once.
inline void NextPartition(TCheckedSpan<int32_t> Parts, int32_t& M, int32_t& H)
{
    int32_t& atH = Parts[H];
    if (atH == 2) {
        atH = 1;
        M = CheckedAdd(M, 1);
        --H;
        return;
    }
    const int32_t r = atH - 1;
    // A part above 2 leaves r >= 2, so the runs below end; a part of 1 here
    // means a callback wrote into Parts.
    if (r < 2) [[unlikely]]
        ThrowRangeError();
    int32_t* const stretch = Parts.Stretch(H, int64_t{M} - H + 2);
    int32_t t = M - H + 1; // what the ones after H and the 1 taken from Parts[H] hold
    int32_t i = 0;         // the last written entry, counted from H
    stretch[0] = r;
    while (t >= r) {
        stretch[++i] = r;
        t -= r;
    }
    H += i;
    M = (t == 0) ? H : H + 1;
    if (t > 1) {
        stretch[++i] = t;
        ++H;
    }
}

// The partition of M at 1-based Rank among those whose parts are at most Cap
// (Rank within their count) written to Parts from the table by parts; returns
// its number of parts. The partitions of `rest` whose parts are at most
// `cap` come in blocks by their first part d, from the largest d down; block
// d holds table[rest][d].
int32_t UnrankByTable(const NTableArray& Table, int32_t M, int32_t Cap, int64_t Rank, TCheckedSpan<int32_t> Parts)
{
    int64_t target = Rank - 1;
    int32_t rest = M;
    int32_t cap = Cap;
    int32_t depth = 0;
    while (rest > 0) {
        const TCheckedSpan<const int64_t> row = Table[rest];
        int32_t d = std::min(cap, rest);
        while (target >= row[d]) {
            target -= row[d];
            d = CheckedSub(d, 1);
        }
        Parts[depth] = d;
        depth = CheckedAdd(depth, 1);
        rest = CheckedSub(rest, d);
        cap = d;
    }
    return depth;
}

// The 1-based rank of Partition, parts summing to M and at most Cap, among
// those partitions from the table by parts: every partition before it starts
// the same and then has a larger part where it first differs.
int64_t RankByTable(const NTableArray& Table, int32_t M, int32_t Cap, std::span<const int32_t> Partition)
{
    int64_t rank = 1;
    int32_t rest = M;
    int32_t cap = Cap;
    for (const int32_t part : Partition) {
        if (part < 1 || part > cap || part > rest)
            throw ERangeError();
        const TCheckedSpan<const int64_t> row = Table[rest];
        for (int32_t d = std::min(cap, rest); d > part; --d)
            rank = CheckedAdd(rank, row[d]);
        rest -= part;
        cap = part;
    }
    if (rest != 0)
        throw ERangeError();
    return rank;
}

} // namespace

TIntPartition::TBusyScope::TBusyScope(TIntPartition& Engine) : Owner(Engine)
{
    if (Owner.Busy)
        throw EEngineBusy();
    Owner.Busy = true;
}

TIntPartition::TBusyScope::~TBusyScope()
{
    Owner.Busy = false;
}

int64_t TIntPartition::CountPartitions(int32_t Number, int32_t K)
{
    const TBusyScope busy(*this);
    if (Number < 0 || K < 0)
        throw ERangeError();
    // p(N) from the kept totals; with K parts from the table when it is kept
    // already, else one row, which costs less than filling the table.
    if (K == 0)
        Count = Kept.Total(Number);
    else if (Number <= MaxCountableN && K <= Number && Kept.KeepsByParts())
        Count = Kept.ByParts()[Number][K];
    else
        Count = CountWithParts(Number, K);
    return Count;
}

int64_t TIntPartition::CountAll(int32_t N)
{
    if (N < 0)
        ThrowRangeError();
    // p(406) >= 2^63: refused before any table is sized by N.
    if (N > MaxCountableN)
        throw EIntOverflow();
    TCheckedArray<int64_t> P(CheckedAdd(N, 1));
    P[0] = 1;
    if (N >= 1)
        P[1] = 1;
    for (int32_t i = 2; i <= N; ++i) {
        // Near N = 405 the terms p(i-1) + p(i-2) alone pass 2^63 before the
        // subtractions bring the sum back, so it is kept wide.
        TWideInt sum = 0;
        bool plus = true;
        int32_t k = 1;
        int32_t g1 = 1; // k(3k-1)/2
        int32_t g2 = 2; // k(3k+1)/2
        while (g1 <= i) {
            sum += plus ? P[i - g1] : -P[i - g1];
            if (g2 <= i)
                sum += plus ? P[i - g2] : -P[i - g2];
            g1 = CheckedAdd(g1, CheckedAdd(CheckedMul(3, k), 1));
            k = CheckedAdd(k, 1);
            g2 = CheckedAdd(g1, k);
            plus = !plus;
        }
        P[i] = CheckedNarrow(sum);
    }
    return P[N];
}

int64_t TIntPartition::CountWithParts(int32_t N, int32_t K)
{
    if (N < 0 || K < 0)
        throw ERangeError();
    // K above N has no partitions; answering at once also keeps a huge K
    // (the K field is unbounded when N = 1) from sizing anything.
    if (K > N)
        return 0;
    if (K == 0)
        return (N == 0) ? 1 : 0;
    // Take 1 from each of the K parts: what is left is a partition of N - K
    // into at most K parts, and (transposing its diagram) the partitions of
    // N - K into parts of at most K are as many.
    const int32_t rest = N - K;
    const int32_t largest = std::min(K, rest);
    if (largest <= 1)
        return 1;
    // Parts of at most 2: any number of twos up to rest / 2. Parts of at
    // most 3: the nearest integer to (rest + 3)^2 / 12. Both answer any N at
    // once, where the row would take billions of steps to pass 2^63 or never.
    if (largest == 2)
        return int64_t{rest} / 2 + 1;
    if (largest == 3) {
        const int64_t shifted = int64_t{rest} + 3;
        return (shifted * shifted + 6) / 12;
    }
    // Both above 405: there are at least p(406) >= 2^63 of them.
    if (rest > MaxCountableN && largest > MaxCountableN)
        throw EIntOverflow();
    return (rest <= MaxCountableN) ? PartsAtMostByRow(rest, largest) : PartsAtMostByRing(rest, largest);
}

int64_t TIntPartition::FillTable(int32_t N, int32_t K, NTableArray& Table)
{
    return FillPartsTable(N, K, Table);
}

void TIntPartition::Generate(int32_t Number, int32_t K, TPartitionEvent Callback)
{
    const TBusyScope busy(*this);
    if (Number < 1 || Number > MaxWalkedN || K < 0)
        throw ERangeError();
    RequireCallback(Callback);
    N = Number;
    PartCount = K;
    AllSizes = (K == 0);
    OnPartition = std::move(Callback);
    if (AllSizes) {
        Work.SetLength(Number);
        std::fill_n(Work.Whole().Stretch(0, Number), Number, 1);
        Work[0] = Number;
        GenerateAll(0, (Number > 1) ? 0 : -1);
    } else {
        GenerateWithParts(K);
    }
}

// ZS1 over the partitions of N from the one in Work[0 .. FirstM] (ones
// after it, the last part above 1 at FirstH) to the end. The walk runs on
// Parts itself, so at each callback Parts[0 .. M] is the partition without
// copying; it keeps M and H in locals and stores them, and Work, when it
// ends. Its view of Parts is taken afresh after every callback.
void TIntPartition::GenerateAll(int32_t FirstM, int32_t FirstH)
{
    Parts = Work;
    Count = 0;
    int32_t m = FirstM;
    int32_t h = FirstH;
    TCheckedSpan<int32_t> parts = Parts.Whole();
    int64_t emitted = 0;
    const auto emit = [&] {
        PartCount = m + 1;
        emitted = CheckedAdd<int64_t>(emitted, 1);
        Count = emitted;
        const bool goOn = OnPartition();
        parts = Parts.Whole();
        return goOn;
    };
    const TOnExit keepPlace{[&] {
        M = m;
        H = h;
        Work = Parts;
    }};
    if (!emit())
        return;
    // The walk ends at the partition of N ones, the one without a part above 1.
    while (h >= 0) {
        NextPartition(parts, m, h);
        if (!emit())
            return;
    }
}

// The partitions with exactly K parts, in the same decreasing order, reached
// directly rather than filtered out of the full walk. A step finds the pivot,
// the rightmost part that can give up 1 while its followers still fit under
// it, each between 1 and the lowered value; lowers it; and refills its
// followers as large as possible under it: whole runs of the lowered value
// less 1 on top of their ones, one remainder, then ones. Only the changed
// stretch is written, so a step costs its length wherever the K-part
// partitions lie in the full order. Invariant between steps: Parts[0 .. K-1]
// is the current partition, h the index of its last part above 1 (-1 when
// all are 1), every part after h is 1.
void TIntPartition::GenerateWithParts(int32_t K)
{
    // K above N: nothing to list; the fields describe the walk's start, {N}.
    const int32_t first = std::min(K, N);
    Parts.SetLength(N);
    int32_t* const start = Parts.Whole().Stretch(0, first);
    std::fill_n(start, first, 1);
    start[0] = (K > N) ? N : CheckedAdd(CheckedSub(N, K), 1);
    GenerateWithParts(K, (start[0] > 1) ? 0 : -1);
}

// The same walk from the K-part partition in Parts[0 .. K-1], its last part
// above 1 at FirstH. Work gets the partition it ends at, then ones.
void TIntPartition::GenerateWithParts(int32_t K, int32_t FirstH)
{
    Count = 0;
    const int32_t last = CheckedSub(K, 1);
    const bool none = K > N;
    int32_t h = FirstH;
    const TOnExit keepPlace{[&] {
        M = none ? 0 : last;
        H = h;
        const int32_t kept = std::min(K, N);
        Work.SetLength(N);
        int32_t* const work = Work.Whole().Stretch(0, N);
        std::copy_n(Parts.Whole().Stretch(0, kept), kept, work);
        std::fill_n(work + kept, N - kept, 1);
    }};
    if (none)
        return;
    // The walk reads and writes the K parts through one view, checked to
    // hold them, taken afresh after each callback.
    int32_t* x = Parts.Whole().Stretch(0, K);
    const auto emit = [&] {
        Count = CheckedAdd<int64_t>(Count, 1);
        const bool goOn = OnPartition();
        x = Parts.Whole().Stretch(0, K);
        return goOn;
    };
    if (!emit())
        return;
    while (h >= 0) {
        // Every part after h is 1, and the last part has no follower to take
        // the 1, so the search starts at h, or at last - 1 when h is last.
        int32_t j = std::min(h, last - 1);
        int32_t followers = (h == last) ? x[last] : last - h;
        for (; j >= 0; --j) {
            if (int64_t{followers} + 1 <= (int64_t{x[j]} - 1) * (last - j))
                break;
            followers = CheckedAdd(followers, x[j]);
        }
        if (j < 0)
            return;
        // The followers hold at least 1 each, so a pivot's lowered value is
        // 2 or more; less means a callback wrote into Parts.
        const int32_t cap = x[j] - 1;
        if (cap < 2) [[unlikely]]
            ThrowRangeError();
        x[j] = cap;
        // Each of the last - j followers keeps 1; the extra, at least 1, goes
        // on top of them in runs of cap - 1 and a remainder.
        // Most steps leave less than one run, or runs of 1 on top of a part
        // of 2 (a division costs more than the rest of the step).
        const int32_t extra = followers + 1 - (last - j);
        int32_t full = 0;
        int32_t remainder = extra;
        if (extra >= cap - 1) {
            full = (cap == 2) ? extra : extra / (cap - 1);
            remainder = (cap == 2) ? 0 : extra % (cap - 1);
        }
        const int32_t written = full + (remainder > 0 ? 1 : 0);
        if (written > last - j) [[unlikely]]
            ThrowRangeError();
        int32_t p = j + 1;
        std::fill_n(x + p, full, cap);
        p += full;
        if (remainder > 0)
            x[p++] = remainder + 1;
        // extra >= 1, so the parts j .. p - 1 are all above 1.
        if (p <= h)
            std::fill_n(x + p, h - p + 1, 1);
        h = p - 1;
        if (!emit())
            return;
    }
}

// ZS1 started at the first partition whose largest part is MaxPart (as many
// parts MaxPart as fit, the remainder, then ones) and stopped at the last,
// {MaxPart, 1, ..., 1}. Within the block a step never reaches Parts[0], since
// it starts at the last part above 1; once that is Parts[0] the block is done.
void TIntPartition::GenerateByMaxPart(int32_t Number, int32_t MaxPart, TPartitionEvent Callback)
{
    const TBusyScope busy(*this);
    RequireCallback(Callback);
    (void)ListLargestPartBlock(Number, MaxPart, Callback);
}

int64_t TIntPartition::ListLargestPartBlock(int32_t Number, int32_t MaxPart, const TPartitionEvent& Callback)
{
    if (Number < 1 || Number > MaxWalkedN)
        ThrowRangeError();
    PartCount = 0;
    if (MaxPart < 1 || MaxPart > Number)
        return 0;
    Parts.SetLength(Number);
    const int32_t whole = Number / MaxPart;
    const int32_t remainder = Number % MaxPart;
    int32_t* const first = Parts.Whole().Stretch(0, Number);
    std::fill_n(first, Number, 1);
    std::fill_n(first, whole, MaxPart);
    if (remainder > 0)
        first[whole] = remainder; // whole < Number, as remainder > 0
    const int32_t m = (remainder > 0) ? whole : whole - 1;
    const int32_t h = (MaxPart == 1) ? -1 : (remainder > 1) ? whole : whole - 1;
    return WalkLargestPartBlock(m, h, Callback);
}

// ZS1 from the partition in Parts[0 .. FirstM] (ones after it, the last part
// above 1 at FirstH) to the end of its block of largest part; returns how
// many partitions it emitted.
int64_t TIntPartition::WalkLargestPartBlock(int32_t FirstM, int32_t FirstH, const TPartitionEvent& Callback)
{
    int32_t m = FirstM;
    int32_t h = FirstH;
    int64_t emitted = 0;
    TCheckedSpan<int32_t> parts = Parts.Whole();
    const auto emit = [&] {
        PartCount = m + 1;
        ++emitted;
        const bool goOn = Callback();
        parts = Parts.Whole();
        return goOn;
    };
    if (!emit())
        return emitted;
    while (h >= 1) {
        NextPartition(parts, m, h);
        if (!emit())
            return emitted;
    }
    return emitted;
}

void TIntPartition::PartitionAtRank(int32_t Number, int64_t Rank)
{
    const TBusyScope busy(*this);
    UnrankAll(Number, Rank);
}

void TIntPartition::UnrankAll(int32_t Number, int64_t Rank)
{
    if (Number < 1)
        throw ERangeError();
    if (Number > MaxCountableN)
        throw EIntOverflow();
    if (Rank < 1 || Rank > Kept.Total(Number))
        throw ERangeError();
    Parts.SetLength(Number);
    const NTableArray* const kept = Kept.TableForDescent();
    if (kept == nullptr) {
        PartCount = UnrankBySweep(Kept, Number, Rank, Parts.Whole());
        return;
    }
    PartCount = UnrankByTable(*kept, Number, Number, Rank, Parts.Whole());
}

bool TIntPartition::PartitionsAtRanks(int32_t Number, std::span<const int64_t> Ranks,
                                      const std::function<bool(std::span<const int32_t>)>& Take,
                                      int32_t Largest) const
{
    if (Number < 1 || Largest < 0 || Largest > Number)
        throw ERangeError();
    if (Number > MaxCountableN)
        throw EIntOverflow();
    // With a largest part K: {K} and a partition of N - K under K.
    const int32_t first = (Largest > 0) ? 1 : 0;
    const int32_t rest = Number - Largest;
    const int32_t cap = (Largest > 0) ? Largest : Number;
    const int64_t total = (Largest > 0) ? CountWithParts(Number, Largest) : Kept.Total(Number);
    for (const int64_t rank : Ranks) {
        if (rank < 1 || rank > total)
            throw ERangeError();
    }
    TCheckedArray<int32_t> parts(Number);
    parts[0] = Largest;
    const TCheckedSpan<int32_t> tail(parts.Whole().Stretch(first, rest), rest);
    if (Kept.KeepsByParts()) {
        for (const int64_t rank : Ranks) {
            if (!Take(parts.First(first + UnrankByTable(Kept.ByParts(), rest, cap, rank, tail))))
                return false;
        }
        return true;
    }
    // Runs of equal parts, a few bytes a partition, expanded one at a time.
    const int32_t width = MostRunsOf(rest);
    std::vector<TPartRun> runs(Ranks.size() * size_t(width));
    UnrankEachCappedBySweep(Kept, rest, cap, Ranks, runs);
    int32_t* const out = tail.Stretch(0, rest);
    for (size_t i = 0; i < Ranks.size(); ++i) {
        int32_t length = 0;
        for (const TPartRun& run : std::span(runs).subspan(i * size_t(width), size_t(width))) {
            if (run.Times == 0)
                break;
            if (run.Times > rest - length) [[unlikely]]
                ThrowRangeError();
            std::fill_n(out + length, run.Times, int32_t{run.Part});
            length += run.Times;
        }
        if (!Take(parts.First(first + length)))
            return false;
    }
    return true;
}

int64_t TIntPartition::RankOfPartition() const
{
    return RankOf(Parts.First(PartCount));
}

int64_t TIntPartition::RankOf(std::span<const int32_t> Partition) const
{
    if (Partition.empty())
        throw ERangeError();
    int32_t n = 0;
    int32_t previous = Partition.front();
    for (const int32_t part : Partition) {
        if (part < 1 || part > previous)
            throw ERangeError();
        n = CheckedAdd(n, part);
        previous = part;
        if (n > MaxCountableN)
            throw EIntOverflow();
    }
    const NTableArray* const kept = Kept.TableForDescent();
    if (kept == nullptr)
        return RankBySweep(Kept, n, Partition);
    return RankByTable(*kept, n, n, Partition);
}

void TIntPartition::UnrankLargestBlock(int32_t Number, int32_t K, int64_t Rank)
{
    if (Number < 1 || K < 1 || K > Number)
        throw ERangeError();
    if (Number > MaxCountableN)
        throw EIntOverflow();
    // {K} and then a partition of N - K into parts of at most K. The sweep
    // checks the rank against its own count; the table holds the block's.
    const NTableArray* const kept = Kept.TableForDescent();
    if (Rank < 1 || (kept != nullptr && Rank > (*kept)[Number][K]))
        throw ERangeError();
    Parts.SetLength(Number);
    const int32_t rest = Number - K;
    const TCheckedSpan<int32_t> tail(Parts.Whole().Stretch(1, rest), rest);
    const int32_t depth = (kept == nullptr) ? UnrankCappedBySweep(Kept, rest, K, Rank, tail)
                                            : UnrankByTable(*kept, rest, K, Rank, tail);
    Parts[0] = K;
    PartCount = 1 + depth;
}

int64_t TIntPartition::RankInLargestBlock(int32_t Number, int32_t K, std::span<const int32_t> Partition) const
{
    if (Partition.empty() || Partition.front() != K || K < 1 || K > Number)
        throw ERangeError();
    if (Number > MaxCountableN)
        throw EIntOverflow();
    const int32_t rest = Number - K;
    const std::span<const int32_t> tail = Partition.subspan(1);
    const NTableArray* const kept = Kept.TableForDescent();
    return (kept == nullptr) ? RankCappedBySweep(Kept, rest, K, tail) : RankByTable(*kept, rest, K, tail);
}

int64_t RankInAllPartitions(std::span<const int32_t> Parts)
{
    return IntPartition.RankOf(Parts);
}
