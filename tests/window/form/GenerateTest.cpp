// SPDX-License-Identifier: MIT
// The Count and Generate command, driven through the window and compared with
// text worked out independently: literal header lines, and partition lines
// from a brute-force enumeration.
#include "BruteForce.h"
#include "FormDriver.h"
#include "PartitionLines.h"

#include <QElapsedTimer>
#include <QScrollBar>

namespace {

const QString Dashes = QStringLiteral("-------------------------------------");

// Joins the parts without a final newline. A command that lists nothing therefore gives three
// lines, ending in the dashes.
QString Expected(const QString& first, const QString& displayed, const QString& lines)
{
    QString text = first + u'\n' + displayed + u'\n' + Dashes;
    // Without this check an empty listing would end in a stray newline and never equal the text in
    // the box.
    if (!lines.isEmpty())
        text += u'\n' + lines;
    return text;
}

} // namespace

// Qt Test runs each private slot as a test, except init and the slots ending in _data, which
// supply rows to the slot of the same name. Every test builds its own driver, so no window state
// passes from one to the next; only the default locale is shared.
class GenerateTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, which undoes the German locale set by one of the
    // tests. The comma-grouped totals expected elsewhere depend on it.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void command_writes_the_expected_lines_data();
    void command_writes_the_expected_lines();
    void k_zero_in_filtered_modes_lists_nothing_data();
    void k_zero_in_filtered_modes_lists_nothing();
    void negative_k_shows_the_range_error_and_the_window_goes_on();
    void totals_follow_the_locale_group_separator();
    void every_partition_line_of_a_full_listing_matches_brute_force();
    void each_command_writes_only_its_own_lines();
    void a_listing_shows_its_start_and_wraps_as_a_plain_box_does();
    void enter_or_space_on_the_focused_button_runs_the_command();
};

