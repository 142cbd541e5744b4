// SPDX-License-Identifier: MIT
// "Export all partitions…" driven through the window, the file dialog
// answered by the test: the file holds every partition of the listing the
// controls ask for, checked against plain enumeration; a cancelled or failed
// export leaves no file of its own; the window goes on while one runs.
#include "BruteForce.h"
#include "FormDriver.h"
#include "PartitionLines.h"
#include "TExporter.h"
#include "TextLines.h"
#include "UIntegerpartition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <string>

// Plays whole exports through the window and compares the bytes on disk with partitions enumerated
// by plain code. Most tests go through SetControls, which fills in the listing, then PressExport
// or Export, which answers the file dialog and, for Export, waits for the exporter's Finished
// signal; its argument, a TExportEnd carried in a QVariant, says how the run ended. Tests that
// need a running export start with StartLongExport, whose listing is far too long to end by
// itself. A few tests leave the window out and call ExportListing, EstimatedBytes or TimeLeft
// directly. The answers a TFormDriver is to give (SavePath, Answer) must be set before the key
// press that opens the dialogs.
Q_DECLARE_METATYPE(TExportEnd)

namespace {

// A file that cannot be opened reads as "(unreadable)" rather than as nothing, so a comparison
// tells a missing file from an empty one and shows which it was.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The check inside returns from this helper alone: when it fails the test is marked as failed, yet
// the caller runs on. The file is closed, and its bytes flushed, as `file` goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file in the folder, hidden ones (a stray temporary file) too.
QStringList FilesIn(const QString& folder)
{
    // Sorting by name gives a fixed order, so the result can be compared with a literal list.
    // Folders are not listed, and a test that expects one must look for it itself.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Found by its type among the form's children, so it needs no object name; the result is null if
// the form has no such child.
TExporter* ExporterOf(const TFormDriver& driver)
{
    return driver.Form.findChild<TExporter*>();
}

// The partitions as an export writes them: one a line, each line ended.
QByteArray FileOf(const std::vector<BruteForce::Partition>& partitions, bool csv)
{
    QString text;
    for (const auto& partition : partitions) {
        QString line = Line(partition);
        // CSV is the same line without its braces: "{3,1}" has 5 characters, and the 3 from index
        // 1 on are "3,1".
        if (csv)
            line = line.mid(1, line.size() - 2);
        text += line + u'\n';
    }
    return text.toUtf8();
}

// Sets the controls to N, the mode and K, and the display limit to 5.
void SetControls(TFormDriver& driver, int n, int mode, int k)
{
    // Mode 0 lists all partitions, 1 those with K parts, 2 those whose largest part is K. K is
    // entered in mode 0 too, where it must make no difference. The display limit of 5 is far below
    // the length of most listings here, so an export that stopped at the limit would show up as a
    // short file.
    driver.Enter("NSpin", QString::number(n));
    driver.Enter("PartSizeSpin", QString::number(k));
    driver.Enter("NbrSpin", QStringLiteral("5"));
    driver.ChooseMode(mode);
}

// Presses Ctrl+E in the window, the file dialog answering `path`.
void PressExport(TFormDriver& driver, const QString& path)
{
    // The key click is handled before keyClick returns, dialogs included, so the path has to be in
    // place first. Afterwards the export is running, has ended already, or was turned down.
    driver.SavePath = path;
    QTest::keyClick(driver.Control("GenBtn"), Qt::Key_E, Qt::ControlModifier);
}

// Exports to `path` and waits for the export to end; gives how it ended.
TExportEnd Export(TFormDriver& driver, const QString& path)
{
    // The spy has to exist before the key press, or a Finished sent during it would be missed.
    QSignalSpy finished(ExporterOf(driver), &TExporter::Finished);
    PressExport(driver, path);
    // Neither running nor finished means that the export did not get going at all, which counts as
    // a failure.
    if (!ExporterOf(driver)->Running() && finished.isEmpty())
        return TExportEnd::Failed;
    // A spy's wait() looks for a further signal, so it may be called just when none has come yet;
    // after a quick export it would sit out its 20 seconds for nothing. An export that outlasts
    // them ends the whole test program, since its outcome could not be given.
    if (finished.isEmpty() && !finished.wait(20000))
        qFatal("The export did not end");
    return finished.first().first().value<TExportEnd>();
}

// The partitions of n in the listing's order written as lines, hashed,
// by a plain depth-first walk from the largest part down.
QByteArray BareWalkHash(int32_t n)
{
    // The lines go straight into the hash, so the whole text is not held in memory, and comparing
    // two hashes checks the order of the lines as well as their content.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<int32_t> parts;
    std::string line;
    // `rest` is what is still to be split and `cap` the largest part allowed next, which keeps the
    // parts from rising, so no partition comes up twice in another order. For 4 the walk gives
    // {4}, then 3 with rest 1 as {3,1}, then {2,2}, {2,1,1} and {1,1,1,1}. It is a std::function
    // because a lambda cannot call itself by its own name.
    const std::function<void(int32_t, int32_t)> grow = [&](int32_t rest, int32_t cap) {
        if (rest == 0) {
            line.clear();
            for (const int32_t part : parts) {
                line += line.empty() ? '{' : ',';
                line += std::to_string(part);
            }
            line += "}\n";
            hash.addData(QByteArrayView(line.data(), qsizetype(line.size())));
            return;
        }
        // The next part can be no larger than the rest nor than the part before it. Each pass
        // takes its part off again, so `parts` is back as it was found when the loop goes on.
        for (int32_t part = std::min(rest, cap); part >= 1; --part) {
            parts.push_back(part);
            grow(rest - part, part);
            parts.pop_back();
        }
    };
    grow(n, n);
    return hash.result();
}

// Starts an export of all 190,569,292 partitions of 100, some 10 GB, which
// asks first (answered Yes), and waits until lines are being written.
void StartLongExport(TFormDriver& driver, const QString& path)
{
    // The answer must stand before the key press, since the question is asked while the key is
    // handled. As these checks return from the helper alone, a test goes on after a failure here.
    SetControls(driver, 100, 0, 1);
    driver.Answer = true;
    PressExport(driver, path);
    QVERIFY(ExporterOf(driver)->Running());
    // Waits with the event loop running until progress shows, so that what a test does next,
    // cancelling or closing, meets an export in the middle of its writing and not one about to
    // start.
    QTRY_VERIFY(ExporterOf(driver)->ProgressWindow()->value() > 0);
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in `_data` fills the
// table for the slot of the same name, which then runs once per row, with a new folder and a new
// window where it uses them.
class ExportTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test and every data row. The fixed locale makes the expected
    // texts hold on any machine: with another default, 190,569,292 could be grouped with points or
    // spaces.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void a_stop_before_a_short_export_starts_leaves_no_file();
    void an_earlier_runs_temporary_is_removed_and_look_alikes_kept();
    void the_size_estimate_counts_every_byte_and_line_feed_data();
    void the_size_estimate_counts_every_byte_and_line_feed();
    void time_left_changes_unit_at_twice_the_unit_data();
    void time_left_changes_unit_at_twice_the_unit();
    void file_holds_every_partition_of_the_listing_data();
    void file_holds_every_partition_of_the_listing();
    void file_holds_the_partitions_under_the_rule_data();
    void file_holds_the_partitions_under_the_rule();
    void file_holds_the_partitions_with_each_part_at_most_m_times_data();
    void file_holds_the_partitions_with_each_part_at_most_m_times();
    void all_partitions_of_60_are_the_lines_of_a_bare_walk();
    void cancel_leaves_no_file_and_keeps_the_earlier_one_data();
    void cancel_leaves_no_file_and_keeps_the_earlier_one();
    void a_large_export_says_its_size_and_a_no_writes_nothing();
    void the_size_of_an_immense_export_is_told_in_a_unit_that_fits();
    void a_failed_export_names_the_reason_and_keeps_the_earlier_file_data();
    void a_failed_export_names_the_reason_and_keeps_the_earlier_file();
    void a_full_disk_leaves_no_file_and_names_the_reason();
    void the_window_goes_on_while_an_export_runs_and_a_second_is_refused();
    void closing_the_window_stops_the_export_and_leaves_no_file();
    void export_is_in_the_context_menu_with_its_shortcut();
};

// The names matter as much as the listings: ".csv" in either case asks for lines without braces,
// while any other ending, or none, gives braces. The edges are N = 1 with its one line {1}, and 6
// into 6 parts, which leaves just {1,1,1,1,1,1}.
void ExportTest::file_holds_every_partition_of_the_listing_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("name");
    QTest::newRow("all 77 of 12, past the display limit") << 12 << 0 << 5 << "p.txt";
    QTest::newRow("all of 12 as CSV") << 12 << 0 << 5 << "p.csv";
    QTest::newRow("a name ending in .CSV") << 7 << 0 << 1 << "P.CSV";
    QTest::newRow("15 with 4 parts") << 15 << 1 << 4 << "p.txt";
    QTest::newRow("15 with largest part 6, CSV") << 15 << 2 << 6 << "p.csv";
    QTest::newRow("1") << 1 << 0 << 1 << "p.txt";
    QTest::newRow("6 with 6 parts: one line") << 6 << 1 << 6 << "p.txt";
    QTest::newRow("a name with no ending") << 5 << 0 << 1 << "partitions";
}

void ExportTest::file_holds_every_partition_of_the_listing()
{
    QFETCH(int, n);
    QFETCH(int, mode);
    QFETCH(int, k);
    QFETCH(QString, name);
    const QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // Fills the results box before the export, so that the comparison at the end can show that
    // exporting left the box alone.
    driver.Click("GenBtn");
    const QString box = driver.Results();
    SetControls(driver, n, mode, k);
    const QString path = dir.filePath(name);
    QCOMPARE(Export(driver, path), TExportEnd::Done);
    const auto all = BruteForce::AllPartitions(n);
    // The expected listing is all partitions put through a filter. The parts stand largest first,
    // so front() is the largest part.
    const auto listed = BruteForce::Where(all, [&](const BruteForce::Partition& p) {
        return mode == 0 || (mode == 1 && int(p.size()) == k) || (mode == 2 && p.front() == k);
    });
    QCOMPARE(ReadAll(path), FileOf(listed, name.endsWith(u".csv", Qt::CaseInsensitive)));
    QCOMPARE(FilesIn(dir.path()), QStringList{name});
    QVERIFY(driver.Errors.isEmpty());
    // A short export starts without asking whether its size is all right.
    QVERIFY(driver.Questions.isEmpty());
    QCOMPARE(driver.Results(), box);
    QCOMPARE(ExporterOf(driver)->ProgressWindow(), nullptr);
}

// `sizes` is the index in PartsCBox: 0 for parts of any size, 1 for odd parts, 2 for the sizes
// typed in the field. The proposed name spells out the rule and then the mode: "distinct" before
// "odd", and the number of parts or the largest part at the end.
void ExportTest::file_holds_the_partitions_under_the_rule_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sizes");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<bool>("distinct");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("distinct parts") << 0 << 0 << "" << true << "partitions-of-16-into-distinct-parts.txt";
    QTest::newRow("odd parts, 4 of them") << 1 << 1 << "" << false
                                          << "partitions-of-16-into-odd-parts-with-4-parts.txt";
    QTest::newRow("coins 1,2,5,10, largest part 5")
        << 2 << 2 << "1,2,5,10" << false << "partitions-of-16-into-parts-from-1-2-5-10-with-largest-part-5.txt";
    QTest::newRow("distinct odd parts") << 0 << 1 << "" << true << "partitions-of-16-into-distinct-odd-parts.txt";
}

