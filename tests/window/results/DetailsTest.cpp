// SPDX-License-Identifier: MIT
// The details of a partition line: their text, the diagram, and how the
// results box shows them on hover and from its context menu.
#include "FormDriver.h"
#include "PartitionDetails.h"
#include "PartitionLines.h"
#include "UIntegerpartition.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QTextBlock>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>

namespace {

// The rows of cells in a diagram: runs of coloured pixels down its first
// column, and the filled width of each.
QList<int> RowWidths(const QImage& image)
{
    QList<int> widths;
    bool inRow = false;
    for (int y = 0; y < image.height(); ++y) {
        // Column 1 is probed, or column 0 when the image is one pixel wide. White counts as
        // background, so rows are told apart only if a white line runs between them: the diagram
        // of {4,1,1} gives three runs.
        const bool filled = image.pixelColor(image.width() > 1 ? 1 : 0, y) != Qt::white;
        if (filled && !inRow) {
            // The width is taken on the first pixel line of a run, so a run that reaches the
            // bottom edge is counted too. Every pixel that is not white adds one.
            int width = 0;
            for (int x = 0; x < image.width(); ++x)
                width += image.pixelColor(x, y) != Qt::white;
            widths << width;
        }
        inRow = filled;
    }
    return widths;
}

// Puts the caret on line `blockNumber` of Results.
QTextCursor CaretOn(QPlainTextEdit* results, int blockNumber)
{
    // In a listing, blocks 0 to 2 are the total, the displayed count and the dashes, so the
    // partition of rank r stands on block 2 + r. Callers write this as 3 plus an offset from zero.
    QTextCursor cursor(results->document()->findBlockByNumber(blockNumber));
    results->setTextCursor(cursor);
    return cursor;
}

// Opens Results' context menu from the keyboard and chooses "Show partition
// details" by its underlined letter, as a person would. Whether a menu opened.
bool ChooseDetailsByKeyboard(QPlainTextEdit* results)
{
    // The watch is set up before the event because the menu runs its own loop inside sendEvent. D
    // is the letter underlined in the entry, so the key both finds and triggers it.
    const TMenuWatch watch([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_D); });
    results->setFocus();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, results->cursorRect().center(),
                            results->mapToGlobal(results->cursorRect().center()));
    QApplication::sendEvent(results, &event);
    return watch.Seen;
}

void DoubleClick(QPlainTextEdit* results, int blockNumber)
{
    QTextCursor cursor(results->document()->findBlockByNumber(blockNumber));
    // The click lands two pixels right of the line's start, inside its first character. The
    // position comes from cursorRect in viewport coordinates, so the line must be scrolled into
    // view before this is called.
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, results->cursorRect(cursor).center() + QPoint(2, 0));
}

QDialog* DetailsWindow(const TFormDriver& driver)
{
    // Gives null until the window has first been created, so callers check the result before they
    // use it.
    return driver.Form.findChild<QDialog*>(QStringLiteral("DetailsWindow"));
}

// The text of the details, above the diagrams and below them.
QString DetailsWindowText(const TFormDriver& driver)
{
    QDialog* window = DetailsWindow(driver);
    // An empty text lets a caller wait with QTRY_VERIFY for words to appear, even before there is
    // a window.
    if (!window)
        return {};
    // The two labels are joined without a line break, so the result suits searches for a phrase,
    // not comparisons of whole lines.
    return window->findChild<QLabel*>(QStringLiteral("DetailsHead"))->text() +
           window->findChild<QLabel*>(QStringLiteral("DetailsText"))->text();
}

