// SPDX-License-Identifier: MIT
// The details window as a teaching view: stepping through the listing a
// partition came from, the conjugate, a random partition, the invariants and
// bijections it shows, the LaTeX it copies, and where it opens. Expected
// listings come from brute-force enumeration, invariants are worked out by
// hand.
#include "BruteForce.h"
#include "DetailsWalk.h"
#include "FormDriver.h"
#include "LatexSnippet.h"
#include "PartitionDetails.h"
#include "PartitionLines.h"
#include "TDetailsWindow.h"
#include "UIntegerpartition.h"
#include "WindowPlacement.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>

#include <functional>
#include <limits>
#include <set>

Q_DECLARE_METATYPE(TPartRule)
Q_DECLARE_METATYPE(std::function<bool(const std::vector<int32_t>&)>)

namespace {

using BruteForce::Partition;

// The brute-force listing of `listing`'s N in its mode, kept by `rule`.
std::vector<Partition> Expected(const TListing& listing, const std::function<bool(const Partition&)>& rule)
{
    return BruteForce::Where(BruteForce::AllPartitions(listing.N), [&](const Partition& p) {
        if (listing.Mode == TListingMode::WithKParts && int32_t(p.size()) != listing.K)
            return false;
        if (listing.Mode == TListingMode::WithMaxPartK && p.front() != listing.K)
            return false;
        return rule(p);
    });
}

bool AnyParts(const Partition&)
{
    return true;
}

QDialog* DetailsWindow(const TFormDriver& driver)
{
    return driver.Form.findChild<QDialog*>(QStringLiteral("DetailsWindow"));
}

template <typename T = QPushButton>
T* InDetails(const TFormDriver& driver, const char* name)
{
    T* control = DetailsWindow(driver)->findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("No control named %s", name);
    return control;
}

// The partition the details window shows: the first line Copy text gives.
QString ShownLine(const TFormDriver& driver)
{
    QTest::mouseClick(InDetails(driver, "CopyTextBtn"), Qt::LeftButton);
    return QGuiApplication::clipboard()->text().split(u'\n').value(0);
}

// Presses `key` in the details window, made the active window first as a
// person's click on it would.
void PressInDetails(const TFormDriver& driver, Qt::Key key)
{
    QDialog* window = DetailsWindow(driver);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("The details window does not become active");
    QTest::keyClick(window->focusWidget(), key);
}

QString PlaceShown(const TFormDriver& driver)
{
    return InDetails<QLabel>(driver, "PlaceText")->text();
}

void DoubleClickListed(const TFormDriver& driver, int index);
void DoubleClickLine(const TFormDriver& driver, int block);

// The names of the diagrams shown, top down and left to right.
QStringList DiagramNames(const TFormDriver& driver)
{
    QStringList names;
    for (const char* pair : {"Diagrams", "GlaisherDiagrams"}) {
        auto* widget = InDetails<QWidget>(driver, pair);
        if (!widget->isVisibleTo(DetailsWindow(driver)))
            continue;
        for (const char* side : {"LeftDiagram", "RightDiagram"})
            names << QAccessible::queryAccessibleInterface(widget->findChild<QLabel*>(QString::fromLatin1(side)))
                         ->text(QAccessible::Name);
    }
    return names;
}

// Lists N in `mode` with K, all lines shown, and opens the details of the
// listed line `index` (0-based).
void OpenListed(TFormDriver& driver, int n, int mode, int k, int index)
{
    driver.Enter("NSpin", QString::number(n));
    driver.Enter("PartSizeSpin", QString::number(k));
    driver.Enter("NbrSpin", QStringLiteral("1000"));
    driver.ChooseMode(mode);
    driver.Click("GenBtn");
    DoubleClickListed(driver, index);
}

// Opens the details of the results box's line `block` (0-based, headers
// included) by a double-click.
void DoubleClickLine(const TFormDriver& driver, int block)
{
    auto* results = driver.Control<QPlainTextEdit>("Results");
    QTextCursor cursor(results->document()->findBlockByNumber(block));
    results->setTextCursor(cursor);
    results->ensureCursorVisible();
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, results->cursorRect(cursor).center() + QPoint(2, 0));
}

// Opens the details of the listed line `index` (0-based), below the header's
// three lines.
void DoubleClickListed(const TFormDriver& driver, int index)
{
    DoubleClickLine(driver, 3 + index);
}

// The rows of cells in a diagram, top down: the filled width of each run of
// coloured pixels down its second column.
QList<int> RowWidths(const QImage& image)
{
    QList<int> widths;
    bool inRow = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool filled = image.pixelColor(1, y) != Qt::white;
        if (filled && !inRow) {
            int width = 0;
            for (int x = 0; x < image.width(); ++x)
                width += image.pixelColor(x, y) != Qt::white;
            widths << width;
        }
        inRow = filled;
    }
    return widths;
}

} // namespace

class DetailsWalkTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void conjugate_under_a_set_rule_stays_in_the_rule_with_the_other_mode();
    void walk_steps_through_the_brute_force_listing_data();
    void walk_steps_through_the_brute_force_listing();
    void walk_conjugates_into_the_listing_that_holds_it_data();
    void walk_conjugates_into_the_listing_that_holds_it();
    void place_is_told_in_words_data();
    void place_is_told_in_words();
    void buttons_and_page_keys_step_through_the_listing_shown_data();
    void buttons_and_page_keys_step_through_the_listing_shown();
    void stepping_reaches_far_beyond_the_lines_shown();
    void walk_under_a_rule_keeps_to_its_partitions();
    void conjugate_button_shows_the_conjugate_and_back();
    void random_partitions_stay_within_the_listing();
    void invariants_of_8_3_1_follow_the_details();
    void invariants_of_an_odd_partition_name_its_glaisher_image();
    void bijections_are_drawn_beside_the_partition();
    void diagrams_are_named_for_screen_readers();
    void long_diagrams_keep_countable_cells();
    void diagrams_hang_right_under_their_captions_data();
    void diagrams_hang_right_under_their_captions();
    void place_says_where_the_walk_left_the_rule();
    void latex_snippet_of_a_small_shape_data();
    void latex_snippet_of_a_small_shape();
    void copy_as_latex_follows_the_hook_toggle();
    void hook_lengths_and_french_notation_change_the_diagram();
    void window_keeps_its_size_while_stepping();
    void window_opens_off_the_results_box();
    void place_beside_prefers_the_main_window_then_the_results_box_data();
    void place_beside_prefers_the_main_window_then_the_results_box();
    void walk_buttons_are_named_by_their_text();
};