// All partitions of 16 under the rule of the controls, K = 4 where the mode
// reads it.
void ExportTest::file_holds_the_partitions_under_the_rule()
{
    QFETCH(int, mode);
    QFETCH(int, sizes);
    QFETCH(QString, allowed);
    QFETCH(bool, distinct);
    QFETCH(QString, proposed);
    // Mode 2 is used here with the sizes 1, 2, 5 and 10. With 4 as the largest part no partition
    // would match, and the check that the listing is not empty would fail, so 5 is taken.
    const int k = mode == 2 ? 5 : 4;
    const QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    SetControls(driver, 16, mode, k);
    // The choice comes before the typing because the field of allowed sizes is open for input just
    // while "from the set" is chosen.
    driver.Control<QComboBox>("PartsCBox")->setCurrentIndex(sizes);
    if (!allowed.isEmpty())
        driver.Type("AllowedPartsEdt", allowed);
    driver.Control<QCheckBox>("DistinctChk")->setChecked(distinct);
    const QString path = dir.filePath(QStringLiteral("ruled.txt"));
    QCOMPARE(Export(driver, path), TExportEnd::Done);
    // An empty text gives an empty list, which is looked into for `sizes` 2 alone. The list
    // compares whole entries, so "1" is not found in "10".
    const QStringList sizesAllowed = allowed.split(u',', Qt::SkipEmptyParts);
    const auto listed = BruteForce::Where(BruteForce::AllPartitions(16), [&](const BruteForce::Partition& p) {
        if ((mode == 1 && int(p.size()) != k) || (mode == 2 && p.front() != k))
            return false;
        // Comparing neighbours is enough for distinctness, since equal parts stand side by side.
        // With the coins and 5 as the largest part, {5,5,5,1} passes, {10,5,1} falls at the test
        // of its front, and {5,4,4,2,1} falls because 4 is not in the set.
        for (size_t i = 0; i < p.size(); ++i) {
            if ((sizes == 1 && p[i] % 2 == 0) || (sizes == 2 && !sizesAllowed.contains(QString::number(p[i]))) ||
                (distinct && i > 0 && p[i] == p[i - 1]))
                return false;
        }
        return true;
    });
    // Without this, an empty file would match an empty expectation and the row would prove
    // nothing.
    QVERIFY(!listed.empty());
    QCOMPARE(ReadAll(path), FileOf(listed, false));
    QVERIFY(driver.Errors.isEmpty());
    // The name is compared as it was offered in the dialog; the file itself goes to the path the
    // test answered with, so the two differ. Section -1 is the piece after the last slash.
    QCOMPARE(driver.ProposedPaths.last().section(u'/', -1), proposed);
}

