// SPDX-License-Identifier: MIT
// Saving and printing the results box, driven through the window with the
// file and print dialogs answered by the test.
#include "BruteForce.h"
#include "FormDriver.h"
#include "PartitionLines.h"

#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString Dashes = QStringLiteral("-------------------------------------");

// The box after Count and Generate with N = n in mode 0, as a file holds it.
QByteArray ListingFile(int32_t n, const QString& totalField)
{
    // The expected rows come from a brute-force enumeration, not from the form, so a wrong listing
    // cannot agree with itself.
    const auto all = BruteForce::AllPartitions(n);
    // totalField arrives already padded, because the box right-aligns the total in 19 characters:
    // 17 blanks before 15, but 18 before 7.
    const QString header =
        QStringLiteral("There are %1 total partitions of %2\n%3 Displayed\n").arg(totalField).arg(n).arg(all.size());
    // The file is expected in UTF-8 with \n line ends and one newline after the last partition.
    // The comparisons are byte for byte, so a lost final newline fails them.
    return (header + Dashes + u'\n' + Lines(all) + u'\n').toUtf8();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The text in brackets keeps a file that cannot be opened apart from one that is empty, and it
    // shows up in the failed comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void PressInForm(const TFormDriver& driver, Qt::Key key)
{
    // The key goes to GenBtn rather than to Results, so the shortcut has to work while another
    // control receives the keys.
    QTest::keyClick(driver.Control("GenBtn"), key, Qt::ControlModifier);
}

// Opens Results' context menu from the keyboard and chooses the entry called
// `text`; gives the shortcut shown beside it, or "missing" without the entry.
QString ChooseMenuEntry(const TFormDriver& driver, const QString& text)
{
    // The watch has to exist before the event is sent: the menu runs its own event loop inside
    // sendEvent, and the lambda must act during that loop. By the time sendEvent returns, the
    // entry has been chosen and shortcut is filled in.
    auto* results = driver.Control<QPlainTextEdit>("Results");
    QString shortcut = QStringLiteral("missing");
    // A menu that does not open, or lacks the entry, leaves "missing".
    const TMenuWatch watch([&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            // The & that marks the underlined letter is dropped from a copy of the text, so
            // callers give the plain wording.
            if (action->text().remove(u'&') == text) {
                // The shortcut is read before Return is pressed, since pressing it triggers the
                // action and closes the menu.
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
    return shortcut;
}

} // namespace

// Qt Test runs each private slot as a test of its own, with init before each. Every test builds a
// new TFormDriver, so no box text, proposed path or error carries over from one to the next.
class SaveAndPrintTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void ctrl_s_saves_exactly_the_box_text();
    void save_proposes_the_n_of_the_results_shown_not_the_n_typed_since();
    void a_failed_save_keeps_the_box_and_the_earlier_file();
    void a_failed_rename_is_reported_and_keeps_the_earlier_file();
    void a_failed_print_shows_in_the_error_box();
    void a_cancelled_save_writes_nothing();
    void menu_entries_save_and_print_with_their_shortcuts();
    void printing_to_pdf_carries_the_text();
    void a_failed_print_to_pdf_keeps_the_earlier_file();
};

void SaveAndPrintTest::ctrl_s_saves_exactly_the_box_text()
{
    // Declared before the driver, the folder is destroyed after it, so it still exists for as long
    // as the form does.
    QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("7"));
    driver.Click("GenBtn");
    driver.SavePath = dir.filePath(QStringLiteral("seven.txt"));
    PressInForm(driver, Qt::Key_S);
    // 7 has 15 partitions. Reading back from SavePath shows that the path given in the dialog is
    // used, not the one proposed.
    QCOMPARE(ReadAll(driver.SavePath), ListingFile(7, QString(17, u' ') + QStringLiteral("15")));
    // First proposed in the user's documents (or home), named after N.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The expected folder is worked out on the running machine: the documents folder where it
    // exists, otherwise the home folder.
    const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    QCOMPARE(driver.ProposedPaths, QStringList{QDir(first).filePath(QStringLiteral("partitions-of-7.txt"))});
    QVERIFY(driver.Errors.isEmpty());

    // The rank of a typed partition names its sum; the folder is the last used.
    driver.Type("RankEdt", QStringLiteral("{5,4}"));
    driver.Click("RankBtn");
    driver.SavePath = dir.filePath(QStringLiteral("nine.txt"));
    PressInForm(driver, Qt::Key_S);
    // The second proposal takes its folder from the save to seven.txt and its number from 5 + 4 =
    // 9, although NSpin still holds 7.
    QCOMPARE(driver.ProposedPaths.value(1), dir.filePath(QStringLiteral("partitions-of-9.txt")));
    QCOMPARE(ReadAll(driver.SavePath),
             QByteArray("Partition {5,4} has rank 8 in list of all partitions for integer 9\n{5,4}\n"));
}

void SaveAndPrintTest::save_proposes_the_n_of_the_results_shown_not_the_n_typed_since()
{
    QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // NSpin is untouched here, so the box lists the partitions of 12, the value the form starts
    // with. The 20 entered next is not generated, and must affect neither the proposed name nor
    // the file.
    driver.Click("GenBtn");
    driver.Enter("NSpin", QStringLiteral("20"));
    driver.SavePath = dir.filePath(QStringLiteral("saved.txt"));
    PressInForm(driver, Qt::Key_S);
    QCOMPARE(driver.ProposedPaths.size(), 1);
    QVERIFY2(driver.ProposedPaths[0].endsWith(QStringLiteral("/partitions-of-12.txt")),
             qPrintable(driver.ProposedPaths[0]));
    QCOMPARE(ReadAll(driver.SavePath), ListingFile(12, QString(17, u' ') + QStringLiteral("77")));
}

void SaveAndPrintTest::a_failed_save_keeps_the_box_and_the_earlier_file()
{
    QTemporaryDir dir;
    // A folder that bears the file's name makes one of the two failing saves below; the other goes
    // to a folder that does not exist.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const QString earlier = dir.filePath(QStringLiteral("partitions.txt"));
    driver.Click("GenBtn");
    driver.SavePath = earlier;
    PressInForm(driver, Qt::Key_S);
    const QByteArray twelve = ListingFile(12, QString(17, u' ') + QStringLiteral("77"));
    QCOMPARE(ReadAll(earlier), twelve);

    // The box now shows the partitions of 5 while the earlier file holds those of 12, so a failed
    // save that touched either one would be noticed.
    driver.Enter("NSpin", QStringLiteral("5"));
    driver.Click("GenBtn");
    const QString box = driver.Results();
    for (const QString& name : {QStringLiteral("folder.txt"), QStringLiteral("missing/partitions.txt")}) {
        // Clearing on each round makes the count of one hold for that save alone. It also leaves
        // just the last round's message for the exact comparison after the loop.
        driver.Errors.clear();
        driver.SavePath = dir.filePath(name);
        PressInForm(driver, Qt::Key_S);
        QCOMPARE(driver.Errors.size(), 1);
        // Only the start of the message is compared, because the reason after the colon differs
        // between the two paths.
        QVERIFY2(driver.Errors[0].startsWith(QStringLiteral("Could not save ") + driver.SavePath + u':'),
                 qPrintable(driver.Errors[0]));
        QCOMPARE(driver.Results(), box);
        QCOMPARE(ReadAll(earlier), twelve);
    }
    QCOMPARE(driver.Errors, QStringList{QStringLiteral("Could not save %1: No such file or directory")
                                            .arg(dir.filePath(QStringLiteral("missing/partitions.txt")))});

    // Saving again after the failures replaces the earlier file with the box.
    driver.Errors.clear();
    driver.SavePath = earlier;
    PressInForm(driver, Qt::Key_S);
    QVERIFY(driver.Errors.isEmpty());
    QCOMPARE(ReadAll(earlier), ListingFile(5, QString(18, u' ') + QStringLiteral("7")));
}

// Everything is written, and only putting the file in place fails: a file
// mounted over the name cannot be replaced by a rename. The failure is
// reported, the file there stays as it was and no temporary file is left.
void SaveAndPrintTest::a_failed_rename_is_reported_and_keeps_the_earlier_file()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("partitions.txt"));
    const QString mounted = dir.filePath(QStringLiteral("mounted"));
    // Both files get the same content because the mount makes target show what mounted holds; the
    // later check for "earlier" then holds whichever of the two is read.
    for (const QString& path : {target, mounted}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier\n");
    }
    // A nonzero result covers a refused mount as well as a mount program that could not be
    // started, so the test is skipped on such machines instead of failing.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), mounted, target}) != 0)
        QSKIP("Needs to mount a file over another (root)");
    // The guard unmounts on every way out, including a failed check that returns early. Being
    // declared after dir it runs first, so the folder is no longer a mount point's home when it is
    // removed.
    const auto unmount = qScopeGuard([&target] { QProcess::execute(QStringLiteral("umount"), {target}); });
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    driver.SavePath = target;
    PressInForm(driver, Qt::Key_S);
    QCOMPARE(driver.Errors.size(), 1);
    QVERIFY2(driver.Errors[0].startsWith(QStringLiteral("Could not save ") + target + u':'), qPrintable(driver.Errors[0]));
    QCOMPARE(ReadAll(target), QByteArray("earlier\n"));
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // show. The list comes sorted by name, which fixes the expected order.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("mounted"), QStringLiteral("partitions.txt")}));
}

