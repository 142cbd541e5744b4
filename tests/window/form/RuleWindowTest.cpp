// SPDX-License-Identifier: MIT
// A rule on the parts set through the window's controls "Parts", "Allowed
// parts", "Distinct parts" and "Each part at most": the commands count, list
// and rank within it, compared with literal headers and with the brute-force
// listing filtered by the rule; bad allowed parts and partitions that break
// the rule.
#include "BruteForce.h"
#include "FormDriver.h"
#include "PartitionLines.h"
#include "RuleOfControls.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTextBlock>

#include <map>

namespace {

using BruteForce::Partition;

const QString Dashes = QStringLiteral("-------------------------------------");

// How a row sets the rule: the item of "Parts", the text typed into
// "Allowed parts" (for "from the set"), "Distinct parts" and the number typed
// into "Each part at most" (0: left at "any").
struct TRuleSetting {
    // The index in the "Parts" list: 0 of any size, 1 odd, 2 from the set. Rows fill this struct
    // by position, so the order of the fields is part of its use.
    int Sizes = 0;
    QString Allowed;
    bool Distinct = false;
    // SetRule types this number when it is above 0. With 0 it leaves the field untouched, so a
    // number entered earlier stays in force.
    int Times = 0;
};

// The same rule as a test of one partition, written here; `allowed` lists the
// sizes of the set, and `most` the most times each of them may appear where
// it has a limit of its own.
bool Keeps(const TRuleSetting& rule, const Partition& partition, const std::vector<int32_t>& allowed,
           const std::map<int32_t, int32_t>& most = {})
{
    std::map<int32_t, int32_t> times;
    for (size_t i = 0; i < partition.size(); ++i) {
        const int32_t part = partition[i];
        if (rule.Sizes == 1 && part % 2 == 0)
            return false;
        if (rule.Sizes == 2 && std::find(allowed.begin(), allowed.end(), part) == allowed.end())
            return false;
        // Comparing with the neighbour is enough because the parts come in falling order, so equal
        // parts stand side by side.
        if (rule.Distinct && i > 0 && part == partition[i - 1])
            return false;
        ++times[part];
    }
    // Counts can be judged only after the whole partition has been read. Where a size has a limit
    // of its own and the rule has a number of times, both are tested, so the smaller one decides:
    // 1:3 with at most 2 times allows two ones.
    for (const auto& [part, count] : times) {
        if (rule.Times > 0 && count > rule.Times)
            return false;
        if (const auto limit = most.find(part); limit != most.end() && count > limit->second)
            return false;
    }
    return true;
}

// The partitions of n under the rule, in the listing's order: the full
// brute-force listing filtered.
std::vector<Partition> Under(const TRuleSetting& rule, int32_t n, const std::vector<int32_t>& allowed = {},
                             const std::map<int32_t, int32_t>& most = {})
{
    // Filtering keeps the order of the full listing, so the index of a partition here plus 1 is
    // its rank under the rule. The rank tests below depend on that.
    return BruteForce::Where(BruteForce::AllPartitions(n),
                             [&](const Partition& partition) { return Keeps(rule, partition, allowed, most); });
}

// Chooses an item of "Parts" from the keyboard, as a person does with the
// list closed.
void ChooseSizes(const TFormDriver& driver, int index)
{
    auto* parts = driver.Control<QComboBox>("PartsCBox");
    parts->setFocus(Qt::TabFocusReason);
    // Home goes to the first item whatever was chosen before, so the number of Down presses equals
    // the index wanted.
    QTest::keyClick(parts, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(parts, Qt::Key_Down);
}

void SetRule(const TFormDriver& driver, const TRuleSetting& rule)
{
    // The sizes come first because "Allowed parts" is enabled by "from the set" alone, and text
    // typed into a disabled field would be lost.
    ChooseSizes(driver, rule.Sizes);
    if (rule.Sizes == 2)
        driver.Type("AllowedPartsEdt", rule.Allowed);
    // Typed while the field takes it, before "Distinct parts" greys it out.
    if (rule.Times > 0)
        driver.Enter("TimesSpin", QString::number(rule.Times));
    auto* distinct = driver.Control<QCheckBox>("DistinctChk");
    // A click toggles the box, so it is made when the state differs from the one wanted. It lands
    // near the left edge, on the box itself: a check box responds on its indicator and label, and
    // the centre of a wide one may be blank.
    if (distinct->isChecked() != rule.Distinct)
        QTest::mouseClick(distinct, Qt::LeftButton, {}, QPoint(8, distinct->height() / 2));
}

QString Expected(const QString& first, const std::vector<Partition>& shown)
{
    // The "Displayed" number is the count of the partitions passed in, so this fits a listing that
    // is not cut by the limit. Rows with a smaller limit write their text out themselves.
    QString text = first + u'\n' + QString::number(shown.size()) + QStringLiteral(" Displayed\n") + Dashes;
    // With nothing to show the text ends at the dashes, with no line break after them.
    if (!shown.empty())
        text += u'\n' + Lines(shown);
    return text;
}

// Pastes `text` into "Allowed parts" with Ctrl+V, over what it held, as a
// person pasting a long list does (typing it key by key would take minutes).
void PasteAllowedParts(const TFormDriver& driver, const QString& text)
{
    // Choosing "from the set" enables the field, which has to happen before it can take the focus
    // and the paste.
    ChooseSizes(driver, 2);
    QGuiApplication::clipboard()->setText(text);
    QWidget* field = driver.Control("AllowedPartsEdt");
    field->setFocus(Qt::MouseFocusReason);
    // Selects the present text, so that the paste replaces it instead of being inserted into it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QString Repeated(const QString& text, int count)
{
    QString repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

QDialog* DetailsWindow(const TFormDriver& driver)
{
    // Gives null while no such window exists. Callers therefore test the pointer and its
    // visibility together inside QTRY_VERIFY, which repeats until the window has opened.
    return driver.Form.findChild<QDialog*>(QStringLiteral("DetailsWindow"));
}

} // namespace

// Lets the struct be a column of test data, which Qt Test stores by its metatype. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TRuleSetting)

class RuleWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Restores US English before each test and data row; headers such as the one with 444,793
    // depend on its commas.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void start_up_allows_parts_of_any_size_with_repeats();
    void allowed_parts_is_enabled_only_from_the_set_data();
    void allowed_parts_is_enabled_only_from_the_set();
    void tab_reaches_the_rule_controls_in_reading_order();
    void the_parts_choice_is_named_by_its_label();
    void command_under_a_rule_writes_the_expected_lines_data();
    void command_under_a_rule_writes_the_expected_lines();
    void counts_under_each_rule_and_mode_match_brute_force_data();
    void counts_under_each_rule_and_mode_match_brute_force();
    void k_outside_one_to_n_under_a_rule_data();
    void k_outside_one_to_n_under_a_rule();
    void back_at_the_default_rule_the_texts_are_as_without_one();
    void rank_works_within_the_rule_data();
    void rank_works_within_the_rule();
    void typed_partition_is_ranked_within_the_rule();
    void typed_partition_that_breaks_the_rule_shows_an_error_naming_it();
    void rank_past_the_rules_count_is_refused();
    void bad_allowed_parts_show_an_error_and_the_window_goes_on_data();
    void bad_allowed_parts_show_an_error_and_the_window_goes_on();
    void details_give_the_rank_under_the_rule_beside_the_full_rank();
    void details_give_the_rank_with_each_part_at_most_beside_the_full_rank();
    void a_pasted_list_longer_than_the_fields_old_limit_is_read_whole();
    void allowed_parts_echoed_in_the_error_are_cut_and_isolated_data();
    void allowed_parts_echoed_in_the_error_are_cut_and_isolated();
    void each_part_at_most_starts_at_any_and_asks_for_no_limit();
    void command_with_each_part_at_most_writes_the_expected_lines_data();
    void command_with_each_part_at_most_writes_the_expected_lines();
    void distinct_parts_grey_out_each_part_at_most_and_keep_its_value();
    void rank_works_with_each_part_at_most();
    void a_number_of_times_below_any_read_as_typed_shows_an_error();
    void controls_of_times_and_distinct_parts_make_one_rule_data();
    void controls_of_times_and_distinct_parts_make_one_rule();
};

void RuleWindowTest::start_up_allows_parts_of_any_size_with_repeats()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    const auto* parts = driver.Control<QComboBox>("PartsCBox");
    QStringList items;
    // The order of the items matters as much as their words, since TRuleSetting::Sizes and
    // ChooseSizes address them by index.
    for (int item = 0; item < parts->count(); ++item)
        items << parts->itemText(item);
    QCOMPARE(items, (QStringList{"of any size", "odd", "from the set"}));
    QCOMPARE(parts->currentIndex(), 0);
    QCOMPARE(driver.Control<QLabel>("PartsLbl")->text(), QStringLiteral("Parts"));
    QCOMPARE(driver.Control<QLabel>("AllowedPartsLbl")->text(), QStringLiteral("Allowed parts"));
    QCOMPARE(driver.Control<QCheckBox>("DistinctChk")->text(), QStringLiteral("Distinct parts"));
    QVERIFY(!driver.Control<QCheckBox>("DistinctChk")->isChecked());
    // The first item, "of any size", takes no list of sizes, so the field starts disabled and
    // empty.
    QVERIFY(!driver.Control("AllowedPartsEdt")->isEnabled());
    QCOMPARE(driver.Text("AllowedPartsEdt"), QString());
}

void RuleWindowTest::allowed_parts_is_enabled_only_from_the_set_data()
{
    QTest::addColumn<int>("sizes");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("of any size") << 0 << false;
    QTest::newRow("odd") << 1 << false;
    QTest::newRow("from the set") << 2 << true;
}

void RuleWindowTest::allowed_parts_is_enabled_only_from_the_set()
{
    QFETCH(int, sizes);
    QFETCH(bool, enabled);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    // From the other end of the list, so that each row changes the choice.
    ChooseSizes(driver, 2);
    QTest::keyClick(driver.Control("PartsCBox"), Qt::Key_End);
    // From the last item, sizes 0 takes two presses of Up, 1 takes one and 2 takes none.
    for (int step = 2; step > sizes; --step)
        QTest::keyClick(driver.Control("PartsCBox"), Qt::Key_Up);
    QCOMPARE(driver.Control<QComboBox>("PartsCBox")->currentIndex(), sizes);
    QCOMPARE(driver.Control("AllowedPartsEdt")->isEnabled(), enabled);
}

// After the mode and before the results, "Allowed parts" only once it can be
// used; the number of times last.
void RuleWindowTest::tab_reaches_the_rule_controls_in_reading_order()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    const auto walk = [&driver] {
        // Each walk starts at the same control, so the two orders can be compared. Every Tab goes
        // to whichever widget then has the focus, as it would from a keyboard.
        driver.Control("PartSizeSpin")->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int step = 0; step < 5; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        return order;
    };
    QCOMPARE(walk(), (QStringList{"TypeAllRBtn", "PartsCBox", "DistinctChk", "TimesSpin", "Results"}));
    ChooseSizes(driver, 2);
    // "Allowed parts" is now enabled and takes a place in the chain, so the five steps end at
    // TimesSpin, one short of the results.
    QCOMPARE(walk(), (QStringList{"TypeAllRBtn", "PartsCBox", "AllowedPartsEdt", "DistinctChk", "TimesSpin"}));
}