void ExportTest::file_holds_the_partitions_with_each_part_at_most_m_times_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("each part at most twice")
        << 0 << 2 << "partitions-of-16-with-each-part-at-most-2-times.txt";
    // Of the partitions of 16 into 4 parts this rule shuts out exactly one, {4,4,4,4}, so a limit
    // that was off by one, or not applied, changes the file.
    QTest::newRow("each part at most 3 times, 4 parts")
        << 1 << 3 << "partitions-of-16-with-each-part-at-most-3-times-with-4-parts.txt";
}

// All partitions of 16 with no part more than `times` times, K = 4 where the
// mode reads it: the file and the name proposed for it.
void ExportTest::file_holds_the_partitions_with_each_part_at_most_m_times()
{
    QFETCH(int, mode);
    QFETCH(int, times);
    QFETCH(QString, proposed);
    const QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    SetControls(driver, 16, mode, 4);
    driver.Enter("TimesSpin", QString::number(times));
    const QString path = dir.filePath(QStringLiteral("times.txt"));
    QCOMPARE(Export(driver, path), TExportEnd::Done);
    const auto listed = BruteForce::Where(BruteForce::AllPartitions(16), [&](const BruteForce::Partition& p) {
        if (mode == 1 && p.size() != 4)
            return false;
        // Counts how often the part at each place occurs. At most twice keeps {8,8} and drops
        // {4,4,4,4}, whose 4 is counted four times.
        for (size_t i = 0; i < p.size(); ++i) {
            if (std::count(p.begin(), p.end(), p[i]) > times)
                return false;
        }
        return true;
    });
    QVERIFY(!listed.empty());
    QCOMPARE(ReadAll(path), FileOf(listed, false));
    QVERIFY(driver.Errors.isEmpty());
    QCOMPARE(driver.ProposedPaths.last().section(u'/', -1), proposed);
}