// Clicks the details window's button called `name`.
void ClickDetailsButton(const TFormDriver& driver, const char* name)
{
    // The window must already exist and have a button of that name; neither is checked here.
    QTest::mouseClick(DetailsWindow(driver)->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

} // namespace

// A slot whose name ends in _data fills the table for the test of the same name, which then runs
// once for each row. The tests that use the form build their own driver and share no state through
// the class.
class DetailsTest : public QObject {
    Q_OBJECT

private slots:
    // The expected texts group digits with commas, as in 1,406,207,446,561,484,054, so the locale
    // is fixed before each test rather than taken from the machine.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void details_of_partition_lines_data();
    void details_of_partition_lines();
    void other_lines_have_no_details_data();
    void other_lines_have_no_details();
    void diagram_has_one_row_of_cells_per_part();
    void diagram_fits_even_the_longest_partitions();
    void hovering_a_partition_line_shows_its_details();
    void context_menu_offers_details_only_on_partition_lines();
    void details_chosen_by_keyboard_open_a_window_that_stays();
    void double_click_shows_the_line_last_asked_for();
    void details_window_copies_its_text_and_image();
    void details_window_saves_its_image_as_png();
    void shift_f10_opens_the_context_menu_on_the_caret_line();
    void only_shift_f10_of_the_f10_keys_opens_the_menu_data();
    void only_shift_f10_of_the_f10_keys_opens_the_menu();
    void pointer_below_the_last_line_shows_no_details();
    void details_window_fits_each_partition_it_shows();
    void details_window_stays_inside_the_screen();
    void keyboard_menu_scrolls_to_the_caret_line_data();
    void keyboard_menu_scrolls_to_the_caret_line();
    void ctrl_q_in_the_details_window_closes_the_program();
    void enter_presses_the_focused_details_button_data();
    void enter_presses_the_focused_details_button();
};

void DetailsTest::details_of_partition_lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("details");
    // The conjugate counts, for each column, the parts that reach it: three parts reach column 1
    // and only the 4 reaches columns 2 to 4, hence {3,1,1,1}. Rank 4 follows {6}, {5,1} and {4,2}.
    QTest::newRow("{4,1,1}") << "{4,1,1}"
                             << QStringList{"{4,1,1}", "3 parts, largest part 4", "Conjugate: {3,1,1,1}",
                                            "rank 4 of 11 partitions of 6", "Distinct parts: no", "All parts odd: no"};
    // The conjugate has exactly twelve parts, the most that are still shown without a multiplicity
    // line; the rows for 13 below lie just past that limit.
    QTest::newRow("{12}") << "{12}"
                          << QStringList{"{12}", "1 part, largest part 12", "Conjugate: " + Ones(12),
                                         "rank 1 of 77 partitions of 12", "Distinct parts: yes", "All parts odd: no"};
    // Three parts reach column 1, two reach columns 2 and 3, and one reaches columns 4 and 5,
    // which gives {3,2,2,1,1}.
    QTest::newRow("{5,3,1}") << "{5,3,1}"
                             << QStringList{"{5,3,1}", "3 parts, largest part 5", "Conjugate: {3,2,2,1,1}",
                                            "rank 9 of 30 partitions of 9", "Distinct parts: yes",
                                            "All parts odd: yes"};
    // The smallest case checks the singular forms, "1 part" and "1 partition".
    QTest::newRow("{1}") << "{1}"
                         << QStringList{"{1}", "1 part, largest part 1", "Conjugate: {1}", "rank 1 of 1 partition of 1",
                                        "Distinct parts: yes", "All parts odd: yes"};
    // 375 is the largest sum that has details. All ones come last in the listing, so the rank
    // equals the number of partitions.
    QTest::newRow("375 ones") << Ones(375)
                              << QStringList{Ones(375), QString::fromUtf8("= 1³⁷⁵"), "375 parts, largest part 1",
                                             "Conjugate: {375}",
                                             "rank 1,406,207,446,561,484,054 of 1,406,207,446,561,484,054 partitions "
                                             "of 375",
                                             "Distinct parts: no", "All parts odd: yes"};
    // More than a dozen parts are also written in multiplicity form.
    QTest::newRow("13 ones, long") << Ones(13)
                                   << QStringList{Ones(13), QString::fromUtf8("= 1¹³"), "13 parts, largest part 1",
                                                  "Conjugate: {13}", "rank 101 of 101 partitions of 13",
                                                  "Distinct parts: no", "All parts odd: yes"};
    // The multiplicity line follows the conjugate here, since it is the conjugate and not the
    // partition that has thirteen parts.
    QTest::newRow("{13}, its conjugate long")
        << "{13}"
        << QStringList{"{13}", "1 part, largest part 13", "Conjugate: " + Ones(13), QString::fromUtf8("= 1¹³"),
                       "rank 1 of 101 partitions of 13", "Distinct parts: yes", "All parts odd: yes"};
    // In the text "{1,1,...}" the digits stand at the odd positions 1, 3, 5 and so on, so 1 + 2 *
    // i is the digit of part i. Turning 100 of the 275 ones into twos gives 200 + 175 = 375.
    QString twosAndOnes = Ones(275);
    for (int i = 0; i < 100; ++i)
        twosAndOnes[1 + 2 * i] = u'2';
    // After this partition come only those with 99 twos down to none, which are 100 partitions, so
    // its rank is 100 less than the total.
    QTest::newRow("2^100 1^175") << twosAndOnes
                                 << QStringList{twosAndOnes, QString::fromUtf8("= 2¹⁰⁰ 1¹⁷⁵"),
                                                "275 parts, largest part 2", "Conjugate: {275,100}",
                                                "rank 1,406,207,446,561,483,954 of 1,406,207,446,561,484,054 "
                                                "partitions of 375",
                                                "Distinct parts: no", "All parts odd: no"};
}