// On Linux, Qt's accessibility names a combo box by its current item and
// tells its label through the label's relation, which names "Parts".
void RuleWindowTest::the_parts_choice_is_named_by_its_label()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    QWidget* parts = driver.Control("PartsCBox");
    QCOMPARE(parts->accessibleName(), QStringLiteral("Parts"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(parts);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("of any size"));
    // Each entry pairs a related interface with the kind of relation; first.first is the interface
    // of the label itself. There must be exactly one, or a screen reader would have two names to
    // choose from.
    const auto labels = accessible->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Parts"));
}

void RuleWindowTest::command_under_a_rule_writes_the_expected_lines_data()
{
    QTest::addColumn<TRuleSetting>("rule");
    QTest::addColumn<QString>("n");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("expected");
    const TRuleSetting distinct{0, {}, true};
    const TRuleSetting odd{1, {}, false};
    const TRuleSetting distinctOdd{1, {}, true};
    // Those of `all` with `count` parts (0: any) and largest part `largest`
    // (0: any).
    const auto parts = [](const std::vector<Partition>& all, size_t count, int32_t largest) {
        // Leaves the listing order as it is. A 0 for either condition switches that condition off,
        // so the same helper serves the mode by number of parts and the mode by largest part.
        return BruteForce::Where(all, [&](const Partition& p) {
            return (count == 0 || p.size() == count) && (largest == 0 || p.front() == largest);
        });
    };

    // The 15 of each, and the three of 12 into distinct odd parts, by hand:
    // {11,1}, {9,3}, {7,5}.
    QTest::newRow("distinct parts of 12")
        << distinct << "12" << 0 << "5" << "100"
        << Expected(QStringLiteral("There are 15 partitions of 12 into distinct parts"), Under(distinct, 12));
    QTest::newRow("odd parts of 12")
        << odd << "12" << 0 << "5" << "100"
        << Expected(QStringLiteral("There are 15 partitions of 12 into odd parts"), Under(odd, 12));
    QTest::newRow("distinct odd parts of 12")
        << distinctOdd << "12" << 0 << "5" << "100"
        << Expected(QStringLiteral("There are 3 partitions of 12 into distinct odd parts"),
                    {{11, 1}, {9, 3}, {7, 5}});
    // 10+2, 10+1+1, then 5+5 and 5 with 7 in ones and twos: 2 + 2 + 4 + 7.
    const TRuleSetting coins{2, QStringLiteral("10, 5,2,1,5"), false};
    // The set is typed out of order, with a blank and with 5 twice, and the header shows it sorted
    // with each size once. The repeated 5 must not count any partition twice: 15 would come out
    // higher.
    QTest::newRow("coins 1, 2, 5 and 10 for 12")
        << coins << "12" << 0 << "5" << "100"
        << Expected(QStringLiteral("There are 15 partitions of 12 into parts from {1,2,5,10}"),
                    Under(coins, 12, {1, 2, 5, 10}));
    // At most three 1s and two 2s with any 5s: {5,5,2}, {5,5,1,1}, {5,2,2,1,1,1}.
    const TRuleSetting limits{2, QStringLiteral("1:3,2:2,5"), false};
    // With one 5 the remaining 7 needs both twos and all three ones, exactly the limits. With no 5
    // the limits reach 2*2 + 3 = 7, short of 12, so every partition here holds a 5.
    QTest::newRow("parts from a set with limits")
        << limits << "12" << 0 << "5" << "100"
        << Expected(QStringLiteral("There are 3 partitions of 12 into parts from {1:3,2:2,5}"),
                    {{5, 5, 2}, {5, 5, 1, 1}, {5, 2, 2, 1, 1, 1}});
    // Three parts of 12, each of 1 to 4 at most once and 5 to 10 at most
    // twice: {10,1,1}, {8,2,2}, {6,3,3} and {4,4,4} are out of it, {5,5,2} in it.
    const TRuleSetting rangeLimits{2, QStringLiteral("1-4:1,5-10:2"), false};
    // Twelve has 12 partitions into three parts; the four named above break a limit, which leaves
    // 8. The header repeats the ranges as typed and does not spell out their sizes.
    QTest::newRow("three parts from ranges with limits")
        << rangeLimits << "12" << 1 << "3" << "100"
        << Expected(QStringLiteral("There are 8 partitions of 12 into parts from {1-4:1,5-10:2} with 3 elements"),
                    {{9, 2, 1}, {8, 3, 1}, {7, 4, 1}, {7, 3, 2}, {6, 5, 1}, {6, 4, 2}, {5, 5, 2}, {5, 4, 3}});
    // Three distinct parts of 12 have a largest part of at most 9.
    const TRuleSetting range{2, QStringLiteral("1-10,15"), true};
    // No size needed is missing from 1-10, and 15 is above N, so the plain distinct rule gives the
    // same seven and can supply the expected list.
    QTest::newRow("three distinct parts from a range")
        << range << "12" << 1 << "3" << "100"
        << Expected(QStringLiteral("There are 7 partitions of 12 into distinct parts from {1-10,15} with 3 elements"),
                    parts(Under(distinct, 12), 3, 0));
    // 5 and 7 in odd parts up to 5: 5+1+1, 3+3+1, 3+1+1+1+1, seven ones.
    QTest::newRow("odd parts with largest part 5")
        << odd << "12" << 2 << "5" << "100"
        << Expected(QStringLiteral("There are 4 partitions of 12 into odd parts with maximum value 5"),
                    parts(Under(odd, 12), 0, 5));
    // Five distinct parts come to at least 1+2+3+4+5 = 15, more than 12. Having none is an
    // ordinary result with a header and dashes, not an error.
    QTest::newRow("five distinct parts of 12 are at least 15")
        << distinct << "12" << 1 << "5" << "100"
        << Expected(QStringLiteral("There are 0 partitions of 12 into distinct parts with 5 elements"), {});
    QTest::newRow("twos never make 7")
        << TRuleSetting{2, QStringLiteral("2"), false} << "7" << 0 << "5" << "100"
        << Expected(QStringLiteral("There are 0 partitions of 7 into parts from {2}"), {});
    // 100 can never appear in a partition of 12, but the header still names it, after 3, because
    // it describes the rule and not the sizes used. The wording stays "partitions" for a count of
    // 1.
    QTest::newRow("sizes above N are never used")
        << TRuleSetting{2, QStringLiteral("100,3"), false} << "12" << 0 << "5" << "100"
        << Expected(QStringLiteral("There are 1 partitions of 12 into parts from {3,100}"), {{3, 3, 3, 3}});
    // The header gives the full count, 15, while the second line gives the 4 lines shown: the
    // limit cuts the listing and not the count.
    QTest::newRow("the display limit holds under a rule")
        << distinct << "12" << 0 << "5" << "4"
        << QStringLiteral("There are 15 partitions of 12 into distinct parts\n4 Displayed\n") + Dashes +
               QStringLiteral("\n{12}\n{11,1}\n{10,2}\n{9,3}");
    // Grouped as totals are: q(100) = 444,793; the coins of 2 euros, 73,682
    // ways.
    QTest::newRow("distinct parts of 100, counted only")
        << distinct << "100" << 0 << "5" << "0"
        << QStringLiteral("There are 444,793 partitions of 100 into distinct parts\n0 Displayed\n") + Dashes;
    QTest::newRow("the coins of 200, counted only")
        << TRuleSetting{2, QStringLiteral("1,2,5,10,20,50,100,200"), false} << "200" << 0 << "5" << "0"
        << QStringLiteral("There are 73,682 partitions of 200 into parts from {1,2,5,10,20,50,100,200}\n0 "
                          "Displayed\n") +
               Dashes;
}