void ExportTest::all_partitions_of_60_are_the_lines_of_a_bare_walk()
{
    const QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    SetControls(driver, 60, 0, 1);
    const QString path = dir.filePath(QStringLiteral("sixty.txt"));
    QCOMPARE(Export(driver, path), TExportEnd::Done);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashing reads the file through to its end, so it has to be rewound before the lines are
    // counted.
    QVERIFY(hash.addData(&file));
    QCOMPARE(hash.result().toHex(), BareWalkHash(60).toHex());
    QVERIFY(file.seek(0));
    // The known number of partitions of 60 checks the count apart from the walk, which the hash
    // alone could not do if both had the same gap. The file is read in pieces of 1 MiB, so its
    // size does not matter to memory.
    int64_t lines = 0;
    while (!file.atEnd())
        lines += file.read(1 << 20).count('\n');
    QCOMPARE(lines, int64_t{966467});
}

void ExportTest::cancel_leaves_no_file_and_keeps_the_earlier_one_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("the Cancel button") << false;
    QTest::newRow("Esc") << true;
}

// While it runs, the window's own timers fire (it repaints, takes clicks);
// a cancelled export removes what it wrote.
void ExportTest::cancel_leaves_no_file_and_keeps_the_earlier_one()
{
    QFETCH(bool, byEscape);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hundred.txt"));
    // A file already at the target shows that the export does not touch it until it has succeeded:
    // after the cancel its old content must still be there.
    WriteFile(path, "earlier\n");
    TFormDriver driver;
    QVERIFY(driver.Ready);
    int ticks = 0;
    QTimer ticker;
    // Counts the timer's ticks while an export runs. They come from the window's own event loop,
    // so a count that rises proves that the writing does not block it.
    connect(&ticker, &QTimer::timeout, &ticker, [&] { ticks += ExporterOf(driver)->Running() ? 1 : 0; });
    ticker.start(10);
    QSignalSpy finished(ExporterOf(driver), &TExporter::Finished);
    StartLongExport(driver, path);
    QProgressDialog* progress = ExporterOf(driver)->ProgressWindow();
    QVERIFY(progress->isVisible());
    QVERIFY(progress->isWindow());
    QVERIFY2(progress->labelText().contains(QStringLiteral("Writing the 190,569,292 partitions to hundred.txt")),
             qPrintable(progress->labelText()));
    QVERIFY2(progress->labelText().contains(QStringLiteral("lines written")), qPrintable(progress->labelText()));
    QTRY_VERIFY(ticks >= 3);
    if (byEscape) {
        // The key goes to the progress window, which has to be the active one first; activation is
        // up to the window system and may take a moment, hence the wait.
        progress->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), progress);
        QTest::keyClick(progress, Qt::Key_Escape);
    } else {
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    }
    // The click or key asks for the stop, and the signal follows later through the event loop,
    // which wait() runs.
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().value<TExportEnd>(), TExportEnd::Cancelled);
    QCOMPARE(ReadAll(path), QByteArray("earlier\n"));
    QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("hundred.txt")});
    QVERIFY(driver.Errors.isEmpty());
    // The progress window may go a little after the signal, so its end is waited for and not
    // checked at once.
    QTRY_VERIFY(!ExporterOf(driver)->ProgressWindow());
}

