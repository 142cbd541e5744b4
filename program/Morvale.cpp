// SPDX-License-Identifier: MIT
// The program a person or a script starts: it answers the commands and the
// options itself, with the engine, the partition line and FLINT alone, and
// hands the rest to the window program, which alone loads Qt.
#include "CommandLine.h"
#include "Options.h"
#include "StandardStreams.h"

int main(int argc, char* argv[])
{
    if (argc > 1 && IsCommandWord(argv[1]))
        return RunCommandOnStandardStreams(argc, argv);
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    return OpenWindowProgram(argv);
}
