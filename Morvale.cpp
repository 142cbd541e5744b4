/*
 * Shows one form and runs Qt's event loop.
 */
#include "U_Morvale.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvale"));
    // Built after the QApplication, which widgets need, and destroyed before it.
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
