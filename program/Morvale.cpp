// SPDX-License-Identifier: MIT
#include "StartUp.h"
#include "U_Morvale.h"

int main(int argc, char* argv[])
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    const auto application = OpenApplication(argc, argv);
    if (!application)
        return NoDisplayStatus;
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