// Numbers are given as text because they are typed into the fields, which also allows a row such
// as "abc". In mode 0 the total is padded on the left, so that 1, 77 and 190,569,292 end in the
// same column; the filtered modes have no padding.
void GenerateTest::command_writes_the_expected_lines_data()
{
    using BruteForce::FirstPartitions;
    // Column order and types must match both the values streamed into each row and the QFETCH
    // lines of the test. Qt Test turns the plain string literals into QString.
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("k");
    // N typed again after K, as a person lowers N below a K already set.
    QTest::addColumn<QString>("nAfterK");
    // 0 lists every partition, 1 those with K elements, 2 those whose largest value is K.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("defaults list all 77 partitions of 12")
        << "12" << "5" << "" << 0 << "100"
        << Expected(QStringLiteral("There are                  77 total partitions of 12"),
                    QStringLiteral("77 Displayed"), Lines(BruteForce::AllPartitions(12)));
    QTest::newRow("N 100 lists its first 100 under a padded grouped total")
        << "100" << "5" << "" << 0 << "100"
        << Expected(QStringLiteral("There are         190,569,292 total partitions of 100"),
                    QStringLiteral("100 Displayed"), Lines(FirstPartitions(100, 100)));
    // The total is above 2^53, about 9.0e15, so a detour through double could lose its last
    // digits. It also outgrows the padding, leaving a single space before it.
    QTest::newRow("N 375 prints its 19-digit total exactly")
        << "375" << "5" << "" << 0 << "1000"
        << Expected(QStringLiteral("There are 1,406,207,446,561,484,054 total partitions of 375"),
                    QStringLiteral("1000 Displayed"), Lines(FirstPartitions(375, 1000)));
    QTest::newRow("a non-number N runs as N 1")
        << "abc" << "5" << "" << 0 << "100"
        << Expected(QStringLiteral("There are                   1 total partitions of 1"),
                    QStringLiteral("1 Displayed"), QStringLiteral("{1}"));
    // The third argument of FirstPartitions carries the number of elements and the fourth the
    // largest value, with 0 where that filter is not used.
    QTest::newRow("N 12 K 5 with K elements")
        << "12" << "5" << "" << 1 << "100"
        << Expected(QStringLiteral("There are 13 partitions of 12 with 5 elements"), QStringLiteral("13 Displayed"),
                    Lines(FirstPartitions(12, 100, 5)));
    // The count is 13 again because swapping rows and columns of a partition's diagram pairs the
    // two kinds. Only the lines tell the modes apart: {8,1,1,1,1} belongs to the row before,
    // {5,5,2} to this one.
    QTest::newRow("N 12 K 5 with max value K")
        << "12" << "5" << "" << 2 << "100"
        << Expected(QStringLiteral("There are 13 partitions of 12 with maximum value 5"),
                    QStringLiteral("13 Displayed"), Lines(FirstPartitions(12, 100, 0, 5)));
    // K is set to 5 while N is 12, and only then is N lowered to 3. The header must still name 5,
    // so K is not expected to be pulled down to the new N.
    QTest::newRow("K above N with K elements has none")
        << "12" << "5" << "3" << 1 << "100"
        << Expected(QStringLiteral("There are 0 partitions of 3 with 5 elements"), QStringLiteral("0 Displayed"), {});
    QTest::newRow("K above N with max value K has none")
        << "12" << "5" << "3" << 2 << "100"
        << Expected(QStringLiteral("There are 0 partitions of 3 with maximum value 5"), QStringLiteral("0 Displayed"),
                    {});
    // 2147483647 is the largest 32-bit signed value, so adding even 1 to K in that type would
    // overflow. K is written without group separators, unlike the total.
    QTest::newRow("N 1 with the largest K has none")
        << "1" << "2147483647" << "" << 1 << "100"
        << Expected(QStringLiteral("There are 0 partitions of 1 with 2147483647 elements"),
                    QStringLiteral("0 Displayed"), {});
    // The limit cuts only the listing: the total stays 77, while the second line reports 0 and
    // nothing follows the dashes.
    QTest::newRow("limit 0 counts and lists nothing")
        << "12" << "5" << "" << 0 << "0"
        << Expected(QStringLiteral("There are                  77 total partitions of 12"),
                    QStringLiteral("0 Displayed"), {});
    QTest::newRow("limit 0 in a filtered mode lists nothing")
        << "12" << "5" << "" << 2 << "0"
        << Expected(QStringLiteral("There are 13 partitions of 12 with maximum value 5"),
                    QStringLiteral("0 Displayed"), {});
    QTest::newRow("limit 1 lists one partition")
        << "12" << "5" << "" << 0 << "1"
        << Expected(QStringLiteral("There are                  77 total partitions of 12"),
                    QStringLiteral("1 Displayed"), QStringLiteral("{12}"));
    // Limits around the number of partitions: the listing stops exactly there.
    QTest::newRow("limit one below the count stops one line short")
        << "12" << "5" << "" << 0 << "76"
        << Expected(QStringLiteral("There are                  77 total partitions of 12"),
                    QStringLiteral("76 Displayed"), Lines(FirstPartitions(12, 76)));
    QTest::newRow("limit equal to the count lists every partition")
        << "12" << "5" << "" << 0 << "77"
        << Expected(QStringLiteral("There are                  77 total partitions of 12"),
                    QStringLiteral("77 Displayed"), Lines(FirstPartitions(12, 77)));
    QTest::newRow("limit above the count lists every partition")
        << "12" << "5" << "" << 0 << "78"
        << Expected(QStringLiteral("There are                  77 total partitions of 12"),
                    QStringLiteral("77 Displayed"), Lines(FirstPartitions(12, 78)));
    QTest::newRow("limit 999 stops one short of the widest limit")
        << "375" << "5" << "" << 0 << "999"
        << Expected(QStringLiteral("There are 1,406,207,446,561,484,054 total partitions of 375"),
                    QStringLiteral("999 Displayed"), Lines(FirstPartitions(375, 999)));
    // The longest and the shortest lines a listing can end with.
    QTest::newRow("N 375 K 375 with K elements is 375 ones")
        << "375" << "375" << "" << 1 << "1000"
        << Expected(QStringLiteral("There are 1 partitions of 375 with 375 elements"), QStringLiteral("1 Displayed"),
                    Ones(375));
    // Written as {1,1,...,1}, the line has 375 digits, 374 commas and 2 braces, 751 characters in
    // all.
    QTest::newRow("N 375 with max value 1 is 375 ones")
        << "375" << "1" << "" << 2 << "1000"
        << Expected(QStringLiteral("There are 1 partitions of 375 with maximum value 1"),
                    QStringLiteral("1 Displayed"), Ones(375));
    QTest::newRow("N 375 with max value 375 is {375} alone")
        << "375" << "375" << "" << 2 << "1000"
        << Expected(QStringLiteral("There are 1 partitions of 375 with maximum value 375"),
                    QStringLiteral("1 Displayed"), QStringLiteral("{375}"));
    // Taking away one 3 leaves 372 to split into values up to 3, which can be done in 375 * 375 /
    // 12 = 11718.75, rounded to 11,719 ways. Each line has at least 375 / 3 = 125 elements.
    QTest::newRow("N 375 K 3 with max value K writes a thousand long lines")
        << "375" << "3" << "" << 2 << "1000"
        << Expected(QStringLiteral("There are 11,719 partitions of 375 with maximum value 3"),
                    QStringLiteral("1000 Displayed"), Lines(FirstPartitions(375, 1000, 0, 3)));
    // Giving each of the 370 elements its 1 leaves 5 to share out, and 5 has 7 partitions. That is
    // below the limit, so the listing ends by itself.
    QTest::newRow("N 375 K 370 with K elements lists its 7")
        << "375" << "370" << "" << 1 << "100"
        << Expected(QStringLiteral("There are 7 partitions of 375 with 370 elements"), QStringLiteral("7 Displayed"),
                    Lines(FirstPartitions(375, 100, 370)));
    // After a 1 for each of the 187 elements, 188 is left to share among them. The total is thus
    // every partition of 188 except the one made of 188 ones.
    QTest::newRow("N 375 K 187 with K elements stops at the limit")
        << "375" << "187" << "" << 1 << "1000"
        << Expected(QStringLiteral("There are 1,398,341,745,570 partitions of 375 with 187 elements"),
                    QStringLiteral("1000 Displayed"), Lines(FirstPartitions(375, 1000, 187)));
    QTest::newRow("N 375 K 100 with max value K stops at the limit")
        << "375" << "100" << "" << 2 << "1000"
        << Expected(QStringLiteral("There are 1,516,570,760,656,963 partitions of 375 with maximum value 100"),
                    QStringLiteral("1000 Displayed"), Lines(FirstPartitions(375, 1000, 0, 100)));
}

