// SPDX-License-Identifier: MIT
// The words of a command read into what the command is asked: its numbers,
// partition, listing, rule and output form. Options may come before, between
// or after the operands, as --parts 3 or --parts=3. For
//   morvale list 12 --parts 3 --distinct --limit 2
// the request is List, N = 12, exactly 3 parts, distinct parts, 2 lines.
#pragma once

#include "Listing.h"
#include "WideConstraints.h"
#include "PartitionLine.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A command line that asks for nothing the program can answer; the message
// names what is wrong and what is allowed, without the "morvale: " prefix.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TCommand { Count, List, At, Rank, Facts, Random, Help };

// The command Name names; nothing for any other word.
[[nodiscard]] std::optional<TCommand> CommandNamed(std::string_view Name);
[[nodiscard]] std::string_view NameOf(TCommand Command);

// Word in single quotes, as a message shows what was typed: Echoed, so cut
// to 40 characters with "…", its control characters and broken UTF-8 shown
// as U+FFFD and text beyond ASCII isolated, as the window's messages show it.
[[nodiscard]] std::string Quoted(std::string_view Word);

// The window's limit: list, at, rank, facts and random answer up to it over
// 64-bit counts, and past it, up to MaxWideRankN (WideConstraints.h), over
// wide ones.
inline constexpr int32_t MaxListedN = 375;

struct TRequest {
    TCommand Command = TCommand::Help;
    // --help given, or the help command: show the help of HelpOn (nothing:
    // the program's own help).
    bool ShowHelp = false;
    std::optional<TCommand> HelpOn;

    // count, list, at, random; rank and facts set N to the partition's sum.
    // N is read in 64 bits for count, whose p(N) goes to 10^12.
    int64_t N = 0;
    // count A-B: A, with B in N; 0 for the count of N alone.
    int64_t TableFirst = 0;
    // count with parts from a bounded list of sizes, N past the listing's
    // own range: N as written (N and Listing.N then unset).
    std::string BoundedN;
    TListing Listing;
    // at: the rank asked for, and the text it was read from; 0 where that is
    // no whole number of 64 bits, which the listing's own range then refuses.
    int64_t Rank = 0;
    std::string RankText;
    // rank, facts: the partition, largest part first.
    std::vector<int32_t> Parts;
    // list: which lines. With a shard, Limit counts within it.
    int64_t Start = 1;
    // Past MaxListedN, the start as written (a whole number from 1), which
    // may pass 64 bits; empty for the first partition.
    std::string StartText;
    int64_t Limit = -1;
    // list --shard I/M: the I-th of M shards of the listing (Shards.h).
    struct TShardAsked {
        int64_t I = 1;
        int64_t M = 1;
    };
    std::optional<TShardAsked> Shard;
    // list --threads T: the threads that format the lines.
    int32_t Threads = 1;
    // random: how many draws, and from what seed (none: a fresh one).
    int64_t Draws = 1;
    std::optional<uint64_t> Seed;

    // --format: braces, csv, or for the commands that write partitions
    // powers (5^2 3 1^4).
    TLineForm Form = TLineForm::Braces;
};

// True for the listings random draws past N = 375 (BoltzmannDraws.h): all
// partitions, into distinct parts or into odd parts, with no other option.
[[nodiscard]] bool IsBoltzmannDrawn(const TListing& Listing);

// Reads Words, the command's name first. Bad words throw EUsageError.
[[nodiscard]] TRequest ReadRequest(std::span<const std::string_view> Words);
