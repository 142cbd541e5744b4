// SPDX-License-Identifier: MIT
// The rank lookup, driven through the window. Expected partitions come from
// brute-force enumeration for small N, and for N = 375 from unranking with
// the coin-change counts in 128-bit arithmetic.
#include "BruteForce.h"
#include "FormDriver.h"
#include "PartitionLines.h"
#include "UIntegerpartition.h"

#include <random>

namespace {

// The partition of n at 1-based `rank`, choosing each part by the number of
// partitions that start with a larger one.
BruteForce::Partition Unrank(int32_t n, BruteForce::Int128 rank)
{
    // Built once and shared by later calls. An entry ways[m][k] is used as the number of
    // partitions of m with no part above k, which is how many ways there are to go on once a part
    // k leaves m. The table bounds n at 375.
    static const auto ways = BruteForce::PartsAtMost(375);
    BruteForce::Partition partition;
    // The number of partitions listed ahead of the wanted one. The rank must lie between 1 and the
    // number of partitions of n; within that range the inner loop stops at a part of 1 or more.
    BruteForce::Int128 before = rank - 1;
    int32_t rest = n;
    int32_t cap = n;
    while (rest > 0) {
        int32_t part = std::min(cap, rest);
        // Skips whole blocks that start with a larger part. For rank 3 of 5, before is 2: part 5
        // takes 1 off, part 4 takes 1 off, and part 3 has ways[2][3] = 2 partitions, more than the
        // 0 left, so 3 is taken. The remaining 2 becomes one part, giving {3,2}.
        while (before >= ways[rest - part][part]) {
            before -= ways[rest - part][part];
            --part;
        }
        partition.push_back(part);
        rest -= part;
        // The next part may not be larger than this one, which keeps the parts in falling order as
        // the listing has them.
        cap = part;
    }
    return partition;
}

// The button has to read this after a lookup that succeeds and after one that is refused.
const QString Caption = QStringLiteral("Show the partition with rank=");

// Starts in `mode`, sets N, types the rank and clicks the button.
void LookUp(const TFormDriver& driver, int mode, const QString& n, const QString& rankText)
{
    // The mode is a parameter so that a test can start away from mode 0 and see whether the lookup
    // moved it: a rank that is shown sets mode 0, a refused one leaves the mode alone.
    driver.ChooseMode(mode);
    driver.Enter("NSpin", n);
    driver.Type("RankEdt", rankText);
    driver.Click("RankBtn");
}

// The rank comes as text, already grouped the way the locale prints it, because the tests compare
// the grouping as well as the number.
QString Header(const QString& rank, int n)
{
    return QStringLiteral("Partition with rank %1 in list of all partitions for integer %2").arg(rank).arg(n);
}

} // namespace

class RankLookupTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so the German or French
    // default set in one row does not reach the next.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void valid_ranks_show_their_partition_data();
    void valid_ranks_show_their_partition();
    void invalid_ranks_are_refused_data();
    void invalid_ranks_are_refused();
    void malformed_partitions_are_named_data();
    void malformed_partitions_are_named();
    void ranks_grouped_as_the_locale_prints_them_data();
    void ranks_grouped_as_the_locale_prints_them();
    void every_rank_matches_the_full_listing();
    void typed_partitions_show_their_rank_data();
    void typed_partitions_show_their_rank();
    void every_typed_partition_gets_its_listed_rank();
    void typed_partitions_of_375_round_trip();
    void enter_in_the_rank_field_looks_it_up();
};

