// SPDX-License-Identifier: MIT
// The application as the program opens it: named for the desktop, with its
// version and its window icon at every built-in size, each rendering the
// pixels of its PNG file.
#include "StartUp.h"

#include <QIcon>
#include <QImage>
#include <QTest>

#include <algorithm>

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void application_is_named_for_the_desktop();
    void window_icon_has_every_built_in_size();
    void window_icon_shows_each_rendering_as_its_file_holds_it_data();
    void window_icon_shows_each_rendering_as_its_file_holds_it();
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

void StartUpTest::window_icon_shows_each_rendering_as_its_file_holds_it_data()
{
    QTest::addColumn<int>("edge");
    for (const int edge : {16, 22, 24, 32, 48, 64, 128})
        QTest::addRow("%dx%d", edge, edge) << edge;
}

// The built-in pixels against the file decoded here by Qt's image reader, as
// the desktop's icon theme shows it: the same pixel at every place.
void StartUpTest::window_icon_shows_each_rendering_as_its_file_holds_it()
{
    QFETCH(const int, edge);
    const QString file = QStringLiteral(MORVALE_ICON_FOLDER "/%1x%1/io.github.morvale.Morvale.png").arg(edge);
    const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY2(!expected.isNull(), qPrintable(file));
    QCOMPARE(expected.size(), QSize(edge, edge));
    const QImage shown = QApplication::windowIcon()
                             .pixmap(QSize(edge, edge), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), expected.size());
    for (int y = 0; y < edge; ++y) {
        for (int x = 0; x < edge; ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, its file's %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'))));
        }
    }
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
