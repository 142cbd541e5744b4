// SPDX-License-Identifier: MIT
#include "BoltzmannDraws.h"
#include "Cancellation.h"
#include "DistinctSeries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>

namespace {

struct TLongWork {
    const char* Name;
    std::function<void()> Run;
};

std::mt19937_64 Random(3);

const TLongWork Works[] = {
    {"distinct_series", [] { (void)BigDistinctCount(1'000'000); }},
    {"boltzmann_any", [] { (void)BoltzmannDraw(1'000'000, TDrawnParts::Any, Random); }},
    {"boltzmann_distinct", [] { (void)BoltzmannDraw(1'000'000, TDrawnParts::Distinct, Random); }},
};

class StoppedWork : public testing::TestWithParam<TLongWork> {};

} // namespace

TEST_P(StoppedWork, ends_with_ECancelled_once_asked_and_runs_after_the_scope)
{
    const std::atomic<bool> stop{true};
    {
        const TCancelScope scope(stop);
        EXPECT_THROW(GetParam().Run(), ECancelled);
    }
    // Outside the scope no flag is looked at.
    EXPECT_NO_THROW(GetParam().Run());
    // Within a scope whose flag is clear, the work runs to its end.
    const std::atomic<bool> go{false};
    const TCancelScope scope(go);
    EXPECT_NO_THROW(GetParam().Run());
}

INSTANTIATE_TEST_SUITE_P(Table, StoppedWork, testing::ValuesIn(Works),
                         [](const testing::TestParamInfo<TLongWork>& row) { return std::string(row.param.Name); });

TEST(StoppedWork, a_scope_puts_back_the_flag_it_found)
{
    const std::atomic<bool> outer{false};
    const std::atomic<bool> inner{true};
    const TCancelScope outerScope(outer);
    {
        const TCancelScope innerScope(inner);
        EXPECT_THROW(ThrowIfCancelled(), ECancelled);
    }
    EXPECT_NO_THROW(ThrowIfCancelled());
    // q(100) = 444,793, still answered under the outer, clear flag.
    EXPECT_EQ(BigDistinctCount(100), "444793");
}