void DetailsWalkTest::walk_steps_through_the_brute_force_listing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<TPartRule>("rule");
    // The brute force keeps a rule's partitions by its own test of the parts.
    QTest::addColumn<std::function<bool(const Partition&)>>("keeps");
    const auto odd = [](const Partition& p) {
        return std::all_of(p.begin(), p.end(), [](int32_t part) { return part % 2 == 1; });
    };
    const auto distinct = [](const Partition& p) { return std::adjacent_find(p.begin(), p.end()) == p.end(); };
    const auto from125 = [](const Partition& p) {
        return std::all_of(p.begin(), p.end(), [](int32_t part) { return part == 1 || part == 2 || part == 5; });
    };
    const std::pair<const char*, int> modes[] = {
        {"all", int(TListingMode::All)}, {"K parts", int(TListingMode::WithKParts)},
        {"largest part K", int(TListingMode::WithMaxPartK)}};
    for (const auto& [name, mode] : modes) {
        QTest::addRow("%s, any parts", name) << mode << TPartRule() << std::function<bool(const Partition&)>(AnyParts);
        QTest::addRow("%s, odd parts", name) << mode << TPartRule::Odd() << std::function<bool(const Partition&)>(odd);
        QTest::addRow("%s, distinct parts", name)
            << mode << TPartRule::DistinctParts() << std::function<bool(const Partition&)>(distinct);
        QTest::addRow("%s, distinct odd parts", name)
            << mode << TPartRule::Odd(true)
            << std::function<bool(const Partition&)>([=](const Partition& p) { return odd(p) && distinct(p); });
        QTest::addRow("%s, parts from {1,2,5}", name)
            << mode << TPartRule::FromSet({5, 1, 2}) << std::function<bool(const Partition&)>(from125);
    }
}

// From the first partition of every listing of N <= 20, in every mode and
// under each rule, Next reaches each partition of the brute-force listing in
// turn and Previous comes back, both stopping at the ends.
void DetailsWalkTest::walk_steps_through_the_brute_force_listing()
{
    QFETCH(int, mode);
    QFETCH(TPartRule, rule);
    QFETCH(std::function<bool(const Partition&)>, keeps);
    int listings = 0;
    for (int32_t n = 1; n <= 20; ++n) {
        for (int32_t k = mode == 0 ? 0 : 1; k <= (mode == 0 ? 0 : n); ++k) {
            const TListing listing{n, TListingMode(mode), k, rule};
            const std::vector<Partition> expected = Expected(listing, keeps);
            if (expected.empty())
                continue;
            ++listings;
            const QString context = QStringLiteral("N = %1, K = %2").arg(n).arg(k);
            TIntPartition engine;
            TDetailsWalk walk(engine);
            walk.Start(listing, expected.front());
            QCOMPARE(walk.Walked(), listing);
            QCOMPARE(walk.Count(), int64_t(expected.size()));
            QVERIFY2(!walk.HasPrevious(), qPrintable(context));
            for (size_t i = 0; i < expected.size(); ++i) {
                QCOMPARE(walk.Parts(), expected[i]);
                QCOMPARE(walk.Place(), int64_t(i + 1));
                QCOMPARE(walk.HasNext(), i + 1 < expected.size());
                walk.Next();
            }
            // Past the end nothing moves.
            QCOMPARE(walk.Parts(), expected.back());
            for (size_t i = expected.size(); i-- > 0;) {
                QCOMPARE(walk.Parts(), expected[i]);
                QCOMPARE(walk.HasPrevious(), i > 0);
                walk.Previous();
            }
            QCOMPARE(walk.Parts(), expected.front());
            QCOMPARE(walk.Place(), int64_t(1));
        }
    }
    QVERIFY(listings >= 10);
}

void DetailsWalkTest::walk_conjugates_into_the_listing_that_holds_it_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("k");
    QTest::addColumn<Partition>("start");
    QTest::addColumn<Partition>("conjugate");
    QTest::addColumn<int>("conjugateMode");
    QTest::newRow("full listing stays full") << 0 << 0 << Partition{8, 3, 1} << Partition{3, 2, 2, 1, 1, 1, 1, 1} << 0;
    QTest::newRow("3 parts to largest part 3") << 1 << 3 << Partition{8, 3, 1} << Partition{3, 2, 2, 1, 1, 1, 1, 1}
                                               << 2;
    QTest::newRow("largest part 8 to 8 parts") << 2 << 8 << Partition{8, 3, 1} << Partition{3, 2, 2, 1, 1, 1, 1, 1}
                                               << 1;
    QTest::newRow("self-conjugate stays in its listing") << 1 << 3 << Partition{3, 2, 1} << Partition{3, 2, 1} << 1;
}

void DetailsWalkTest::walk_conjugates_into_the_listing_that_holds_it()
{
    QFETCH(int, mode);
    QFETCH(int, k);
    QFETCH(Partition, start);
    QFETCH(Partition, conjugate);
    QFETCH(int, conjugateMode);
    int32_t n = 0;
    for (const int32_t part : start)
        n += part;
    const TListing origin{n, TListingMode(mode), k, TPartRule()};
    TIntPartition engine;
    TDetailsWalk walk(engine);
    walk.Start(origin, start);
    walk.Conjugate();
    QCOMPARE(walk.Parts(), conjugate);
    QCOMPARE(int(walk.Walked().Mode), conjugateMode);
    const std::vector<Partition> listed = Expected(walk.Walked(), AnyParts);
    QCOMPARE(walk.Count(), int64_t(listed.size()));
    QCOMPARE(walk.Place(), int64_t(std::find(listed.begin(), listed.end(), conjugate) - listed.begin() + 1));
    // Twice is back where it started, in the listing it came from.
    walk.Conjugate();
    QCOMPARE(walk.Parts(), start);
    QCOMPARE(walk.Walked(), origin);
}

