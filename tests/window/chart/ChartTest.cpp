// SPDX-License-Identifier: MIT
// The "Chart of counts" window: the numbers it copies against counts worked
// out here, its images, how it follows the window, its keys, names and
// colours.
#include "BruteForce.h"
#include "FormDriver.h"

#include <QAccessible>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenuBar>
#include <QScatterSeries>
#include <QStyle>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace {

// p(0..n) by Euler's pentagonal number recurrence: p(n) is the sum over
// k >= 1 of (-1)^(k+1) (p(n - k(3k-1)/2) + p(n - k(3k+1)/2)).
std::vector<int64_t> EulerCounts(int32_t last)
{
    // The table holds last + 1 entries, so p[last] is its final one; last has to be at least 0 for
    // p[0] to exist.
    std::vector<int64_t> p(size_t(last) + 1, 0);
    p[0] = 1;
    for (int32_t n = 1; n <= last; ++n) {
        // The running sum overshoots p(n) before later terms pull it back, so it is kept in 128
        // bits. For n = 5, k = 1 gives p(4) + p(3) = 5 + 3 = 8, then k = 2 takes off p(0) = 1,
        // which leaves p(5) = 7.
        BruteForce::Int128 sum = 0;
        for (int32_t k = 1;; ++k) {
            // One of k and 3k - 1 is even, so the division by 2 leaves no remainder. The offsets
            // taken from n run 1, 5, 12 here and 2, 7, 15 for second.
            const int32_t first = n - k * (3 * k - 1) / 2;
            // second is k less than first, and first falls as k grows, so once first is negative
            // no further term exists and the endless loop can stop.
            if (first < 0)
                break;
            // second may already be negative while first is not, and then counts as 0: for n = 5
            // and k = 2, first is 0 and second is -2.
            const int32_t second = n - k * (3 * k + 1) / 2;
            const BruteForce::Int128 both = p[size_t(first)] + (second >= 0 ? p[size_t(second)] : 0);
            sum += k % 2 == 1 ? both : -both;
        }
        p[size_t(n)] = int64_t(sum);
    }
    return p;
}

// The number of partitions of n with exactly k parts, k = 0..n, by
// enumeration.
std::vector<int64_t> BruteCountsByParts(int32_t n)
{
    // A partition's size is its number of parts, used directly as the index. Entry 0 stays 0 for n
    // of 1 or more. The enumeration visits p(n) partitions, 966,467 of them for n = 60, so the
    // tables up to 375 come from the recurrence and the products instead.
    std::vector<int64_t> counts(size_t(n) + 1, 0);
    for (const auto& partition : BruteForce::AllPartitions(n))
        ++counts[partition.size()];
    return counts;
}

// The number of partitions of n, n = 0..last, whose parts keep `allowed`
// (and are distinct when asked), by the generating function's product taken
// one part size at a time.
std::vector<int64_t> RuleCounts(int32_t last, const std::function<bool(int32_t)>& allowed, bool distinct)
{
    std::vector<BruteForce::Int128> counts(size_t(last) + 1, 0);
    // The empty partition is the one partition of 0. The sums below grow out of this 1; with 0
    // here the whole table would stay 0.
    counts[0] = 1;
    for (int32_t part = 1; part <= last; ++part) {
        if (!allowed(part))
            continue;
        if (distinct) {
            // Going down, counts[n - part] does not yet include this part, so the part is used at
            // most once. With part 1, {1, 0, 0} becomes {1, 1, 0}: 2 is not reached as 1 + 1.
            for (int32_t n = last; n >= part; --n)
                counts[size_t(n)] += counts[size_t(n - part)];
        } else {
            // Going up, counts[n - part] may already include this part, so it can repeat without
            // limit. With part 1, {1, 0, 0} becomes {1, 1, 1}, the last entry being 1 + 1.
            for (int32_t n = part; n <= last; ++n)
                counts[size_t(n)] += counts[size_t(n - part)];
        }
    }
    // The entries are narrowed to 64 bits here. A count under a rule is at most p(n), and p(375),
    // about 1.4e18, is below the 64-bit limit of about 9.2e18.
    return {counts.begin(), counts.end()};
}

// The number of partitions of n, n = 0..last, with no part more than `most`
// times: the product of 1 + q^s + ... + q^(most s) taken one part size at a
// time.
std::vector<int64_t> TimesCounts(int32_t last, int32_t most)
{
    std::vector<BruteForce::Int128> counts(size_t(last) + 1, 0);
    counts[0] = 1;
    for (int32_t part = 1; part <= last; ++part) {
        // An entry draws on several older ones, so the new row is built apart from the old.
        // Updating in place would let a part already counted be counted again and break the limit.
        std::vector<BruteForce::Int128> next(counts.size(), 0);
        for (int32_t n = 0; n <= last; ++n) {
            // With most = 2, part 1 turns {1, 0, 0, 0} into {1, 1, 1, 0}, part 2 turns that into
            // {1, 1, 2, 1}, and part 3 makes the last entry 2: the partitions 3 and 2 + 1, while 1
            // + 1 + 1 is left out.
            for (int32_t times = 0; times <= most && times * part <= n; ++times)
                next[size_t(n)] += counts[size_t(n - times * part)];
        }
        counts = std::move(next);
    }
    return {counts.begin(), counts.end()};
}