void SaveAndPrintTest::a_failed_print_shows_in_the_error_box()
{
    QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    const QString box = driver.Results();
    // The folder "missing" is not created, so the PDF cannot be opened for writing. The empty
    // folder at the end shows that the program did not create it either.
    driver.PdfPath = dir.filePath(QStringLiteral("missing/results.pdf"));
    PressInForm(driver, Qt::Key_P);
    QCOMPARE(driver.Errors, QStringList{QStringLiteral("Could not print the results to %1: No such file or directory")
                                            .arg(driver.PdfPath)});
    QCOMPARE(driver.Results(), box);
    QVERIFY(QDir(dir.path()).isEmpty());
}

void SaveAndPrintTest::a_cancelled_save_writes_nothing()
{
    QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    // SavePath and PdfPath are left unset, which makes the driver cancel both dialogs. The counts
    // prove that each dialog did open, so the empty folder is not due to a key that did nothing.
    PressInForm(driver, Qt::Key_S);
    QCOMPARE(driver.ProposedPaths.size(), 1);
    PressInForm(driver, Qt::Key_P);
    QCOMPARE(driver.PrintDialogs, 1);
    QVERIFY(driver.Errors.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());
}

void SaveAndPrintTest::menu_entries_save_and_print_with_their_shortcuts()
{
    QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    driver.SavePath = dir.filePath(QStringLiteral("from-menu.txt"));
    // The result is the shortcut shown beside the entry, while the file checked next proves that
    // choosing the entry also ran it.
    QCOMPARE(ChooseMenuEntry(driver, QStringLiteral("Save results as\u2026")), QStringLiteral("Ctrl+S"));
    QCOMPARE(ReadAll(driver.SavePath), ListingFile(12, QString(17, u' ') + QStringLiteral("77")));
    QCOMPARE(ChooseMenuEntry(driver, QStringLiteral("Print\u2026")), QStringLiteral("Ctrl+P"));
    // No PdfPath is set, so the print dialog is only counted, not followed by a PDF.
    QCOMPARE(driver.PrintDialogs, 1);
}