void DetailsWalkTest::place_is_told_in_words_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("k");
    QTest::addColumn<Partition>("parts");
    QTest::addColumn<QString>("place");
    // 12 has 77 partitions; {8,3,1} is the 9th. 13 has 18 with 5 parts.
    QTest::newRow("full listing") << 0 << 0 << Partition{8, 3, 1} << "9th of all 77";
    QTest::newRow("first of the full listing") << 0 << 0 << Partition{12} << "1st of all 77";
    QTest::newRow("with K parts") << 1 << 5 << Partition{5, 5, 1, 1, 1} << "8th of 18 with 5 parts";
    QTest::newRow("one part") << 1 << 1 << Partition{12} << "1st of 1 with 1 part";
    // Largest part 3 of 12: {3,3,3,3}, {3,3,3,2,1}, {3,3,3,1,1,1}, {3,3,2,2,2},
    // ... as many as the partitions of 9 into parts of at most 3, 12.
    QTest::newRow("largest part K") << 2 << 3 << Partition{3, 3, 2, 2, 2} << "4th of 12 with largest part 3";
    // 12's full listing from the 11th: {8,2,1,1}, {8,1,1,1,1}, {7,5}, then
    // {7,4,1}, {7,3,2}, {7,3,1,1}, {7,2,2,1}, {7,2,1,1,1}, {7,1,1,1,1,1},
    // {6,6}, {6,5,1}, {6,4,2}, {6,4,1,1}.
    QTest::newRow("11th") << 0 << 0 << Partition{8, 2, 1, 1} << "11th of all 77";
    QTest::newRow("12th") << 0 << 0 << Partition{8, 1, 1, 1, 1} << "12th of all 77";
    QTest::newRow("13th") << 0 << 0 << Partition{7, 5} << "13th of all 77";
    QTest::newRow("21st") << 0 << 0 << Partition{6, 5, 1} << "21st of all 77";
    QTest::newRow("22nd") << 0 << 0 << Partition{6, 4, 2} << "22nd of all 77";
    QTest::newRow("23rd") << 0 << 0 << Partition{6, 4, 1, 1} << "23rd of all 77";
}

void DetailsWalkTest::place_is_told_in_words()
{
    QFETCH(int, mode);
    QFETCH(int, k);
    QFETCH(Partition, parts);
    QFETCH(QString, place);
    int32_t n = 0;
    for (const int32_t part : parts)
        n += part;
    TIntPartition engine;
    TDetailsWalk walk(engine);
    walk.Start(TListing{n, TListingMode(mode), k, TPartRule()}, parts);
    QCOMPARE(PlaceText(walk), place);
}

// The conjugate of {8,4}, a partition of 12 into distinct parts, is
// {2,2,2,2,1,1,1,1}: the walk goes on in all 77, and says it left the rule.
void DetailsWalkTest::place_says_where_the_walk_left_the_rule()
{
    const std::vector<Partition> all = Expected(TListing{12, TListingMode::All, 0, {}}, AnyParts);
    const auto placeOf = [&](const Partition& p) { return std::find(all.begin(), all.end(), p) - all.begin() + 1; };
    TIntPartition engine;
    TDetailsWalk walk(engine);
    walk.Start(TListing{12, TListingMode::All, 0, TPartRule::DistinctParts()}, {8, 4});
    walk.Conjugate();
    QCOMPARE(walk.Parts(), (Partition{2, 2, 2, 2, 1, 1, 1, 1}));
    QCOMPARE(PlaceText(walk), QStringLiteral("%1 of all 77 (not a partition into distinct parts)")
                                  .arg(Ordinal(placeOf({2, 2, 2, 2, 1, 1, 1, 1}))));
    walk.Next();
    QCOMPARE(PlaceText(walk), QStringLiteral("%1 of all 77 (not a partition into distinct parts)")
                                  .arg(Ordinal(placeOf({2, 2, 2, 2, 1, 1, 1, 1}) + 1)));
    // Back to {8,4}: among the 15 into distinct parts, after {12}, {11,1},
    // {10,2}, {9,3} and {9,2,1}.
    walk.Previous();
    walk.Conjugate();
    QCOMPARE(walk.Parts(), (Partition{8, 4}));
    QCOMPARE(PlaceText(walk), QStringLiteral("6th of 15 into distinct parts"));
    // Walking all 77 from the conjugate again, the note stays off the
    // partitions that keep the rule: {5,4,3} and {5,4,2,1} have distinct
    // parts, {5,4,1,1,1} has not.
    walk.Conjugate();
    for (int step = 0; step < 77 && walk.Parts() != Partition{5, 4, 3}; ++step)
        walk.Previous();
    QCOMPARE(walk.Parts(), (Partition{5, 4, 3}));
    QCOMPARE(PlaceText(walk), QStringLiteral("%1 of all 77").arg(Ordinal(placeOf({5, 4, 3}))));
    walk.Next();
    QCOMPARE(PlaceText(walk), QStringLiteral("%1 of all 77").arg(Ordinal(placeOf({5, 4, 2, 1}))));
    walk.Next();
    QCOMPARE(PlaceText(walk), QStringLiteral("%1 of all 77 (not a partition into distinct parts)")
                                  .arg(Ordinal(placeOf({5, 4, 1, 1, 1}))));
}

void DetailsWalkTest::buttons_and_page_keys_step_through_the_listing_shown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("keys");
    QTest::newRow("all of 8, by buttons") << 0 << 8 << 0 << false;
    QTest::newRow("all of 8, by Page Up and Page Down") << 0 << 8 << 0 << true;
    QTest::newRow("12 with 4 parts, by buttons") << 1 << 12 << 4 << false;
    QTest::newRow("12 with 4 parts, by keys") << 1 << 12 << 4 << true;
    QTest::newRow("12, largest part 5, by buttons") << 2 << 12 << 5 << false;
    QTest::newRow("12, largest part 5, by keys") << 2 << 12 << 5 << true;
}

