// SPDX-License-Identifier: MIT
// The commands on the program's own standard output and error.
#pragma once

#include "CommandLine.h"

#include <string>

// Writes to a file descriptor with write(2), every byte or an error.
class TFileOutput : public TOutput {
public:
    explicit TFileOutput(int ADescriptor) : Descriptor(ADescriptor) {}

    bool Write(std::string_view Bytes) override;
    [[nodiscard]] std::string Failure() const override;

private:
    int Descriptor;
    // The errno of the first failed write; after it nothing more is written.
    int Error = 0;
};

// Runs the command in Argv[1 ..] on file descriptors 1 and 2 and returns the
// exit status. SIGPIPE is put back to its default first, so that a reader
// that stops (morvale list 90 | head) ends the program at once and quietly
// even when a parent process ignored it.
int RunCommandOnStandardStreams(int Argc, const char* const Argv[]);

// Writes Text, the whole answer to Asked (--help, --version), on file
// descriptor 1 and returns the status to end with: 0, or 1 after the line a
// command writes on stderr when its answer cannot be written (a full disk, a
// closed stdout), with Asked in the command's place.
int WriteAnswerOnStandardOutput(std::string_view Asked, std::string_view Text);