// Splits copied text into rows of cells, with the header as row 0, so that row k holds the data
// for k or n = k. A final newline adds no row, as empty lines are skipped. Quotes are not
// interpreted: a quoted name with commas falls apart into several cells, and callers have to join
// them again.
QList<QStringList> CsvRows(const QString& text)
{
    QList<QStringList> rows;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        rows << line.split(u',');
    return rows;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each sRGB channel is
// made linear, then the three are weighted by how bright they look. The weights add up to 1. The
// grey (53, 53, 53) comes to about 0.036.
double Luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black and white. The lighter colour
// goes on top, so the order of the arguments does not matter. White on the grey (53, 53, 53) gives
// 1.05 / 0.086, about 12.
double Contrast(const QColor& one, const QColor& other)
{
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPalette Dark()
{
    // Qt derives the remaining roles from this one colour and uses it for the window background
    // too, which is the value the dark theme test waits for and measures against.
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

// Drives the main window through TFormDriver and adds the chart window on top. Open() has to
// succeed, or the window be opened some other way, before the helpers below are used: they go
// through Window() without a null check.
class TChartSession : public TFormDriver {
public:
    // Counts N with the mode and K given, and opens the chart from the
    // results box's context menu, with the mouse.
    bool Open(int n, int mode = 0, int k = 1)
    {
        // Returning false lets the caller's QVERIFY end the test here, before controls are looked
        // up on a form that did not come up.
        if (!Ready)
            return false;
        Enter("NSpin", QString::number(n));
        Enter("PartSizeSpin", QString::number(k));
        ChooseMode(mode);
        Click("GenBtn");
        auto* results = Control<QPlainTextEdit>("Results");
        // The watch has to exist before the event is sent, because its callback acts on the menu
        // that the event brings up. Its Seen flag then tells whether a menu appeared.
        const TMenuWatch watch([](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text() == QStringLiteral("C&hart of counts"))
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            }
        });
        const QPoint at = results->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, results->viewport()->mapToGlobal(at));
        QApplication::sendEvent(results->viewport(), &event);
        // The window is tested for null before it is waited for. Waiting until it is active
        // matters to the tests that send keys or look at the focus straight after opening.
        return watch.Seen && Window() && QTest::qWaitForWindowActive(Window());
    }

    // Null until the window has been created. Closing it does not make it null at once: the Escape
    // test still asks the closed window whether it is visible.
    [[nodiscard]] QDialog* Window() const { return Form.findChild<QDialog*>(QStringLiteral("ChartWindow")); }
    template <typename T = QWidget>
    [[nodiscard]] T* Part(const char* name) const
    {
        // A missing control ends the whole run with its name, so callers can use the pointer
        // without a check.
        T* part = Window()->findChild<T*>(QString::fromLatin1(name));
        if (!part)
            qFatal("No chart control named %s", name);
        return part;
    }
    void Press(const char* button) const { QTest::mouseClick(Part<QPushButton>(button), Qt::LeftButton); }
    void ShowTab(int index) const { Part<QTabWidget>("ChartTabs")->setCurrentIndex(index); }
    [[nodiscard]] QString Copied() const
    {
        // The clipboard is emptied first, so a button that copies nothing gives an empty text and
        // not the rows of an earlier copy.
        QGuiApplication::clipboard()->clear();
        Press("CopyDataBtn");
        return QGuiApplication::clipboard()->text();
    }
    [[nodiscard]] QChartView* View(int tab) const
    {
        return Part<QChartView>(tab == 0 ? "ByPartsView" : "GrowthView");
    }
    // Turns a data point into a pixel of the view's viewport: data to chart coordinates on the
    // axes of the first series, then to the scene, then to the view. Hovering and the pixel checks
    // both start from it.
    [[nodiscard]] QPoint At(int tab, double key, double value) const
    {
        QChartView* view = View(tab);
        QChart* chart = view->chart();
        const QPointF atChart = chart->mapToPosition(QPointF(key, value), chart->series().constFirst());
        return view->mapFromScene(chart->mapToScene(atChart));
    }
    // Rests the pointer on bar or point `key` of a chart, at `value`, and
    // returns the tooltip shown.
    [[nodiscard]] QString HoverText(int tab, double key, double value) const
    {
        // Mouse and help events go to the viewport, not the view, because At() gives viewport
        // coordinates.
        QWidget* viewport = View(tab)->viewport();
        const QPoint at = At(tab, key, value);
        // The tooltip event is sent directly, so the test does not have to wait for the hover
        // delay and the answer is there when sendEvent returns.
        QHelpEvent rest(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &rest);
        // With no tip showing, the result is empty, so the text of a tip that has gone cannot pass
        // for a new one.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // Moves the pointer there, as the platform tells a chart.
    [[nodiscard]] QString MovedText(int tab, double key, double value) const
    {
        QWidget* viewport = View(tab)->viewport();
        const QPoint at = At(tab, key, value);
        // No button is held, which makes this a plain hover and not a drag. No tooltip event
        // follows it, so a changed text has to come from the move itself.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

} // namespace

class ChartTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each of its data rows. The hover test
    // changes the default locale and the dark theme test the palette, so both are set back here;
    // texts such as 1,406,207,446,561,484,054 count on the US grouping.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::setPalette(
            std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")))->standardPalette());
    }
    // Qt Test runs these slots in the order they are declared, and first calls the slot of the
    // same name ending in _data to fill the rows. A renamed test needs its data slot renamed with
    // it.
    void copied_counts_by_parts_are_the_partitions_by_number_of_parts_data();
    void copied_counts_by_parts_are_the_partitions_by_number_of_parts();
    void under_a_rule_its_counts_stand_beside_data();
    void under_a_rule_its_counts_stand_beside();
    void with_each_part_at_most_m_times_its_counts_stand_beside_data();
    void with_each_part_at_most_m_times_its_counts_stand_beside();
    void copied_growth_is_p_n_with_the_estimate();
    void view_menu_opens_the_chart_for_the_n_field();
    void estimate_is_hardy_and_ramanujans_formula();
    void congruence_marks_stand_where_p_n_is_divisible();
    void hovering_tells_the_exact_value_grouped_data();
    void hovering_tells_the_exact_value_grouped();
    void arrow_keys_step_through_the_bars_and_points();
    void chart_follows_a_new_n_and_marks_k_data();
    void chart_follows_a_new_n_and_marks_k();
    void logarithmic_scale_shows_the_smallest_counts_too();
    void saved_image_is_the_chart_as_png_or_svg_data();
    void saved_image_is_the_chart_as_png_or_svg();
    void a_failed_save_names_the_reason();
    void texts_read_on_the_dark_theme_data();
    void texts_read_on_the_dark_theme();
    void tab_reaches_every_named_control_data();
    void tab_reaches_every_named_control();
    void ctrl_tab_moves_between_the_tabs();
    void context_menu_opens_the_chart_by_keyboard_and_esc_closes_it();
    void opens_inside_the_screen_off_the_results_box();
    void p_n_is_drawn_on_the_estimate_and_both_show();
    void every_focusable_part_of_a_chart_is_named();
};

void ChartTest::copied_counts_by_parts_are_the_partitions_by_number_of_parts_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("N = 1, one bar") << 1;
    QTest::newRow("N = 2") << 2;
    QTest::newRow("N = 12") << 12;
    QTest::newRow("N = 30") << 30;
}

void ChartTest::copied_counts_by_parts_are_the_partitions_by_number_of_parts()
{
    QFETCH(int, n);
    TChartSession session;
    QVERIFY(session.Open(n));
    const QList<QStringList> rows = CsvRows(session.Copied());
    // value(0) gives an empty list when nothing was copied, so the comparison fails with a message
    // where an index would go out of range.
    QCOMPARE(rows.value(0), (QStringList{"k", QStringLiteral("partitions of %1 with k parts").arg(n)}));
    const std::vector<int64_t> expected = BruteCountsByParts(n);
    // One header and n rows. The size is checked before the loop indexes rows[k].
    QCOMPARE(rows.size(), n + 1);
    for (int k = 1; k <= n; ++k)
        QCOMPARE(rows[k], (QStringList{QString::number(k), QString::number(expected[size_t(k)])}));
}