// From the first listed line to the last and back: each step shows the next
// line of the brute-force listing, and at each end the button that cannot
// move is disabled.
void DetailsWalkTest::buttons_and_page_keys_step_through_the_listing_shown()
{
    QFETCH(int, mode);
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(bool, keys);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const std::vector<Partition> expected = Expected(TListing{n, TListingMode(mode), k, TPartRule()}, AnyParts);
    OpenListed(driver, n, mode, k, 0);
    QDialog* window = DetailsWindow(driver);
    QTRY_VERIFY(window && window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* previous = InDetails(driver, "PreviousBtn");
    auto* next = InDetails(driver, "NextBtn");
    const auto step = [&](bool forward) {
        if (keys)
            PressInDetails(driver, forward ? Qt::Key_PageDown : Qt::Key_PageUp);
        else
            QTest::mouseClick(forward ? next : previous, Qt::LeftButton);
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(ShownLine(driver), Line(expected[i]));
        QCOMPARE(previous->isEnabled(), i > 0);
        QCOMPARE(next->isEnabled(), i + 1 < expected.size());
        step(true);
    }
    // The last again: Page Down at the end moves nothing.
    QCOMPARE(ShownLine(driver), Line(expected.back()));
    for (size_t i = expected.size(); i-- > 0;) {
        QCOMPARE(ShownLine(driver), Line(expected[i]));
        step(false);
    }
    QCOMPARE(ShownLine(driver), Line(expected.front()));
    QVERIFY(!previous->isEnabled());
    QVERIFY(driver.Errors.isEmpty());
}

// The results box shows the first 2 lines of 375's partitions; the walk goes
// on past them, and from the last partition back.
void DetailsWalkTest::stepping_reaches_far_beyond_the_lines_shown()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("375"));
    driver.Enter("NbrSpin", QStringLiteral("2"));
    driver.Click("GenBtn");
    DoubleClickLine(driver, 4);
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QCOMPARE(ShownLine(driver), QStringLiteral("{374,1}"));
    QTest::mouseClick(InDetails(driver, "NextBtn"), Qt::LeftButton);
    QCOMPARE(ShownLine(driver), QStringLiteral("{373,2}"));
    QTest::mouseClick(InDetails(driver, "NextBtn"), Qt::LeftButton);
    QCOMPARE(ShownLine(driver), QStringLiteral("{373,1,1}"));
    QCOMPARE(PlaceShown(driver), QStringLiteral("4th of all 1,406,207,446,561,484,054"));
    // The conjugate of {373,1,1} is {3,1,...,1}, 372 ones after the 3. After
    // it come the 188 partitions into twos and ones, most twos first: 187
    // twos and a one, ... 375 ones.
    QTest::mouseClick(InDetails(driver, "ConjugateBtn"), Qt::LeftButton);
    Partition threeAndOnes(373, 1);
    threeAndOnes[0] = 3;
    QCOMPARE(ShownLine(driver), Line(threeAndOnes));
    QCOMPARE(PlaceShown(driver), QStringLiteral("1,406,207,446,561,483,866th of all 1,406,207,446,561,484,054"));
    QTest::mouseClick(InDetails(driver, "NextBtn"), Qt::LeftButton);
    Partition twos(187, 2);
    twos.push_back(1);
    QCOMPARE(ShownLine(driver), Line(twos));
    QCOMPARE(PlaceShown(driver), QStringLiteral("1,406,207,446,561,483,867th of all 1,406,207,446,561,484,054"));

    // One before the end, to the end.
    driver.Type("RankEdt", QStringLiteral("1406207446561484053"));
    driver.Click("RankBtn");
    DoubleClickLine(driver, 1);
    Partition twoAndOnes(374, 1);
    twoAndOnes[0] = 2;
    QCOMPARE(ShownLine(driver), Line(twoAndOnes));
    QCOMPARE(PlaceShown(driver), QStringLiteral("1,406,207,446,561,484,053rd of all 1,406,207,446,561,484,054"));
    QVERIFY(InDetails(driver, "NextBtn")->isEnabled());
    PressInDetails(driver, Qt::Key_PageDown);
    QCOMPARE(ShownLine(driver), Ones(375));
    QVERIFY(!InDetails(driver, "NextBtn")->isEnabled());
    QVERIFY(InDetails(driver, "PreviousBtn")->isEnabled());
    PressInDetails(driver, Qt::Key_PageDown);
    QCOMPARE(ShownLine(driver), Ones(375));
    // The details of 375 ones scroll; where they have the focus, Page Up
    // still steps rather than scrolls.
    auto* area = InDetails<QScrollArea>(driver, "DetailsArea");
    QCOMPARE(area->focusPolicy(), Qt::StrongFocus);
    area->setFocus(Qt::TabFocusReason);
    PressInDetails(driver, Qt::Key_PageUp);
    QCOMPARE(DetailsWindow(driver)->focusWidget(), area);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    QCOMPARE(ShownLine(driver), Line(twoAndOnes));
}

// Under "distinct parts", 12 with 3 parts: {9,2,1}, {8,3,1}, {7,4,1},
// {7,3,2}, {6,5,1}, {6,4,2}, {5,4,3}. The walk keeps to them; the conjugate
// of {5,4,3}, {3,3,3,2,1}, breaks the rule and has largest part 3.
void DetailsWalkTest::walk_under_a_rule_keeps_to_its_partitions()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Control<QCheckBox>("DistinctChk")->click();
    OpenListed(driver, 12, 1, 3, 0);
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    const QStringList expected{"{9,2,1}", "{8,3,1}", "{7,4,1}", "{7,3,2}", "{6,5,1}", "{6,4,2}", "{5,4,3}"};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(ShownLine(driver), expected[i]);
        QCOMPARE(PlaceShown(driver), QStringLiteral("%1 of 7 into distinct parts with 3 parts").arg(Ordinal(i + 1)));
        QTest::mouseClick(InDetails(driver, "NextBtn"), Qt::LeftButton);
    }
    QVERIFY(!InDetails(driver, "NextBtn")->isEnabled());
    // Its rank among the 15 partitions of 12 into distinct parts ({12},
    // {11,1}, ... {6,3,2,1}, {5,4,3}, {5,4,2,1}), after the
    // rank among all 77, as the tooltip gives it.
    QTest::mouseClick(InDetails(driver, "CopyTextBtn"), Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().contains(
        QStringLiteral("\nrank 14 of 15 partitions of 12 into distinct parts\n")));
    QTest::mouseClick(InDetails(driver, "ConjugateBtn"), Qt::LeftButton);
    QCOMPARE(ShownLine(driver), QStringLiteral("{3,3,3,2,1}"));
    const std::vector<Partition> largest3 = Expected(TListing{12, TListingMode::WithMaxPartK, 3, {}}, AnyParts);
    const auto at = std::find(largest3.begin(), largest3.end(), Partition{3, 3, 3, 2, 1}) - largest3.begin();
    QCOMPARE(PlaceShown(driver), QStringLiteral("%1 of 12 with largest part 3 (not a partition into distinct parts)")
                                     .arg(Ordinal(at + 1)));
    QVERIFY(InDetails(driver, "NextBtn")->isEnabled());
}