void DetailsTest::details_of_partition_lines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, details);
    TIntPartition engine;
    const auto facts = FactsOfLine(engine, line);
    // The result must be checked before it is dereferenced below; a line that is no partition
    // gives an empty one.
    QVERIFY(facts);
    QCOMPARE(DetailsLines(*facts), details);
}

void DetailsTest::other_lines_have_no_details_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("total header") << "There are                  77 total partitions of 12";
    QTest::newRow("displayed") << "77 Displayed";
    QTest::newRow("dashes") << "-------------------------------------";
    QTest::newRow("rank header") << "Partition with rank 7 in list of all partitions for integer 12";
    QTest::newRow("stored text") << "Partition results display here";
    QTest::newRow("empty") << "";
    QTest::newRow("typed junk") << "{4,x}";
    // Parts must not increase from left to right, so a line with the right characters in the wrong
    // order is refused.
    QTest::newRow("increasing parts") << "{1,4}";
    // 300 + 76 = 376, one more than the largest sum accepted.
    QTest::newRow("more than 375") << "{300,76}";
}

void DetailsTest::other_lines_have_no_details()
{
    QFETCH(QString, line);
    TIntPartition engine;
    QVERIFY(!FactsOfLine(engine, line));
}

void DetailsTest::diagram_has_one_row_of_cells_per_part()
{
    QCOMPARE(RowWidths(FerrersDiagram({4, 1, 1})).size(), 3);
    QCOMPARE(RowWidths(FerrersDiagram({12})).size(), 1);
    // A long part squeezes the cells, but the rows stay apart.
    QCOMPARE(RowWidths(FerrersDiagram({188, 187})).size(), 2);
    // These must stay the same numbers as in the diagram call below, because the expected widths
    // are worked out from them.
    const QList<int> parts = {5, 3, 3, 2, 1};
    const QList<int> widths = RowWidths(FerrersDiagram({5, 3, 3, 2, 1}));
    QCOMPARE(widths.size(), parts.size());
    // Each row is as long as its part: widths in the proportions of the parts.
    for (qsizetype row = 0; row < parts.size(); ++row)
        QVERIFY(std::abs(widths[row] - widths[0] * parts[row] / parts[0]) <= 1);
}

void DetailsTest::diagram_fits_even_the_longest_partitions()
{
    // The extremes in each direction: 375 rows of one cell, one row of 375 cells, two very long
    // rows, and a single cell.
    for (const std::vector<int32_t>& parts : {std::vector<int32_t>(375, 1), std::vector<int32_t>{375},
                                              std::vector<int32_t>{188, 187}, std::vector<int32_t>{1}}) {
        const QImage image = FerrersDiagram(parts);
        QVERIFY(!image.isNull());
        const QString size = QStringLiteral("%1 x %2").arg(image.width()).arg(image.height());
        QVERIFY2(image.width() <= 320 && image.height() <= 320, qPrintable(size));
        // Thin in one direction is never thinner than a readable stroke.
        QVERIFY2(image.width() >= 4 && image.height() >= 4, qPrintable(size));
    }
}