void RuleWindowTest::command_under_a_rule_writes_the_expected_lines()
{
    QFETCH(TRuleSetting, rule);
    QFETCH(QString, n);
    QFETCH(int, mode);
    QFETCH(QString, k);
    QFETCH(QString, limit);
    QFETCH(QString, expected);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", n);
    driver.Enter("PartSizeSpin", k);
    driver.Enter("NbrSpin", limit);
    driver.ChooseMode(mode);
    SetRule(driver, rule);
    driver.Click("GenBtn");
    // Compared before the results so that a refused rule fails with its own message, and not with
    // an unexplained difference in the text.
    QCOMPARE(driver.Errors, QStringList());
    QCOMPARE(driver.Results(), expected);
}

void RuleWindowTest::counts_under_each_rule_and_mode_match_brute_force_data()
{
    QTest::addColumn<TRuleSetting>("rule");
    QTest::addColumn<std::vector<int32_t>>("allowed");
    QTest::newRow("distinct parts") << TRuleSetting{0, {}, true} << std::vector<int32_t>{};
    QTest::newRow("odd parts") << TRuleSetting{1, {}, false} << std::vector<int32_t>{};
    QTest::newRow("distinct odd parts") << TRuleSetting{1, {}, true} << std::vector<int32_t>{};
    // The text and the vector must name the same set: the window reads the first, the brute-force
    // filter the second. A range such as 2-5 has to be written out in the vector.
    QTest::newRow("parts from {1,3,4}") << TRuleSetting{2, QStringLiteral("4,1,3"), false}
                                        << std::vector<int32_t>{1, 3, 4};
    QTest::newRow("distinct parts from {2-5,7}") << TRuleSetting{2, QStringLiteral("2-5, 7"), true}
                                                 << std::vector<int32_t>{2, 3, 4, 5, 7};
    // These are the same partitions as the distinct ones, reached through the number of times
    // instead of the check box.
    QTest::newRow("each part at most once") << TRuleSetting{0, {}, false, 1} << std::vector<int32_t>{};
    QTest::newRow("each part at most 2 times") << TRuleSetting{0, {}, false, 2} << std::vector<int32_t>{};
    QTest::newRow("odd parts, each at most 3 times") << TRuleSetting{1, {}, false, 3} << std::vector<int32_t>{};
    QTest::newRow("parts from {1,3,4}, each at most 2 times")
        << TRuleSetting{2, QStringLiteral("4,1,3"), false, 2} << std::vector<int32_t>{1, 3, 4};
}

