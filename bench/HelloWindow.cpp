// SPDX-License-Identifier: MIT
// The start-up benchmark's reference: a Qt hello-world window of the main
// window's size (1032 x 754 pixels at 120 pixels per inch, scaled to this
// screen as the main window scales its stored layout).
#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel hello(QStringLiteral("Hello, world"));
    const double factor = hello.screen()->logicalDotsPerInch() / 120.0;
    hello.resize(qRound(1032 * factor), qRound(754 * factor));
    hello.show();
    return QApplication::exec();
}