void DetailsWalkTest::conjugate_button_shows_the_conjugate_and_back()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // 12 with 3 parts: {10,1,1}, {9,2,1}, {8,3,1}, ...
    OpenListed(driver, 12, 1, 3, 2);
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QCOMPARE(ShownLine(driver), QStringLiteral("{8,3,1}"));
    QCOMPARE(PlaceShown(driver), QStringLiteral("3rd of 12 with 3 parts"));
    QTest::mouseClick(InDetails(driver, "ConjugateBtn"), Qt::LeftButton);
    QCOMPARE(ShownLine(driver), QStringLiteral("{3,2,2,1,1,1,1,1}"));
    // Largest part 3 of 12: 12 partitions, {3,2,2,1,1,1,1,1} after six others.
    const std::vector<Partition> largest3 = Expected(TListing{12, TListingMode::WithMaxPartK, 3, {}}, AnyParts);
    const auto at = std::find(largest3.begin(), largest3.end(), Partition{3, 2, 2, 1, 1, 1, 1, 1}) - largest3.begin();
    QCOMPARE(PlaceShown(driver),
             QStringLiteral("%1 of %2 with largest part 3").arg(Ordinal(at + 1)).arg(largest3.size()));
    QTest::mouseClick(InDetails(driver, "ConjugateBtn"), Qt::LeftButton);
    QCOMPARE(ShownLine(driver), QStringLiteral("{8,3,1}"));
    QCOMPARE(PlaceShown(driver), QStringLiteral("3rd of 12 with 3 parts"));
}

// A hundred draws from 20's partitions with 5 parts: each a member of the
// listing at the place told, and not all the same.
void DetailsWalkTest::random_partitions_stay_within_the_listing()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const std::vector<Partition> listed = Expected(TListing{20, TListingMode::WithKParts, 5, {}}, AnyParts);
    OpenListed(driver, 20, 1, 5, 0);
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    std::set<QString> seen;
    for (int i = 0; i < 100; ++i) {
        QTest::mouseClick(InDetails(driver, "RandomBtn"), Qt::LeftButton);
        const QString shown = ShownLine(driver);
        const auto at = std::find_if(listed.begin(), listed.end(),
                                     [&](const Partition& p) { return Line(p) == shown; });
        QVERIFY2(at != listed.end(), qPrintable(shown));
        QCOMPARE(PlaceShown(driver),
                 QStringLiteral("%1 of %2 with 5 parts").arg(Ordinal(at - listed.begin() + 1)).arg(listed.size()));
        QCOMPARE(InDetails(driver, "PreviousBtn")->isEnabled(), at != listed.begin());
        QCOMPARE(InDetails(driver, "NextBtn")->isEnabled(), at + 1 != listed.end());
        seen.insert(shown);
    }
    // 84 partitions: a hundred uniform draws meet fewer than 20 of them with
    // a chance below 1e-20.
    QVERIFY2(seen.size() >= 20, qPrintable(QString::number(seen.size())));
}

// Worked out by hand: the Durfee square of {8,3,1} is 2 x 2 ({8,3} reach
// column 2, 1 does not reach row 3); rank 8 - 3; one part 1 and two parts
// above 1, crank 2 - 1; hooks of row 1 are arm + leg + 1 with the columns
// 3,2,2,1,1,1,1,1; 12! / (67200 * 8 * 1) = 891; 8 = 1 * 2^3 halves into eight
// ones.
void DetailsWalkTest::invariants_of_8_3_1_follow_the_details()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    OpenListed(driver, 12, 0, 0, 8);
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QTest::mouseClick(InDetails(driver, "CopyTextBtn"), Qt::LeftButton);
    const QStringList expected{QStringLiteral("{8,3,1}"),
                               QStringLiteral("3 parts, largest part 8"),
                               QStringLiteral("Conjugate: {3,2,2,1,1,1,1,1}"),
                               QStringLiteral("rank 9 of 77 partitions of 12"),
                               QStringLiteral("Distinct parts: yes"),
                               QStringLiteral("All parts odd: no"),
                               QStringLiteral("Durfee square side: 2"),
                               QStringLiteral("Self-conjugate: no"),
                               QStringLiteral("Dyson rank: 5"),
                               QStringLiteral("Crank: 1"),
                               QStringLiteral("Hook lengths: 10 8 7 5 4 3 2 1 / 4 2 1 / 1"),
                               QStringLiteral("Standard Young tableaux: 891"),
                               QStringLiteral("Glaisher's bijection, distinct parts to odd: {3,1,1,1,1,1,1,1,1,1}")};
    // The place in the listing comes last.
    QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n'), expected + QStringList{QStringLiteral("9th of all 77")});
    // A screen reader hears the same lines, those above the diagrams and
    // those below; the window shows each.
    auto* text = InDetails<QLabel>(driver, "DetailsText");
    const auto heard = [](QLabel* label) { return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name); };
    QCOMPARE(heard(InDetails<QLabel>(driver, "DetailsHead")), expected.mid(0, 2).join(u'\n'));
    QCOMPARE(heard(text), expected.mid(2).join(u'\n'));
    for (const QString& line : expected.mid(6))
        QVERIFY2(text->text().contains(line.toHtmlEscaped().replace(u',', QStringLiteral(",\u200B"))),
                 qPrintable(line));
    // The tooltip keeps its six lines.
    TIntPartition engine;
    QCOMPARE(DetailsLines(*FactsOfLine(engine, QStringLiteral("{8,3,1}"))), expected.mid(0, 6));
}

// {5,5,5,1}: three fives merge into a ten and a five; the one stays. Crank:
// one part 1, three parts above it. Columns 4,3,3,3,3 give the hooks, and
// 16! / (2880 * 840 * 144 * 1) = 60060 tableaux.
void DetailsWalkTest::invariants_of_an_odd_partition_name_its_glaisher_image()
{
    const QStringList lines = InvariantLines({5, 5, 5, 1});
    QCOMPARE(lines, (QStringList{QStringLiteral("Durfee square side: 3"), QStringLiteral("Self-conjugate: no"),
                                 QStringLiteral("Dyson rank: 1"), QStringLiteral("Crank: 2"),
                                 QStringLiteral("Hook lengths: 8 6 5 4 3 / 7 5 4 3 2 / 6 4 3 2 1 / 1"),
                                 QStringLiteral("Standard Young tableaux: 60060"),
                                 QStringLiteral("Glaisher's bijection, odd parts to distinct: {10,5,1}")}));
}