void ChartTest::under_a_rule_its_counts_stand_beside_data()
{
    // The index chosen in PartsCBox: here 0 leaves the sizes free, 1 allows odd parts, and 2 takes
    // the set typed into AllowedPartsEdt.
    QTest::addColumn<int>("sizes");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<bool>("distinct");
    QTest::addColumn<QString>("words");
    QTest::newRow("distinct parts") << 0 << "" << true << "into distinct parts";
    QTest::newRow("odd parts") << 1 << "" << false << "into odd parts";
    QTest::newRow("parts from {1,2,5,10}") << 2 << "1,2,5,10" << false << "into parts from {1,2,5,10}";
    QTest::newRow("distinct parts from 3-9") << 2 << "3-9" << true << "into distinct parts from {3-9}";
}

void ChartTest::under_a_rule_its_counts_stand_beside()
{
    QFETCH(int, sizes);
    QFETCH(QString, allowed);
    QFETCH(bool, distinct);
    QFETCH(QString, words);
    std::function<bool(int32_t)> keeps = [](int32_t) { return true; };
    if (sizes == 1)
        keeps = [](int32_t part) { return part % 2 == 1; };
    if (sizes == 2) {
        QList<int32_t> set;
        for (const QString& item : allowed.split(u',')) {
            // A single number splits into one item that is both first and last, so "5" adds 5
            // alone, while "3-9" adds 3 to 9.
            const QStringList range = item.split(u'-');
            for (int32_t part = range.first().toInt(); part <= range.last().toInt(); ++part)
                set << part;
        }
        // The set is captured by value, because it goes out of scope at the end of this block
        // while keeps is used until the end of the test.
        keeps = [set](int32_t part) { return set.contains(part); };
    }
    // Repeats are found by comparing neighbours, which relies on the enumeration putting equal
    // parts next to each other.
    const auto holds = [&](const BruteForce::Partition& partition) {
        for (size_t i = 0; i < partition.size(); ++i) {
            if (!keeps(partition[i]) || (distinct && i > 0 && partition[i] == partition[i - 1]))
                return false;
        }
        return true;
    };

    TChartSession session;
    // Open() makes the same check, but the rule's controls are used before it is called.
    QVERIFY(session.Ready);
    session.Control<QComboBox>("PartsCBox")->setCurrentIndex(sizes);
    if (!allowed.isEmpty())
        session.Type("AllowedPartsEdt", allowed);
    session.Control<QCheckBox>("DistinctChk")->setChecked(distinct);
    // The rule is set first because Open() presses the count button. Open() itself sets N, K and
    // the mode and leaves the rule alone. N = 14 has 135 partitions, few enough to enumerate.
    QVERIFY(session.Open(14));
    QList<QStringList> rows = CsvRows(session.Copied());
    // The rule's name has commas of its own, so the header quotes it.
    const QString ruleColumn = QStringLiteral("partitions of 14 ") + words + QStringLiteral(" with k parts");
    // Joining the split cells with commas gives back the header line as it was copied. The name
    // with {1,2,5,10} is expected in quotes; the one with {3-9} has no comma and stands without
    // them.
    QCOMPARE(rows.value(0).join(u','), QStringLiteral("k,partitions of 14 with k parts,") +
                                           (ruleColumn.contains(u',') ? u'"' + ruleColumn + u'"' : ruleColumn));
    std::vector<int64_t> all(15, 0);
    std::vector<int64_t> kept(15, 0);
    for (const auto& partition : BruteForce::AllPartitions(14)) {
        ++all[partition.size()];
        kept[partition.size()] += holds(partition) ? 1 : 0;
    }
    QCOMPARE(rows.size(), 15);
    // The last three cells of a row are k, the count of all partitions and the count under the
    // rule.
    for (int k = 1; k <= 14; ++k)
        QCOMPARE(rows[k].mid(rows[k].size() - 3), (QStringList{QString::number(k), QString::number(all[size_t(k)]),
                                                               QString::number(kept[size_t(k)])}));
    QVERIFY(session.View(0)->chart()->title().contains(words));
    // Both forms occur for 3 parts of 14: with odd parts the count is 0, as three odd numbers
    // cannot add up to 14, and with {1,2,5,10} it is 1, namely 10 + 2 + 2.
    const auto plural = [](int64_t count) { return count == 1 ? QStringLiteral(" partition") : QStringLiteral(" partitions"); };
    QCOMPARE(session.HoverText(0, 3, 0.5),
             QString::number(all[3]) + plural(all[3]) + QStringLiteral(" of 14 with 3 parts\n") +
                 QString::number(kept[3]) + plural(kept[3]) + QStringLiteral(" of 14 ") + words +
                 QStringLiteral(" with 3 parts"));

    session.ShowTab(1);
    QVERIFY2(session.View(1)->chart()->title().contains(QStringLiteral("partitions of n ") + words),
             qPrintable(session.View(1)->chart()->title()));
    // The copy button takes the data of the tab shown, so the same call now gives the growth
    // table: a header and n = 1 to 375.
    rows = CsvRows(session.Copied());
    QCOMPARE(rows.size(), 376);
    // The search uses the words up to their first comma, which is "into parts from {1" for the set
    // {1,2,5,10}.
    QVERIFY2(rows[0].join(u',').contains(QStringLiteral("partitions of n ") + words.section(u',', 0, 0)),
             qPrintable(rows[0].join(u',')));
    const std::vector<int64_t> p = EulerCounts(375);
    // The same predicate now feeds the product, so both tabs are checked against one reading of
    // the rule.
    const std::vector<int64_t> expected = RuleCounts(375, keeps, distinct);
    for (int n = 1; n <= 375; ++n) {
        // n, p(n), the rule's count, the estimate, from the end: the header's
        // quoted name is the only field with commas.
        const QStringList& row = rows[n];
        QCOMPARE(row.value(0), QString::number(n));
        QCOMPARE(row.value(1), QString::number(p[size_t(n)]));
        QCOMPARE(row.value(2), QString::number(expected[size_t(n)]));
        QCOMPARE(row.size(), 4);
    }
    // The tooltip's second line carries the rule's count, with its digits grouped by the default
    // locale, unlike the plain digits of the copied data.
    QCOMPARE(session.HoverText(1, 100, double(p[100])).split(u'\n').value(1),
             QStringLiteral("partitions of 100 ") + words + QStringLiteral(": ") +
                 QLocale().toString(qlonglong(expected[100])));
}