void DetailsTest::hovering_a_partition_line_shows_its_details()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("6"));
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    const QString before = results->toPlainText();
    // Sends the tooltip event straight to the viewport, at a point just inside the line's first
    // character, so the test needs neither a real pointer nor the hover delay.
    const auto hover = [&](int blockNumber) {
        QTextCursor cursor(results->document()->findBlockByNumber(blockNumber));
        const QPoint pos = results->cursorRect(cursor).center() + QPoint(2, 0);
        QHelpEvent event(QEvent::ToolTip, pos, results->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(results->viewport(), &event);
    };
    hover(3 + 3); // {4,1,1}, the fourth partition of 6
    QVERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("rank 4 of 11 partitions of 6")));
    // The diagram travels inside the tooltip's own text as an embedded PNG.
    QVERIFY(QToolTip::text().contains(QStringLiteral("data:image/png;base64,")));
    hover(0); // the header
    // A tooltip may take a moment to go away after it is told to hide, so this check is repeated
    // until it passes or times out.
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(results->toPlainText(), before);
}

void DetailsTest::context_menu_offers_details_only_on_partition_lines()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    // Whether the menu's details entry is enabled; nothing when no menu with
    // that entry opened.
    const auto detailsEnabledWithCaretOn = [&](int blockNumber) {
        // An event with the Keyboard reason is about the caret's line, so moving the caret selects
        // which line the menu is for.
        results->setTextCursor(QTextCursor(results->document()->findBlockByNumber(blockNumber)));
        std::optional<bool> enabled;
        const TMenuWatch watch([&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text().remove(u'&') == QStringLiteral("Show partition details"))
                    enabled = action->isEnabled();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, results->cursorRect().center(),
                                results->mapToGlobal(results->cursorRect().center()));
        QApplication::sendEvent(results, &event);
        return enabled;
    };
    // Three results are possible: enabled, disabled, and no such entry. Comparing with an optional
    // keeps a missing entry from passing as a disabled one.
    QCOMPARE(detailsEnabledWithCaretOn(0), std::optional<bool>(false)); // header
    QCOMPARE(detailsEnabledWithCaretOn(2), std::optional<bool>(false)); // dashes
    QCOMPARE(detailsEnabledWithCaretOn(3), std::optional<bool>(true));  // {12}
}

void DetailsTest::shift_f10_opens_the_context_menu_on_the_caret_line()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    results->setFocus();
    results->setTextCursor(QTextCursor(results->document()->findBlockByNumber(3)));
    std::optional<bool> enabled;
    const TMenuWatch watch([&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text().remove(u'&') == QStringLiteral("Show partition details"))
                enabled = action->isEnabled();
        }
    });
    // Here the key itself is pressed instead of sending a context menu event, so the step from
    // Shift+F10 to the menu is tested as well.
    QTest::keyClick(results, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(watch.Seen);
    QCOMPARE(enabled, std::optional<bool>(true));
    // The three header lines and the 77 partitions of 12 are still there, so the key did not alter
    // the text.
    QCOMPARE(results->toPlainText().split(u'\n').size(), 3 + 77);
}

void DetailsTest::only_shift_f10_of_the_f10_keys_opens_the_menu_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("F10 alone") << Qt::KeyboardModifiers() << false;
    // The value is wrapped because a table cell must have exactly the column's type; a bare
    // Qt::ControlModifier is a single enum value, not a set of modifiers.
    QTest::newRow("Ctrl+F10") << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+Shift+F10") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Shift+F10") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
}

void DetailsTest::only_shift_f10_of_the_f10_keys_opens_the_menu()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, opens);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    results->setFocus();
    results->setTextCursor(QTextCursor(results->document()->findBlockByNumber(3)));
    // The callback does nothing, as only whether a menu opened matters here.
    const TMenuWatch watch([](QMenu*) {});
    QTest::keyClick(results, Qt::Key_F10, modifiers);
    // The menu runs its own loop, so one that opened has been seen by now.
    QCOMPARE(watch.Seen, opens);
}

void DetailsTest::keyboard_menu_scrolls_to_the_caret_line_data()
{
    QTest::addColumn<bool>("shiftF10");
    QTest::newRow("Shift+F10") << true;
    QTest::newRow("Menu key") << false;
}

