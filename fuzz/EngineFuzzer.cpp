// SPDX-License-Identifier: MIT
// libFuzzer target for the engine. Each input is read as a series of calls
// (counts, listings under a rule or not with a callback that stops after a
// chosen number of partitions, ranks, and misuse: sizes far beyond 405, K
// above N, calls from inside a callback) and every result is checked against the invariants a
// correct engine keeps; each misuse must end in its own error. A broken
// invariant or an unexpected error aborts. The test runs it with a malloc
// limit, so misuse that sizes memory by a huge N fails too.
#include "PartitionFacts.h"
#include "UIntegerpartition.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Partition = std::vector<int32_t>;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

Partition Current()
{
    const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
    return {parts.begin(), parts.end()};
}

void RequirePartitionOf(int32_t n, const Partition& p)
{
    Require(!p.empty(), "a partition has parts");
    int64_t sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Require(p[i] >= 1, "parts are positive");
        Require(i == 0 || p[i] <= p[i - 1], "parts never increase");
        sum += p[i];
    }
    Require(sum == n, "parts sum to N");
}

// The walk of one listing: validity, strict order, the mode's filter, and
// for its first few partitions that their ranks agree with their order.
struct TListingCheck {
    int32_t N = 0;
    int32_t Parts = 0;   // 0: any number
    int32_t Largest = 0; // 0: any
    int64_t StopAfter = 0;
    int64_t Emitted = 0;
    int64_t PreviousRank = 0;
    Partition Previous;

    // Called once per partition, before the checks: may try a call into
    // the engine that must be refused.
    std::function<void(int64_t)> Meddle;

    bool operator()()
    {
        if (Meddle)
            Meddle(Emitted + 1);
        const Partition p = Current();
        RequirePartitionOf(N, p);
        Require(Parts == 0 || int32_t(p.size()) == Parts, "listing keeps the number of parts");
        Require(Largest == 0 || p[0] == Largest, "listing keeps the largest part");
        Require(Emitted == 0 || Previous > p, "listing strictly decreases");
        ++Emitted;
        if (Emitted <= 16 && N <= MaxCountableN) {
            const int64_t rank = IntPartition.RankOfPartition();
            Require(rank > PreviousRank, "ranks increase along a listing");
            Require(Parts != 0 || Largest != 0 || rank == Emitted, "the j-th partition has rank j");
            PreviousRank = rank;
        }
        Previous = p;
        return Emitted < StopAfter;
    }
};

// Runs `call`, which must throw exactly Error.
template <typename Error, typename Call>
void RequireError(Call call, const char* what)
{
    try {
        call();
    } catch (const Error&) {
        return;
    }
    Require(false, what);
}

void FuzzCount(FuzzedDataProvider& data)
{
    const auto n = data.ConsumeIntegralInRange<int32_t>(1, 375);
    const auto k = data.ConsumeIntegralInRange<int32_t>(-3, 400);
    if (k < 0) {
        try {
            IntPartition.CountPartitions(n, k);
            Require(false, "negative K is refused");
        } catch (const ERangeError&) {
        }
        return;
    }
    const int64_t count = IntPartition.CountPartitions(n, k);
    Require(IntPartition.Count == count, "Count keeps the last count");
    Require(count >= 0, "counts are not negative");
    Require(k <= n || count == 0, "K above N has no partitions");
    Require(!(k == n || k == 1) || count == 1, "one partition with 1 or N parts");
    Require(k != 0 || count >= IntPartition.CountWithParts(n, std::max(1, n / 2)), "all include each K");
}

// After Generate(n, k): the fields describe that call, K above N included.
void RequireWalkFields(int32_t n, int32_t k)
{
    Require(IntPartition.N == n, "N is the last listing's");
    Require(IntPartition.Work.Length() == n, "Work has N entries");
    Require(IntPartition.M >= 0 && IntPartition.M < n, "M lies inside Work");
    Require(IntPartition.H >= -1 && IntPartition.H <= IntPartition.M, "H lies inside the partition");
    Require(IntPartition.AllSizes == (k == 0), "AllSizes follows K");
    Require(k == 0 || IntPartition.PartCount == k, "the filtered walk keeps K in PartCount");
}

