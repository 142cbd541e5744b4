// SPDX-License-Identifier: MIT
#include "CommandLine.h"
#include "StandardStreams.h"
#include "StartUp.h"
#include "U_Morvale.h"

int main(int argc, char* argv[])
{
    // A command answers in the terminal before anything of Qt exists.
    if (argc > 1 && IsCommandWord(argv[1]))
        return RunCommandOnStandardStreams(argc, argv);
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    const auto application = OpenApplication(argc, argv);
    if (!application)
        return NoDisplayStatus;
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