// Every N up to 14 in each mode, K = 3: the count in the header and the lines
// under it against the filtered listing.
void RuleWindowTest::counts_under_each_rule_and_mode_match_brute_force()
{
    QFETCH(TRuleSetting, rule);
    QFETCH(std::vector<int32_t>, allowed);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("PartSizeSpin", QStringLiteral("3"));
    SetRule(driver, rule);
    // Starts at 3, where K = 3 is not above N; the cases beyond that have a test of their own.
    for (int32_t n = 3; n <= 14; ++n) {
        driver.Enter("NSpin", QString::number(n));
        const std::vector<Partition> all = Under(rule, n, allowed);
        // The index is the mode: 0 for the whole rule, 1 for three parts, 2 for a largest part of
        // 3. The front of a partition can be read freely, since N is at least 3 and no partition
        // is empty.
        const std::vector<Partition> byMode[] = {
            all, BruteForce::Where(all, [](const Partition& p) { return p.size() == 3; }),
            BruteForce::Where(all, [](const Partition& p) { return p.front() == 3; })};
        for (int mode = 0; mode < 3; ++mode) {
            driver.ChooseMode(mode);
            driver.Click("GenBtn");
            QCOMPARE(driver.Errors, QStringList());
            const QStringList lines = driver.Results().split(u'\n');
            const QString count = QString::number(byMode[mode].size());
            // No grouping is needed in the expected count: 14 has 135 partitions without a rule,
            // so these counts stay below 1000.
            const QString header =
                QStringLiteral("There are ") + count + QStringLiteral(" partitions of ") + QString::number(n) + u' ';
            QVERIFY2(lines.value(0).startsWith(header),
                     qPrintable(QStringLiteral("N %1 mode %2: %3").arg(n).arg(mode).arg(lines.value(0))));
            QCOMPARE(lines.value(1), count + QStringLiteral(" Displayed"));
            // Each command writes its lines in full, whatever the one before
            // wrote.
            QCOMPARE(lines.mid(3).join(u'\n'), Lines(byMode[mode]));
        }
    }
}

void RuleWindowTest::k_outside_one_to_n_under_a_rule_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("k");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");
    // With N 1, K keeps whatever is typed; N typed after it leaves K as it is.
    QTest::newRow("K above N with K elements")
        << "3" << "5" << 1
        << "There are 0 partitions of 3 into distinct parts with 5 elements\n0 Displayed\n" + Dashes << "";
    QTest::newRow("K above N with max value K")
        << "3" << "5" << 2
        << "There are 0 partitions of 3 into distinct parts with maximum value 5\n0 Displayed\n" + Dashes << "";
    QTest::newRow("K 0 with K elements")
        << "12" << "0" << 1
        << "There are 0 partitions of 12 into distinct parts with 0 elements\n0 Displayed\n" + Dashes << "";
    // K is the largest value of a 32-bit int. It has to give a plain count of 0; a sum such as K +
    // 1 in that type would overflow.
    QTest::newRow("the largest K of all")
        << "1" << "2147483647" << 1
        << "There are 0 partitions of 1 into distinct parts with 2147483647 elements\n0 Displayed\n" + Dashes << "";
    // A negative K is refused instead of counted as 0: one error, and nothing written to the
    // results.
    QTest::newRow("a negative K") << "1" << "-1" << 2 << "" << "Range check error";
}

void RuleWindowTest::k_outside_one_to_n_under_a_rule()
{
    QFETCH(QString, n);
    QFETCH(QString, k);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("1"));
    driver.Enter("PartSizeSpin", k);
    driver.Type("NSpin", n);
    driver.ChooseMode(mode);
    SetRule(driver, {0, {}, true});
    // Confirms the setup before the command is run. If the field had brought K into range, the row
    // would test a different K without showing it.
    QCOMPARE(driver.Text("PartSizeSpin"), k);
    driver.Click("GenBtn");
    QCOMPARE(driver.Errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(driver.Results(), expected);
}

void RuleWindowTest::back_at_the_default_rule_the_texts_are_as_without_one()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // A rule with a set and distinct parts is run first, so that anything left over from it would
    // show in the texts that follow.
    SetRule(driver, {2, QStringLiteral("1,2"), true});
    driver.Click("GenBtn");
    SetRule(driver, {0, {}, false});
    driver.Click("GenBtn");
    // Without a rule the header has its own form, with the count padded by blanks and the word
    // "total"; the headers under a rule have neither.
    QCOMPARE(driver.Results(), Expected(QStringLiteral("There are                  77 total partitions of 12"),
                                        BruteForce::AllPartitions(12)));
    // The rank field still holds the 7 it starts with. The 7th of all partitions of 12 is
    // {9,1,1,1}, which the rule used before would have left out.
    driver.Click("RankBtn");
    QCOMPARE(driver.Results(),
             QStringLiteral("Partition with rank 7 in list of all partitions for integer 12\n{9,1,1,1}"));
}