// N is entered before K because K's maximum follows N; the other way round, a K such as 375 could
// meet the range of an earlier N. The limit and the mode come last, just before the click.
void GenerateTest::command_writes_the_expected_lines()
{
    QFETCH(QString, n);
    QFETCH(QString, k);
    QFETCH(QString, nAfterK);
    QFETCH(int, mode);
    QFETCH(QString, limit);
    QFETCH(QString, expected);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", n);
    driver.Enter("PartSizeSpin", k);
    // An empty string means the row has no second N, and the step is skipped.
    if (!nAfterK.isEmpty())
        driver.Type("NSpin", nAfterK);
    driver.Enter("NbrSpin", limit);
    driver.ChooseMode(mode);
    driver.Click("GenBtn");
    QCOMPARE(driver.Results(), expected);
    // The caret must be back at the start after the text is written; left at the end, it could
    // keep the box scrolled to the last lines.
    QCOMPARE(driver.Control<QPlainTextEdit>("Results")->textCursor().position(), 0);
    QVERIFY(driver.Messages.isEmpty());
    QVERIFY(driver.Errors.isEmpty());
}

// Mode 0 has no row here, since its listing does not depend on K.
void GenerateTest::k_zero_in_filtered_modes_lists_nothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("header");
    QTest::newRow("with K elements") << 1 << "There are 0 partitions of 12 with 0 elements";
    QTest::newRow("with max value K") << 2 << "There are 0 partitions of 12 with maximum value 0";
}

// K reaches 0 the way a person gets it there: N typed as 0 leaves K's
// maximum at 0, K's own field then brings K to 0, and N is typed back to 12
// just before the click.
void GenerateTest::k_zero_in_filtered_modes_lists_nothing()
{
    QFETCH(int, mode);
    QFETCH(QString, header);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.ChooseMode(mode);
    driver.Enter("NSpin", QStringLiteral("0"));
    // Moving the focus matters here: it lets K's field bring its value down to the maximum of 0.
    // Without it K would keep its earlier value and the case would not be reached.
    driver.Control("PartSizeSpin")->setFocus();
    driver.Type("NSpin", QStringLiteral("12"));
    // Guards the setup: if raising N to 12 had changed K again, the click would test some other
    // case.
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("0"));
    driver.Click("GenBtn");
    QCOMPARE(driver.Results(), Expected(header, QStringLiteral("0 Displayed"), {}));
}