// Runs the listing of check.N by largest part K, or by number of parts K (all
// of them for K = 0), and checks what Generate leaves in the fields.
void RunListing(TListingCheck& check, int32_t k, bool byLargest)
{
    TPartitionEvent callback = [&check] { return check(); };
    if (byLargest) {
        IntPartition.GenerateByMaxPart(check.N, k, callback);
    } else {
        IntPartition.Generate(check.N, k, callback);
        Require(IntPartition.Count == check.Emitted, "Generate counts what it emits");
        RequireWalkFields(check.N, k);
    }
}

void FuzzGenerate(FuzzedDataProvider& data, bool byLargest)
{
    const auto n = data.ConsumeIntegralInRange<int32_t>(1, 375);
    const auto k = data.ConsumeIntegralInRange<int32_t>(byLargest ? -2 : 0, n + 2);
    const auto stopAfter = data.ConsumeIntegralInRange<int64_t>(1, 2000);
    TListingCheck check;
    check.N = n;
    check.Parts = byLargest ? 0 : k;
    check.Largest = byLargest ? k : 0;
    check.StopAfter = stopAfter;
    RunListing(check, k, byLargest);
    if (check.Emitted > 0)
        Require(Current() == check.Previous, "Parts keep the last partition emitted");
    const int64_t total = (k == 0) ? (byLargest ? 0 : TIntPartition::CountAll(n))
                                   : (k < 0 ? 0 : TIntPartition::CountWithParts(n, k));
    Require(check.Emitted == std::min(total, stopAfter), "a listing emits its count, or stops when told");
}

void FuzzRank(FuzzedDataProvider& data)
{
    const auto n = data.ConsumeIntegralInRange<int32_t>(1, 375);
    const int64_t total = IntPartition.CountAll(n);
    const int64_t rank = data.ConsumeBool() ? data.ConsumeIntegralInRange<int64_t>(1, total)
                                            : data.ConsumeIntegral<int64_t>();
    if (rank < 1 || rank > total) {
        try {
            IntPartition.PartitionAtRank(n, rank);
            Require(false, "ranks outside the listing are refused");
        } catch (const ERangeError&) {
        }
        return;
    }
    IntPartition.PartitionAtRank(n, rank);
    const Partition here = Current();
    RequirePartitionOf(n, here);
    Require(IntPartition.RankOfPartition() == rank, "RankOfPartition inverts PartitionAtRank");
    if (rank < total) {
        IntPartition.PartitionAtRank(n, rank + 1);
        Require(here > Current(), "the next rank is the next partition");
    }
}

// Counts, ranks and facts of an N far beyond 405 (up to 2^31 - 1): each either
// answers or fails with EIntOverflow, and where the answer cannot fit it
// fails at once.
void FuzzLargeCount(FuzzedDataProvider& data)
{
    constexpr int32_t largestN = std::numeric_limits<int32_t>::max();
    const auto n = data.ConsumeIntegralInRange<int32_t>(MaxCountableN + 1, largestN);
    switch (data.ConsumeIntegralInRange(0, 6)) {
    case 0:
        RequireError<EIntOverflow>([n] { (void)TIntPartition::CountAll(n); }, "p(N > 405) overflows");
        RequireError<EIntOverflow>([n] { IntPartition.CountPartitions(n, 0); }, "p(N > 405) overflows");
        break;
    case 1: {
        // K above N: none, for any N.
        if (n == largestN)
            break;
        const auto k = data.ConsumeIntegralInRange<int32_t>(n + 1, largestN);
        Require(IntPartition.CountPartitions(n, k) == 0, "K above N has no partitions");
        break;
    }
    case 2: {
        // K close to N: one part each and a partition of at most 5 on top.
        const auto rest = data.ConsumeIntegralInRange<int32_t>(0, 5);
        Require(TIntPartition::CountWithParts(n, n - rest) == TIntPartition::CountAll(rest), "N - K small: p(N - K)");
        break;
    }
    case 3: {
        // K and N - K both above 405: at least p(406) of them.
        if (n < 2 * (MaxCountableN + 1))
            break;
        const auto k = data.ConsumeIntegralInRange<int32_t>(MaxCountableN + 1, n - MaxCountableN - 1);
        RequireError<EIntOverflow>([n, k] { (void)TIntPartition::CountWithParts(n, k); }, "too many to count");
        break;
    }
    case 4: {
        // A long N - K with few part sizes: the count grows with N - K, so it
        // answers for a short one or overflows early; 2 and 3 parts answer
        // by their closed forms.
        const auto k = data.ConsumeIntegralInRange<int32_t>(1, MaxCountableN);
        try {
            const int64_t count = TIntPartition::CountWithParts(n, k);
            Require(count > 0 && count >= TIntPartition::CountWithParts(n - 1, k), "counts grow with N");
        } catch (const EIntOverflow&) {
        }
        break;
    }
    case 5: {
        const auto rank = data.ConsumeIntegral<int64_t>();
        RequireError<EIntOverflow>([n, rank] { IntPartition.PartitionAtRank(n, rank); }, "no rank beyond 405");
        break;
    }
    default: {
        // A partition whose sum passes 405 has no rank and no facts.
        Partition parts = {std::min(n, data.ConsumeIntegralInRange<int32_t>(1, MaxCountableN))};
        int64_t sum = parts[0];
        while (sum <= MaxCountableN) {
            parts.push_back(std::min(parts.back(), data.ConsumeIntegralInRange<int32_t>(1, 64)));
            sum += parts.back();
        }
        RequireError<EIntOverflow>([&parts] { (void)RankInAllPartitions(parts); }, "no rank beyond 405");
        RequireError<EIntOverflow>([&parts] { (void)FactsOf(parts); }, "no facts beyond 405");
        break;
    }
    }
}