void RuleWindowTest::rank_works_within_the_rule_data()
{
    QTest::addColumn<TRuleSetting>("rule");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("words");
    // In these rows the index is the rank less 1, as the filtered list counts from 0. The last
    // distinct partition, rank 15, is at index 14.
    QTest::newRow("the first of the distinct") << TRuleSetting{0, {}, true} << "1" << 0 << "into distinct parts";
    QTest::newRow("the 7th of the distinct") << TRuleSetting{0, {}, true} << "7" << 6 << "into distinct parts";
    QTest::newRow("the last of the distinct") << TRuleSetting{0, {}, true} << "15" << 14 << "into distinct parts";
    QTest::newRow("the 9th of the odd") << TRuleSetting{1, {}, false} << "9" << 8 << "into odd parts";
    QTest::newRow("the 10th of 1, 2 and 5") << TRuleSetting{2, QStringLiteral("1,2,5"), false} << "10" << 9
                                            << "into parts from {1,2,5}";
}

void RuleWindowTest::rank_works_within_the_rule()
{
    QFETCH(TRuleSetting, rule);
    QFETCH(QString, rank);
    QFETCH(int, index);
    QFETCH(QString, words);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // Mode 1 is chosen so that the check at the end shows the lookup setting mode 0, under a rule
    // as without one.
    driver.ChooseMode(1);
    SetRule(driver, rule);
    driver.Type("RankEdt", rank);
    driver.Click("RankBtn");
    // The one row that uses a set takes 1, 2 and 5. A row with another set needs its own sizes
    // here, or the expected partition comes from the wrong list.
    const std::vector<int32_t> allowed = rule.Sizes == 2 ? std::vector<int32_t>{1, 2, 5} : std::vector<int32_t>{};
    QCOMPARE(driver.Errors, QStringList());
    QCOMPARE(driver.Messages, QStringList());
    // at() throws for an index past the filtered list, so a row with too high a rank fails at once
    // instead of reading beyond the end.
    const QString partition = Line(Under(rule, 12, allowed).at(size_t(index)));
    QCOMPARE(driver.Results(), QStringLiteral("Partition with rank ") + rank +
                                   QStringLiteral(" in list of all partitions ") + words +
                                   QStringLiteral(" for integer 12\n") + partition);
    QCOMPARE(driver.Control<TRadioGroup>("TypeRGrp")->ItemIndex(), 0);
}

// {8,3,1} is the 7th partition of 12 into distinct parts (see the list
// above): {12}, {11,1}, {10,2}, {9,3}, {9,2,1}, {8,4}, {8,3,1}.
void RuleWindowTest::typed_partition_is_ranked_within_the_rule()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // N starts at 20 so that its change to 12, the sum of the parts, can be seen at the end. The
    // parts are typed out of order and come back sorted.
    driver.Enter("NSpin", QStringLiteral("20"));
    SetRule(driver, {0, {}, true});
    driver.Type("RankEdt", QStringLiteral("1+8+3"));
    driver.Click("RankBtn");
    QCOMPARE(driver.Errors, QStringList());
    QCOMPARE(driver.Results(), QStringLiteral("Partition {8,3,1} has rank 7 in list of all partitions into distinct "
                                              "parts for integer 12\n{8,3,1}"));
    QCOMPARE(driver.Text("NSpin"), QStringLiteral("12"));
}

void RuleWindowTest::typed_partition_that_breaks_the_rule_shows_an_error_naming_it()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("20"));
    SetRule(driver, {1, {}, false});
    driver.Type("RankEdt", QStringLiteral("{8,3,1}"));
    driver.Click("RankBtn");
    // The 8 is even. A partition that is well formed but outside the rule goes to the error box,
    // unlike an invalid rank, which is a message, and N keeps its 20 because the lookup was
    // refused.
    QCOMPARE(driver.Errors, QStringList{QStringLiteral("{8,3,1} is not a partition into odd parts.")});
    QCOMPARE(driver.Results(), QString());
    QCOMPARE(driver.Text("NSpin"), QStringLiteral("20"));
    // The window goes on.
    driver.Type("RankEdt", QStringLiteral("{7,3,1,1}"));
    driver.Click("RankBtn");
    // A partition that keeps the rule is then looked up as usual; its parts are odd and sum to 12.
    QCOMPARE(driver.Results().split(u'\n').value(1), QStringLiteral("{7,3,1,1}"));
}

void RuleWindowTest::rank_past_the_rules_count_is_refused()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    SetRule(driver, {0, {}, true});
    // One past the 15 distinct partitions of 12. Without the rule 16 would be a valid rank, as
    // there are 77, so the bound must come from the rule's count.
    driver.Type("RankEdt", QStringLiteral("16"));
    driver.Click("RankBtn");
    QCOMPARE(driver.Messages,
             QStringList{QStringLiteral(
                 "Invalid rank, must be integer > 0 and <=15 for the partitions of 12 into distinct parts")});
    QCOMPARE(driver.Results(), QString());
    QCOMPARE(driver.Control<QPushButton>("RankBtn")->text(), QStringLiteral("Show the partition with rank="));
}

void RuleWindowTest::bad_allowed_parts_show_an_error_and_the_window_goes_on_data()
{
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("named");
    QTest::newRow("empty") << "" << "empty";
    QTest::newRow("blanks only") << "   " << "empty";
    QTest::newRow("a zero") << "1,0,2" << "0";
    QTest::newRow("a negative size") << "1,-3" << "-3";
    QTest::newRow("junk") << "1,abc" << "abc";
    // The expected name is empty, and contains() is true for empty text, so this row and the range
    // without its end check just the "Allowed parts: " prefix.
    QTest::newRow("an empty item") << "1,,2" << "";
    QTest::newRow("a range without its end") << "2-" << "";
    QTest::newRow("a limit of 0") << "1:0,2" << "1:0 allows no part";
    QTest::newRow("a limit that is no number") << "1:x" << "\"x\" is not a number of times";
}

void RuleWindowTest::bad_allowed_parts_show_an_error_and_the_window_goes_on()
{
    QFETCH(QString, allowed);
    QFETCH(QString, named);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // Fills the results first. Compared with an empty box, the later check could not tell
    // untouched results from cleared ones.
    driver.Click("GenBtn");
    const QString before = driver.Results();
    SetRule(driver, {2, allowed, false});
    for (const char* button : {"GenBtn", "RankBtn"})
        driver.Click(button);
    // Export's shortcut reads the same rule, and starts no export.
    QTest::keyClick(driver.Control("GenBtn"), Qt::Key_E, Qt::ControlModifier);
    // A path would be proposed once an export got under way, so an empty list shows that it
    // stopped at the rule.
    QCOMPARE(driver.ProposedPaths, QStringList());
    // One error for each of the three commands. Fewer would mean that a command ran with the bad
    // rule or gave up in silence.
    QCOMPARE(driver.Errors.size(), 3);
    for (const QString& error : std::as_const(driver.Errors)) {
        QVERIFY2(error.startsWith(QStringLiteral("Allowed parts: ")) && error.contains(named), qPrintable(error));
    }
    QCOMPARE(driver.Messages, QStringList());
    // Nothing was run: the results are those of before.
    QCOMPARE(driver.Results(), before);
    // Correcting the text is enough to go on. From 5 and 7 the sum 12 can be made in one way, 7+5.
    driver.Type("AllowedPartsEdt", QStringLiteral("5,7"));
    driver.Click("GenBtn");
    QCOMPARE(driver.Results().split(u'\n').value(0),
             QStringLiteral("There are 1 partitions of 12 into parts from {5,7}"));
}