void ChartTest::with_each_part_at_most_m_times_its_counts_stand_beside_data()
{
    QTest::addColumn<int>("most");
    QTest::newRow("at most twice") << 2;
    QTest::newRow("at most 3 times") << 3;
}

// The number of times set in the window reaches both tabs: by number of
// parts for 14 against the enumeration, and every n to 375 against the
// product written above.
void ChartTest::with_each_part_at_most_m_times_its_counts_stand_beside()
{
    QFETCH(int, most);
    const QString words = QStringLiteral("with each part at most %1 times").arg(most);
    TChartSession session;
    QVERIFY(session.Ready);
    // The limit is entered before Open(), which does the counting and does not touch this field.
    session.Enter("TimesSpin", QString::number(most));
    QVERIFY(session.Open(14));
    QVERIFY2(session.View(0)->chart()->title().contains(words), qPrintable(session.View(0)->chart()->title()));
    std::vector<int64_t> kept(15, 0);
    for (const auto& partition : BruteForce::AllPartitions(14)) {
        bool keeps = true;
        // Each part is counted over the whole partition, so the check does not depend on the order
        // of the parts.
        for (const int32_t part : partition)
            keeps = keeps && std::count(partition.begin(), partition.end(), part) <= most;
        kept[partition.size()] += keeps ? 1 : 0;
    }
    QList<QStringList> rows = CsvRows(session.Copied());
    QCOMPARE(rows.size(), 15);
    for (int k = 1; k <= 14; ++k)
        QCOMPARE(rows[k].last(), QString::number(kept[size_t(k)]));

    session.ShowTab(1);
    rows = CsvRows(session.Copied());
    QCOMPARE(rows.size(), 376);
    const std::vector<int64_t> expected = TimesCounts(375, most);
    // The rule's count is the third cell here, not the last as on the first tab, because the
    // estimate follows it.
    for (int n = 1; n <= 375; ++n)
        QCOMPARE(rows[n].value(2), QString::number(expected[size_t(n)]));
}

void ChartTest::view_menu_opens_the_chart_for_the_n_field()
{
    TChartSession session;
    QVERIFY(session.Ready);
    session.Enter("NSpin", QStringLiteral("7"));
    auto* menuBar = session.Form.findChild<QMenuBar*>();
    QVERIFY(menuBar);
    // Stays null if either the menu or its entry is missing, and the check after the loop then
    // fails. The texts are compared with their & signs, so a changed shortcut letter breaks the
    // match too.
    QAction* entry = nullptr;
    for (QAction* title : menuBar->actions()) {
        if (title->text() == QStringLiteral("&View")) {
            for (QAction* action : title->menu()->actions()) {
                if (action->text() == QStringLiteral("C&hart of counts"))
                    entry = action;
            }
        }
    }
    QVERIFY(entry);
    // Triggering the action directly needs no open menu. The count button has not been pressed in
    // this session, so the chart has to take 7 from the field itself.
    entry->trigger();
    QVERIFY(session.Window() && session.Window()->isVisible());
    // N as typed, before any Count.
    QCOMPARE(CsvRows(session.Copied()).size(), 8);
}

void ChartTest::copied_growth_is_p_n_with_the_estimate()
{
    TChartSession session;
    QVERIFY(session.Open(12));
    session.ShowTab(1);
    const QList<QStringList> rows = CsvRows(session.Copied());
    QCOMPARE(rows.value(0), (QStringList{"n", "p(n)", "Hardy-Ramanujan estimate"}));
    QCOMPARE(rows.size(), 376);
    const std::vector<int64_t> p = EulerCounts(375);
    for (int n = 1; n <= 375; ++n) {
        QCOMPARE(rows[n].size(), 3);
        QCOMPARE(rows[n][0], QString::number(n));
        QCOMPARE(rows[n][1], QString::number(p[size_t(n)]));
    }
    // Known by hand.
    QCOMPARE(rows[100][1], QStringLiteral("190569292"));
    // Compared as text, digit for digit. Above 2^53, about 9.0e15, a double cannot hold every
    // whole number, so a count that passed through one could lose its last digits.
    QCOMPARE(rows[375][1], QStringLiteral("1406207446561484054"));
}

void ChartTest::estimate_is_hardy_and_ramanujans_formula()
{
    TChartSession session;
    QVERIFY(session.Open(12));
    session.ShowTab(1);
    const QList<QStringList> rows = CsvRows(session.Copied());
    QCOMPARE(rows.size(), 376);
    for (int n = 1; n <= 375; ++n) {
        bool read = false;
        const double estimate = rows[n][2].toDouble(&read);
        QVERIFY(read);
        // For n = 100 the exponent is about 25.651 and the divisor about 692.8, which gives
        // roughly 1.9928e8, the figure used after the loop.
        const double formula = std::exp(std::numbers::pi * std::sqrt(2.0 * n / 3.0)) / (4.0 * n * std::sqrt(3.0));
        // The tolerance is relative because the estimates run from about 1.88 at n = 1 to beyond
        // 1e18. It also requires the copied text to keep about twelve significant digits.
        QVERIFY2(std::abs(estimate - formula) <= 1e-12 * formula, qPrintable(rows[n].join(u',')));
    }
    // The estimate overshoots p(100) = 190,569,292 by about 4.6 %.
    QVERIFY(std::abs(rows[100][2].toDouble() / 1.9928e8 - 1) < 1e-3);
}

