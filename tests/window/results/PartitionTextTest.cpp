// SPDX-License-Identifier: MIT
// The partition line on its own: the text of a partition, written alone or
// at the end of text already there, against lines spelt out by hand.
#include "PartitionLines.h"
#include "PartitionText.h"

#include <QTest>

#include <limits>
#include <vector>

Q_DECLARE_METATYPE(std::vector<int32_t>)

class PartitionTextTest : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void appended_lines_keep_the_text_before_them_data() { lines_data(); }
    void appended_lines_keep_the_text_before_them();
    void many_lines_appended_one_after_another();
};

void PartitionTextTest::lines_data()
{
    QTest::addColumn<std::vector<int32_t>>("parts");
    QTest::addColumn<QString>("line");
    QTest::newRow("one part") << std::vector<int32_t>{12} << "{12}";
    QTest::newRow("three parts") << std::vector<int32_t>{4, 1, 1} << "{4,1,1}";
    QTest::newRow("every digit count up to four")
        << std::vector<int32_t>{1000, 999, 375, 100, 99, 10, 9, 1} << "{1000,999,375,100,99,10,9,1}";
    QTest::newRow("zero") << std::vector<int32_t>{0} << "{0}";
    QTest::newRow("widest and negative values")
        << std::vector<int32_t>{std::numeric_limits<int32_t>::max(), -1, std::numeric_limits<int32_t>::min()}
        << "{2147483647,-1,-2147483648}";
    QTest::newRow("no parts") << std::vector<int32_t>{} << "{}";
    QTest::newRow("375 ones") << std::vector<int32_t>(375, 1) << Ones(375);
    QTest::newRow("{188,187}") << std::vector<int32_t>{188, 187} << "{188,187}";
}

void PartitionTextTest::lines()
{
    QFETCH(std::vector<int32_t>, parts);
    QFETCH(QString, line);
    QCOMPARE(PartitionLine(parts), line);
}

void PartitionTextTest::appended_lines_keep_the_text_before_them()
{
    QFETCH(std::vector<int32_t>, parts);
    QFETCH(QString, line);
    const QString before = QStringLiteral("There are 13 partitions of 12 with 5 elements\n");
    QString text = before;
    AppendPartitionLine(text, parts);
    QCOMPARE(text, before + line);
}

// A thousand lines of 375 ones and a short line after each: the text grows
// far past its first allocation, one line at a time.
void PartitionTextTest::many_lines_appended_one_after_another()
{
    const std::vector<int32_t> ones(375, 1);
    const std::vector<int32_t> pair{374, 1};
    QString text;
    QString expected;
    for (int i = 0; i < 1000; ++i) {
        AppendPartitionLine(text, ones);
        text += u'\n';
        AppendPartitionLine(text, pair);
        text += u'\n';
        expected += Ones(375) + QStringLiteral("\n{374,1}\n");
    }
    QCOMPARE(text.size(), expected.size());
    QCOMPARE(text, expected);
}

QTEST_APPLESS_MAIN(PartitionTextTest)
#include "PartitionTextTest.moc"