void RankLookupTest::valid_ranks_show_their_partition_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("rankText");
    QTest::addColumn<QString>("expected");
    // The brute-force list counts from 0 and ranks count from 1, so rank 7 is all12[6] and the
    // last, rank 77, is all12[76].
    const auto all12 = BruteForce::AllPartitions(12);
    QTest::newRow("defaults: rank 7 of 12") << "12" << "7" << Header(QStringLiteral("7"), 12) + u'\n' + Line(all12[6]);
    QTest::newRow("rank 1 of 12") << "12" << "1" << Header(QStringLiteral("1"), 12) + u'\n' + Line(all12[0]);
    QTest::newRow("rank 2 of 12") << "12" << "2" << Header(QStringLiteral("2"), 12) + u'\n' + Line(all12[1]);
    QTest::newRow("last rank of 12") << "12" << "77" << Header(QStringLiteral("77"), 12) + u'\n' + Line(all12[76]);
    // The dollar sign marks hexadecimal: $10 is 16, so the header prints 16 and the partition is
    // the one at index 15.
    QTest::newRow("hex rank") << "12" << "$10" << Header(QStringLiteral("16"), 12) + u'\n' + Line(all12[15]);
    QTest::newRow("rank 1,000,000 of 100, commas removed")
        << "100" << "1,000,000"
        << Header(QStringLiteral("1,000,000"), 100) + QStringLiteral("\n{51,13,9,7,4,3,2,2,1,1,1,1,1,1,1,1,1}");
    // The last partition is 375 ones. The round brackets of Partition(375, 1) matter: they make
    // 375 parts of 1, where braces would make the two parts 375 and 1.
    QTest::newRow("last rank of 375")
        << "375" << "1406207446561484054"
        << Header(QStringLiteral("1,406,207,446,561,484,054"), 375) + u'\n' +
               Line(BruteForce::Partition(375, 1));
    // Half of the full count, typed with its commas. No brute-force list reaches this far, so
    // Unrank supplies the expected partition.
    QTest::newRow("a middle rank of 375")
        << "375" << "703,103,723,280,742,027"
        << Header(QStringLiteral("703,103,723,280,742,027"), 375) + u'\n' + Line(Unrank(375, 703103723280742027));
    // A double cannot hold every integer of 19 digits, so a lookup that passed through floating
    // point would be likely to land on a neighbouring partition.
    QTest::newRow("a 19-digit rank of 375")
        << "375" << "1234567890123456789"
        << Header(QStringLiteral("1,234,567,890,123,456,789"), 375) + u'\n' +
               Line(Unrank(375, 1234567890123456789));
}

void RankLookupTest::valid_ranks_show_their_partition()
{
    QFETCH(QString, n);
    QFETCH(QString, rankText);
    QFETCH(QString, expected);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // Starting in mode 2 gives the check for mode 0 below something to detect; from mode 0 it
    // would pass even if the lookup left the mode alone.
    LookUp(driver, 2, n, rankText);
    QCOMPARE(driver.Results(), expected);
    QCOMPARE(driver.Control<TRadioGroup>("TypeRGrp")->ItemIndex(), 0);
    QCOMPARE(driver.Control<QPushButton>("RankBtn")->text(), Caption);
    QCOMPARE(driver.Control<QProgressBar>("ProgressBar1")->value(), 100);
    QVERIFY(driver.Messages.isEmpty());
    QVERIFY(driver.Errors.isEmpty());
}

void RankLookupTest::invalid_ranks_are_refused_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("rankText");
    QTest::addColumn<QString>("message");
    const QString for12 = QStringLiteral("Invalid rank, must be integer > 0 and <=77");
    QTest::newRow("one past the last of 12") << "12" << "78" << for12;
    QTest::newRow("zero") << "12" << "0" << for12;
    QTest::newRow("negative") << "12" << "-3" << for12;
    QTest::newRow("letters") << "12" << "abc" << for12;
    QTest::newRow("empty") << "12" << "" << for12;
    // The two rows around the 64-bit limits: this is the lowest value that fits, and
    // 9223372036854775808 is one more than the highest. Both have to end in the ordinary message,
    // not in a wrapped number that happens to be a valid rank.
    QTest::newRow("most negative 64-bit") << "12" << "-9223372036854775808" << for12;
    QTest::newRow("past 64 bits") << "12" << "9223372036854775808" << for12;
    QTest::newRow("decimal point") << "12" << "7.0" << for12;
    QTest::newRow("one past the last of 375")
        << "375" << "1406207446561484055"
        << QStringLiteral("Invalid rank, must be integer > 0 and <=1406207446561484054");
    // Signs and commas without a partition's form are still a rank.
    QTest::newRow("a signed rank") << "12" << "+78" << for12;
    QTest::newRow("a comma alone") << "12" << "," << for12;
}

void RankLookupTest::invalid_ranks_are_refused()
{
    QFETCH(QString, n);
    QFETCH(QString, rankText);
    QFETCH(QString, message);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // Mode 1 has to survive, in contrast to a successful lookup, which sets mode 0. The progress
    // bar still ends at 100.
    LookUp(driver, 1, n, rankText);
    QCOMPARE(driver.Messages, QStringList{message});
    QCOMPARE(driver.Results(), QString());
    QCOMPARE(driver.Control<TRadioGroup>("TypeRGrp")->ItemIndex(), 1);
    QCOMPARE(driver.Control<QPushButton>("RankBtn")->text(), Caption);
    QCOMPARE(driver.Control<QProgressBar>("ProgressBar1")->value(), 100);
}

