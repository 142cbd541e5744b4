// SPDX-License-Identifier: MIT
// The pieces behind keeping and finding results: typed partitions, the
// multiplicity form, and files written whole or not at all.
#include "MultiplicityForm.h"
#include "SaveAndPrint.h"
#include "TypedPartition.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Parts = std::vector<int32_t>;
// Lets QTest carry the vector as a column type through QVariant. The macro specialises a Qt
// template, so it stays at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Parts)

namespace {

// A failed open gives a marker text instead of an empty array, so a failed comparison shows that
// the file could not be opened, not that it was empty.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Sets up earlier files with a plain QFile, so that the starting state does not depend on
// WriteFileSafely, the function under test.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// QTest runs a slot once per row of the slot with the same name plus `_data`, so the two names
// have to change together.
class KeepTest : public QObject {
    Q_OBJECT

private slots:
    void typed_partitions_are_read_sorted_data();
    void typed_partitions_are_read_sorted();
    void other_texts_are_not_partitions_data();
    void other_texts_are_not_partitions();
    void multiplicity_form_data();
    void multiplicity_form();
    void text_file_holds_each_line_as_shown_data();
    void text_file_holds_each_line_as_shown();
    void saving_writes_exactly_the_bytes_and_replaces_the_file();
    void failed_saves_give_a_reason_and_keep_the_file_data();
    void failed_saves_give_a_reason_and_keep_the_file();
    void a_write_cut_short_keeps_the_earlier_file_data();
    void a_write_cut_short_keeps_the_earlier_file();
};

// The expected parts run from largest to smallest whatever order the text has; the comparison is
// of whole vectors, so order and repeats count.
void KeepTest::typed_partitions_are_read_sorted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Parts>("parts");
    QTest::newRow("braces") << "{8,3,1}" << Parts{8, 3, 1};
    QTest::newRow("plus signs") << "8+3+1" << Parts{8, 3, 1};
    QTest::newRow("blanks around braces, parts and commas") << "  { 8 ,3,\t1 }  " << Parts{8, 3, 1};
    QTest::newRow("blanks around plus signs") << " 8 + 3 +1 " << Parts{8, 3, 1};
    QTest::newRow("any order, shown sorted") << "{1,8,3}" << Parts{8, 3, 1};
    // Repeated parts are kept: 1, 3, 8, 3 comes back as 8, 3, 3, 1.
    QTest::newRow("any order with plus signs") << "1+3+8+3" << Parts{8, 3, 3, 1};
    QTest::newRow("one part in braces") << "{12}" << Parts{12};
    // The limit handed to the parser is 375 and is itself allowed; the rejected rows hold 376, as
    // 375 + 1.
    QTest::newRow("the largest sum in one part") << "{375}" << Parts{375};
    QTest::newRow("the largest sum in two parts") << "{200,175}" << Parts{200, 175};
    // Leading zeros do not switch to octal, in which 08 would not be a number.
    QTest::newRow("a part with leading zeros") << "{08,3,1}" << Parts{8, 3, 1};
    // The longest list the limit allows, 375 parts of 1. Round brackets matter in Parts(375, 1):
    // they make 375 copies of 1, while Parts{375, 1} would be the two parts 375 and 1.
    QTest::newRow("375 ones") << u'{' + QStringList(375, QStringLiteral("1")).join(u',') + u'}' << Parts(375, 1);
    QTest::newRow("375 ones with plus signs") << QStringList(375, QStringLiteral("1")).join(u'+') << Parts(375, 1);
}

void KeepTest::typed_partitions_are_read_sorted()
{
    QFETCH(QString, text);
    QFETCH(Parts, parts);
    // The expected vector is wrapped in an optional because QCOMPARE wants the same type on both
    // sides; a rejected text then shows up as a mismatch.
    QCOMPARE(ParseTypedPartition(text, 375), std::optional<Parts>(parts));
}