// The caret's line scrolled out of view: the menu that acts on it brings it
// back into view and opens on it, not outside the box.
void DetailsTest::keyboard_menu_scrolls_to_the_caret_line()
{
    QFETCH(bool, shiftF10);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    results->setFocus();
    results->setTextCursor(QTextCursor(results->document()->findBlockByNumber(3)));
    // Moving the scroll bar shifts the view but leaves the caret on {12}.
    results->verticalScrollBar()->setValue(results->verticalScrollBar()->maximum());
    // Confirms the starting point: with the caret still in view, the checks below would pass
    // without any scrolling.
    QVERIFY(!results->viewport()->rect().contains(results->cursorRect().center()));
    QPoint menuAt;
    const TMenuWatch watch([&](QMenu* menu) { menuAt = menu->pos(); });
    if (shiftF10) {
        QTest::keyClick(results, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // Both points are null, so the menu's position cannot have been taken from the event and
        // must be worked out from the caret.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(results, &event);
    }
    QVERIFY(watch.Seen);
    // The caret's rectangle is measured again after the menu, because it is relative to the view
    // and changes as the box scrolls.
    const QPoint caret = results->cursorRect().center();
    QVERIFY(results->viewport()->rect().contains(caret));
    QCOMPARE(menuAt, results->viewport()->mapToGlobal(caret));
}

void DetailsTest::pointer_below_the_last_line_shows_no_details()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("RankBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    // The form's starting values ask for rank 7 of 12, which is {9,1,1,1} after {12}, {11,1},
    // {10,2}, {10,1,1}, {9,3} and {9,2,1}. The box holds only two lines, which leaves empty space
    // under the last.
    QCOMPARE(results->toPlainText().split(u'\n').value(1), QStringLiteral("{9,1,1,1}"));
    // The nearest line to the pointer is the partition line, but the pointer
    // lies well below it.
    const QTextCursor last(results->document()->lastBlock());
    const QPoint below(results->cursorRect(last).center().x() + 2, results->cursorRect(last).bottom() + 40);
    // The point has to lie inside the viewport, or the missing tooltip would say nothing about
    // empty space below the text.
    QVERIFY(below.y() < results->viewport()->height());
    QHelpEvent event(QEvent::ToolTip, below, results->viewport()->mapToGlobal(below));
    QApplication::sendEvent(results->viewport(), &event);
    QVERIFY(!QToolTip::isVisible());
    // The same horizontal position on the line itself does show details, so the first result is
    // due to the height alone.
    const QPoint on(below.x(), results->cursorRect(last).center().y());
    QHelpEvent onLine(QEvent::ToolTip, on, results->viewport()->mapToGlobal(on));
    QApplication::sendEvent(results->viewport(), &onLine);
    QVERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("rank 7 of 77 partitions of 12")));
}