// Listings of an N beyond the window's (up to 200,000), their first few
// partitions: valid, in order, filtered, K above N emitting nothing.
void FuzzLargeListing(FuzzedDataProvider& data)
{
    const auto n = data.ConsumeIntegralInRange<int32_t>(376, 200'000);
    const int kind = data.ConsumeIntegralInRange(0, 2);
    int32_t k = 0;
    switch (data.ConsumeIntegralInRange(0, 4)) {
    case 0:
        k = 1;
        break;
    case 1:
        k = n / 2;
        break;
    case 2:
        k = n;
        break;
    case 3:
        k = n + 1;
        break;
    default:
        k = data.ConsumeIntegralInRange<int32_t>(1, n);
        break;
    }
    if (kind == 0)
        k = 0;
    TListingCheck check;
    check.N = n;
    check.Parts = (kind == 1) ? k : 0;
    check.Largest = (kind == 2) ? k : 0;
    check.StopAfter = data.ConsumeIntegralInRange<int64_t>(1, 3);
    RunListing(check, k, kind == 2);
    Require(k <= n || check.Emitted == 0, "K above N lists nothing");
    int64_t total = std::numeric_limits<int64_t>::max();
    if (kind != 0) {
        try {
            total = TIntPartition::CountWithParts(n, k);
        } catch (const EIntOverflow&) {
        }
    }
    Require(check.Emitted == std::min(total, check.StopAfter), "a listing of a large N emits its count, or stops");
}

// A rule drawn from the input: any size, odd sizes or a set of up to eight
// sizes up to 64, each distinct or not.
TPartRule DrawRule(FuzzedDataProvider& data)
{
    const bool distinct = data.ConsumeBool();
    switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return distinct ? TPartRule::DistinctParts() : TPartRule();
    case 1:
        return TPartRule::Odd(distinct);
    default: {
        std::vector<int32_t> sizes(data.ConsumeIntegralInRange<size_t>(0, 8));
        for (int32_t& size : sizes)
            size = data.ConsumeIntegralInRange<int32_t>(1, 64);
        return TPartRule::FromSet(sizes, distinct);
    }
    }
}

