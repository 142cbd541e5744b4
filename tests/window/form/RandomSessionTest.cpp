// SPDX-License-Identifier: MIT
// A long random session at the window: any text into every field, any mode,
// clicks and focus moves in any order. After each step the results box must
// hold either nothing or well-formed output, and every box shown must be one
// the window is meant to show.
#include "FormDriver.h"

#include <QRegularExpression>

#include <random>

namespace {

// One generator, held by reference, serves the texts and the choice of action alike, so both come
// from a single sequence. An extra draw anywhere shifts the rest of the session.
class TRandomText {
public:
    explicit TRandomText(std::mt19937& random) : Random(random) {}

    // Chooses evenly among four sources: the fixed edge cases, a number from 0 to 399, a large
    // 64-bit number, and up to seven random characters. The distribution with no arguments runs
    // from 0 to the largest qint64, so negative texts come from the fixed list or the alphabet.
    QString Next()
    {
        static const QStringList fixed = {
            QString(), QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1"),
            QStringLiteral("12"), QStringLiteral("375"), QStringLiteral("376"), QStringLiteral("1000"),
            QStringLiteral("1001"), QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
            QStringLiteral("2147483648"), QStringLiteral("9223372036854775807"),
            QStringLiteral("-9223372036854775808"), QStringLiteral("99999999999999999999"),
            QStringLiteral("$FF"), QStringLiteral("0x1F"), QStringLiteral("x7"), QStringLiteral("-$10"),
            QStringLiteral("1,000"), QStringLiteral("1,000,000"), QStringLiteral(",,5,"), QStringLiteral("abc"),
            QStringLiteral("12a"), QStringLiteral(" +7"), QStringLiteral("7 "), QStringLiteral("1.5"),
            QStringLiteral("--3"), QStringLiteral("1406207446561484054"), QStringLiteral("1406207446561484055"),
            QStringLiteral("{8,3,1}"), QStringLiteral("1 + 3 + 8"), QStringLiteral("{200,200}"),
            QStringLiteral("{0,3}"), QStringLiteral("{}"), QStringLiteral("{1,,2}")};
        switch (Pick(4)) {
        case 0:
            return fixed[Pick(int(fixed.size()))];
        case 1:
            return QString::number(Pick(400));
        case 2:
            return QString::number(std::uniform_int_distribution<qint64>()(Random));
        default: {
            static const QString alphabet = QStringLiteral("0123456789+-$xX, abc");
            QString text;
            for (int i = Pick(8); i > 0; --i)
                text += alphabet[Pick(int(alphabet.size()))];
            return text;
        }
        }
    }

    // Gives 0 to count - 1, both ends included: Pick(10) gives 0 to 9. The count must be at least
    // 1, since the distribution needs its lower bound not above its upper one.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Random); }

private:
    std::mt19937& Random;
};

// Group 1 is the count, after one or more blanks because the header may pad it. N is in group 2, 3
// or 5 by mode, K in group 4 (elements) or 6 (maximum value). Groups of the branches that did not
// match read as empty text, which the session relies on below.
const QRegularExpression HeaderForm(QStringLiteral(
    "^There are +([0-9,]+) (?:total partitions of (\\d+)|partitions of (\\d+) with (-?\\d+) elements|"
    "partitions of (\\d+) with maximum value (-?\\d+))$"));
const QRegularExpression DisplayedForm(QStringLiteral("^(\\d+) Displayed$"));
const QRegularExpression RankForm(
    QStringLiteral("^Partition with rank ([0-9,]+) in list of all partitions for integer (\\d+)$"));
// N is the last group here as in RankForm, though its number differs (3 against 2), so the caller
// can read it from either match by the last captured index.
const QRegularExpression TypedRankForm(QStringLiteral(
    "^Partition (\\{[0-9,]+\\}) has rank ([0-9,]+) in list of all partitions for integer (\\d+)$"));
const QRegularExpression InvalidRankForm(QStringLiteral("^Invalid rank, must be integer > 0 and <=(\\d+)$"));
const QRegularExpression NotAPartitionForm(QStringLiteral("^(.+) is not a partition: [a-z0-9 ]+\\.$"));

// The parts of a line such as {4,1,1}, or nothing when it is not one.
QList<int> PartsOf(const QString& line)
{
    // The length test turns away {} as well: a line needs at least one character between its
    // braces.
    if (!line.startsWith(u'{') || !line.endsWith(u'}') || line.size() < 3)
        return {};
    QList<int> parts;
    for (const QString& part : line.mid(1, line.size() - 2).split(u',')) {
        bool ok = false;
        const int value = part.toInt(&ok);
        // A missing part, as in {4,,1}, fails the conversion. A part larger than the one before it
        // also spoils the line, so {4,1,1} is accepted and {1,4} is not.
        if (!ok || value < 1 || (!parts.isEmpty() && value > parts.back()))
            return {};
        parts << value;
    }
    return parts;
}

int SumOf(const QList<int>& parts)
{
    int sum = 0;
    for (const int part : parts)
        sum += part;
    return sum;
}

} // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