void ChartTest::congruence_marks_stand_where_p_n_is_divisible()
{
    TChartSession session;
    QVERIFY(session.Open(12));
    session.ShowTab(1);
    auto* toggle = session.Part<QCheckBox>("CongruencesBox");
    QVERIFY(!session.Part<QLabel>("CongruencesNote")->isVisible());
    // The click goes near the left end, where the box itself is drawn, as the middle of a check
    // box that is wider than its text may not react.
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
    QVERIFY(toggle->isChecked());
    auto* note = session.Part<QLabel>("CongruencesNote");
    QVERIFY(note->isVisible());
    for (const char* words : {"divisible by 5 where n = 5k + 4", "by 7 where n = 7k + 5", "by 11 where n = 11k + 6"})
        QVERIFY2(note->text().contains(QString::fromLatin1(words)), qPrintable(note->text()));

    const std::vector<int64_t> p = EulerCounts(375);
    QList<QScatterSeries*> marks;
    // The marks are told from the two curves by their type, and their order in the chart has to
    // follow the moduli 5, 7, 11.
    for (QAbstractSeries* series : session.View(1)->chart()->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series))
            marks << scatter;
    }
    QCOMPARE(marks.size(), 3);
    const int moduli[3] = {5, 7, 11};
    const int residues[3] = {4, 5, 6};
    for (int i = 0; i < 3; ++i) {
        QList<QPointF> expected;
        // Ramanujan's congruences start at the residue itself: p(4) = 5, p(5) = 7 and p(6) = 11
        // are the first marks of the three series.
        for (int n = residues[i]; n <= 375; n += moduli[i]) {
            // The table worked out here is checked first, so a wrong expectation shows up as such
            // and not as a misplaced mark.
            QCOMPARE(p[size_t(n)] % moduli[i], 0);
            expected << QPointF(n, double(p[size_t(n)]));
        }
        QCOMPARE(marks[i]->points(), expected);
        QCOMPARE(marks[i]->name(), QStringLiteral("n = %1k + %2").arg(moduli[i]).arg(residues[i]));
    }
    // 99 = 5 * 19 + 4 belongs to the first series; it leaves 1 on division by 7 and 0 by 11, so
    // the other two do not apply.
    QVERIFY(session.HoverText(1, 99, double(p[99])).contains(QStringLiteral("p(n) is divisible by 5")));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
    QVERIFY(!note->isVisible());
    // The marks have to be taken out of the chart, not just hidden, which leaves p(n) and the
    // estimate.
    QCOMPARE(session.View(1)->chart()->series().size(), 2);
}

void ChartTest::hovering_tells_the_exact_value_grouped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pOf100");
    // The leading digits are enough: the estimate at 100 is about 199,280,000, and the text is
    // matched with startsWith. The ratio 190,569,292 / 199,280,000 is about 0.956, written with a
    // comma in German.
    QTest::addColumn<QString>("estimateOf100");
    QTest::addColumn<QString>("ratio");
    QTest::newRow("English, grouped by commas") << "en_US" << "190,569,292" << "199,28" << "0.956";
    QTest::newRow("German, grouped by dots") << "de_DE" << "190.569.292" << "199.28" << "0,956";
}

void ChartTest::hovering_tells_the_exact_value_grouped()
{
    QFETCH(QString, locale);
    QFETCH(QString, pOf100);
    QFETCH(QString, estimateOf100);
    QFETCH(QString, ratio);
    // This replaces the locale set by init(), and comes before the windows are created so that
    // they find it in place from the start.
    QLocale::setDefault(QLocale(locale));
    TChartSession session;
    QVERIFY(session.Open(60));
    const std::vector<int64_t> byParts = BruteCountsByParts(60);
    const QString grouped = QLocale().toString(qlonglong(byParts[10]));
    // Below 1000 no separator would appear, and the comparison would say nothing about grouping.
    QVERIFY(byParts[10] >= 1000);
    // Half the bar's height puts the pointer inside the bar. The bar for 60 parts has height 1,
    // hence the value 0.5 below.
    QCOMPARE(session.HoverText(0, 10, double(byParts[10]) / 2),
             grouped + QStringLiteral(" partitions of 60 with 10 parts"));
    QCOMPARE(session.HoverText(0, 60, 0.5), QStringLiteral("1 partition of 60 with 60 parts"));

    session.ShowTab(1);
    const QString growth = session.HoverText(1, 100, 190569292);
    const QStringList lines = growth.split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("p(100) = ") + pOf100);
    // The tooltip writes the two names with an en dash, whereas the copied header has a plain
    // hyphen.
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Hardy\u2013Ramanujan estimate: ") + estimateOf100),
             qPrintable(growth));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("p(n) / estimate = ") + ratio), qPrintable(growth));
    // Moved on while the tip shows, it tells the next point.
    QCOMPARE(session.MovedText(1, 101, 214481126).split(u'\n').value(0), QStringLiteral("p(101) = ") +
                                                                           QLocale().toString(214481126));
    // Beside the plot, nothing is told.
    QChartView* view = session.View(1);
    QHelpEvent outside(QEvent::ToolTip, QPoint(2, 2), view->viewport()->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(view->viewport(), &outside);
    // Qt may take a moment to hide a tip, so the check is repeated until it holds or times out.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void ChartTest::arrow_keys_step_through_the_bars_and_points()
{
    TChartSession session;
    QVERIFY(session.Open(12));
    QChartView* view = session.View(0);
    // The view should have the focus when the window opens, without a click. The keys below are
    // sent once it does.
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(QToolTip::text(), QStringLiteral("1 partition of 12 with 1 part"));
    // From bar 1, three steps lead to bar 4.
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(QToolTip::text(), QStringLiteral("15 partitions of 12 with 4 parts"));
    QCOMPARE(view->accessibleDescription(), QStringLiteral("15 partitions of 12 with 4 parts"));
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(QToolTip::text(), QStringLiteral("1 partition of 12 with 12 parts"));
    // Past the last bar the position stays where it is and does not wrap round to the first.
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(QToolTip::text(), QStringLiteral("1 partition of 12 with 12 parts"));

    session.ShowTab(1);
    QChartView* growth = session.View(1);
    growth->setFocus();
    QTest::keyClick(growth, Qt::Key_End);
    QCOMPARE(QToolTip::text().split(u'\n').value(0), QStringLiteral("p(375) = 1,406,207,446,561,484,054"));
    QTest::keyClick(growth, Qt::Key_Left);
    const QString p374 = QLocale().toString(qlonglong(EulerCounts(374)[374]));
    QCOMPARE(QToolTip::text().split(u'\n').value(0), QStringLiteral("p(374) = ") + p374);
}

void ChartTest::chart_follows_a_new_n_and_marks_k_data()
{
    QTest::addColumn<int>("mode");
    // K = 6 is entered in the first row too, where the mode makes no use of it: the field alone
    // must not mark a bar.
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("marked");
    QTest::newRow("all partitions, no K") << 0 << 6 << false;
    QTest::newRow("with K elements") << 1 << 6 << true;
    // The same bar is marked as for K elements, since transposing a partition's diagram swaps the
    // number of parts with the largest part. For n = 4 and K = 2 there are {3,1} and {2,2} on one
    // side, {2,1,1} and {2,2} on the other.
    QTest::newRow("with maximum value K") << 2 << 6 << true;
    // The first and the last bar: {1^20} is the one partition with 20 parts,
    // {20} the one with largest part 20.
    QTest::newRow("with K elements, K = 1") << 1 << 1 << true;
    QTest::newRow("with K elements, K = N") << 1 << 20 << true;
    QTest::newRow("with maximum value K, K = N") << 2 << 20 << true;
}

void ChartTest::chart_follows_a_new_n_and_marks_k()
{
    QFETCH(int, mode);
    QFETCH(int, k);
    QFETCH(bool, marked);
    TChartSession session;
    QVERIFY(session.Open(12));
    session.Enter("NSpin", QStringLiteral("20"));
    session.Enter("PartSizeSpin", QString::number(k));
    session.ChooseMode(mode);
    // Typing alone does not redraw it; the new results do.
    QCOMPARE(CsvRows(session.Copied()).size(), 13);
    session.Click("GenBtn");
    const QList<QStringList> rows = CsvRows(session.Copied());
    QCOMPARE(rows.size(), 21);
    const std::vector<int64_t> expected = BruteCountsByParts(20);
    for (int parts = 1; parts <= 20; ++parts)
        QCOMPARE(rows[parts].value(1), QString::number(expected[size_t(parts)]));

    QChart* chart = session.View(0)->chart();
    auto* bars = qobject_cast<QBarSeries*>(chart->series().constFirst());
    QVERIFY(bars);
    QBarSet* counts = bars->barSets().constFirst();
    // The selected index equals K without a shift, because the bar set carries an entry for 0 in
    // front, as its count of 21 for N = 20 shows below.
    QCOMPARE(counts->selectedBars(), marked ? QList<int>{k} : QList<int>{});
    QCOMPARE(chart->title().contains(QStringLiteral("K = %1 marked").arg(k)), marked);
    // The k axis shows bars 1 to 20 and nothing else.
    auto* kAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).constFirst());
    // A bar stands centred on its k, so half a unit on either side takes in bars 1 and 20 whole
    // and keeps the entry for 0 out of sight.
    QCOMPARE(kAxis->min(), 0.5);
    QCOMPARE(kAxis->max(), 20.5);
    QCOMPARE(counts->count(), 21);
    QCOMPARE(counts->at(k), double(expected[size_t(k)]));
    // Among many bars, a line through bar K shows it.
    QList<QPointF> kLine;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series)) {
            QCOMPARE(line->name(), QStringLiteral("K = %1").arg(k));
            kLine = line->points();
        }
    }
    auto* countAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).constFirst());
    // The line runs from 0 to the top of the count axis, so it has to be remade when the axis
    // changes. Without a mark no line series is found and kLine stays empty.
    QCOMPARE(kLine, marked ? (QList<QPointF>{{double(k), 0}, {double(k), countAxis->max()}}) : QList<QPointF>{});
    QCOMPARE(chart->legend()->isVisible(), marked);
}