void SaveAndPrintTest::printing_to_pdf_carries_the_text()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is missing (scripts/setup installs poppler-utils)");
    QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("9"));
    driver.Click("GenBtn");
    driver.PdfPath = dir.filePath(QStringLiteral("results.pdf"));
    PressInForm(driver, Qt::Key_P);
    QVERIFY(driver.Errors.isEmpty());
    QCOMPARE(driver.PrintedNames, QStringList{QStringLiteral("partitions-of-9")});

    QProcess reader;
    // The final "-" sends the text to standard output, where the test reads it; -layout keeps each
    // printed line on a line of its own.
    reader.start(pdftotext, {QStringLiteral("-layout"), driver.PdfPath, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30'000));
    QCOMPARE(reader.exitCode(), 0);
    // The PDF's text, line by line, with runs of blanks as one.
    QStringList printed;
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n')) {
        // The padding before the total shrinks to one blank here, which is why the expected header
        // below is written without it. Blank lines drop out.
        const QString simplified = line.simplified();
        if (!simplified.isEmpty() && simplified != QStringLiteral("\f"))
            printed << simplified;
    }
    const auto all = BruteForce::AllPartitions(9);
    QStringList expected{QStringLiteral("There are 30 total partitions of 9"), QStringLiteral("30 Displayed"), Dashes};
    for (const auto& partition : all)
        expected << Line(partition);
    // The one page is numbered at its foot.
    expected << QStringLiteral("1");
    QCOMPARE(printed.join(u'\n'), expected.join(u'\n'));
}

// A PDF file is put in place as Save puts a file: where that fails (a file
// mounted over the name cannot be replaced), the file there stays as it was,
// the error box gives the reason and no temporary file is left.
void SaveAndPrintTest::a_failed_print_to_pdf_keeps_the_earlier_file()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("results.pdf"));
    const QString mounted = dir.filePath(QStringLiteral("mounted"));
    // The earlier content begins like a real PDF, so the %PDF check at the end cannot tell old
    // from new by itself and needs the comparison with earlier as well.
    const QByteArray earlier("%PDF-1.4 earlier\n");
    for (const QString& path : {target, mounted}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    {
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), mounted, target}) != 0)
            QSKIP("Needs to mount a file over another (root)");
        const auto unmount = qScopeGuard([&target] { QProcess::execute(QStringLiteral("umount"), {target}); });
        driver.PdfPath = target;
        PressInForm(driver, Qt::Key_P);
        QCOMPARE(driver.Errors.size(), 1);
        QVERIFY2(driver.Errors[0].startsWith(QStringLiteral("Could not print the results to ") + target + u':'),
                 qPrintable(driver.Errors[0]));
        // The fixed words plus the path give the length of a message without a reason, so being
        // longer means that at least one character of reason follows.
        QVERIFY2(driver.Errors[0].size() > QStringLiteral("Could not print the results to : ").size() + target.size(),
                 qPrintable(driver.Errors[0]));
        QCOMPARE(ReadAll(target), earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("mounted"), QStringLiteral("results.pdf")}));
    }
    // Unmounted, printing again replaces the earlier file with a new PDF.
    driver.Errors.clear();
    // PdfPath still names target, so only the unmounting differs from the print that failed.
    PressInForm(driver, Qt::Key_P);
    QVERIFY(driver.Errors.isEmpty());
    const QByteArray printed = ReadAll(target);
    QVERIFY2(printed.startsWith("%PDF") && printed != earlier, printed.left(40).constData());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(SaveAndPrintTest)
#include "SaveAndPrintTest.moc"