// {8,3,1} is the 9th partition of 12 and the 7th into distinct parts.
void RuleWindowTest::details_give_the_rank_under_the_rule_beside_the_full_rank()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    SetRule(driver, {0, {}, true});
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    // Three lines stand before the partitions, in blocks 0 to 2, so the 7th partition is in block
    // 9. Checking its text first makes sure that the double click hits the right line.
    QCOMPARE(results->document()->findBlockByNumber(9).text(), QStringLiteral("{8,3,1}"));
    const QTextCursor cursor(results->document()->findBlockByNumber(9));
    // The click goes to the viewport, which receives the mouse of a scrolling text box and whose
    // coordinates cursorRect uses. The two pixels move it off the cursor position and into the
    // first character.
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, results->cursorRect(cursor).center() + QPoint(2, 0));
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    const QString text = DetailsWindow(driver)->findChild<QLabel*>(QStringLiteral("DetailsText"))->text();
    const QString full = QStringLiteral("rank 9 of 77 partitions of 12");
    const QString underRule = QStringLiteral("rank 7 of 15 partitions of 12 into distinct parts");
    QVERIFY2(text.contains(full) && text.contains(underRule), qPrintable(text));
    // The order is checked as well: the rank among all partitions comes first, the rank under the
    // rule after it.
    QVERIFY2(text.indexOf(underRule) > text.indexOf(full), qPrintable(text));
}

// {8,3,1} is the 9th partition of 12; its place among those with no part
// more than twice is worked out here.
void RuleWindowTest::details_give_the_rank_with_each_part_at_most_beside_the_full_rank()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const TRuleSetting twice{0, {}, false, 2};
    SetRule(driver, twice);
    driver.Click("GenBtn");
    const std::vector<Partition> kept = Under(twice, 12);
    const auto at = std::find(kept.begin(), kept.end(), Partition{8, 3, 1});
    // Checked before the iterator is used: with the partition missing, the line and the rank
    // worked out from end() would be meaningless.
    QVERIFY(at != kept.end());
    // Skips the three lines above the list. {9,1,1,1} is out under this rule, so {8,3,1} is at
    // index 7, rank 8, and stands in block 10.
    const int line = int(at - kept.begin()) + 3;
    auto* results = driver.Control<QPlainTextEdit>("Results");
    QCOMPARE(results->document()->findBlockByNumber(line).text(), QStringLiteral("{8,3,1}"));
    const QTextCursor cursor(results->document()->findBlockByNumber(line));
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, results->cursorRect(cursor).center() + QPoint(2, 0));
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    const QString text = DetailsWindow(driver)->findChild<QLabel*>(QStringLiteral("DetailsText"))->text();
    const QString underRule = QStringLiteral("rank %1 of %2 partitions of 12 with each part at most 2 times")
                                  .arg(at - kept.begin() + 1)
                                  .arg(kept.size());
    QVERIFY2(text.contains(QStringLiteral("rank 9 of 77 partitions of 12")) && text.contains(underRule),
             qPrintable(text));
}

// 2,2,...,2,1 of 40,001 characters: the sizes 1 and 2, which pay 12 in 7
// ways (0 to 6 twos). A field that kept only its first 32,767 characters read
// the sizes {2} alone.
void RuleWindowTest::a_pasted_list_longer_than_the_fields_old_limit_is_read_whole()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    PasteAllowedParts(driver, Repeated(QStringLiteral("2,"), 20000) + u'1');
    // Tells a field that cuts its text apart from a reader that stops early: the first fails here,
    // the second at the header. The 1 is the last character, so losing even that one changes the
    // set.
    QCOMPARE(driver.Text("AllowedPartsEdt").size(), 40001);
    driver.Click("GenBtn");
    QCOMPARE(driver.Errors, QStringList());
    QCOMPARE(driver.Results().split(u'\n').value(0),
             QStringLiteral("There are 7 partitions of 12 into parts from {1,2}"));
}

// The size named in the error is cut to 40 characters, the 40th an ellipsis,
// and stands between U+2068 and U+2069 where it holds more than ASCII.
void RuleWindowTest::allowed_parts_echoed_in_the_error_are_cut_and_isolated_data()
{
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("error");
    // 39 nines and the ellipsis make the 40 characters. The ellipsis is not ASCII, yet no
    // isolating marks are expected, since the typed text was plain ASCII.
    QTest::newRow("a size of 131000 digits")
        << QStringLiteral("1,2,") + Repeated(QStringLiteral("9"), 131000)
        << QStringLiteral("Allowed parts: ") + Repeated(QStringLiteral("9"), 39) +
               QStringLiteral("\u2026 is too large a part size (the largest is 1000000)");
    // U+202E turns the direction of the text after it. It is echoed, not removed, and the marks
    // inside the quotes keep its effect from reaching the rest of the sentence.
    QTest::newRow("a right-to-left override before 1")
        << QStringLiteral("\u202e1,2")
        << QStringLiteral("Allowed parts: \"\u2068\u202e1\u2069\" is not a number");
    // 40,000 valid characters come first. A list cut short would have been accepted, so the error
    // itself proves that the end was read.
    QTest::newRow("junk past the 32767th character")
        << Repeated(QStringLiteral("2,"), 20000) + u'x' << QStringLiteral("Allowed parts: \"x\" is not a number");
}

void RuleWindowTest::allowed_parts_echoed_in_the_error_are_cut_and_isolated()
{
    QFETCH(QString, allowed);
    QFETCH(QString, error);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    PasteAllowedParts(driver, allowed);
    driver.Click("GenBtn");
    QCOMPARE(driver.Errors, QStringList{error});
}