// Both filtered modes must report exactly one error and leave the box empty. The last run, in mode
// 0, succeeds with K still at -1, which shows that this mode does not use K and that the window
// still works after the errors.
void GenerateTest::negative_k_shows_the_range_error_and_the_window_goes_on()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("1"));
    driver.Enter("PartSizeSpin", QStringLiteral("-1"));
    for (const int mode : {1, 2}) {
        driver.ChooseMode(mode);
        driver.Click("GenBtn");
        QCOMPARE(driver.Errors, QStringList{QStringLiteral("Range check error")});
        QCOMPARE(driver.Results(), QString());
        // Errors add up in the driver, so without this the second mode would be compared with two
        // entries instead of one.
        driver.Errors.clear();
    }
    driver.ChooseMode(0);
    driver.Click("GenBtn");
    QVERIFY(driver.Errors.isEmpty());
    QCOMPARE(driver.Results(), Expected(QStringLiteral("There are                   1 total partitions of 1"),
                                        QStringLiteral("1 Displayed"), QStringLiteral("{1}")));
}

void GenerateTest::totals_follow_the_locale_group_separator()
{
    // Set before the driver is built, so the window starts out under this locale. It is global to
    // the process and lasts until init sets the English one again.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("100"));
    // A limit of 1 keeps the listing to {100}, as only the separators in the total are of
    // interest.
    driver.Enter("NbrSpin", QStringLiteral("1"));
    driver.Click("GenBtn");
    QCOMPARE(driver.Results(), Expected(QStringLiteral("There are         190.569.292 total partitions of 100"),
                                        QStringLiteral("1 Displayed"), QStringLiteral("{100}")));
}

// Every mode for every N up to 14 and every K up to N, with the widest limit:
// the lines are exactly the brute-force listing, in order.
void GenerateTest::every_partition_line_of_a_full_listing_matches_brute_force()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // The largest N here, 14, has 135 partitions, so a limit of 1000 never cuts a listing short.
    driver.Enter("NbrSpin", QStringLiteral("1000"));
    for (int32_t n = 1; n <= 14; ++n) {
        // Enumerated once for each N and then filtered for each K. Mode 0 is still run for every
        // K, which checks that K leaves the full listing alone.
        const auto all = BruteForce::AllPartitions(n);
        driver.Enter("NSpin", QString::number(n));
        for (int32_t k = 1; k <= n; ++k) {
            driver.Enter("PartSizeSpin", QString::number(k));
            // Indexed by mode, so the order must stay: all, K elements, largest value K. Taking
            // p[0] as the largest value relies on partitions being stored largest first. It is
            // never read from an empty partition, because N starts at 1.
            const std::vector<std::vector<BruteForce::Partition>> byMode = {
                all, BruteForce::Where(all, [k](const auto& p) { return int32_t(p.size()) == k; }),
                BruteForce::Where(all, [k](const auto& p) { return p[0] == k; })};
            for (int mode = 0; mode < 3; ++mode) {
                driver.ChooseMode(mode);
                driver.Click("GenBtn");
                const QStringList lines = driver.Results().split(u'\n');
                // Skips the header, the displayed count and the dashes. As K is at most N, each
                // mode has at least one partition, so a result that is too short fails here and
                // returns before lines[1] is read.
                QCOMPARE(lines.mid(3).join(u'\n'), Lines(byMode[mode]));
                QCOMPARE(lines[1], QStringLiteral("%1 Displayed").arg(byMode[mode].size()));
            }
        }
    }
}