void ChartTest::logarithmic_scale_shows_the_smallest_counts_too()
{
    TChartSession session;
    QVERIFY(session.Open(30, 1, 10));
    const QString copied = session.Copied();
    auto* toggle = session.Part<QCheckBox>("LogScaleBox");
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
    QChart* chart = session.View(0)->chart();
    // A missing axis gives null from value(0), and the cast passes null on, so the check below
    // covers both a missing axis and one of the wrong type.
    auto* logAxis = qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(logAxis);
    // The counts of 1, at k = 1 and k = 30, stand on its foot; the largest,
    // 638 at k = 8, below its top, the power of ten above it.
    const std::vector<int64_t> byParts = BruteCountsByParts(30);
    const int64_t highest = *std::max_element(byParts.begin(), byParts.end());
    QCOMPARE(logAxis->min(), 1.0);
    QCOMPARE(logAxis->max(), 1000.0);
    QCOMPARE(highest, 638);
    // The scale changes the drawing alone; the copied numbers stay as they were.
    QCOMPARE(session.Copied(), copied);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
    // In Qt Charts the logarithmic axis does not derive from QValueAxis, so this cast succeeds
    // only if the linear axis is back.
    QVERIFY(qobject_cast<QValueAxis*>(session.View(0)->chart()->axes(Qt::Vertical).value(0)));
}

void ChartTest::saved_image_is_the_chart_as_png_or_svg_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    // The proposed name ends in .png in the SVG rows as well: the format follows the name finally
    // chosen, not the one offered.
    QTest::addColumn<QString>("proposed");
    QTest::newRow("by parts as PNG") << 0 << "chart.png" << QByteArray("png") << "partitions-of-12-by-number-of-parts.png";
    QTest::newRow("by parts as SVG") << 0 << "chart.svg" << QByteArray("svg") << "partitions-of-12-by-number-of-parts.png";
    QTest::newRow("growth as PNG, no extension") << 1 << "growth" << QByteArray("png") << "growth-of-p-n.png";
    QTest::newRow("growth as SVG, upper case") << 1 << "growth.SVG" << QByteArray("svg") << "growth-of-p-n.png";
}

void ChartTest::saved_image_is_the_chart_as_png_or_svg()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QString, proposed);
    TChartSession session;
    QVERIFY(session.Open(12));
    session.ShowTab(tab);
    const QTemporaryDir folder;
    session.SavePath = folder.filePath(name);
    session.Press("SaveImageBtn");
    QCOMPARE(session.Errors, QStringList());
    QCOMPARE(QFileInfo(session.ProposedPaths.value(0)).fileName(), proposed);
    QChartView* view = session.View(tab);
    const QString title = view->chart()->title();
    QVERIFY(!title.isEmpty());
    if (format == "png") {
        QImageReader reader(session.SavePath);
        // The format is read from the file's bytes, not its suffix, so a file with another kind of
        // content under a .png name would be noticed.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        // A PNG is saved in device pixels: at a pixel ratio of 2, a view of 600 x 400 gives an
        // image of 1200 x 800. The SVG's view box below keeps the logical size.
        QCOMPARE(image.size(), view->size() * view->devicePixelRatio());
        // The chart, not a blank picture: the bars' or the curve's blue.
        QImage expected = view->grab().toImage().convertToFormat(image.format());
        // A PNG file keeps no pixel ratio.
        expected.setDevicePixelRatio(image.devicePixelRatio());
        QCOMPARE(image, expected);
    } else {
        QFile file(session.SavePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QVERIFY(svg.startsWith("<?xml"));
        QVERIFY(svg.contains("<svg"));
        // The title is searched for in escaped form, as it has to be inside XML, and finding it
        // shows that the text is stored as text and not as outlines.
        QVERIFY2(svg.contains(title.toHtmlEscaped().toUtf8()), svg.left(400).constData());
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), view->size()));
    }
}