// A typed partition that is malformed is named with what is wrong with it;
// the field, the mode and the results stay as they were.
void RankLookupTest::malformed_partitions_are_named_data()
{
    QTest::addColumn<QString>("rankText");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty braces") << "{}" << "{} is not a partition: it has no parts.";
    QTest::newRow("a zero part") << "{0,3}" << "{0,3} is not a partition: a part is 0.";
    QTest::newRow("a negative part") << "{-1}" << "{-1} is not a partition: a part is negative.";
    // A single part above 375 is reported as a sum that is too large, with the same words as
    // {200,200}, and not as a fault of the part.
    QTest::newRow("a part above 375") << "{400}" << "{400} is not a partition: its parts sum to more than 375.";
    QTest::newRow("a sum above 375")
        << "{200,200}" << "{200,200} is not a partition: its parts sum to more than 375.";
    QTest::newRow("an empty part") << "{1,,2}" << "{1,,2} is not a partition: a part is missing.";
    // A plus sign between numbers is enough to make the text a partition, so 8+0 is refused for
    // its zero part, while +78 in the rows above is a rank with a sign.
    QTest::newRow("a zero part with plus signs") << "8+0" << "8+0 is not a partition: a part is 0.";
    QTest::newRow("a missing closing brace")
        << "{8,3,1" << "{8,3,1 is not a partition: the closing brace is missing.";
    QTest::newRow("a missing opening brace")
        << "8,3,1}" << "8,3,1} is not a partition: the opening brace is missing.";
    QTest::newRow("a letter for a part") << "{8,x}" << "{8,x} is not a partition: a part is not a whole number.";
    QTest::newRow("text after the brace")
        << "{8,3}1" << "{8,3}1 is not a partition: there is text after the closing brace.";
    QTest::newRow("blanks around it are left out")
        << "  {8,0}  " << "{8,0} is not a partition: a part is 0.";
    // The typed text holds what look like QString placeholders. If the message were filled in by
    // chained arg calls, a later value could replace the %1 or %2 inside the echo.
    QTest::newRow("a percent sign is shown as typed")
        << "{%1,%2}" << "{%1,%2} is not a partition: a part is not a whole number.";
    // Echoed cut to 40 characters, the 40th an ellipsis; beyond ASCII, between
    // U+2068 and U+2069, so that an override cannot turn the sentence.
    QTest::newRow("a long partition is cut")
        << QStringLiteral("{") + QStringLiteral("1,").repeated(60) + QStringLiteral("x}")
        << QStringLiteral("{") + QStringLiteral("1,").repeated(19) + QStringLiteral("\u2026 is not a partition: a part is not "
                                                                                    "a whole number.");
    QTest::newRow("an override is isolated")
        << QStringLiteral("{8,\u202ex}")
        << QStringLiteral("\u2068{8,\u202ex}\u2069 is not a partition: a part is not a whole number.");
}

void RankLookupTest::malformed_partitions_are_named()
{
    QFETCH(QString, rankText);
    QFETCH(QString, message);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    LookUp(driver, 1, QStringLiteral("12"), rankText);
    QCOMPARE(driver.Messages, QStringList{message});
    QVERIFY(driver.Errors.isEmpty());
    QCOMPARE(driver.Results(), QString());
    QCOMPARE(driver.Text("NSpin"), QStringLiteral("12"));
    // The text stays exactly as typed, outer blanks included, even where the message shows it
    // without them, so the user can correct it in place.
    QCOMPARE(driver.Text("RankEdt"), rankText);
    QCOMPARE(driver.Control<TRadioGroup>("TypeRGrp")->ItemIndex(), 1);
    QCOMPARE(driver.Control<QPushButton>("RankBtn")->text(), Caption);
    QCOMPARE(driver.Control<QProgressBar>("ProgressBar1")->value(), 100);
}

void RankLookupTest::ranks_grouped_as_the_locale_prints_them_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("rankText");
    QTest::addColumn<QString>("printed");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    const QString frenchMillion = QStringLiteral("1\u202F000\u202F000");
    QTest::newRow("German dots") << german << "1.000.000" << "1.000.000";
    // In German the comma is the decimal separator, yet 1,000,000 is still read as a million; the
    // header then prints it with the locale's own dots.
    QTest::newRow("German, commas still") << german << "1,000,000" << "1.000.000";
    QTest::newRow("French narrow no-break spaces") << french << frenchMillion << frenchMillion;
    QTest::newRow("French, commas still") << french << "1,000,000" << frenchMillion;
    QTest::newRow("US commas") << QLocale(QLocale::English, QLocale::UnitedStates) << "1,000,000" << "1,000,000";
}