// Commands one after another in one window, the longest listing first: each
// leaves exactly its own lines, nothing of the one before.
void GenerateTest::each_command_writes_only_its_own_lines()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const QString first12 = Expected(QStringLiteral("There are                  77 total partitions of 12"),
                                     QStringLiteral("1 Displayed"), QStringLiteral("{12}"));
    // 187 elements on each of 1000 lines make a long text, so anything left over from it would
    // show up behind the short listing that follows.
    driver.Enter("NSpin", QStringLiteral("375"));
    driver.Enter("PartSizeSpin", QStringLiteral("187"));
    driver.Enter("NbrSpin", QStringLiteral("1000"));
    driver.ChooseMode(1);
    driver.Click("GenBtn");
    QCOMPARE(driver.Results(),
             Expected(QStringLiteral("There are 1,398,341,745,570 partitions of 375 with 187 elements"),
                      QStringLiteral("1000 Displayed"), Lines(BruteForce::FirstPartitions(375, 1000, 187))));
    // K stays at 187, far above the new N, and has no effect because the mode goes back to 0.
    driver.Enter("NSpin", QStringLiteral("12"));
    driver.Enter("NbrSpin", QStringLiteral("1"));
    driver.ChooseMode(0);
    driver.Click("GenBtn");
    QCOMPARE(driver.Results(), first12);
    // The rank command writes to the same box and must replace the listing. Ranks start at 1 with
    // {12}, followed by {11,1}, {10,2}, {10,1,1}, {9,3} and {9,2,1}, which makes {9,1,1,1} the
    // seventh.
    driver.Type("RankEdt", QStringLiteral("7"));
    driver.Click("RankBtn");
    QCOMPARE(driver.Results(),
             QStringLiteral("Partition with rank 7 in list of all partitions for integer 12\n{9,1,1,1}"));
    // Run once more to show that the rank output is replaced in turn, with N, limit and mode
    // unchanged.
    driver.Click("GenBtn");
    QCOMPARE(driver.Results(), first12);
}

// After the longest listing the box shows its first line with the caret
// there, and scrolls over as many lines as a plain box of its size and font
// given the same text: the lines wrap as plain text does.
void GenerateTest::a_listing_shows_its_start_and_wraps_as_a_plain_box_does()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("375"));
    driver.Enter("PartSizeSpin", QStringLiteral("187"));
    driver.Enter("NbrSpin", QStringLiteral("1000"));
    driver.ChooseMode(1);
    driver.Click("GenBtn");
    // Lets pending layout and scroll events run, so that the values read below are the settled
    // ones.
    QCoreApplication::processEvents();
    const auto* results = driver.Control<QPlainTextEdit>("Results");
    QCOMPARE(results->textCursor().position(), 0);
    QVERIFY(!results->textCursor().hasSelection());
    QCOMPARE(results->verticalScrollBar()->value(), 0);

    // A reference box outside the window. Font and size are copied because they decide where lines
    // wrap, and comparing with a live box avoids fixed numbers that would change with the
    // machine's fonts.
    QPlainTextEdit plain;
    plain.setFont(results->font());
    // Keeps the bar's width out of the text area from the start, so lines do not wrap once without
    // the bar and again with it.
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.resize(results->size());
    plain.show();
    // Waits until the box is on screen, since before that its size and layout may not be final.
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    plain.setPlainText(Expected(QStringLiteral("There are 1,398,341,745,570 partitions of 375 with 187 elements"),
                                QStringLiteral("1000 Displayed"), Lines(BruteForce::FirstPartitions(375, 1000, 187))));
    QCoreApplication::processEvents();
    // QPlainTextEdit scrolls by lines, so the maximum grows with each wrapped line. Equal maxima
    // and equal line counts mean that both boxes broke the text into the same number of lines.
    QCOMPARE(results->verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
    QCOMPARE(results->document()->lineCount(), plain.document()->lineCount());
}

// N and the mode are never set, so this also relies on a new window starting with 12 and the full
// listing.
void GenerateTest::enter_or_space_on_the_focused_button_runs_the_command()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NbrSpin", QStringLiteral("1"));
    const QString expected = Expected(QStringLiteral("There are                  77 total partitions of 12"),
                                      QStringLiteral("1 Displayed"), QStringLiteral("{12}"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // Both keys give the same text, so without clearing, the result of Return would let the
        // check for Space pass even if Space did nothing.
        driver.Control<QPlainTextEdit>("Results")->clear();
        driver.Control("GenBtn")->setFocus();
        QTest::keyClick(driver.Control("GenBtn"), key);
        QCOMPARE(driver.Results(), expected);
    }
}

// Supplies main with the application object that widgets need. The moc file has to be included
// below because the Q_OBJECT class is defined in a source file and not in a header; without it the
// class's meta-object code would be missing at link time.
QTEST_MAIN(GenerateTest)
#include "GenerateTest.moc"