void ChartTest::a_failed_save_names_the_reason()
{
    TChartSession session;
    QVERIFY(session.Open(12));
    const QTemporaryDir folder;
    // The folder in the middle of the path does not exist, so the file cannot be created there.
    session.SavePath = folder.filePath(QStringLiteral("no-such-folder/chart.png"));
    session.Press("SaveImageBtn");
    QCOMPARE(session.Errors.size(), 1);
    QVERIFY2(session.Errors[0].startsWith(QStringLiteral("Could not save ")), qPrintable(session.Errors[0]));
    QVERIFY(!QFileInfo::exists(session.SavePath));
}

void ChartTest::texts_read_on_the_dark_theme_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("by number of parts") << 0;
    QTest::newRow("growth") << 1;
}

void ChartTest::texts_read_on_the_dark_theme()
{
    QFETCH(int, tab);
    TChartSession session;
    // Mode 1 with K = 4 gives the bar chart a marked bar, so the selected colour, the K line and
    // the legend are in use as well.
    QVERIFY(session.Open(12, 1, 4));
    // Drawn in the light palette first, then switched while open.
    session.ShowTab(tab);
    QApplication::setPalette(Dark());
    const QColor background(53, 53, 53);
    // The palette reaches the windows a moment later.
    QTRY_COMPARE(session.Window()->palette().color(QPalette::Window), background);
    session.ShowTab(tab);
    // Turning the marks on adds the three scatter series, whose colours are then measured in the
    // loop over the series.
    if (tab == 1)
        QTest::mouseClick(session.Part<QCheckBox>("CongruencesBox"), Qt::LeftButton, {}, QPoint(8, 8));
    QChartView* view = session.View(tab);
    QChart* chart = view->chart();
    // Qt Charts' own theme would paint it white; it is the palette's.
    const QImage picture = view->grab().toImage();
    // A pixel this close to the corner lies outside the plot and the texts, so it shows the bare
    // background.
    QCOMPARE(picture.pixelColor(3, 3), background);
    QCOMPARE(chart->backgroundBrush().color(), background);
    QList<std::pair<QString, QColor>> texts{{"title", chart->titleBrush().color()},
                                            {"legend", chart->legend()->labelColor()}};
    for (QAbstractAxis* axis : chart->axes()) {
        texts.append({axis->titleText() + " labels", axis->labelsBrush().color()});
        texts.append({axis->titleText(), axis->titleBrush().color()});
    }
    // 4.5:1 is the WCAG level AA minimum for text of normal size.
    for (const auto& [what, colour] : texts)
        QVERIFY2(Contrast(colour, background) >= 4.5, qPrintable(what));
    // The marks stand out as graphics do, at 3:1.
    for (QAbstractSeries* series : chart->series()) {
        // A series of a kind not handled below would leave this colour unset; it then reads as
        // black, about 1.7:1 on this background, and the check fails.
        QColor colour;
        if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            colour = bars->barSets().constFirst()->color();
            QVERIFY(Contrast(bars->barSets().constFirst()->selectedColor(), background) >= 3);
        } else if (auto* line = qobject_cast<QXYSeries*>(series)) {
            // Scatter points are filled with the series colour, while a line is drawn with its
            // pen. Both types derive from QXYSeries, hence the second cast.
            colour = qobject_cast<QScatterSeries*>(series) ? line->color() : line->pen().color();
        }
        QVERIFY2(Contrast(colour, background) >= 3, qPrintable(series->name()));
    }
    auto* note = session.Part<QLabel>("CongruencesNote");
    QVERIFY(Contrast(note->palette().color(note->foregroundRole()), note->palette().color(QPalette::Window)) >= 4.5);
}

void ChartTest::tab_reaches_every_named_control_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");
    // The tab bar comes last because the walk starts from it: coming back to it shows that the
    // focus goes round in a closed circle.
    QTest::newRow("by number of parts") << 0 << QStringList{"ByPartsView", "LogScaleBox", "CopyDataBtn", "SaveImageBtn", "CloseBtn", "tabbar"};
    QTest::newRow("growth") << 1
                            << QStringList{"GrowthView", "CongruencesBox", "CopyDataBtn", "SaveImageBtn", "CloseBtn",
                                           "tabbar"};
}

void ChartTest::tab_reaches_every_named_control()
{
    QFETCH(int, tab);
    QFETCH(QStringList, order);
    TChartSession session;
    QVERIFY(session.Open(12));
    session.ShowTab(tab);
    QTabBar* tabBar = session.Part<QTabWidget>("ChartTabs")->tabBar();
    tabBar->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < order.size(); ++i) {
        // The key goes to whichever widget has the focus at that moment, so each step starts where
        // the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The tab bar is recognised by its address, since it is created by QTabWidget and not
        // named by the window.
        reached << (focus == tabBar ? QStringLiteral("tabbar") : focus->objectName());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focus);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(reached.last()));
    }
    QCOMPARE(reached, order);
    QVERIFY(QAccessible::queryAccessibleInterface(session.View(tab))->text(QAccessible::Name).startsWith("Chart of"));
}

void ChartTest::ctrl_tab_moves_between_the_tabs()
{
    TChartSession session;
    QVERIFY(session.Open(12));
    auto* tabs = session.Part<QTabWidget>("ChartTabs");
    QCOMPARE(tabs->currentIndex(), 0);
    // The focus starts on a button outside the tab pages, which shows that the shortcut works from
    // there too.
    QPushButton* copy = session.Part<QPushButton>("CopyDataBtn");
    copy->setFocus();
    QTest::keyClick(copy, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(CsvRows(session.Copied()).value(0).value(1), QStringLiteral("p(n)"));
    // With two tabs, going forward from the second wraps round to the first, and going back from
    // the first wraps to the second.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 1);
}

void ChartTest::context_menu_opens_the_chart_by_keyboard_and_esc_closes_it()
{
    TChartSession session;
    QVERIFY(session.Ready);
    session.Enter("NSpin", QStringLiteral("9"));
    session.Click("GenBtn");
    auto* results = session.Control<QPlainTextEdit>("Results");
    results->setFocus();
    // H is the letter after the & in "C&hart of counts", so the key picks that entry without the
    // mouse.
    const TMenuWatch watch([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_H); });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, results->cursorRect().center(),
                            results->mapToGlobal(results->cursorRect().center()));
    QApplication::sendEvent(results, &event);
    QVERIFY(watch.Seen);
    QVERIFY(session.Window());
    QVERIFY(QTest::qWaitForWindowActive(session.Window()));
    // The window must not block the main one; the steps below count again while it is open and
    // expect it to follow.
    QVERIFY(!session.Window()->isModal());
    QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Chart of counts"));
    QCOMPARE(CsvRows(session.Copied()).size(), 10);
    // The main window goes on working beside it.
    session.Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&session.Form));
    session.Enter("NSpin", QStringLiteral("11"));
    session.Click("GenBtn");
    QCOMPARE(CsvRows(session.Copied()).size(), 12);
    session.Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(session.Window()));
    QTest::keyClick(session.Window(), Qt::Key_Escape);
    QVERIFY(!session.Window()->isVisible());
    // Opened again, it shows the N field's N.
    session.Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&session.Form));
    QVERIFY(session.Open(5));
    QCOMPARE(CsvRows(session.Copied()).size(), 6);
}