void RankLookupTest::ranks_grouped_as_the_locale_prints_them()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, rankText);
    QFETCH(QString, printed);
    // Set before the driver is built, so that the window is created under this locale.
    QLocale::setDefault(locale);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    LookUp(driver, 0, QStringLiteral("100"), rankText);
    QCOMPARE(driver.Results(), Header(printed, 100) + QStringLiteral("\n{51,13,9,7,4,3,2,2,1,1,1,1,1,1,1,1,1}"));
    QVERIFY(driver.Messages.isEmpty());
}

// The lookup of every rank against the lines Count and Generate lists.
void RankLookupTest::every_rank_matches_the_full_listing()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // N = 16 has 231 partitions, so a limit of 1000 never cuts the listing and each rank has a
    // line to be compared with.
    driver.Enter("NbrSpin", QStringLiteral("1000"));
    for (const int n : {1, 2, 7, 12, 16}) {
        driver.Enter("NSpin", QString::number(n));
        driver.Click("GenBtn");
        // Drops the header, the "Displayed" line and the dashes, after which index i holds rank i
        // + 1. The size check that follows also keeps an empty listing from passing without a
        // comparison.
        const QStringList listing = driver.Results().split(u'\n').mid(3);
        QCOMPARE(listing.size(), qsizetype(BruteForce::AllPartitions(n).size()));
        for (qsizetype i = 0; i < listing.size(); ++i) {
            driver.Type("RankEdt", QString::number(i + 1));
            driver.Click("RankBtn");
            QCOMPARE(driver.Results().split(u'\n').value(1), listing[i]);
        }
    }
}

void RankLookupTest::typed_partitions_show_their_rank_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("n");
    // The two-argument arg fills both places of %1 and the %2 in one pass, and the next call fills
    // %3. The partition appears twice because the header names it and the line below repeats it.
    const auto typedHeader = [](const QString& line, const QString& rank, int n) {
        return QStringLiteral("Partition %1 has rank %2 in list of all partitions for integer %3\n%1")
            .arg(line, rank)
            .arg(n);
    };
    // Nine lines of the listing lead here: {12}, {11,1}, {10,2}, {10,1,1}, {9,3}, {9,2,1},
    // {9,1,1,1}, {8,4}, {8,3,1}.
    QTest::newRow("braces") << "{8,3,1}" << typedHeader(QStringLiteral("{8,3,1}"), QStringLiteral("9"), 12) << 12;
    QTest::newRow("plus signs") << "8+3+1" << typedHeader(QStringLiteral("{8,3,1}"), QStringLiteral("9"), 12) << 12;
    QTest::newRow("blanks and any order")
        << " { 1 , 8,3 } " << typedHeader(QStringLiteral("{8,3,1}"), QStringLiteral("9"), 12) << 12;
    QTest::newRow("plus signs with blanks, any order")
        << "1 + 3+ 8" << typedHeader(QStringLiteral("{8,3,1}"), QStringLiteral("9"), 12) << 12;
    QTest::newRow("one part") << "{5}" << typedHeader(QStringLiteral("{5}"), QStringLiteral("1"), 5) << 5;
    QTest::newRow("the last of 375, grouped")
        << QStringList(375, QStringLiteral("1")).join(u'+')
        << typedHeader(Line(BruteForce::Partition(375, 1)), QStringLiteral("1,406,207,446,561,484,054"), 375) << 375;
    QTest::newRow("{375}") << "{375}" << typedHeader(QStringLiteral("{375}"), QStringLiteral("1"), 375) << 375;
    // The last listed with largest part 2 of 100 parts: 99 more with fewer
    // twos follow, then 375 ones.
    BruteForce::Partition twosAndOnes(100, 2);
    // 100 twos and 175 ones make 375. The 100 partitions that follow put its rank at
    // 1406207446561484054 - 100 = 1406207446561483954.
    twosAndOnes.insert(twosAndOnes.end(), 175, 1);
    BruteForce::Partition unsorted = twosAndOnes;
    // Moves the last 1 to the front, so the text typed is out of order while the expected lines
    // hold the sorted partition.
    std::rotate(unsorted.begin(), unsorted.end() - 1, unsorted.end());
    QTest::newRow("2^100 1^175")
        << Line(unsorted)
        << typedHeader(Line(twosAndOnes), QStringLiteral("1,406,207,446,561,483,954"), 375) << 375;
}