void ExportTest::a_large_export_says_its_size_and_a_no_writes_nothing()
{
    const QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    SetControls(driver, 100, 0, 1);
    driver.Answer = false;
    PressExport(driver, dir.filePath(QStringLiteral("hundred.txt")));
    QCOMPARE(driver.Questions.size(), 1);
    // Each line holds some 20 parts: about 60 bytes.
    QVERIFY2(driver.Questions[0].startsWith(QStringLiteral("The export writes 190,569,292 lines, about ")),
             qPrintable(driver.Questions[0]));
    // Takes the number between "about " and the next space. The bounds are 20 and 200 bytes a
    // line, so some 3.8 to 38 GB: wide enough for an estimate, narrow enough to catch a wrong
    // unit.
    const double gigabytes = driver.Questions[0].section(QStringLiteral("about "), 1).section(u' ', 0, 0).toDouble();
    QVERIFY2(gigabytes > 190569292 * 20e-9 && gigabytes < 190569292 * 200e-9, qPrintable(driver.Questions[0]));
    QVERIFY(driver.Questions[0].contains(QStringLiteral(" GB, to ")));
    QVERIFY(!ExporterOf(driver)->Running());
    QCOMPARE(FilesIn(dir.path()), QStringList());
}

// All partitions of 375, some 1.4 billion billion lines, in the unit that
// keeps the number short.
void ExportTest::the_size_of_an_immense_export_is_told_in_a_unit_that_fits()
{
    // The count still fits a signed 64-bit integer, whose largest value is about 9.2 billion
    // billion, but the number of bytes does not, so the size has to be worked out in floating
    // point or the like.
    const QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    SetControls(driver, 375, 0, 1);
    driver.Answer = false;
    PressExport(driver, dir.filePath(QStringLiteral("all.txt")));
    QCOMPARE(driver.Questions.size(), 1);
    QVERIFY2(driver.Questions[0].startsWith(QStringLiteral("The export writes 1,406,207,446,561,484,054 lines, about ")),
             qPrintable(driver.Questions[0]));
    // Each line holds about a hundred parts, of one to three digits: some
    // hundreds of bytes, hundreds of EB.
    const QString size = driver.Questions[0].section(QStringLiteral("about "), 1).section(u',', 0, 0);
    QVERIFY2(size.endsWith(QStringLiteral(" EB")), qPrintable(size));
    // One EB is 10^18 bytes, so the bounds of 100 and 2000 bytes a line come to 140 and 2800 EB.
    const double exabytes = size.section(u' ', 0, 0).toDouble();
    QVERIFY2(exabytes > 1.4e18 * 100 / 1e18 && exabytes < 1.4e18 * 2000 / 1e18, qPrintable(size));
    QCOMPARE(FilesIn(dir.path()), QStringList());
}