// On every screen, its buttons too. Where the screen has room (1200 x 900 and
// more, the main window at its top: below the results box), it stands off
// the results box, each time it opens.
void ChartTest::opens_inside_the_screen_off_the_results_box()
{
    TChartSession session;
    QVERIFY(session.Ready);
    auto* results = session.Control<QPlainTextEdit>("Results");
    const QRect area = session.Form.screen()->availableGeometry();
    const bool roomy = area.width() >= 1200 && area.height() >= 900;
    // The main window stands at the left edge of the screen for the first attempt and at the right
    // edge for the second, so a place found once cannot simply be used again.
    for (const int attempt : {1, 2}) {
        if (roomy) {
            // QRect::right() is the last column inside the area, hence the + 1. On an area 1920
            // wide from 0, a frame 800 wide goes to x = 1120 and ends at column 1919.
            const int right = area.right() + 1 - session.Form.frameGeometry().width();
            session.Form.move(attempt == 1 ? area.left() : right, area.top());
        }
        QVERIFY(session.Open(12));
        const QRect screen = session.Window()->screen()->availableGeometry();
        // The frame includes the title bar and borders, which have to fit on the screen as well.
        const QRect frame = session.Window()->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                        .arg(frame.width()).arg(frame.height())));
        for (const char* name : {"CopyDataBtn", "SaveImageBtn", "CloseBtn"}) {
            auto* button = session.Part<QPushButton>(name);
            QVERIFY2(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())), name);
        }
        if (roomy) {
            const QRect box(results->mapToGlobal(QPoint(0, 0)), results->size());
            QVERIFY2(!frame.intersects(box), qPrintable(QStringLiteral("attempt %1").arg(attempt)));
        }
        // Closed here so that the next attempt has to place the window anew. The main window is
        // made active again before its controls are used.
        session.Window()->close();
        session.Form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&session.Form));
    }
}

void ChartTest::p_n_is_drawn_on_the_estimate_and_both_show()
{
    TChartSession session;
    QVERIFY(session.Open(12));
    session.ShowTab(1);
    QChart* chart = session.View(1)->chart();
    QColor countsColour;
    QColor estimateColour;
    for (QAbstractSeries* series : chart->series()) {
        if (series->name() == QStringLiteral("p(n)"))
            countsColour = qobject_cast<QLineSeries*>(series)->pen().color();
        if (series->name().startsWith(QStringLiteral("Hardy")))
            estimateColour = qobject_cast<QLineSeries*>(series)->pen().color();
    }
    QVERIFY(countsColour.isValid() && estimateColour.isValid());
    const QImage picture = session.View(1)->grab().toImage();
    // The sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white.
    const auto distance = [](const QColor& one, const QColor& other) {
        return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green()) +
               std::abs(one.blue() - other.blue());
    };
    const auto near = [&](const QPoint& at, const QColor& colour) {
        // The margin of 90 admits pixels blended with their neighbours at the edge of a smoothed
        // line.
        return distance(picture.pixelColor(at), colour) < 90;
    };
    const std::vector<int64_t> p = EulerCounts(375);
    int estimateSeen = 0;
    int samples = 0;
    // From n = 100 on, p(n) and the estimate lie within a pixel of each other.
    for (int n = 100; n <= 370; n += 10, ++samples) {
        // At() gives logical pixels, while the grabbed picture is in device pixels, so the point
        // is scaled by the ratio.
        const QPoint at = session.At(1, n, double(p[size_t(n)])) * picture.devicePixelRatio();
        const QColor centre = picture.pixelColor(at);
        // The pixel on the curve has to be nearer to the colour of p(n), which shows that p(n) is
        // drawn over the estimate.
        QVERIFY2(distance(centre, countsColour) < distance(centre, estimateColour),
                 qPrintable(QStringLiteral("n = %1: %2").arg(n).arg(centre.name())));
        const int by = int(std::lround(2 * picture.devicePixelRatio()));
        const auto side = [&](int sign) {
            // Two neighbouring distances from the centre are tried, as rounding can shift the edge
            // of a line by a pixel.
            return near(at + QPoint(0, sign * by), estimateColour) ||
                   near(at + QPoint(0, sign * (by + 1)), estimateColour);
        };
        estimateSeen += side(-1) && side(1) ? 1 : 0;
    }
    // The loop takes 28 samples, from 100 to 370 in steps of 10, and the estimate has to show on
    // both sides of p(n) in at least 10 of them: 10 * 3 = 30 reaches 28, while 9 * 3 = 27 does
    // not.
    QVERIFY2(estimateSeen * 3 >= samples, qPrintable(QStringLiteral("%1 of %2").arg(estimateSeen).arg(samples)));
}

// A screen reader names the chart and what it shows, and every part of it
// the focus can reach, the tab not shown yet too.
void ChartTest::every_focusable_part_of_a_chart_is_named()
{
    TChartSession session;
    QVERIFY(session.Open(12));
    const QStringList told{QStringLiteral("Partitions of 12 by number of parts"),
                           QStringLiteral("p(n), the number of partitions of n")};
    for (int tab = 0; tab < 2; ++tab) {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(session.View(tab));
        QVERIFY(view->text(QAccessible::Name).startsWith(QStringLiteral("Chart of")));
        QVERIFY2(view->text(QAccessible::Description).startsWith(told[tab]),
                 qPrintable(view->text(QAccessible::Description)));
        // A list used as a stack: a part is taken off the end, checked, and its children are put
        // on, until the whole tree under the view has been visited.
        QList<QAccessibleInterface*> parts{view};
        while (!parts.isEmpty()) {
            QAccessibleInterface* part = parts.takeLast();
            if (part->state().focusable)
                QVERIFY2(!part->text(QAccessible::Name).isEmpty(),
                         part->object() ? part->object()->metaObject()->className() : "");
            for (int i = 0; i < part->childCount(); ++i)
                parts << part->child(i);
        }
    }
}

QTEST_MAIN(ChartTest)
#include "ChartTest.moc"
