// SPDX-License-Identifier: MIT
#include "StandardStreams.h"

#include "UIntegerpartition.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <unistd.h>

// Sends answers and messages to file descriptors with unbuffered writes.
// RunCommandOnStandardStreams ties a command to the standard streams, while
// WriteAnswerOnStandardOutput sends a finished text; both report through an exit status.
bool TFileOutput::Write(std::string_view Bytes)
{
    while (Error == 0 && !Bytes.empty()) {
        const ssize_t written = ::write(Descriptor, Bytes.data(), Bytes.size());
        // A write may take only part: after 4096 of 10000 bytes the loop goes on with the other
        // 5904.
        if (written >= 0)
            Bytes.remove_prefix(static_cast<size_t>(written));
        else if (errno != EINTR)
            Error = errno;
    }
    return Error == 0;
}

std::string TFileOutput::Failure() const
{
    if (Error == 0 || Error == EPIPE)
        return {};
    return std::strerror(Error);
}

int WriteAnswerOnStandardOutput(std::string_view Asked, std::string_view Text)
{
    TFileOutput out(STDOUT_FILENO);
    if (out.Write(Text))
        return AnsweredStatus;
    const std::string why = out.Failure();
    if (!why.empty())
        TFileOutput(STDERR_FILENO).Write(CannotWriteLine(Asked, why));
    return FailedStatus;
}

int RunCommandOnStandardStreams(int Argc, const char* const Argv[])
{
    std::signal(SIGPIPE, SIG_DFL);
    // Skips the program's name; Argc must be at least 1, or the range would run backwards.
    const std::vector<std::string_view> words(Argv + 1, Argv + Argc);
    TFileOutput out(STDOUT_FILENO);
    TFileOutput err(STDERR_FILENO);
    TIntPartition engine;
    return RunCommandLine(words, engine, out, err);
}