void DetailsTest::details_chosen_by_keyboard_open_a_window_that_stays()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("6"));
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    CaretOn(results, 3 + 3); // {4,1,1}
    QVERIFY(ChooseDetailsByKeyboard(results));
    QDialog* window = DetailsWindow(driver);
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Partition details"));
    QVERIFY(!window->isModal());
    // The focus may settle only after the window has been shown, so this check waits. The round of
    // Tab stops below relies on starting here.
    QTRY_COMPARE(window->focusWidget(), window->findChild<QPushButton*>(QStringLiteral("CopyTextBtn")));
    // Tab runs through its buttons below the details, then those above and
    // the toggles, then the details where they scroll.
    QStringList stops;
    // The walk ends when the focus is back on Copy text. Twelve steps are just enough: ten named
    // or unnamed stops, the scroll area when it scrolls, and the return to the start.
    for (int i = 0; i < 12 && (stops.isEmpty() || stops.back() != QStringLiteral("CopyTextBtn")); ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        stops << window->focusWidget()->objectName();
    }
    auto* area = window->findChild<QScrollArea*>();
    // The empty name stands for the Close button, which has no object name; the check after the
    // comparison confirms that.
    QStringList expected{"CopyImageBtn", "SaveImageBtn", "CopyLatexBtn", "", "PreviousBtn", "NextBtn",
                         "ConjugateBtn", "RandomBtn", "HooksBox", "FrenchBox"};
    // (The bar reports itself visible even in its hidden frame.)
    if (area->verticalScrollBar()->maximum() > 0)
        expected << area->objectName();
    expected << "CopyTextBtn";
    QCOMPARE(stops.join(u' '), expected.join(u' '));
    QCOMPARE(window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->objectName(), QString());
    QVERIFY(DetailsWindowText(driver).contains(QStringLiteral("rank 4 of 11 partitions of 6")));
    QVERIFY(!DetailsWindow(driver)->findChild<QLabel*>(QStringLiteral("LeftDiagram"))->pixmap().isNull());
    // It stays while the main window goes on working, and Esc closes it.
    QTest::qWait(300);
    driver.Click("GenBtn");
    QVERIFY(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void DetailsTest::double_click_shows_the_line_last_asked_for()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    DoubleClick(results, 3); // {12}
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    QVERIFY(DetailsWindowText(driver).contains(QStringLiteral("rank 1 of 77 partitions of 12")));
    DoubleClick(results, 4); // {11,1}
    // Read at once without waiting, since the window is already open and only its content changes.
    QVERIFY(DetailsWindowText(driver).contains(QStringLiteral("rank 2 of 77 partitions of 12")));
    // The header is no partition: the window keeps the last one.
    DoubleClick(results, 0);
    QVERIFY(DetailsWindowText(driver).contains(QStringLiteral("rank 2 of 77 partitions of 12")));
    // The second request reused the window instead of opening another one.
    QCOMPARE(driver.Form.findChildren<QDialog*>(QStringLiteral("DetailsWindow")).size(), 1);
    // The double clicks left the line's text as it was.
    QCOMPARE(driver.Results().split(u'\n').value(4), QStringLiteral("{11,1}"));
}

void DetailsTest::details_window_copies_its_text_and_image()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("13"));
    // 13 has 101 partitions, and the test needs them all in the box: it later takes the last line
    // for thirteen ones.
    driver.Enter("NbrSpin", QStringLiteral("1000"));
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    DoubleClick(results, 3 + 3); // {11,1,1}
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    ClickDetailsButton(driver, "CopyTextBtn");
    // The tooltip's lines, then the invariants: the columns 3,1,...,1 give
    // the hooks, 13! / (13 * 10! * 2 * 1) = 66 tableaux; the two ones merge.
    const QString details =
        QStringLiteral("{11,1,1}\n3 parts, largest part 11\nConjugate: {3,1,1,1,1,1,1,1,1,1,1}\n"
                       "rank 4 of 101 partitions of 13\nDistinct parts: no\nAll parts odd: yes\n"
                       "Durfee square side: 1\nSelf-conjugate: no\nDyson rank: 8\nCrank: -1\n"
                       "Hook lengths: 13 10 9 8 7 6 5 4 3 2 1 / 2 / 1\nStandard Young tableaux: 66\n"
                       "Glaisher's bijection, odd parts to distinct: {11,2}");
    // Then where it stands in the listing: 13's fourth.
    QCOMPARE(QGuiApplication::clipboard()->text(), details + QStringLiteral("\n4th of all 101"));
    // A screen reader hears the same lines, not the marks that break long
    // lines: the two above the diagrams, then the rest.
    const auto heard = [&](const char* name) {
        auto* label = DetailsWindow(driver)->findChild<QLabel*>(QString::fromLatin1(name));
        return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    };
    // The spoken text lacks the last copied line, "4th of all 101", which is why details is kept
    // apart from it above.
    QCOMPARE(heard("DetailsHead") + u'\n' + heard("DetailsText"), details);
    ClickDetailsButton(driver, "CopyImageBtn");
    const QList<int> widths = RowWidths(QGuiApplication::clipboard()->image());
    QCOMPARE(widths.size(), 3);
    // The first row should be eleven times the second. Multiplying instead of dividing avoids
    // rounding, and the slack of 11 allows one pixel in the width of the single cell.
    QVERIFY(std::abs(widths[1] * 11 - widths[0]) <= 11);
    QCOMPARE(widths[1], widths[2]);

    // A long partition: the copied text holds the full line and both forms.
    results->moveCursor(QTextCursor::End);
    DoubleClick(results, results->document()->blockCount() - 1); // thirteen ones
    ClickDetailsButton(driver, "CopyTextBtn");
    const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(copied.value(0), Ones(13));
    QCOMPARE(copied.value(1), QString::fromUtf8("= 1¹³"));
    QVERIFY(DetailsWindowText(driver).contains(QString::fromUtf8("= 1¹³")));
}

