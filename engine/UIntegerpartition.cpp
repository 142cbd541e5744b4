#include "UIntegerpartition.h"

#include <algorithm>
#include <stdexcept>

TIntPartition IntPartition;

namespace {

// p(405) < 2^63 <= p(406): the largest N whose partitions can be counted, and
// so ranked, in signed 64-bit arithmetic.
constexpr int32_t MaxCountableN = 405;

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

} // namespace

int64_t TIntPartition::CountPartitions(int32_t N, int32_t K)
{
    if (K < 0)
        throw ERangeError();
    Count = (K == 0) ? CountAll(N) : CountWithParts(N, K);
    return Count;
}

int64_t TIntPartition::CountAll(int32_t N)
{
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
    if (K < 0)
        throw ERangeError();
    // K above N has no partitions; answering at once also keeps a huge K
    // (the K field is unbounded when N = 1) from sizing a huge table.
    if (K > N)
        return 0;
    NTableArray table(CheckedAdd(N, 1), CheckedAdd(K, 1));
    return FillTable(N, K, table);
}

int64_t TIntPartition::FillTable(int32_t N, int32_t K, NTableArray& Table)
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

void TIntPartition::Generate(int32_t N, int32_t K, TPartitionEvent Callback)
{
    if (N < 1 || K < 0)
        throw ERangeError();
    RequireCallback(Callback);
    this->N = N;
    Work = TCheckedArray<int32_t>(N, 1);
    PartCount = K;
    AllSizes = (K == 0);
    OnPartition = std::move(Callback);
    if (AllSizes)
        GenerateAll();
    else
        GenerateWithParts(K);
}

bool TIntPartition::Emit(int32_t Length)
{
    PartCount = Length;
    Count = CheckedAdd<int64_t>(Count, 1);
    return OnPartition();
}

// ZS1 (Zoghbi and Stojmenovic) on a 0-based array. Parts mirrors every write
// to Work, so at each callback Parts[0 .. M] is the partition without copying.
// The walk keeps M and H in locals and stores them in the fields when it
// ends; its views of the arrays are taken afresh after every callback.
void TIntPartition::GenerateAll()
{
    Work[0] = N;
    Parts = Work;
    Count = 0;
    int32_t m = 0;
    int32_t h = 0;
    TCheckedSpan<int32_t> work = Work.Whole();
    TCheckedSpan<int32_t> parts = Parts.Whole();
    const auto view = [&] {
        work = Work.Whole();
        parts = Parts.Whole();
    };
    const auto emit = [&](int32_t length) {
        PartCount = length;
        Count = CheckedAdd<int64_t>(Count, 1);
        const bool goOn = OnPartition();
        view();
        return goOn;
    };
    const auto set = [&](int32_t index, int32_t value) {
        work[index] = value;
        parts[index] = value;
    };
    const TOnExit keepPlace{[&] {
        M = m;
        H = h;
    }};
    if (!emit(1))
        return;
    while (work[0] != 1) {
        if (work[h] == 2) {
            m = CheckedAdd(m, 1);
            set(h, 1);
            h = CheckedSub(h, 1);
        } else {
            const int32_t r = CheckedSub(work[h], 1);
            int32_t t = CheckedAdd(CheckedSub(m, h), 1);
            set(h, r);
            while (t >= r) {
                h = CheckedAdd(h, 1);
                set(h, r);
                t = CheckedSub(t, r);
            }
            m = (t == 0) ? h : CheckedAdd(h, 1);
            if (t > 1) {
                h = CheckedAdd(h, 1);
                set(h, t);
            }
        }
        // Work[0 .. M] sums to N and every entry after M is 1, so the new
        // partition has M + 1 parts.
        if (!emit(CheckedAdd(m, 1)))
            return;
    }
}