void DetailsWalkTest::bijections_are_drawn_beside_the_partition()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // 16 with largest part 5: {5,5,5,1} first.
    const std::vector<Partition> listed = Expected(TListing{16, TListingMode::WithMaxPartK, 5, {}}, AnyParts);
    const auto at = std::find(listed.begin(), listed.end(), Partition{5, 5, 5, 1}) - listed.begin();
    OpenListed(driver, 16, 2, 5, int(at));
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QCOMPARE(ShownLine(driver), QStringLiteral("{5,5,5,1}"));
    // The partition beside its conjugate, then the partition beside its
    // image under Glaisher's bijection, {10,5,1}.
    QCOMPARE(DiagramNames(driver), (QStringList{QStringLiteral("Ferrers diagram of {5,5,5,1}"),
                                               QStringLiteral("Conjugate: Ferrers diagram of {4,3,3,3,3}"),
                                               QStringLiteral("Odd parts: Ferrers diagram of {5,5,5,1}"),
                                               QStringLiteral("Distinct parts: Ferrers diagram of {10,5,1}")}));
    QVERIFY(InDetails<QLabel>(driver, "GlaisherText")->isVisibleTo(DetailsWindow(driver)));
    // {5,5,4,2}, next, is neither: no bijection drawn.
    QTest::mouseClick(InDetails(driver, "NextBtn"), Qt::LeftButton);
    QCOMPARE(ShownLine(driver), QStringLiteral("{5,5,4,2}"));
    QCOMPARE(DiagramNames(driver), (QStringList{QStringLiteral("Ferrers diagram of {5,5,4,2}"),
                                               QStringLiteral("Conjugate: Ferrers diagram of {4,4,3,3,2}")}));
    QVERIFY(!InDetails<QLabel>(driver, "GlaisherText")->isVisibleTo(DetailsWindow(driver)));
}

// A screen reader finds each diagram by its name among the window's
// accessible items, and the lines of the details beside them.
void DetailsWalkTest::diagrams_are_named_for_screen_readers()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    OpenListed(driver, 12, 0, 0, 8); // {8,3,1}
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QStringList graphics;
    QStringList texts;
    const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* item) {
        if (item->role() == QAccessible::Graphic)
            graphics << item->text(QAccessible::Name);
        else if (item->role() == QAccessible::StaticText)
            texts << item->text(QAccessible::Name);
        for (int i = 0; i < item->childCount(); ++i)
            visit(item->child(i));
    };
    visit(QAccessible::queryAccessibleInterface(DetailsWindow(driver)));
    // {8,3,1} has distinct parts: Glaisher halves 8 into eight ones.
    QCOMPARE(graphics, (QStringList{QStringLiteral("Ferrers diagram of {8,3,1}"),
                                    QStringLiteral("Conjugate: Ferrers diagram of {3,2,2,1,1,1,1,1}"),
                                    QStringLiteral("Distinct parts: Ferrers diagram of {8,3,1}"),
                                    QStringLiteral("Odd parts: Ferrers diagram of {3,1,1,1,1,1,1,1,1,1}")}));
    QVERIFY(texts.contains(QStringLiteral("9th of all 77")));
    QVERIFY(texts.contains(QStringLiteral("{8,3,1}\n3 parts, largest part 8")));
    QVERIFY(std::any_of(texts.begin(), texts.end(),
                        [](const QString& text) { return text.contains(QStringLiteral("\nDurfee square side: 2\n")); }));
}

// {100} in the window: a row of a hundred cells apart, each a few pixels
// wide, not a thin bar; its conjugate a column of a hundred. The details
// scroll to show them.
void DetailsWalkTest::long_diagrams_keep_countable_cells()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    OpenListed(driver, 100, 0, 0, 0);
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QCOMPARE(ShownLine(driver), QStringLiteral("{100}"));
    auto* diagrams = InDetails<QWidget>(driver, "Diagrams");
    const QImage row = diagrams->findChild<QLabel*>(QStringLiteral("LeftDiagram"))->pixmap().toImage();
    const QImage column = diagrams->findChild<QLabel*>(QStringLiteral("RightDiagram"))->pixmap().toImage();
    // Runs of coloured pixels across the middle of the row and down the
    // middle of the column, and the thinnest.
    const auto cells = [](const QImage& image, bool across) {
        int runs = 0;
        int thinnest = std::numeric_limits<int>::max();
        int run = 0;
        const int length = across ? image.width() : image.height();
        for (int at = 0; at <= length; ++at) {
            const bool filled =
                at < length && qAlpha(across ? image.pixel(at, image.height() / 2) : image.pixel(image.width() / 2, at)) > 0;
            if (filled) {
                ++run;
            } else if (run > 0) {
                ++runs;
                thinnest = std::min(thinnest, run);
                run = 0;
            }
        }
        return std::pair(runs, thinnest);
    };
    const auto [across, wide] = cells(row, true);
    QCOMPARE(across, 100);
    QVERIFY2(wide >= 4 && row.height() >= 5, qPrintable(QStringLiteral("%1, %2 high").arg(wide).arg(row.height())));
    const auto [down, high] = cells(column, false);
    QCOMPARE(down, 100);
    QVERIFY2(high >= 4 && column.width() >= 5, qPrintable(QString::number(high)));
    auto* area = InDetails<QScrollArea>(driver, "DetailsArea");
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);
}

void DetailsWalkTest::diagrams_hang_right_under_their_captions_data()
{
    QTest::addColumn<bool>("french");
    QTest::newRow("English notation") << false;
    QTest::newRow("French notation") << true;
}