void DetailsTest::details_window_saves_its_image_as_png()
{
    QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("11"));
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    // {8,3} is the fifth partition of 11, after {11}, {10,1}, {9,2} and {9,1,1}.
    DoubleClick(results, 3 + 4); // {8,3}
    QTRY_VERIFY(DetailsWindow(driver) && DetailsWindow(driver)->isVisible());
    driver.SavePath = dir.filePath(QStringLiteral("diagram.png"));
    ClickDetailsButton(driver, "SaveImageBtn");
    // The proposed name is built from the parts. The test answers with another path, so the file
    // read next proves that the answer was used.
    QVERIFY(driver.ProposedPaths.value(0).endsWith(QStringLiteral("/partition-8-3.png")));
    QImage saved;
    // Naming the format makes the load fail for any other kind of image, whatever the file's
    // extension says.
    QVERIFY(saved.load(driver.SavePath, "PNG"));
    const QList<int> widths = RowWidths(saved);
    QCOMPARE(widths.size(), 2);
    // The widths should be as 8 to 3, so the cross products are compared; 8 of slack allows one
    // pixel in the shorter row.
    QVERIFY(std::abs(widths[1] * 8 - widths[0] * 3) <= 8);
    // A folder of that name: the reason, and the window stays.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    driver.SavePath = dir.filePath(QStringLiteral("folder.png"));
    ClickDetailsButton(driver, "SaveImageBtn");
    QCOMPARE(driver.Errors,
             QStringList{QStringLiteral("Could not save %1: Filename refers to a directory").arg(driver.SavePath)});
    QVERIFY(DetailsWindow(driver)->isVisible());
}

void DetailsTest::details_window_fits_each_partition_it_shows()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("13"));
    driver.Enter("NbrSpin", QStringLiteral("1000"));
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    const auto textHeight = [&](int blockNumber) {
        // The line must be in view before it can be clicked, so the caret first goes to the end of
        // the listing that is nearer.
        if (blockNumber > 50)
            results->moveCursor(QTextCursor::End);
        else
            results->moveCursor(QTextCursor::Start);
        DoubleClick(results, blockNumber);
        // Lets the pending layout work finish, so that the height read next belongs to the
        // partition just shown.
        QApplication::processEvents();
        return DetailsWindow(driver)->findChild<QWidget*>(QStringLiteral("DetailsBody"))->height();
    };
    const int single = textHeight(3); // {13}
    // Thirteen ones: a longer line and its multiplicity form.
    const int thirteenOnes = textHeight(3 + 100);
    QVERIFY2(thirteenOnes > single, qPrintable(QStringLiteral("%1 %2").arg(single).arg(thirteenOnes)));
    // Going back to {13} must also shrink the details again, not leave them at the height of the
    // longer partition.
    QCOMPARE(textHeight(3), single);
}