// A listing under a rule, in any mode and with any K: every partition it
// emits is a member, in strictly decreasing order; the first ones have the
// ranks of their places and come back from them; a walk started at a rank
// begins with the member of that rank; it emits its count, or stops.
void FuzzRuleListing(FuzzedDataProvider& data)
{
    TListing listing;
    listing.N = data.ConsumeIntegralInRange<int32_t>(1, MaxCountableN);
    listing.Mode = TListingMode(data.ConsumeIntegralInRange(0, 2));
    listing.K = data.ConsumeIntegralInRange<int32_t>(0, listing.N + 2);
    listing.Rule = DrawRule(data);
    const auto stopAfter = data.ConsumeIntegralInRange<int64_t>(1, 2000);
    const int64_t count = IntPartition.CountListing(listing);
    Require(count >= 0 && count <= TIntPartition::CountAll(listing.N), "a count under a rule is at most p(N)");
    int64_t emitted = 0;
    Partition previous;
    IntPartition.GenerateListing(listing, [&] {
        const Partition p = Current();
        RequirePartitionOf(listing.N, p);
        Require(listing.Rule.Holds(p), "a listing keeps its rule");
        Require(listing.Mode != TListingMode::WithKParts || int32_t(p.size()) == listing.K, "K parts");
        Require(listing.Mode != TListingMode::WithMaxPartK || p[0] == listing.K, "largest part K");
        Require(emitted == 0 || previous > p, "a listing under a rule strictly decreases");
        ++emitted;
        if (emitted <= 16)
            Require(IntPartition.ListingRankOf(listing, p) == emitted, "the j-th member has rank j");
        previous = p;
        return emitted < stopAfter;
    });
    Require(emitted == std::min(count, stopAfter), "a listing under a rule emits its count, or stops");
    if (count == 0)
        return;
    const int64_t rank = data.ConsumeIntegralInRange<int64_t>(1, count);
    IntPartition.PartitionAtListingRank(listing, rank);
    const Partition atRank = Current();
    Require(IntPartition.ListingRankOf(listing, atRank) == rank, "rank and unrank agree under a rule");
    Partition first;
    IntPartition.GenerateListingFrom(listing, rank, [&] {
        first = Current();
        return false;
    });
    Require(first == atRank, "a walk from a rank starts at the member of that rank");
    RequireError<ERangeError>([&] { IntPartition.PartitionAtListingRank(listing, count + 1); }, "no rank past the count");
}

// A listing whose callback, at one chosen partition, calls into the engine:
// the call fails with EEngineBusy and the listing carries on to the end it
// would reach undisturbed.
void FuzzReentry(FuzzedDataProvider& data)
{
    const auto n = data.ConsumeIntegralInRange<int32_t>(1, 40);
    const int kind = data.ConsumeIntegralInRange(0, 2);
    const auto k = (kind == 0) ? 0 : data.ConsumeIntegralInRange<int32_t>(1, n);
    const auto at = data.ConsumeIntegralInRange<int64_t>(1, 50);
    const int call = data.ConsumeIntegralInRange(0, 4);
    const auto innerN = data.ConsumeIntegralInRange<int32_t>(1, 40);
    TListingCheck check;
    check.N = n;
    check.Parts = (kind == 1) ? k : 0;
    check.Largest = (kind == 2) ? k : 0;
    check.StopAfter = std::numeric_limits<int64_t>::max();
    int64_t refused = 0;
    check.Meddle = [&](int64_t position) {
        if (position != at)
            return;
        RequireError<EEngineBusy>(
            [&] {
                const TPartitionEvent any = [] { return true; };
                switch (call) {
                case 0:
                    IntPartition.Generate(innerN, 0, any);
                    break;
                case 1:
                    IntPartition.Generate(innerN, 1, any);
                    break;
                case 2:
                    IntPartition.GenerateByMaxPart(innerN, 1, any);
                    break;
                case 3:
                    IntPartition.CountPartitions(innerN, 0);
                    break;
                default:
                    IntPartition.PartitionAtRank(innerN, 1);
                    break;
                }
            },
            "a call from a callback is refused as busy");
        ++refused;
    };
    TPartitionEvent callback = [&check] { return check(); };
    if (kind == 2)
        IntPartition.GenerateByMaxPart(n, k, callback);
    else
        IntPartition.Generate(n, k, callback);
    const int64_t total = (kind == 0) ? TIntPartition::CountAll(n) : TIntPartition::CountWithParts(n, k);
    Require(check.Emitted == total, "a refused call leaves the listing whole");
    Require(refused == (at <= total ? 1 : 0), "the call was tried and refused");
    Require(IntPartition.CountPartitions(n, 0) == TIntPartition::CountAll(n), "the engine is free afterwards");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    for (int call = 0; call < 8 && data.remaining_bytes() > 0; ++call) {
        switch (data.ConsumeIntegralInRange(0, 7)) {
        case 0:
            FuzzCount(data);
            break;
        case 1:
            FuzzGenerate(data, false);
            break;
        case 2:
            FuzzGenerate(data, true);
            break;
        case 3:
            FuzzRank(data);
            break;
        case 4:
            FuzzLargeCount(data);
            break;
        case 5:
            FuzzLargeListing(data);
            break;
        case 6:
            FuzzRuleListing(data);
            break;
        default:
            FuzzReentry(data);
            break;
        }
    }
    return 0;
}