// {3,3,1,1,1,1,1,1}, all odd, is drawn beside its Glaisher image {6,4,2}
// (two threes make a six, six ones a four and a two): in either notation
// each diagram starts right below its caption, at the top of the row.
void DetailsWalkTest::diagrams_hang_right_under_their_captions()
{
    QFETCH(bool, french);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const std::vector<Partition> listed = Expected(TListing{12, TListingMode::All, 0, {}}, AnyParts);
    const Partition parts{3, 3, 1, 1, 1, 1, 1, 1};
    OpenListed(driver, 12, 0, 0, int(std::find(listed.begin(), listed.end(), parts) - listed.begin()));
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QCOMPARE(ShownLine(driver), Line(parts));
    if (french)
        InDetails<QCheckBox>(driver, "FrenchBox")->click();
    QApplication::processEvents();
    for (const char* pair : {"Diagrams", "GlaisherDiagrams"}) {
        auto* widget = InDetails<QWidget>(driver, pair);
        QList<QLabel*> captions;
        for (QLabel* label : widget->findChildren<QLabel*>()) {
            if (!label->text().isEmpty() && label->text() != QStringLiteral("\u2192"))
                captions << label;
        }
        QCOMPARE(captions.size(), 2);
        for (const char* name : {"LeftDiagram", "RightDiagram"}) {
            auto* diagram = widget->findChild<QLabel*>(QString::fromLatin1(name));
            const QLabel* caption = *std::min_element(captions.begin(), captions.end(), [&](QLabel* a, QLabel* b) {
                return std::abs(a->x() - diagram->x()) < std::abs(b->x() - diagram->x());
            });
            // The first row of coloured pixels of the diagram as shown.
            const QImage shown = diagram->grab().toImage();
            int top = 0;
            while (top < shown.height() && [&] {
                for (int x = 0; x < shown.width(); ++x) {
                    if (qAlpha(shown.pixel(x, top)) > 0 && shown.pixelColor(x, top) != diagram->palette().color(QPalette::Window))
                        return false;
                }
                return true;
            }())
                ++top;
            const int gap = diagram->y() + top - (caption->y() + caption->height());
            QVERIFY2(gap >= 0 && gap <= 4, qPrintable(QStringLiteral("%1 %2: %3 pixels below").arg(pair, name).arg(gap)));
        }
    }
}

void DetailsWalkTest::latex_snippet_of_a_small_shape_data()
{
    QTest::addColumn<Partition>("parts");
    QTest::addColumn<bool>("hooks");
    QTest::addColumn<QString>("latex");
    QTest::newRow("{2,2,1}") << Partition{2, 2, 1} << false
                             << "% \\usepackage{ytableau}\n\\ydiagram{2,2,1}\n$2^{2}\\,1$";
    QTest::newRow("{2,2,1} with hooks")
        << Partition{2, 2, 1} << true
        << "% \\usepackage{ytableau}\n\\begin{ytableau}\n4 & 2 \\\\\n3 & 1 \\\\\n1\n\\end{ytableau}\n$2^{2}\\,1$";
    QTest::newRow("{3,1,1,1}") << Partition{3, 1, 1, 1} << false
                               << "% \\usepackage{ytableau}\n\\ydiagram{3,1,1,1}\n$3\\,1^{3}$";
    QTest::newRow("{1}") << Partition{1} << true << "% \\usepackage{ytableau}\n\\begin{ytableau}\n1\n\\end{ytableau}\n$1$";
}

void DetailsWalkTest::latex_snippet_of_a_small_shape()
{
    QFETCH(Partition, parts);
    QFETCH(bool, hooks);
    QFETCH(QString, latex);
    QCOMPARE(LatexSnippet(parts, hooks), latex);
}

void DetailsWalkTest::copy_as_latex_follows_the_hook_toggle()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    OpenListed(driver, 5, 0, 0, 4); // {2,2,1}
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QTest::mouseClick(InDetails(driver, "CopyLatexBtn"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("% \\usepackage{ytableau}\n\\ydiagram{2,2,1}\n$2^{2}\\,1$"));
    InDetails<QCheckBox>(driver, "HooksBox")->click();
    QTest::mouseClick(InDetails(driver, "CopyLatexBtn"), Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("4 & 2 \\\\\n3 & 1 \\\\\n1\n")));
}

// {8,3,1}'s copied diagram: rows of 8, 3 and 1 cells top down in English
// notation, bottom up in French; with hook lengths, larger cells holding
// their digits.
void DetailsWalkTest::hook_lengths_and_french_notation_change_the_diagram()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    OpenListed(driver, 12, 0, 0, 8);
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    const auto copied = [&] {
        QTest::mouseClick(InDetails(driver, "CopyImageBtn"), Qt::LeftButton);
        return QGuiApplication::clipboard()->image();
    };
    const auto proportions = [](const QList<int>& widths) {
        QList<int> cells;
        const int one = *std::min_element(widths.begin(), widths.end());
        for (const int width : widths)
            cells << (width + one / 2) / one;
        return cells;
    };
    const QImage english = copied();
    QCOMPARE(proportions(RowWidths(english)), (QList<int>{8, 3, 1}));
    InDetails<QCheckBox>(driver, "FrenchBox")->click();
    QCOMPARE(proportions(RowWidths(copied())), (QList<int>{1, 3, 8}));
    InDetails<QCheckBox>(driver, "FrenchBox")->click();
    InDetails<QCheckBox>(driver, "HooksBox")->click();
    const QImage hooks = copied();
    // Square cells of at least 22 pixels apart by one, 3 rows of up to 8;
    // the first cell holds its digits ("10"), the last of the bottom row
    // ("1") too, drawn in another colour than the cell's.
    const int cell = (hooks.height() - 1) / 3;
    QVERIFY2(cell >= 22, qPrintable(QString::number(cell)));
    QCOMPARE(hooks.height(), 3 * cell + 1);
    QCOMPARE(hooks.width(), 8 * cell + 1);
    const auto digitPixels = [&](int row, int column) {
        const QColor fill = hooks.pixelColor(column * cell + 2, row * cell + 2);
        int count = 0;
        for (int y = row * cell + 2; y < (row + 1) * cell - 1; ++y) {
            for (int x = column * cell + 2; x < (column + 1) * cell - 1; ++x)
                count += hooks.pixelColor(x, y) != fill;
        }
        return count;
    };
    QVERIFY(digitPixels(0, 0) > 10);
    QVERIFY(digitPixels(2, 0) > 5);
    QCOMPARE(hooks.pixelColor(cell + 2, 2 * cell + 2), QColor(Qt::white));
}

