// SPDX-License-Identifier: MIT
// The application as the program opens it: named for the desktop, with its
// version and its window icon at every built-in size.
#include "StartUp.h"

#include <QIcon>
#include <QTest>

#include <algorithm>

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void application_is_named_for_the_desktop();
    void window_icon_has_every_built_in_size();
    void no_arguments_open_the_window();
};

void StartUpTest::application_is_named_for_the_desktop()
{
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Morvale"));
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("2.0.0"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.morvale.Morvale"));
}

void StartUpTest::window_icon_has_every_built_in_size()
{
    const QList<QSize> expected{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, expected);
}

void StartUpTest::no_arguments_open_the_window()
{
    const char* arguments[] = {"morvale"};
    QCOMPARE(AnswerCommandLine(1, arguments), std::optional<int>());
}

// The application comes from OpenApplication, as in the program, not from
// QTEST_MAIN.
int main(int argc, char* argv[])
{
    const auto application = OpenApplication(argc, argv);
    if (!application)
        return NoDisplayStatus;
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartUpTest.moc"
