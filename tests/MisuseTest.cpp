// SPDX-License-Identifier: MIT
// The engine under misuse: calls from inside a running listing's callback,
// and sizes whose answers cannot fit, which must fail before memory is sized
// by N. Allocations are counted by replacing the global operator new.
#include "BruteForce.h"
#include "PartitionFacts.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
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

TEST(Reentry, an_error_from_the_callback_frees_the_engine)
{
    EXPECT_THROW(IntPartition.Generate(8, 0, []() -> bool { throw EIntOverflow(); }), EIntOverflow);
    EXPECT_THROW(IntPartition.GenerateByMaxPart(8, 2, []() -> bool { throw ERangeError(); }), ERangeError);
    EXPECT_EQ(IntPartition.CountPartitions(8, 0), 22);
}

// Counts and ranks that cannot fit 64 bits fail at once: at most a few
// hundred bytes (the error's own message), where N-sized tables would take
// up to gigabytes.
TEST(Limits, answers_that_cannot_fit_fail_before_sizing_anything_by_n)
{
    struct Row {
        const char* call;
        std::function<void()> run;
    };
    const Row rows[] = {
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
    (void)IntPartition.KeptCounts().Total(0); // the kept tables are not part of any one call
    for (const Row& row : rows) {
        const int64_t before = AllocatedBytes;
        EXPECT_THROW(row.run(), EIntOverflow) << row.call;
        EXPECT_LT(AllocatedBytes - before, 4096) << row.call;
    }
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

} // namespace
