// SPDX-License-Identifier: MIT
// The window program, which the program hands the window to when it is given
// no command. Started by itself, it answers the options as the program does.
#include "HomePage.h"
#include "Options.h"
#include "StartUp.h"
#include "U_Morvale.h"

int main(int argc, char* argv[])
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    const auto application = OpenApplication(argc, argv);
    if (!application)
        return NoDisplayStatus;
    SetHelpFolder(QStringLiteral(MORVALE_DATA_FROM_WINDOW));
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