// The reasons are the texts the user sees, with the system's wording for a missing folder. The
// device shows that a target which exists but is no ordinary file is refused rather than replaced.
void ExportTest::a_failed_export_names_the_reason_and_keeps_the_earlier_file_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a missing folder") << "missing/p.txt" << "No such file or directory";
    QTest::newRow("a device") << "/dev/null" << "Not a regular file";
}

void ExportTest::a_failed_export_names_the_reason_and_keeps_the_earlier_file()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QTemporaryDir dir;
    // A name that starts with a slash is taken as it stands; the others lie in the temporary
    // folder.
    const QString path = name.startsWith(u'/') ? name : dir.filePath(name);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    QCOMPARE(Export(driver, path), TExportEnd::Failed);
    QCOMPARE(driver.Errors, QStringList{QStringLiteral("Could not export to %1: %2").arg(path, reason)});
    QCOMPARE(FilesIn(dir.path()), QStringList());
}

// A small disk of its own (tmpfs, which needs root) fills up part-way.
void ExportTest::a_full_disk_leaves_no_file_and_names_the_reason()
{
    const QTemporaryDir dir;
    // The disk is mounted over the temporary folder, so it hides what the folder held; whatever
    // the test needs there must be written afterwards. Where mounting is not allowed the test is
    // skipped, not failed.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                    QStringLiteral("-o"), QStringLiteral("size=256k"),
                                                    QStringLiteral("tmpfs"), dir.path()}) != 0)
        QSKIP("Needs to mount a small disk (root)");
    // Locals are destroyed in reverse order: the driver goes first, then this guard unmounts the
    // disk, and last the folder is removed. Declared after the driver, it would unmount while the
    // window still existed.
    const auto unmount = qScopeGuard([&dir] { QProcess::execute(QStringLiteral("umount"), {dir.path()}); });
    const QString path = dir.filePath(QStringLiteral("forty.txt"));
    WriteFile(path, "earlier\n");
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // 37,338 lines, well over a megabyte.
    SetControls(driver, 40, 0, 1);
    QCOMPARE(Export(driver, path), TExportEnd::Failed);
    QCOMPARE(driver.Errors, QStringList{QStringLiteral("Could not export to %1: No space left on device").arg(path)});
    QCOMPARE(ReadAll(path), QByteArray("earlier\n"));
    QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("forty.txt")});
}

void ExportTest::the_window_goes_on_while_an_export_runs_and_a_second_is_refused()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hundred.txt"));
    TFormDriver driver;
    QVERIFY(driver.Ready);
    QSignalSpy finished(ExporterOf(driver), &TExporter::Finished);
    StartLongExport(driver, path);
    // Back in the window from the progress window.
    driver.Form.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &driver.Form);
    // The second target is a different file, so the refusal is about the running export and not
    // about a clash of names. The empty folder at the end shows that neither target was made.
    PressExport(driver, dir.filePath(QStringLiteral("second.txt")));
    QCOMPARE(driver.Messages, QStringList{QStringLiteral("An export is already running. Wait for it to end, or cancel "
                                                         "it, before starting another.")});
    // Count and Generate works meanwhile, on the window's own engine.
    driver.Enter("NSpin", QStringLiteral("5"));
    driver.Enter("NbrSpin", QStringLiteral("100"));
    driver.Click("GenBtn");
    QVERIFY2(driver.Results().endsWith(Lines(BruteForce::AllPartitions(5))), qPrintable(driver.Results()));
    // Makes sure that the export outlived the listing above; otherwise the two would not have run
    // side by side.
    QVERIFY(ExporterOf(driver)->Running());
    QTest::mouseClick(ExporterOf(driver)->ProgressWindow()->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(finished.wait(5000));
    QCOMPARE(FilesIn(dir.path()), QStringList());
}

