// SPDX-License-Identifier: MIT
// The zeroed memory of the tables of counts, on both sides of the size from
// which a block is mapped on its own: every entry reads 0, can be written to
// the last one, and a block made where a written one was freed is zeros again.
#include "TableMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

bool AllZero(const TZeroedBlock<int64_t>& Block)
{
    for (int64_t i = 0; i < Block.Length(); ++i)
        if (Block.Data()[i] != 0)
            return false;
    return true;
}

} // namespace

TEST(TableMemory, blocks_of_every_size_are_zeros_and_zeros_again_after_a_written_one_is_freed)
{
    const int64_t mb = (int64_t(1) << 20) / 8;
    for (const int64_t length : {int64_t(0), int64_t(1), int64_t(511), mb - 1, mb, 3 * mb + 5}) {
        SCOPED_TRACE(length);
        for (int round = 0; round < 3; ++round) {
            TZeroedBlock<int64_t> block(length);
            ASSERT_EQ(block.Length(), length);
            ASSERT_TRUE(AllZero(block));
            for (int64_t i = 0; i < length; ++i)
                block.Data()[i] = i + 1;
            if (length > 0) {
                EXPECT_EQ(block.Data()[length - 1], length);
            }
        }
    }
}

TEST(TableMemory, a_move_hands_the_entries_over_and_leaves_the_source_empty)
{
    TZeroedBlock<int64_t> first((int64_t(1) << 20) / 8 + 1);
    first.Data()[7] = 42;
    TZeroedBlock<int64_t> second(std::move(first));
    EXPECT_EQ(first.Length(), 0);
    EXPECT_EQ(first.Data(), nullptr);
    EXPECT_EQ(second.Data()[7], 42);
    TZeroedBlock<int64_t> third(3);
    third = std::move(second);
    EXPECT_EQ(third.Data()[7], 42);
    EXPECT_EQ(second.Length(), 0);
}

TEST(TableMemory, a_length_no_memory_can_hold_is_refused)
{
    EXPECT_THROW(TZeroedBlock<int64_t>(INT64_MAX), std::bad_alloc);
    EXPECT_THROW(TZeroedBlock<int64_t>(-1), std::bad_alloc);
}
