// SPDX-License-Identifier: MIT
// The answers of the commands as values, before any of them is written: the
// command line writes them as text, the library and the Python module hand
// them to a program. For the request of `morvale at 12 9` AtAnswer gives
// {8,3,1}; for `morvale facts 8+3+1` FactsAnswer gives "partition" {8,3,1},
// "conjugate" {3,2,2,1,1,1,1,1}, "rank" 9, "durfee square" 2, ...
//
// A request the listing cannot answer (a rank past its count, a partition
// that breaks its rule, a listing that holds nothing to pick from) throws
// EUsageError with the command line's message.
#pragma once

#include "Arguments.h"
#include "ListingWords.h"
#include "UIntegerpartition.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The count of the request's listing, exact at any size, in decimal.
[[nodiscard]] std::string CountAnswer(TIntPartition& Engine, const TRequest& Request);
// True when that count is p(N) past 64 bits, from FLINT (BigPartitionCount).
[[nodiscard]] bool IsBigPartitionCount(const TRequest& Request);

// The counts of count A-B, for N = Request.TableFirst .. Request.N in
// order, in decimal.
[[nodiscard]] std::vector<std::string> CountTableAnswer(const TRequest& Request);

// The partition at Request.Rank in the request's listing.
[[nodiscard]] std::vector<int32_t> AtAnswer(TIntPartition& Engine, const TRequest& Request);

// The rank of Request.Parts among the partitions of their sum under the
// request's rule; past 64 bits refused (RankDecimalAnswer gives it).
[[nodiscard]] int64_t RankAnswer(TIntPartition& Engine, const TRequest& Request);
// That rank in decimal, of any size.
[[nodiscard]] std::string RankDecimalAnswer(TIntPartition& Engine, const TRequest& Request);

// Past MaxListedN: hands the partitions of list's range (Request.StartText
// on, at most Request.Limit) to Take in order; false when Take stopped it.
[[nodiscard]] bool WideListingAnswers(const TRequest& Request,
                                      const std::function<bool(std::span<const int32_t>)>& Take);
// The parts of that: the listing's wide counts (tables past their memory
// limit refused, as --shard is), the rank list starts from, and the walk
// from Start, at most Limit partitions (negative: all the rest).
[[nodiscard]] std::shared_ptr<const TWideConstraintCounts> WideListingCounts(const TRequest& Request);
[[nodiscard]] TWideCount WideStartOf(const TRequest& Request);
[[nodiscard]] bool WalkWide(const TWideConstraintCounts& Counts, const TWideCount& Start, int64_t Limit,
                            const std::function<bool(std::span<const int32_t>)>& Take);

// A number too large for 64 bits, in decimal.
struct TBigNumber {
    std::string Decimal;
};
// A line of words as it is written, as the hook lengths "4 2 1 / 1".
struct TFactText {
    std::string Text;
};
using TFactValue = std::variant<int64_t, bool, std::vector<int32_t>, TBigNumber, TFactText>;
struct TFact {
    // As the command line names it: "durfee square", "self-conjugate".
    std::string_view Name;
    TFactValue Value;
};

// The facts of Request.Parts in the command line's order; "rank under the
// rule" only under a rule.
[[nodiscard]] std::vector<TFact> FactsAnswer(TIntPartition& Engine, const TRequest& Request);

// The seed of a random request: its own, or a fresh one.
[[nodiscard]] uint64_t DrawSeed(const TRequest& Request);

// Draws Request.Draws partitions of the request's listing from Seed, the
// same ones for the same seed, handing each to Take (which returns false to
// stop).
void DrawAnswers(TIntPartition& Engine, const TRequest& Request, uint64_t Seed,
                 const std::function<bool(std::span<const int32_t>)>& Take);