// Closing the window ends the program: the export stops, and what it wrote
// goes with it.
void ExportTest::closing_the_window_stops_the_export_and_leaves_no_file()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hundred.txt"));
    WriteFile(path, "earlier\n");
    {
        // The driver has a scope of its own, so the files are looked at after the window and its
        // exporter are gone. By then the export must have stopped and cleared up, as no event loop
        // runs in between.
        TFormDriver driver;
        QVERIFY(driver.Ready);
        StartLongExport(driver, path);
        driver.Form.close();
    }
    QCOMPARE(ReadAll(path), QByteArray("earlier\n"));
    QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("hundred.txt")});
}

void ExportTest::export_is_in_the_context_menu_with_its_shortcut()
{
    const QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    SetControls(driver, 4, 0, 1);
    driver.SavePath = dir.filePath(QStringLiteral("four.txt"));
    QSignalSpy finished(ExporterOf(driver), &TExporter::Finished);
    auto* results = driver.Control<QPlainTextEdit>("Results");
    // Stays "missing" if the menu has no such entry, so the comparison further down then says what
    // went wrong.
    QString shortcut = QStringLiteral("missing");
    // The watch is set up before the event that opens the menu and must live until that event has
    // been handled. It drops the mnemonic's ampersand before comparing the text, and picks the
    // entry with the Return key as a user would.
    const TMenuWatch watch([&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text().remove(u'&') == QStringLiteral("Export all partitions\u2026")) {
                shortcut = action->shortcut().toString();
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
    });
    results->setFocus();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, results->cursorRect().center(),
                            results->mapToGlobal(results->cursorRect().center()));
    QApplication::sendEvent(results, &event);
    QCOMPARE(shortcut, QStringLiteral("Ctrl+E"));
    // So short an export may be over before sendEvent returns, in which case waiting for another
    // signal would time out.
    QVERIFY(!finished.isEmpty() || finished.wait(5000));
    QCOMPARE(driver.ProposedPaths.last().section(u'/', -1), QStringLiteral("partitions-of-4.txt"));
    QCOMPARE(ReadAll(driver.SavePath), QByteArray("{4}\n{3,1}\n{2,2}\n{2,1,1}\n{1,1,1,1}\n"));
}

QTEST_MAIN(ExportTest)
// A stop asked for before the writing starts ends an export of fewer lines
// than the writer's first look at it.
void ExportTest::a_stop_before_a_short_export_starts_leaves_no_file()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    TIntPartition engine;
    TExportProgress progress;
    // Set before the call, so the stop is there from the start. With 77 lines the writing could be
    // over before a check made every so many lines came round.
    progress.Stop = true;
    TListing listing;
    listing.N = 12; // 77 lines
    const TExportResult result = ExportListing(path, listing, TLineForm::Braces, engine, progress);
    // Compared as integers so that a failure prints both values.
    QCOMPARE(int(result.End), int(TExportEnd::Cancelled));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void ExportTest::the_size_estimate_counts_every_byte_and_line_feed_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("csv");
    // The five partitions of 4 take 4, 6, 6, 8 and 10 bytes in braces with their line feeds, 34 in
    // all; as CSV each loses its 2 braces, which leaves 24.
    QTest::newRow("4 in braces") << 4 << false;
    QTest::newRow("4 as CSV") << 4 << true;
    QTest::newRow("12 in braces, every line sampled") << 12 << false;
}