void RuleWindowTest::each_part_at_most_starts_at_any_and_asks_for_no_limit()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    QCOMPARE(driver.Text("TimesSpin"), QStringLiteral("any"));
    QCOMPARE(driver.Control<QLabel>("TimesLbl")->text(), QStringLiteral("Each part at most"));
    QCOMPARE(driver.Control<QLabel>("TimesUnitLbl")->text(), QStringLiteral("times"));
    QVERIFY(driver.Control("TimesSpin")->isEnabled());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(driver.Control("TimesSpin"));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Each part at most"));
    // Assistive tools get the number behind the word: "any" is 0, the lowest value, and the
    // highest is 375, as many parts as the largest N can have.
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 0);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 375);
    // "any" is no rule at all: the stored header of every partition.
    driver.Click("GenBtn");
    QCOMPARE(driver.Results(), Expected(QStringLiteral("There are                  77 total partitions of 12"),
                                        BruteForce::AllPartitions(12)));
    // Stepped down from 1 it reads "any" again, and asks for no limit.
    driver.Enter("TimesSpin", QStringLiteral("1"));
    driver.Control("TimesSpin")->setFocus();
    // One step down from 1 reaches 0, which the field shows as "any". Checking the header
    // afterwards shows that 0 is taken as no limit, not as a limit that allows no parts.
    QTest::keyClick(driver.Control("TimesSpin"), Qt::Key_Down);
    QCOMPARE(driver.Text("TimesSpin"), QStringLiteral("any"));
    driver.Click("GenBtn");
    QCOMPARE(driver.Results().split(u'\n').value(0), QStringLiteral("There are                  77 total partitions of 12"));
}

void RuleWindowTest::command_with_each_part_at_most_writes_the_expected_lines_data()
{
    QTest::addColumn<TRuleSetting>("rule");
    QTest::addColumn<QString>("n");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("expected");
    // The eleven partitions of 6 by hand, less those with a part three times
    // or more: {3,1,1,1}, {2,2,2}, {2,2,1,1} has each twice and stays.
    QTest::newRow("each part of 6 at most 2 times")
        << TRuleSetting{0, {}, false, 2} << "6" << 0 << "3"
        << Expected(QStringLiteral("There are 7 partitions of 6 with each part at most 2 times"),
                    {{6}, {5, 1}, {4, 2}, {4, 1, 1}, {3, 3}, {3, 2, 1}, {2, 2, 1, 1}});
    // A limit of 1 is worded "at most once" and not "1 times". The list is that of the distinct
    // parts, but the header keeps the words of the control that was used.
    QTest::newRow("at most once are the distinct")
        << TRuleSetting{0, {}, false, 1} << "6" << 0 << "3"
        << Expected(QStringLiteral("There are 4 partitions of 6 with each part at most once"),
                    {{6}, {5, 1}, {4, 2}, {3, 2, 1}});
    // When the sizes are restricted too, the limit follows them after a comma, instead of standing
    // alone as "with each part at most". {3,1,1,1} and six ones are the odd partitions it removes.
    QTest::newRow("odd parts of 6, each at most twice")
        << TRuleSetting{1, {}, false, 2} << "6" << 0 << "3"
        << Expected(QStringLiteral("There are 2 partitions of 6 into odd parts, each at most 2 times"),
                    {{5, 1}, {3, 3}});
    // The set's 1:3 is tightened to 2 by the number of times; three twos are
    // out, as are four ones.
    QTest::newRow("a set with limits, each at most twice")
        << TRuleSetting{2, QStringLiteral("1:3,2,5"), false, 2} << "6" << 0 << "3"
        << Expected(QStringLiteral("There are 2 partitions of 6 into parts from {1:3,2,5}, each at most 2 times"),
                    {{5, 1}, {2, 2, 1, 1}});
    QTest::newRow("three parts of 6, each at most twice")
        << TRuleSetting{0, {}, false, 2} << "6" << 1 << "3"
        << Expected(QStringLiteral("There are 2 partitions of 6 with each part at most 2 times with 3 elements"),
                    {{4, 1, 1}, {3, 2, 1}});
    // Of the partitions with largest part 2, {2,2,2} has three twos and {2,1,1,1,1} four ones, so
    // one is left.
    QTest::newRow("largest part 2 of 6, each at most twice")
        << TRuleSetting{0, {}, false, 2} << "6" << 2 << "2"
        << Expected(QStringLiteral("There are 1 partitions of 6 with each part at most 2 times with maximum value 2"),
                    {{2, 2, 1, 1}});
    // Seven parts of 7 are seven ones.
    QTest::newRow("more times than N has parts is no limit")
        << TRuleSetting{0, {}, false, 375} << "7" << 1 << "7"
        << Expected(QStringLiteral("There are 1 partitions of 7 with each part at most 375 times with 7 elements"),
                    {{1, 1, 1, 1, 1, 1, 1}});
}

void RuleWindowTest::command_with_each_part_at_most_writes_the_expected_lines()
{
    QFETCH(TRuleSetting, rule);
    QFETCH(QString, n);
    QFETCH(int, mode);
    QFETCH(QString, k);
    QFETCH(QString, expected);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", n);
    driver.Enter("PartSizeSpin", k);
    driver.ChooseMode(mode);
    SetRule(driver, rule);
    driver.Click("GenBtn");
    QCOMPARE(driver.Errors, QStringList());
    QCOMPARE(driver.Results(), expected);
}