// The longest partition, 375 ones, is taller than a small screen: its details
// scroll, and the window with its frame and buttons stays on the screen, also
// when it was moved down while it showed a short one.
void DetailsTest::details_window_stays_inside_the_screen()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    auto* results = driver.Control<QPlainTextEdit>("Results");
    const auto showOnes = [&] {
        driver.Enter("NSpin", QStringLiteral("375"));
        // This is the number of partitions of 375, hence the rank of the last one, which is all
        // ones. Asking by rank puts the line on block 1 with no long listing to scroll.
        driver.Type("RankEdt", QStringLiteral("1406207446561484054"));
        driver.Click("RankBtn");
        QCOMPARE(driver.Results().split(u'\n').value(1), Ones(375));
        DoubleClick(results, 1);
    };
    const auto verifyOnScreen = [&](QDialog* window) {
        const QRect screen = window->screen()->availableGeometry();
        // The frame counts the title bar and borders, which the window's plain geometry leaves
        // out.
        const QRect frame = window->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                        .arg(frame.width())
                                                        .arg(frame.height())
                                                        .arg(frame.x())
                                                        .arg(frame.y())));
        auto* close = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        QVERIFY(screen.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
        // Its last line and diagram can be scrolled into view.
        auto* text = window->findChild<QWidget*>(QStringLiteral("DetailsBody"));
        auto* scroll = window->findChild<QScrollArea*>();
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // With the scroll bar at its end, the bottom pixel row of the details must fall inside the
        // visible part; otherwise some of them could not be reached.
        QVERIFY(scroll->viewport()->rect().contains(text->mapTo(scroll->viewport(), QPoint(0, text->height() - 1))));
    };

    showOnes();
    QDialog* window = DetailsWindow(driver);
    QTRY_VERIFY(window && window->isVisible());
    verifyOnScreen(window);
    // The focus starts on Copy text, as for any partition.
    QTRY_COMPARE(window->focusWidget(), window->findChild<QPushButton*>(QStringLiteral("CopyTextBtn")));

    driver.Enter("NSpin", QStringLiteral("12"));
    driver.Click("GenBtn");
    DoubleClick(results, 3); // {12}
    QTRY_VERIFY(DetailsWindowText(driver).contains(QStringLiteral("rank 1 of 77 partitions of 12")));
    // The top edge goes to the middle of the screen while the window is short. When the 375 ones
    // then make it tall, it has to move up again to fit.
    window->move(window->x(), window->screen()->availableGeometry().center().y());
    showOnes();
    QTRY_VERIFY(DetailsWindowText(driver).contains(QStringLiteral("rank 1,406,207,446,561,484,054 of")));
    verifyOnScreen(window);
}

void DetailsTest::ctrl_q_in_the_details_window_closes_the_program()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    DoubleClick(driver.Control<QPlainTextEdit>("Results"), 3); // {12}
    QDialog* window = DetailsWindow(driver);
    QTRY_VERIFY(window && window->isVisible());
    // Shortcuts act in the active window, so the key is sent only once the details window has
    // become active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    // The main form being hidden is the sign that the program was closed from the other window.
    QVERIFY(!driver.Form.isVisible());
}

void DetailsTest::enter_presses_the_focused_details_button_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Close is not an object name but a mark for the test, which looks that button up through the
    // button box.
    for (const char* button : {"CopyTextBtn", "CopyImageBtn", "SaveImageBtn", "Close"}) {
        // The key is stored as int because the column was declared with that type; the test turns
        // it back into a Qt::Key.
        QTest::addRow("Return on %s", button) << button << int(Qt::Key_Return);
        QTest::addRow("Enter on %s", button) << button << int(Qt::Key_Enter);
    }
}

// As on any dialog, Enter presses the button that has the focus.
void DetailsTest::enter_presses_the_focused_details_button()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QTemporaryDir dir;
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // Only the Save image rows use this path; it is set for all of them to keep one test body.
    driver.SavePath = dir.filePath(QStringLiteral("diagram.png"));
    driver.Click("GenBtn");
    DoubleClick(driver.Control<QPlainTextEdit>("Results"), 4); // {11,1}
    QDialog* window = DetailsWindow(driver);
    QTRY_VERIFY(window && window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The clipboard is shared by all rows, so it is emptied first; text or an image left by an
    // earlier row could otherwise pass for this one's result.
    QGuiApplication::clipboard()->clear();
    QPushButton* pressed = button == QStringLiteral("Close")
                               ? window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)
                               : window->findChild<QPushButton*>(button);
    // The window starts with the focus on Copy text, so without this step the key would not be
    // testing the button named in the row.
    pressed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pressed, Qt::Key(key));
    if (button == QStringLiteral("CopyTextBtn"))
        QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n').value(0), QStringLiteral("{11,1}"));
    else if (button == QStringLiteral("CopyImageBtn"))
        QCOMPARE(RowWidths(QGuiApplication::clipboard()->image()).size(), 2);
    else if (button == QStringLiteral("SaveImageBtn"))
        QVERIFY(QFileInfo::exists(driver.SavePath));
    else
        QVERIFY(!window->isVisible());
}

// As with any class with Q_OBJECT defined in a source file, the moc output is included below, once
// the class is complete.
QTEST_MAIN(DetailsTest)
#include "DetailsTest.moc"