// Up to 256 lines every line is sampled, so the estimate is the file's size.
void ExportTest::the_size_estimate_counts_every_byte_and_line_feed()
{
    QFETCH(int, n);
    QFETCH(bool, csv);
    TIntPartition engine;
    TListing listing;
    listing.N = n;
    const std::vector<BruteForce::Partition> all = BruteForce::AllPartitions(n);
    const double bytes =
        EstimatedBytes(engine, listing, int64_t(all.size()), csv ? TLineForm::Csv : TLineForm::Braces);
    // The estimate is a floating-point number, so it is rounded before being compared with the
    // exact length.
    QCOMPARE(std::llround(bytes), (long long)(TextLines(all, csv).size()));
}

// A larger unit is taken once there are two of it, so "1 min", "1 h" and "1 days" do not come up.
// 7199 s is still told in minutes: 119.98, rounded to 120, while one second more gives 2 h.
void ExportTest::time_left_changes_unit_at_twice_the_unit_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("told");
    QTest::newRow("a second") << 1.0 << "About 1 s left";
    QTest::newRow("a minute in seconds") << 60.0 << "About 60 s left";
    QTest::newRow("just under two minutes") << 119.0 << "About 119 s left";
    QTest::newRow("two minutes") << 120.0 << "About 2 min left";
    QTest::newRow("just under two hours") << 7199.0 << "About 120 min left";
    QTest::newRow("two hours") << 7200.0 << "About 2 h left";
    QTest::newRow("a day in hours") << 86400.0 << "About 24 h left";
    QTest::newRow("two days") << 172800.0 << "About 2 days left";
}

void ExportTest::time_left_changes_unit_at_twice_the_unit()
{
    QFETCH(double, seconds);
    QFETCH(QString, told);
    QCOMPARE(TimeLeft(seconds), told);
}

#include "ExportTest.moc"

// A run killed midway on a file system without unnamed temporary files left
// its named temporary file (QSaveFile's before, this program's own now, both
// named alike), the target's name and 6 random letters, beside
// the target: the next export of that target removes it and nothing else.
void ExportTest::an_earlier_runs_temporary_is_removed_and_look_alikes_kept()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // A leftover named by Qt itself, as QSaveFile names its temporary file.
    QString qtNamed;
    {
        // Given a name without a placeholder, QTemporaryFile adds a dot and six random characters
        // to it. Removal is switched off so that the file outlives this object, as it would after
        // a killed run.
        QTemporaryFile leftover(path);
        QVERIFY(leftover.open());
        leftover.setAutoRemove(false);
        leftover.write("half");
        qtNamed = QFileInfo(leftover.fileName()).fileName();
    }
    QVERIFY(qtNamed.startsWith(QStringLiteral("out.txt.")));
    WriteFile(dir.filePath(QStringLiteral("out.txt.AbCdEf")), "half");
    // Look-alikes: another suffix length, another target, a folder, a link.
    const QStringList kept = {QStringLiteral("out.txt.AbCdE"), QStringLiteral("out.txt.AbCdEfG"),
                              QStringLiteral("out.txt.Ab-dEf"), QStringLiteral("other.txt.AbCdEf"),
                              QStringLiteral("out.txtXAbCdEf")};
    for (const QString& name : kept)
        WriteFile(dir.filePath(name), "mine");
    // The folder and the link carry names that fit the pattern exactly, so it is their kind alone
    // that must spare them.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out.txt.FolDer")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("other.txt.AbCdEf")), dir.filePath(QStringLiteral("out.txt.LinKed"))));
    // One in another folder stays too.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    WriteFile(dir.filePath(QStringLiteral("sub/out.txt.AbCdEf")), "mine");

    TIntPartition engine;
    TExportProgress progress;
    TListing listing;
    listing.N = 5; // 7 lines
    const TExportResult result = ExportListing(path, listing, TLineForm::Braces, engine, progress);
    QCOMPARE(int(result.End), int(TExportEnd::Done));
    QCOMPARE(result.Lines, int64_t(7));

    QVERIFY2(!QFile::exists(dir.filePath(qtNamed)), qPrintable(qtNamed));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.txt.AbCdEf"))));
    for (const QString& name : kept)
        QCOMPARE(ReadAll(dir.filePath(name)), QByteArray("mine"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("out.txt.FolDer"))).isDir());
    // isSymLink looks at the link itself and not at its target, whose content is checked in the
    // loop above.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("out.txt.LinKed"))).isSymLink());
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("sub/out.txt.AbCdEf"))), QByteArray("mine"));
    QCOMPARE(ReadAll(path).count('\n'), 7);
}