// The partitions with exactly K parts, in the same decreasing order, reached
// directly. From one to the next, the rightmost part that can give up 1 while
// its followers still fit under it is lowered, and its followers are refilled
// as large as possible: a run of the lowered value, one remainder, then ones.
// Only the parts that change are written, so a step costs the length of the
// changed stretch, wherever the K-part partitions lie in the full order.
void TIntPartition::GenerateWithParts(int32_t K)
{
    Count = 0;
    if (K > N)
        return;
    const int32_t last = CheckedSub(K, 1);
    Work[0] = CheckedAdd(CheckedSub(N, K), 1);
    Parts = Work;
    M = last;
    H = (Work[0] > 1) ? 0 : -1;
    const auto set = [this](int32_t index, int32_t value) {
        Work[index] = value;
        Parts[index] = value;
    };
    if (!Emit(K))
        return;
    while (H >= 0) {
        // Everything after H is 1, and a 1 cannot be lowered.
        int32_t j = std::min(H, CheckedSub(last, 1));
        int32_t suffix = (H == last) ? Work[last] : CheckedSub(last, H);
        while (j >= 0) {
            const int32_t lowered = CheckedSub(Work[j], 1);
            if (lowered >= 1 && CheckedAdd(suffix, 1) <= CheckedMul(lowered, CheckedSub(last, j)))
                break;
            suffix = CheckedAdd(suffix, Work[j]);
            j = CheckedSub(j, 1);
        }
        if (j < 0)
            return;
        const int32_t cap = CheckedSub(Work[j], 1);
        set(j, cap);
        // The followers take suffix + 1: one each, and the extra as whole
        // runs of cap - 1 on top of as many leading ones as it fills.
        const int32_t extra = CheckedSub(CheckedAdd(suffix, 1), CheckedSub(last, j));
        const int32_t full = (cap > 1) ? extra / (cap - 1) : 0;
        const int32_t remainder = (cap > 1) ? extra % (cap - 1) : 0;
        int32_t p = CheckedAdd(j, 1);
        for (int32_t run = 0; run < full; ++run, ++p)
            set(p, cap);
        if (remainder > 0) {
            set(p, CheckedAdd(remainder, 1));
            p = CheckedAdd(p, 1);
        }
        const int32_t oldH = H;
        H = (p - 1 > j || cap > 1) ? p - 1 : j - 1;
        for (; p <= oldH; ++p)
            set(p, 1);
        if (!Emit(K))
            return;
    }
}

void TIntPartition::GenerateByMaxPart(int32_t N, int32_t MaxPart, TPartitionEvent Callback)
{
    RequireCallback(Callback);
    Parts.SetLength(N);
    Extend(N, MaxPart, 1, Callback);
}

// Places Part as the Depth-th part, Rest being what is still to be covered
// including Part. Returns false when the listing must stop.
bool TIntPartition::Extend(int32_t Rest, int32_t Part, int32_t Depth, const TPartitionEvent& Callback)
{
    if (Rest == 0 || Part == 0)
        return false;
    Parts[CheckedSub(Depth, 1)] = Part;
    if (Part == Rest) {
        PartCount = Depth;
        return Callback();
    }
    const int32_t left = CheckedSub(Rest, Part);
    for (int32_t q = std::min(Part, left); q >= 1; --q) {
        if (!Extend(left, q, CheckedAdd(Depth, 1), Callback))
            return false;
    }
    return true;
}

void TIntPartition::PartitionAtRank(int32_t N, int64_t Rank)
{
    if (N < 1)
        throw ERangeError();
    if (N > MaxCountableN)
        throw EIntOverflow();
    if (Rank < 1 || Rank > CountAll(N))
        throw ERangeError();
    NTableArray table(N + 1, N + 1);
    FillTable(N, N, table);
    // The partitions of `rest` whose parts are at most `cap` come in blocks by
    // their first part d, from the largest d down; block d holds table[rest][d].
    int64_t target = Rank - 1;
    int32_t rest = N;
    int32_t cap = N;
    int32_t depth = 0;
    Parts.SetLength(N);
    while (rest > 0) {
        int32_t d = std::min(cap, rest);
        while (target >= table[rest][d]) {
            target -= table[rest][d];
            d = CheckedSub(d, 1);
        }
        Parts[depth] = d;
        depth = CheckedAdd(depth, 1);
        rest = CheckedSub(rest, d);
        cap = d;
    }
    PartCount = depth;
}

int64_t TIntPartition::RankOfPartition() const
{
    return RankInAllPartitions(Parts.First(PartCount));
}

int64_t RankInAllPartitions(std::span<const int32_t> Parts)
{
    if (Parts.empty())
        throw ERangeError();
    int32_t n = 0;
    int32_t previous = Parts.front();
    for (const int32_t part : Parts) {
        if (part < 1 || part > previous)
            throw ERangeError();
        n = CheckedAdd(n, part);
        previous = part;
        if (n > MaxCountableN)
            throw EIntOverflow();
    }
    NTableArray table(n + 1, n + 1);
    TIntPartition::FillTable(n, n, table);
    int64_t rank = 1;
    int32_t rest = n;
    int32_t cap = n;
    for (const int32_t part : Parts) {
        for (int32_t d = std::min(cap, rest); d > part; --d)
            rank = CheckedAdd(rank, table[rest][d]);
        rest -= part;
        cap = part;
    }
    return rank;
}