void KeepTest::other_texts_are_not_partitions_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty braces") << "{}";
    QTest::newRow("a zero part") << "{0,3}";
    QTest::newRow("a negative part") << "{-1}";
    QTest::newRow("a sum above 375 in one part") << "{400}";
    QTest::newRow("a sum above 375 in two parts") << "{200,200}";
    QTest::newRow("a sum one above 375") << "{375,1}";
    QTest::newRow("an empty part") << "{1,,2}";
    QTest::newRow("a trailing comma") << "{1,2,}";
    QTest::newRow("no closing brace") << "{8,3,1";
    QTest::newRow("no opening brace") << "8,3,1}";
    QTest::newRow("text after the braces") << "{8,3,1}x";
    QTest::newRow("plus signs in braces") << "{8+3+1}";
    // Commas separate parts only inside braces, so 1,000 is left to be read as a number and not as
    // the parts 1 and 0.
    QTest::newRow("commas without braces are digit groups") << "1,000";
    // One number alone is not taken as a partition; a partition of a single part needs braces, as
    // {12} does in the accepted rows.
    QTest::newRow("a plain number is a rank") << "7";
    QTest::newRow("a signed number is a rank") << "+7";
    QTest::newRow("a leading plus before parts") << "+8+3";
    QTest::newRow("a trailing plus") << "8+3+";
    QTest::newRow("a zero part with plus signs") << "8+0";
    // With 23 digits the part is beyond 64 bits, so it has to be refused as unreadable and not
    // wrap round to some small value that fits the limit.
    QTest::newRow("a huge part") << "{99999999999999999999999}";
    QTest::newRow("a huge part with plus signs") << "1+99999999999999999999999";
    QTest::newRow("a hexadecimal part") << "{$A,2}";
    QTest::newRow("a decimal point") << "{2.5,1}";
    QTest::newRow("blank") << "   ";
    QTest::newRow("empty") << "";
}

void KeepTest::other_texts_are_not_partitions()
{
    QFETCH(QString, text);
    QCOMPARE(ParseTypedPartition(text, 375), std::nullopt);
}

void KeepTest::multiplicity_form_data()
{
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QString>("form");
    // 100 twos and 175 ones: 200 + 175 = 375, with exponents of three digits.
    Parts twosAndOnes(100, 2);
    twosAndOnes.insert(twosAndOnes.end(), 175, 1);
    QTest::newRow("2^100 1^175") << twosAndOnes << QString::fromUtf8("2¹⁰⁰ 1¹⁷⁵");
    QTest::newRow("375 ones") << Parts(375, 1) << QString::fromUtf8("1³⁷⁵");
    // A part that occurs once is written bare: 5, 3, 3, 1 gives an exponent to the 3 only.
    QTest::newRow("exponent 1 left out") << Parts{5, 3, 3, 1} << QString::fromUtf8("5 3² 1");
    QTest::newRow("every digit") << [] {
        Parts parts;
        // Repeats each part as often as its own value, nine 9s down to two 2s, but takes ten 1s so
        // that the digit 0 turns up as well. Superscript 1, 2 and 3 lie apart from the other
        // superscript digits in Unicode, so a form that computes them by one offset fails here.
        for (int32_t part = 9; part >= 1; --part)
            parts.insert(parts.end(), part == 1 ? 10 : part, part);
        return parts;
    }() << QString::fromUtf8("9⁹ 8⁸ 7⁷ 6⁶ 5⁵ 4⁴ 3³ 2² 1¹⁰");
    QTest::newRow("one part") << Parts{12} << QStringLiteral("12");
}

void KeepTest::multiplicity_form()
{
    QFETCH(Parts, parts);
    QFETCH(QString, form);
    QCOMPARE(MultiplicityForm(parts), form);
}

void KeepTest::text_file_holds_each_line_as_shown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The last line gets a line feed too, though the text in the box has none after it.
    QTest::newRow("lines end in line feeds") << "77 Displayed\n{12}" << QByteArray("77 Displayed\n{12}\n");
    QTest::newRow("an empty first line") << "\nPartition results display here"
                                         << QByteArray("\nPartition results display here\n");
    QTest::newRow("aligned spaces kept") << "There are    77" << QByteArray("There are    77\n");
    // QTextDocument::toPlainText turns U+00A0 into an ordinary space, which this row would catch.
    // The byte literal is split after each \xa0 because a hex escape swallows the hex digits that
    // follow it, here 569 and 292.
    QTest::newRow("no-break group separator kept in UTF-8")
        << QString::fromUtf8("190\u00a0569\u00a0292") << QByteArray("190\xc2\xa0" "569\xc2\xa0" "292\n");
    // An empty QTextDocument still has one block, so a line feed per block would give one byte
    // where none is wanted.
    QTest::newRow("empty box, empty file") << "" << QByteArray();
}

