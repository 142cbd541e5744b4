// SPDX-License-Identifier: MIT
// The program's commands, answered without a window: count, list, at, rank,
// facts, random and help (Help.h has their grammar). Standard output carries
// only the answer, one item a line:
//   morvale count 12            77
//   morvale at 12 9             {8,3,1}
// Messages go to standard error, one line prefixed "morvale: ".
#pragma once

#include <span>
#include <string>
#include <string_view>

class TIntPartition;

// The exit statuses: the answer written; a failure of the system (the answer
// not all written to a full disk or a closed pipe, memory that ran out); a
// command line that asks for nothing answerable.
inline constexpr int AnsweredStatus = 0;
inline constexpr int FailedStatus = 1;
inline constexpr int BadCommandLineStatus = 2;

// Where a command writes its answer or its messages.
class TOutput {
public:
    virtual ~TOutput() = default;
    // Writes every byte of Bytes; false when they could not all be written.
    virtual bool Write(std::string_view Bytes) = 0;
    // After a failed Write, why it failed ("No space left on device"), for
    // the message; empty when the reader has gone (a closed pipe), which
    // ends the command without a message.
    [[nodiscard]] virtual std::string Failure() const = 0;
};

// The line on stderr when an answer cannot be written, naming what was asked
// (a command, or --help and --version of the program) and why:
//   morvale: list: cannot write the answer: No space left on device
[[nodiscard]] std::string CannotWriteLine(std::string_view Asked, std::string_view Why);

// True for a word that the command line answers rather than the window: the
// name of a command, or any other first word that is no option (which is
// then refused as an unknown command).
[[nodiscard]] bool IsCommandWord(std::string_view Word);

// Runs the command in Words (its name first) with Engine, writing its answer
// to Out and a message to Err. Returns the exit status.
int RunCommandLine(std::span<const std::string_view> Words, TIntPartition& Engine, TOutput& Out, TOutput& Err);
// The same with an engine of its own, made for this command.
int RunCommandLine(std::span<const std::string_view> Words, TOutput& Out, TOutput& Err);