void DetailsWalkTest::window_keeps_its_size_while_stepping()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("375"));
    driver.Type("RankEdt", QStringLiteral("1406207446561484050"));
    driver.Click("RankBtn");
    DoubleClickLine(driver, 1);
    QDialog* window = DetailsWindow(driver);
    QTRY_VERIFY(window && window->isVisible());
    QApplication::processEvents();
    const QSize size = window->size();
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(screen.contains(window->frameGeometry()));
    // Up to 375 ones, the tallest, then to the hooks drawn large, and to
    // short partitions of 375 by the conjugate.
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(InDetails(driver, "NextBtn"), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(window->size(), size);
    }
    QCOMPARE(ShownLine(driver), Ones(375));
    InDetails<QCheckBox>(driver, "HooksBox")->click();
    QApplication::processEvents();
    QCOMPARE(window->size(), size);
    QTest::mouseClick(InDetails(driver, "ConjugateBtn"), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(ShownLine(driver), QStringLiteral("{375}"));
    QCOMPARE(window->size(), size);
    // The details scroll inside it instead, both ways for 375 cells of hooks.
    auto* area = InDetails<QScrollArea>(driver, "DetailsArea");
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);
    QVERIFY(screen.contains(window->frameGeometry()));
}

// On the 1280 x 1024 desktop the main window leaves no room beside it: the
// details open left of the results box, over none of it, on the screen.
void DetailsWalkTest::window_opens_off_the_results_box()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    OpenListed(driver, 12, 0, 0, 8);
    QDialog* window = DetailsWindow(driver);
    QTRY_VERIFY(window && window->isVisible());
    QApplication::processEvents();
    auto* results = driver.Control<QPlainTextEdit>("Results");
    const QRect resultsRect(results->mapToGlobal(QPoint(0, 0)), results->size());
    const QRect frame = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(screen.contains(frame));
    const QString where = QStringLiteral("%1,%2 %3x%4 beside %5,%6 %7x%8")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(resultsRect.x())
                              .arg(resultsRect.y())
                              .arg(resultsRect.width())
                              .arg(resultsRect.height());
    if (screen.width() - driver.Form.frameGeometry().width() >= 2 * frame.width()) {
        QVERIFY2(!frame.intersects(driver.Form.frameGeometry()), qPrintable(where));
    } else if (screen.width() >= 1000) {
        QVERIFY2(!frame.intersects(resultsRect), qPrintable(where));
        QVERIFY2(frame.right() < resultsRect.left() && resultsRect.left() - frame.right() <= 20, qPrintable(where));
    }
    // Opened again after Esc, it comes back there, though moved away, and
    // the focus starts on Copy text again.
    window->move(0, 0);
    InDetails<QCheckBox>(driver, "HooksBox")->setFocus();
    PressInDetails(driver, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    DoubleClickListed(driver, 8);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->frameGeometry().topLeft(), frame.topLeft());
    QCOMPARE(window->focusWidget(), InDetails(driver, "CopyTextBtn"));
}

void DetailsWalkTest::place_beside_prefers_the_main_window_then_the_results_box_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("results");
    QTest::addColumn<QPoint>("placed");
    const QRect results(600, 200, 500, 400);
    // A 400 x 500 window on a 1920 x 1080 screen, 8 pixels from its neighbour.
    QTest::newRow("right of the main window") << QRect(100, 100, 1000, 700) << results << QPoint(1108, 100);
    QTest::newRow("left of the main window") << QRect(700, 100, 1000, 700) << QRect(900, 200, 500, 400)
                                             << QPoint(292, 100);
    QTest::newRow("left of the results box") << QRect(100, 100, 1700, 700) << QRect(1300, 200, 500, 400)
                                             << QPoint(892, 100);
    QTest::newRow("right of the results box") << QRect(100, 100, 1700, 700) << QRect(300, 200, 500, 400)
                                              << QPoint(808, 100);
    QTest::newRow("below the results box") << QRect(0, 0, 1920, 300) << QRect(100, 10, 1720, 200)
                                           << QPoint(100, 218);
    QTest::newRow("beside, moved up onto the screen") << QRect(100, 700, 1000, 300) << results << QPoint(1108, 580);
    QTest::newRow("no room anywhere: on the screen, right") << QRect(0, 0, 1920, 1080) << QRect(10, 10, 1900, 1060)
                                                            << QPoint(1520, 0);
}

void DetailsWalkTest::place_beside_prefers_the_main_window_then_the_results_box()
{
    QFETCH(QRect, main);
    QFETCH(QRect, results);
    QFETCH(QPoint, placed);
    QCOMPARE(PlaceBeside(QSize(400, 500), main, results, QRect(0, 0, 1920, 1080)), placed);
}

void DetailsWalkTest::walk_buttons_are_named_by_their_text()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    OpenListed(driver, 6, 0, 0, 3);
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    const std::pair<const char*, const char*> buttons[] = {{"PreviousBtn", "Previous partition"},
                                                           {"NextBtn", "Next partition"},
                                                           {"ConjugateBtn", "&Conjugate"},
                                                           {"RandomBtn", "&Random partition"},
                                                           {"CopyLatexBtn", "Copy as LaTeX"}};
    for (const auto& [name, text] : buttons) {
        QPushButton* button = InDetails(driver, name);
        QCOMPARE(button->text(), QString::fromLatin1(text));
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 QString::fromLatin1(text).remove(u'&'));
    }
    // Enter on a toggle copies the text, as on Copy text, where the focus
    // starts; the toggle stays as it was.
    QGuiApplication::clipboard()->clear();
    auto* french = InDetails<QCheckBox>(driver, "FrenchBox");
    french->setFocus(Qt::TabFocusReason);
    PressInDetails(driver, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n').value(0), QStringLiteral("{4,1,1}"));
    QVERIFY(!french->isChecked());
}

QTEST_MAIN(DetailsWalkTest)
// {3,3} among the partitions of 6 into parts from {1,2,3} with 2 parts: its
// conjugate {2,2,2} has 3 parts, but keeps the rule with largest part 2,
// {2,2,2}, {2,2,1,1}, {2,1,1,1,1}, where it comes first.
void DetailsWalkTest::conjugate_under_a_set_rule_stays_in_the_rule_with_the_other_mode()
{
    const TPartRule rule = TPartRule::FromSet({1, 2, 3});
    TIntPartition engine;
    TDetailsWalk walk(engine);
    walk.Start(TListing{6, TListingMode::WithKParts, 2, rule}, {3, 3});
    walk.Conjugate();
    QCOMPARE(walk.Parts(), (Partition{2, 2, 2}));
    QCOMPARE(walk.Walked(), (TListing{6, TListingMode::WithMaxPartK, 2, rule}));
    QCOMPARE(walk.Place(), int64_t(1));
    QCOMPARE(walk.Count(), int64_t(3));
    QCOMPARE(PlaceText(walk), QStringLiteral("1st of 3 into parts from {1-3} with largest part 2"));
}

#include "DetailsWalkTest.moc"