void KeepTest::text_file_holds_each_line_as_shown()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTextDocument document;
    document.setPlainText(text);
    QCOMPARE(TextFileBytes(document), bytes);
}

void KeepTest::saving_writes_exactly_the_bytes_and_replaces_the_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("partitions-of-12.txt"));
    // An empty optional means success; a failed save returns the reason as text.
    QCOMPARE(WriteFileSafely(path, "first\n"), std::nullopt);
    QCOMPARE(ReadAll(path), QByteArray("first\n"));
    QCOMPARE(WriteFileSafely(path, "second, longer\n"), std::nullopt);
    QCOMPARE(ReadAll(path), QByteArray("second, longer\n"));
    // Nothing but the file is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("partitions-of-12.txt")});
}

// Names are relative to the temporary folder, and the prefixes `device` and `locked` also select
// extra steps in the test. The reasons are compared word for word.
void KeepTest::failed_saves_give_a_reason_and_keep_the_file_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder of that name") << "folder" << "Filename refers to a directory";
    QTest::newRow("a missing folder") << "missing/file.txt" << "No such file or directory";
    QTest::newRow("a device of that name") << "device" << "Not a regular file";
    QTest::newRow("a folder without write permission") << "locked/file.txt" << "Permission denied";
}

void KeepTest::failed_saves_give_a_reason_and_keep_the_file()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    QVERIFY(WriteAll(dir.filePath(QStringLiteral("locked/file.txt")), "earlier\n"));
    // Only the folder loses its write permission, which is what creating or replacing an entry in
    // it needs. The execute bit stays, so the file inside can still be opened and compared
    // afterwards.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    // Declared after `dir`, so it runs first on leaving, including the early returns of a failed
    // check or a skip. Without it QTemporaryDir could not delete the file in the locked folder.
    const auto unlock = qScopeGuard([&] {
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // A pipe is not a regular file and can be made without root. Opening one for writing normally
    // waits for a reader, so a save that opened it before checking its kind would hang.
    if (name.startsWith(u"device") && mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0600) != 0)
        QFAIL("no pipe could be made");
    if (name.startsWith(u"locked") && geteuid() == 0)
        QSKIP("permissions do not hold back root");

    const QString path = dir.filePath(name);
    QCOMPARE(WriteFileSafely(path, "new\n"), std::optional<QString>(reason));
    if (name.startsWith(u"locked"))
        QCOMPARE(ReadAll(path), QByteArray("earlier\n"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    // Holds for every row, since a path that does not exist is no file either; for the pipe it
    // shows that no regular file took its place.
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("device"))).isFile());
}

// The sizes lie above the 4096-byte limit the test sets; with 4097 just one byte does not fit.
void KeepTest::a_write_cut_short_keeps_the_earlier_file_data()
{
    QTest::addColumn<int>("size");
    // Small files go through a buffer that is written out as the file closes.
    QTest::newRow("one byte past the limit") << 4097;
    QTest::newRow("5,000 bytes") << 5'000;
    // Larger data need not wait in the buffer, so the error can come up during the write and not
    // only at the close.
    QTest::newRow("20,000 bytes") << 20'000;
    QTest::newRow("100,000 bytes") << 100'000;
}

void KeepTest::a_write_cut_short_keeps_the_earlier_file()
{
    QFETCH(int, size);
    // A file size limit cuts writes short as a full disk does: the first
    // write takes what fits, the next one fails.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("partitions-of-375.txt"));
    QVERIFY(WriteAll(path, "earlier\n"));
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ ends the process by default. Ignored, it lets the write over the limit return an
    // error the saving code can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from the saved values leaves the hard limit alone; lowering only the soft one means
    // it can be raised again without privileges.
    rlimit small = saved;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because a failing QCOMPARE returns at once and would
    // leave the limit in force for the rest of the process.
    const std::optional<QString> failure = WriteFileSafely(path, QByteArray(size, 'x'));
    // The limit goes back before the signal handler does, so no write meets the small limit with
    // the default action in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(failure, std::optional<QString>(QStringLiteral("File too large")));
    QCOMPARE(ReadAll(path), QByteArray("earlier\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("partitions-of-375.txt")});
}

// The guiless main creates a QCoreApplication, which is enough as no test here makes a widget. The
// class is declared in a source file, so its moc output is included after it.
QTEST_GUILESS_MAIN(KeepTest)
#include "KeepTest.moc"