void RankLookupTest::typed_partitions_show_their_rank()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, n);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // K is set first to show that a change of N leaves its text alone. For {5}, N becomes 5 and
    // the maximum of K becomes 5, yet the field still reads 7.
    driver.Enter("PartSizeSpin", QStringLiteral("7"));
    LookUp(driver, 2, QStringLiteral("20"), typed);
    QCOMPARE(driver.Results(), expected);
    // N as if typed and left: its text, and K's maximum with it; K keeps its text.
    QCOMPARE(driver.Text("NSpin"), QString::number(n));
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), n);
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("7"));
    QCOMPARE(driver.Control<TRadioGroup>("TypeRGrp")->ItemIndex(), 0);
    QCOMPARE(driver.Text("RankEdt"), typed);
    QCOMPARE(driver.Control<QPushButton>("RankBtn")->text(), Caption);
    QCOMPARE(driver.Control<QProgressBar>("ProgressBar1")->value(), 100);
    QVERIFY(driver.Messages.isEmpty());
    QVERIFY(driver.Errors.isEmpty());
}

// Every partition of n <= 16, typed smallest part first, gets its position
// in the brute-force listing.
void RankLookupTest::every_typed_partition_gets_its_listed_rank()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    auto* rankEdt = driver.Control<QLineEdit>("RankEdt");
    // N is not entered: the lookup of a typed partition takes N from the sum of the parts. The
    // text is set directly because there are 914 partitions to go through.
    for (int32_t n = 1; n <= 16; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (size_t i = 0; i < all.size(); ++i) {
            QStringList reversed;
            for (auto part = all[i].rbegin(); part != all[i].rend(); ++part)
                reversed << QString::number(*part);
            // Alternates the two ways of writing a partition. Index 0 is the single part n and
            // gets the braces; written as a bare number it would be read as a rank.
            rankEdt->setText(i % 2 ? reversed.join(u'+') : u'{' + reversed.join(u',') + u'}');
            driver.Click("RankBtn");
            const QString expected =
                QStringLiteral("Partition %1 has rank %2 in list of all partitions for integer %3\n%1")
                    .arg(Line(all[i]))
                    .arg(i + 1)
                    .arg(n);
            QCOMPARE(driver.Results(), expected);
        }
    }
}

// At N = 375 the rank of a typed partition gives back the partition at that
// rank, both as unranked here and as the engine finds it.
void RankLookupTest::typed_partitions_of_375_round_trip()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    std::mt19937_64 random(375);
    const int64_t total = 1406207446561484054;
    // Both ends, the middle and a few small ranks, then eight drawn with a fixed seed so that a
    // failure repeats.
    std::vector<int64_t> ranks = {1, 2, 3, 1000, 1'000'000, total / 2, total - 1, total};
    for (int i = 0; i < 8; ++i)
        ranks.push_back(std::uniform_int_distribution<int64_t>(1, total)(random));
    for (const int64_t rank : ranks) {
        IntPartition.PartitionAtRank(375, rank);
        // Copies the parts in use, PartCount of them, so that later work done by IntPartition
        // cannot change the partition being compared.
        const BruteForce::Partition found(IntPartition.Parts.First(IntPartition.PartCount).begin(),
                                          IntPartition.Parts.First(IntPartition.PartCount).end());
        QCOMPARE(found, Unrank(375, rank));
        driver.Control<QLineEdit>("RankEdt")->setText(Line(found));
        driver.Click("RankBtn");
        // The header groups the rank by the default locale, which init() set to US English, so the
        // expected text is made with the same one.
        const QString rankText = QLocale().toString(qlonglong(rank));
        QCOMPARE(driver.Results().split(u'\n').value(0),
                 QStringLiteral("Partition %1 has rank %2 in list of all partitions for integer 375")
                     .arg(Line(found), rankText));
    }
}

void RankLookupTest::enter_in_the_rank_field_looks_it_up()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // N is left as the window starts it, 12, whose second partition is {11,1}. Return in the field
    // has to do what a click on the button does.
    driver.Type("RankEdt", QStringLiteral("2"));
    QTest::keyClick(driver.Control("RankEdt"), Qt::Key_Return);
    QCOMPARE(driver.Results(), Header(QStringLiteral("2"), 12) + QStringLiteral("\n{11,1}"));
}

QTEST_MAIN(RankLookupTest)
#include "RankLookupTest.moc"