private slots:
    void random_session_keeps_the_window_sound();
};

void RandomSessionTest::random_session_keeps_the_window_sound()
{
    // The patterns above take commas as the group separator, and the count is read by removing
    // commas, so the locale is fixed whatever the machine uses.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // The fixed seed makes the session repeat with the same standard library, so the step number
    // in a failure message leads back to the same state.
    std::mt19937 random(20261222);
    TRandomText text(random);
    const char* fields[] = {"NSpin", "PartSizeSpin", "NbrSpin", "RankEdt"};
    int commands = 0;

    for (int step = 0; step < 3000; ++step) {
        const QString context = QStringLiteral("step %1").arg(step);
        // Of the ten values, 0 to 3 type into the field of that index, 4 changes the mode, 5
        // presses Tab, 6 and 7 list partitions, and 8 and 9 look up a rank.
        const int action = text.Pick(10);
        if (action < 4) {
            driver.Type(fields[action], text.Next());
            continue;
        }
        if (action == 4) {
            driver.ChooseMode(text.Pick(3));
            continue;
        }
        if (action == 5) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            continue;
        }
        const bool rank = action >= 8;
        // Emptied before the click, so that what the two lists hold afterwards was raised by this
        // command.
        driver.Messages.clear();
        driver.Errors.clear();
        driver.Click(rank ? "RankBtn" : "GenBtn");
        ++commands;
        // Without SkipEmptyParts an empty results box would split into one empty line and the
        // isEmpty checks below would fail.
        const QStringList lines = driver.Results().split(u'\n', Qt::SkipEmptyParts);

        if (rank) {
            if (!driver.Messages.isEmpty()) {
                QCOMPARE(driver.Messages.size(), 1);
                // An invalid rank, or text written as a partition that is not one.
                const auto notAPartition = NotAPartitionForm.match(driver.Messages[0]);
                // The echo can be compared directly because the session's texts are short plain
                // ASCII; a longer text would be echoed cut, and others between isolating marks.
                if (notAPartition.hasMatch())
                    QCOMPARE(notAPartition.captured(1), driver.Text("RankEdt").trimmed());
                else
                    QVERIFY2(InvalidRankForm.match(driver.Messages[0]).hasMatch(), qPrintable(context));
                QVERIFY2(lines.isEmpty(), qPrintable(context));
            } else {
                QCOMPARE(lines.size(), 2);
                // A rank, or a typed partition whose rank is asked.
                const auto typed = TypedRankForm.match(lines[0]);
                const auto header = typed.hasMatch() ? typed : RankForm.match(lines[0]);
                QVERIFY2(header.hasMatch(), qPrintable(context + u' ' + lines[0]));
                const QList<int> parts = PartsOf(lines[1]);
                QVERIFY2(!parts.isEmpty(), qPrintable(context + u' ' + lines[1]));
                // The last captured group is N in both header forms, so one comparison serves a
                // rank and a typed partition.
                QCOMPARE(SumOf(parts), header.captured(header.lastCapturedIndex()).toInt());
                if (typed.hasMatch()) {
                    QCOMPARE(typed.captured(1), lines[1]);
                    QCOMPARE(driver.Control<TSpinEdit>("NSpin")->Value(), SumOf(parts));
                }
                QCOMPARE(driver.Control<TRadioGroup>("TypeRGrp")->ItemIndex(), 0);
            }
            QVERIFY(driver.Errors.isEmpty());
            QCOMPARE(driver.Control<QProgressBar>("ProgressBar1")->value(), 100);
            continue;
        }

        // The controls are read after the click, so they show the K and the mode the command ended
        // with, whatever was typed several steps earlier.
        if (!driver.Errors.isEmpty()) {
            // Only a negative K in a filtered mode fails, before any line.
            QCOMPARE(driver.Errors, QStringList{QStringLiteral("Range check error")});
            QVERIFY2(driver.Control<TRadioGroup>("TypeRGrp")->ItemIndex() != 0, qPrintable(context));
            QVERIFY2(driver.Control<TSpinEdit>("PartSizeSpin")->Value() < 0, qPrintable(context));
            QVERIFY2(lines.isEmpty(), qPrintable(context));
            continue;
        }
        QVERIFY2(lines.size() >= 3, qPrintable(context));
        const auto header = HeaderForm.match(lines[0]);
        QVERIFY2(header.hasMatch(), qPrintable(context + u' ' + lines[0]));
        const qint64 total = header.captured(1).remove(u',').toLongLong();
        // One branch of the pattern matches, so two of the three captures are empty and joining
        // them gives N: "" + "12" + "" is 12. K is put together the same way, and stays empty in
        // the mode without it.
        const int n = (header.captured(2) + header.captured(3) + header.captured(5)).toInt();
        const QString kText = header.captured(4) + header.captured(6);
        QVERIFY2(n >= 1 && n <= 375, qPrintable(context));
        const auto displayed = DisplayedForm.match(lines[1]);
        QVERIFY2(displayed.hasMatch(), qPrintable(context + u' ' + lines[1]));
        QCOMPARE(lines[2], QStringLiteral("-------------------------------------"));
        const qint64 limit = driver.Control<TSpinEdit>("NbrSpin")->Value();
        // With a limit of 100 and 77 partitions, 77 are shown; with a limit of 12, 12 are. Both
        // are qint64, as std::min needs one type and the total for 375 does not fit in an int.
        QCOMPARE(displayed.captured(1).toLongLong(), std::min(limit, total));
        QCOMPARE(lines.size() - 3, displayed.captured(1).toLongLong());
        QList<int> previous;
        for (qsizetype i = 3; i < lines.size(); ++i) {
            const QList<int> parts = PartsOf(lines[i]);
            QVERIFY2(!parts.isEmpty(), qPrintable(context + u' ' + lines[i]));
            QCOMPARE(SumOf(parts), n);
            if (!header.captured(4).isEmpty())
                QCOMPARE(parts.size(), kText.toInt());
            if (!header.captured(6).isEmpty())
                QCOMPARE(parts[0], kText.toInt());
            // QList compares part by part, so {9,3} comes before {9,2,1}. The comparison is
            // strict, so a line listed twice fails too.
            QVERIFY2(previous.isEmpty() || previous > parts, qPrintable(context + u' ' + lines[i]));
            previous = parts;
        }
    }
    // Four actions in ten are commands, about 1200 of the 3000 steps. The bound catches a session
    // that passes because it hardly ran any.
    QVERIFY(commands > 500);
}

QTEST_MAIN(RandomSessionTest)
#include "RandomSessionTest.moc"