// Distinct parts appear once each, so the number of times has nothing to
// add while they are asked for: the field is greyed out, skipped by Tab, and
// keeps what it holds for when they are not.
void RuleWindowTest::distinct_parts_grey_out_each_part_at_most_and_keep_its_value()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // Entered before "Distinct parts" is ticked, while the field is enabled, so there is a value
    // for it to keep.
    driver.Enter("TimesSpin", QStringLiteral("3"));
    SetRule(driver, {0, {}, true});
    for (const char* control : {"TimesLbl", "TimesSpin", "TimesUnitLbl"})
        QVERIFY2(!driver.Control(control)->isEnabled(), control);
    QCOMPARE(driver.Text("TimesSpin"), QStringLiteral("3"));
    driver.Click("GenBtn");
    QCOMPARE(driver.Errors, QStringList());
    // The header has no words about the number of times: the 3 in the disabled field plays no part
    // in the rule.
    QCOMPARE(driver.Results(), Expected(QStringLiteral("There are 15 partitions of 12 into distinct parts"),
                                        Under({0, {}, true}, 12)));
    driver.Control("DistinctChk")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(driver.Control("DistinctChk"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Results"));

    // This setting has Times 0, so SetRule does not touch the field, and the 3 found below is the
    // one that was kept.
    SetRule(driver, {0, {}, false});
    for (const char* control : {"TimesLbl", "TimesSpin", "TimesUnitLbl"})
        QVERIFY2(driver.Control(control)->isEnabled(), control);
    QCOMPARE(driver.Text("TimesSpin"), QStringLiteral("3"));
    driver.Click("GenBtn");
    // The kept number acts again without being typed a second time, so the expected list is
    // filtered by at most 3 times.
    const std::vector<Partition> kept = Under({0, {}, false, 3}, 12);
    QCOMPARE(driver.Results(),
             Expected(QStringLiteral("There are %1 partitions of 12 with each part at most 3 times").arg(kept.size()),
                      kept));
    driver.Control("DistinctChk")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(driver.Control("DistinctChk"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TimesSpin"));
}

void RuleWindowTest::rank_works_with_each_part_at_most()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const TRuleSetting twice{0, {}, false, 2};
    SetRule(driver, twice);
    const std::vector<Partition> kept = Under(twice, 12);
    driver.Type("RankEdt", QStringLiteral("5"));
    driver.Click("RankBtn");
    QCOMPARE(driver.Errors, QStringList());
    QCOMPARE(driver.Messages, QStringList());
    // The first five under this rule are {12}, {11,1}, {10,2}, {10,1,1} and {9,3}, so index 4 is
    // {9,3}.
    QCOMPARE(driver.Results(), QStringLiteral("Partition with rank 5 in list of all partitions with each part at most 2 "
                                              "times for integer 12\n") +
                                   Line(kept.at(4)));
    // The last rank, then one past it.
    driver.Type("RankEdt", QString::number(kept.size()));
    driver.Click("RankBtn");
    QCOMPARE(driver.Results().split(u'\n').value(1), Line(kept.back()));
    driver.Type("RankEdt", QString::number(kept.size() + 1));
    driver.Click("RankBtn");
    // The driver collects messages over the whole test, so comparing with a single one also shows
    // that the valid lookups before it raised none.
    QCOMPARE(driver.Messages, QStringList{QStringLiteral("Invalid rank, must be integer > 0 and <=%1 for the "
                                                         "partitions of 12 with each part at most 2 times")
                                              .arg(kept.size())});
    // A typed partition is ranked among them, or named as breaking the rule.
    const Partition typed{4, 4, 2, 1, 1};
    const auto at = std::find(kept.begin(), kept.end(), typed);
    QVERIFY(at != kept.end());
    driver.Type("RankEdt", QStringLiteral("{4,4,2,1,1}"));
    driver.Click("RankBtn");
    // The expected rank comes from the position in the filtered list, plus 1 because ranks start
    // there.
    QCOMPARE(driver.Results(), QStringLiteral("Partition {4,4,2,1,1} has rank %1 in list of all partitions with each "
                                              "part at most 2 times for integer 12\n{4,4,2,1,1}")
                                   .arg(at - kept.begin() + 1));
    driver.Type("RankEdt", QStringLiteral("{4,4,4}"));
    driver.Click("RankBtn");
    // {4,4,4} sums to 12 and is a partition, but has 4 three times. The message names the rule, in
    // the words the headers use.
    QCOMPARE(driver.Errors, QStringList{QStringLiteral("{4,4,4} is not a partition with each part at most 2 times.")});
}

// A negative number typed into the field is brought to "any" as the field is
// left; a command that reads it before (Export's shortcut, typed there) names
// it in the error box and leaves the results as they were.
void RuleWindowTest::a_number_of_times_below_any_read_as_typed_shows_an_error()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    const QString before = driver.Results();
    driver.Type("TimesSpin", QStringLiteral("-2"));
    // The shortcut is sent to the field itself, so the focus does not leave it and the command
    // meets the -2 as typed. A click on a button would have moved the focus first.
    QTest::keyClick(driver.Control("TimesSpin"), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(driver.Errors, QStringList{QStringLiteral("Each part at most: -2 is not a number of times")});
    QCOMPARE(driver.ProposedPaths, QStringList());
    QCOMPARE(driver.Results(), before);
    QCOMPARE(driver.Text("TimesSpin"), QStringLiteral("-2"));
    driver.Click("GenBtn");
    QCOMPARE(driver.Text("TimesSpin"), QStringLiteral("any"));
    // Still the one error from before: by the time this command reads the field it holds "any", so
    // the same results are written again.
    QCOMPARE(driver.Errors.size(), 1);
    QCOMPARE(driver.Results(), before);
}

void RuleWindowTest::controls_of_times_and_distinct_parts_make_one_rule_data()
{
    QTest::addColumn<int>("sizes");
    QTest::addColumn<bool>("distinct");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("words");
    QTest::newRow("any") << 0 << false << 0 << "" << "";
    // Distinct parts with a limit of 1 ask for the same thing twice, so this is accepted and
    // described as distinct parts alone.
    QTest::newRow("distinct parts once each") << 0 << true << 1 << "" << "into distinct parts";
    QTest::newRow("distinct odd parts once each") << 1 << true << 1 << "" << "into distinct odd parts";
    // A limit of 2 contradicts distinct parts, so it is refused with a message and not quietly
    // dropped. In the window the disabled field keeps the two apart.
    QTest::newRow("distinct parts twice each")
        << 0 << true << 2 << "Distinct parts and each part at most 2 times cannot be asked together: distinct parts "
                             "appear once each"
        << "";
    QTest::newRow("a negative number of times") << 0 << false << -1 << "Each part at most: -1 is not a number of times"
                                                << "";
    QTest::newRow("odd parts at most 4 times") << 1 << false << 4 << "" << "into odd parts, each at most 4 times";
}

// The rule read from the controls, for a caller that reads the number of
// times whatever "Distinct parts" holds.
void RuleWindowTest::controls_of_times_and_distinct_parts_make_one_rule()
{
    QFETCH(int, sizes);
    QFETCH(bool, distinct);
    QFETCH(int, times);
    QFETCH(QString, error);
    QFETCH(QString, words);
    try {
        // Calls the function directly, without a window, since the controls would not let some of
        // these pairs be set. The text of the allowed parts is empty because no row uses sizes 2.
        const TPartRule rule = RuleOfControls(sizes, {}, distinct, times);
        // Reached when nothing was thrown, so a row that expects an error fails here, with the
        // missing message shown.
        QCOMPARE(QString(), error);
        QCOMPARE(QString::fromStdString(rule.Describe()), words);
        // For distinct parts the rule reports 0 times even where 1 was passed in, so both ways of
        // asking for them give the same rule.
        QCOMPARE(rule.Times(), distinct ? 0 : times);
    } catch (const EAllowedParts& refused) {
        // A refusal in a row that expects none fails here too, as its message differs from the
        // empty text.
        QCOMPARE(QString::fromUtf8(refused.what()), error);
    }
}

QTEST_MAIN(RuleWindowTest)
#include "RuleWindowTest.moc"
