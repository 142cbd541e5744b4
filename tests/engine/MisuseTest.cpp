// SPDX-License-Identifier: MIT
// The engine under misuse: calls from inside a running listing's callback,
// and sizes whose answers cannot fit, which must fail before memory is sized
// by N. Allocations are counted by replacing the global operator new.
#include "BruteForce.h"
#include "PartitionFacts.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <span>
#include <string>

namespace {

int64_t AllocatedBytes = 0;

void* Allocate(std::size_t size)
{
    AllocatedBytes += static_cast<int64_t>(size);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using BruteForce::Partition;

Partition CurrentPartition()
{
    const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
    return {parts.begin(), parts.end()};
}

// One way into the engine from inside a callback.
struct TReentry {
    const char* name;
    std::function<void()> call;
};

const TReentry Reentries[] = {
    {"Generate all", [] { IntPartition.Generate(5, 0, [] { return true; }); }},
    {"Generate with K parts", [] { IntPartition.Generate(5, 2, [] { return true; }); }},
    {"GenerateByMaxPart", [] { IntPartition.GenerateByMaxPart(5, 2, [] { return true; }); }},
    {"CountPartitions all", [] { IntPartition.CountPartitions(5, 0); }},
    {"CountPartitions with K", [] { IntPartition.CountPartitions(5, 2); }},
    {"PartitionAtRank", [] { IntPartition.PartitionAtRank(5, 2); }},
    {"CountListing under a rule", [] {
         TListing odd;
         odd.N = 5;
         odd.Rule = TPartRule::Odd();
         IntPartition.CountListing(odd);
     }},
    {"GenerateListingFrom under a rule", [] {
         TListing distinct;
         distinct.N = 7;
         distinct.Rule = TPartRule::DistinctParts();
         IntPartition.GenerateListingFrom(distinct, 2, [] { return true; });
     }},
};

// One running listing: its name, how to start it with a callback, and what it
// must emit when left to run.
struct TWalk {
    const char* name;
    std::function<void(TPartitionEvent)> run;
    std::function<bool(const Partition&)> keep;
};

const TWalk Walks[] = {
    {"full walk", [](TPartitionEvent c) { IntPartition.Generate(9, 0, std::move(c)); },
     [](const Partition&) { return true; }},
    {"walk by number of parts", [](TPartitionEvent c) { IntPartition.Generate(9, 3, std::move(c)); },
     [](const Partition& p) { return p.size() == 3; }},
    {"walk by largest part", [](TPartitionEvent c) { IntPartition.GenerateByMaxPart(9, 3, std::move(c)); },
     [](const Partition& p) { return p[0] == 3; }},
    {"walk under a rule",
     [](TPartitionEvent c) {
         TListing odd;
         odd.N = 9;
         odd.Rule = TPartRule::Odd();
         IntPartition.GenerateListing(odd, std::move(c));
     },
     [](const Partition& p) { return std::all_of(p.begin(), p.end(), [](int32_t part) { return part % 2 == 1; }); }},
};

// Every way in, from inside every walk, at its first and third partition:
// each is refused with EEngineBusy, and the walk goes on to list exactly
// what it lists undisturbed, counted as before.
TEST(Reentry, every_call_from_a_callback_is_refused_and_the_listing_goes_on)
{
    const auto all = BruteForce::AllPartitions(9);
    for (const TWalk& walk : Walks) {
        const auto expected = BruteForce::Where(all, walk.keep);
        for (const TReentry& reentry : Reentries) {
            std::vector<Partition> seen;
            int refused = 0;
            std::string message;
            walk.run([&] {
                seen.push_back(CurrentPartition());
                if (seen.size() == 1 || seen.size() == 3) {
                    try {
                        reentry.call();
                    } catch (const EEngineBusy& busy) {
                        ++refused;
                        message = busy.what();
                    }
                }
                return true;
            });
            EXPECT_EQ(refused, 2) << walk.name << ", " << reentry.name;
            EXPECT_NE(message.find("busy"), std::string::npos) << message;
            EXPECT_EQ(seen, expected) << walk.name << ", " << reentry.name;
        }
    }
    EXPECT_EQ(IntPartition.CountPartitions(9, 0), 30) << "the engine is free again";
}

TEST(Reentry, a_refused_call_changes_no_field_of_the_running_walk)
{
    IntPartition.Generate(12, 5, [] {
        const Partition before = CurrentPartition();
        const int64_t count = IntPartition.Count;
        EXPECT_THROW(IntPartition.Generate(30, 0, [] { return true; }), EEngineBusy);
        EXPECT_THROW(IntPartition.PartitionAtRank(30, 7), EEngineBusy);
        EXPECT_EQ(IntPartition.N, 12);
        EXPECT_EQ(IntPartition.PartCount, 5);
        EXPECT_EQ(IntPartition.Count, count);
        EXPECT_EQ(CurrentPartition(), before);
        return false;
    });
    EXPECT_EQ(IntPartition.Count, 1);
}

// Reading counts and ranks changes nothing and stays open to callbacks.
TEST(Reentry, counts_and_ranks_can_be_read_from_a_callback)
{
    int64_t position = 0;
    IntPartition.Generate(10, 0, [&position] {
        ++position;
        EXPECT_EQ(IntPartition.RankOfPartition(), position);
        EXPECT_EQ(RankInAllPartitions(IntPartition.Parts.First(IntPartition.PartCount)), position);
        EXPECT_EQ(IntPartition.CountAll(10), 42);
        EXPECT_EQ(IntPartition.CountWithParts(10, 3), 8);
        return true;
    });
    EXPECT_EQ(position, 42);
}

// A rank under another rule, read from the callback of a walk under a rule,
// makes counts of its own; the walk goes on over the counts it started with.
TEST(Reentry, a_rank_under_another_rule_leaves_a_running_rule_walk_whole)
{
    TListing distinct;
    distinct.N = 12;
    distinct.Rule = TPartRule::DistinctParts();
    TListing odd = distinct;
    odd.Rule = TPartRule::Odd();
    const auto expected = BruteForce::Where(BruteForce::AllPartitions(12), [](const Partition& p) {
        return std::adjacent_find(p.begin(), p.end()) == p.end();
    });
    std::vector<Partition> seen;
    IntPartition.GenerateListing(distinct, [&] {
        seen.push_back(CurrentPartition());
        EXPECT_EQ(IntPartition.ListingRankOf(odd, Partition{7, 5}), 4); // after {11,1}, {9,3}, {9,1,1,1}
        EXPECT_EQ(IntPartition.ListingRankOf(distinct, seen.back()), int64_t(seen.size()));
        return true;
    });
    EXPECT_EQ(seen, expected);
}

TEST(Reentry, an_error_from_the_callback_frees_the_engine)
{
    EXPECT_THROW(IntPartition.Generate(8, 0, []() -> bool { throw EIntOverflow(); }), EIntOverflow);
    EXPECT_THROW(IntPartition.GenerateByMaxPart(8, 2, []() -> bool { throw ERangeError(); }), ERangeError);
    EXPECT_EQ(IntPartition.CountPartitions(8, 0), 22);
}

// One call into the engine and the error it must end in.
struct TMisuse {
    const char* call;
    std::function<void()> run;
};

const TPartitionEvent AnyPartition = [] { return true; };

// Each call ends in Error, having taken at most a few hundred bytes (the
// error's own message), where N-sized tables would take up to gigabytes.
template <typename Error>
void ExpectRefusedBeforeSizing(std::span<const TMisuse> Rows)
{
    (void)IntPartition.KeptCounts().Total(0); // the kept tables are not part of any one call
    for (const TMisuse& row : Rows) {
        const int64_t before = AllocatedBytes;
        EXPECT_THROW(row.run(), Error) << row.call;
        EXPECT_LT(AllocatedBytes - before, 4096) << row.call;
    }
}

// Counts and ranks that cannot fit 64 bits fail at once: at most a few
// hundred bytes (the error's own message), where N-sized tables would take
// up to gigabytes.
TEST(Limits, answers_that_cannot_fit_fail_before_sizing_anything_by_n)
{
    const TMisuse rows[] = {
        {"CountAll(2e8)", [] { (void)IntPartition.CountAll(200'000'000); }},
        {"CountAll(406)", [] { (void)IntPartition.CountAll(406); }},
        {"CountPartitions(2e8, 0)", [] { IntPartition.CountPartitions(200'000'000, 0); }},
        {"CountWithParts(20000, 10000)", [] { (void)IntPartition.CountWithParts(20'000, 10'000); }},
        {"CountWithParts(2e8, 1e8)", [] { (void)IntPartition.CountWithParts(200'000'000, 100'000'000); }},
        {"CountWithParts(2e9, 20)", [] { (void)IntPartition.CountWithParts(2'000'000'000, 20); }},
        {"PartitionAtRank(2e8, 1)", [] { IntPartition.PartitionAtRank(200'000'000, 1); }},
        {"RankInAllPartitions({2e8})", [] { (void)RankInAllPartitions(Partition{200'000'000}); }},
        {"FactsOf({406})", [] { (void)FactsOf({406}); }},
    };
    ExpectRefusedBeforeSizing<EIntOverflow>(rows);
}

TEST(Limits, counts_that_fit_answer_for_any_n)
{
    const int64_t before = AllocatedBytes;
    EXPECT_EQ(IntPartition.CountWithParts(20'000, 20'000), 1);
    EXPECT_EQ(IntPartition.CountWithParts(2'000'000'000, 1'999'999'999), 1);
    EXPECT_EQ(IntPartition.CountWithParts(2'000'000'000, 1), 1);
    EXPECT_LT(AllocatedBytes - before, 4096);
    // 20,000 into 19,996 parts: one each, then a partition of 4 on top.
    EXPECT_EQ(IntPartition.CountWithParts(20'000, 19'996), 5);
}


// A negative N is refused alike by every entry point, with or without a
// rule, whatever K is.
TEST(Limits, a_negative_n_is_refused_everywhere)
{
    const TMisuse rows[] = {
        {"Generate(-5, 0)", [] { IntPartition.Generate(-5, 0, AnyPartition); }},
        {"Generate(-5, 3)", [] { IntPartition.Generate(-5, 3, AnyPartition); }},
        {"GenerateByMaxPart(-5, 2)", [] { IntPartition.GenerateByMaxPart(-5, 2, AnyPartition); }},
        {"GenerateByMaxPart(-5, 0)", [] { IntPartition.GenerateByMaxPart(-5, 0, AnyPartition); }},
        {"CountPartitions(-5, 3)", [] { IntPartition.CountPartitions(-5, 3); }},
        {"CountPartitions(-5, 0)", [] { IntPartition.CountPartitions(-5, 0); }},
        {"CountAll(-5)", [] { (void)IntPartition.CountAll(-5); }},
        {"CountWithParts(-5, 3)", [] { (void)IntPartition.CountWithParts(-5, 3); }},
        {"CountWithParts(-5, 0)", [] { (void)IntPartition.CountWithParts(-5, 0); }},
        {"PartitionAtRank(-5, 1)", [] { IntPartition.PartitionAtRank(-5, 1); }},
    };
    for (const TMisuse& row : rows)
        EXPECT_THROW(row.run(), ERangeError) << row.call;
    for (const TPartRule& rule : {TPartRule(), TPartRule::Odd(), TPartRule::FromSet({1, 2}, true)}) {
        for (const TListingMode mode : {TListingMode::All, TListingMode::WithKParts, TListingMode::WithMaxPartK}) {
            const TListing listing{-5, mode, 2, rule};
            const std::string what = rule.Describe() + ", mode " + std::to_string(int(mode));
            EXPECT_THROW(IntPartition.CountListing(listing), ERangeError) << what;
            EXPECT_THROW(IntPartition.GenerateListing(listing, AnyPartition), ERangeError) << what;
            EXPECT_THROW(IntPartition.GenerateListingFrom(listing, 3, AnyPartition), ERangeError) << what;
            EXPECT_THROW(IntPartition.PartitionAtListingRank(listing, 1), ERangeError) << what;
            EXPECT_THROW((void)IntPartition.ListingRankOf(listing, Partition{1}), ERangeError) << what;
        }
    }
}

// A huge N where nothing can be listed or counted is refused, or answered,
// before anything is sized by it.
TEST(Limits, listings_and_conjugates_of_a_huge_n_size_nothing_first)
{
    constexpr int32_t huge = 100'000'000;
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    const TMisuse refused[] = {
        {"Generate(1e8, 1e8 + 1)", [] { IntPartition.Generate(huge, huge + 1, AnyPartition); }},
        {"Generate(INT_MAX, 0)", [] { IntPartition.Generate(largest, 0, AnyPartition); }},
        {"GenerateByMaxPart(INT_MAX, 1)", [] { IntPartition.GenerateByMaxPart(largest, 1, AnyPartition); }},
        {"GenerateByMaxPart(1e8, 0)", [] { IntPartition.GenerateByMaxPart(huge, 0, AnyPartition); }},
        {"GenerateListing(1e8 with K parts)",
         [] { IntPartition.GenerateListing(TListing{huge, TListingMode::WithKParts, 3, {}}, AnyPartition); }},
        {"ConjugateOf({1e8})", [] { (void)ConjugateOf(Partition{huge}); }},
        {"ConjugateOf({INT_MAX, 1})", [] { (void)ConjugateOf(Partition{largest, 1}); }},
    };
    ExpectRefusedBeforeSizing<ERangeError>(refused);
    // Under a rule, or by rank, past 405: counts that may not fit.
    const TMisuse overflowing[] = {
        {"CountListing(1e8, odd)", [] { IntPartition.CountListing(TListing{huge, TListingMode::All, 0, TPartRule::Odd()}); }},
        {"CountListing(1e8, distinct, K = 2)",
         [] { IntPartition.CountListing(TListing{huge, TListingMode::WithKParts, 2, TPartRule::DistinctParts()}); }},
        {"GenerateListing(1e8, odd)",
         [] { IntPartition.GenerateListing(TListing{huge, TListingMode::All, 0, TPartRule::Odd()}, AnyPartition); }},
        {"GenerateListingFrom(1e8, rank 2)",
         [] { IntPartition.GenerateListingFrom(TListing{huge, TListingMode::All, 0, {}}, 2, AnyPartition); }},
        {"PartitionAtListingRank(1e8 with 3 parts, 1)",
         [] { IntPartition.PartitionAtListingRank(TListing{huge, TListingMode::WithKParts, 3, {}}, 1); }},
        {"ListingRankOf({1e8} largest part 1e8)",
         [] { (void)IntPartition.ListingRankOf(TListing{huge, TListingMode::WithMaxPartK, huge, {}}, Partition{huge}); }},
    };
    ExpectRefusedBeforeSizing<EIntOverflow>(overflowing);
}

// Two or three parts of any N: floor(N / 2) and the nearest integer to
// N^2 / 12, at once (the row over 2e9 entries would take a minute).
TEST(Limits, two_or_three_parts_of_any_n_answer_at_once)
{
    const int64_t before = AllocatedBytes;
    EXPECT_EQ(IntPartition.CountWithParts(2'000'000'000, 2), 1'000'000'000);
    EXPECT_EQ(IntPartition.CountWithParts(1'999'999'999, 2), 999'999'999);
    EXPECT_EQ(IntPartition.CountWithParts(2'000'000'000, 3), 333'333'333'333'333'333);
    EXPECT_EQ(IntPartition.CountWithParts(std::numeric_limits<int32_t>::max(), 3), 384'307'167'844'368'384);
    EXPECT_EQ(IntPartition.CountPartitions(2'000'000'000, 2), 1'000'000'000);
    EXPECT_LT(AllocatedBytes - before, 4096);
    // Four parts: the count passes 2^63 within some 10^7 steps of the row.
    EXPECT_THROW((void)IntPartition.CountWithParts(2'000'000'000, 4), EIntOverflow);
}

} // namespace
