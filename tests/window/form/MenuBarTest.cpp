// SPDX-License-Identifier: MIT
// The menu bar above the stored layout: every command of the window in it,
// each entry the very action its shortcut runs, and the entries that have no
// other way in (the details of the line under the caret, About).
#include "FormDriver.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Looks the bar up by type, not by object name, so it relies on the form holding a single
// QMenuBar.
QMenuBar* MenuBarOf(const TFormDriver& driver)
{
    return driver.Form.findChild<QMenuBar*>();
}

// The entry `text` (mnemonics left out) of the menu titled `menu`.
QAction* Entry(const TFormDriver& driver, const QString& menu, const QString& text)
{
    // `text()` returns a copy, so removing the ampersands for the comparison leaves the mnemonics
    // of the real action in place.
    for (QAction* title : MenuBarOf(driver)->actions()) {
        if (title->text().remove(u'&') != menu || !title->menu())
            continue;
        for (QAction* entry : title->menu()->actions()) {
            if (entry->text().remove(u'&') == text)
                return entry;
        }
    }
    // Null means that no such title or entry exists, which is how a renamed entry shows up in the
    // tests.
    return nullptr;
}

// Gives an empty string both when the details window does not exist and when it exists but is
// hidden, so a test can check for "nothing shown" with one comparison.
QString DetailsText(const TFormDriver& driver)
{
    const auto* window = driver.Form.findChild<QDialog*>(QStringLiteral("DetailsWindow"));
    if (!window || !window->isVisible())
        return {};
    // Head and text are joined without a separator; callers search for a phrase within one of
    // them.
    return window->findChild<QLabel*>(QStringLiteral("DetailsHead"))->text() +
           window->findChild<QLabel*>(QStringLiteral("DetailsText"))->text();
}

} // namespace

// Every test builds its own TFormDriver and checks `Ready` before it touches the form, so no
// caret, focus or message carries over from one test to the next.
class MenuBarTest : public QObject {
    Q_OBJECT

private slots:
    void menus_have_mnemonics_and_names_data();
    void menus_have_mnemonics_and_names();
    void every_command_is_an_entry_with_its_shortcut_data();
    void every_command_is_an_entry_with_its_shortcut();
    void the_menu_bar_spans_the_top_above_every_control();
    void partition_details_shows_the_line_under_the_caret();
    void partition_details_is_off_where_the_caret_is_on_no_partition();
    void about_names_the_version_the_licence_and_the_purpose();
    void an_action_added_to_view_joins_the_menu_and_its_shortcut_works();
    void save_from_the_menu_writes_the_same_file_as_ctrl_s();
    void help_with_no_browser_gives_a_box_with_the_pages_path_data();
    void help_with_no_browser_gives_a_box_with_the_pages_path();
};

// The ampersand in the title makes the Alt key named by the row; the accessible name is the same
// word without it.
void MenuBarTest::menus_have_mnemonics_and_names_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("Alt+F") << "&File" << "File";
    QTest::newRow("Alt+V") << "&View" << "View";
    QTest::newRow("Alt+H") << "&Help" << "Help";
}

void MenuBarTest::menus_have_mnemonics_and_names()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    QStringList titles;
    for (const QAction* action : MenuBarOf(driver)->actions())
        titles << action->text();
    // Comparing the whole list fixes the number and order of the menus, and ensures that the loop
    // below finds the row's title. The extra brackets keep the macro from splitting the braced
    // list at its commas.
    QCOMPARE(titles, (QStringList{"&File", "&View", "&Help"}));
    for (QAction* action : MenuBarOf(driver)->actions()) {
        if (action->text() == title)
            QCOMPARE(action->menu()->accessibleName(), name);
    }
    QCOMPARE(MenuBarOf(driver)->accessibleName(), QStringLiteral("Menu bar"));
}

// The `focus` column names the control that has the keyboard when the key is pressed, since a
// focused field may want the same key for itself.
void MenuBarTest::every_command_is_an_entry_with_its_shortcut_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("focus");
    const QKeySequence exportKey(Qt::CTRL | Qt::Key_E);
    // The labels end in the single character U+2026, not in three dots; Entry compares the text
    // exactly apart from ampersands.
    QTest::newRow("Save") << "File" << "Save results as\u2026" << QKeySequence(Qt::CTRL | Qt::Key_S) << "Results";
    // A text field takes Ctrl+E for the end of its line on X11; the window's
    // shortcut goes first.
    QTest::newRow("Export from Results") << "File" << "Export all partitions\u2026" << exportKey << "Results";
    QTest::newRow("Export from N") << "File" << "Export all partitions\u2026" << exportKey << "NSpin";
    QTest::newRow("Export from the rank field") << "File" << "Export all partitions\u2026" << exportKey << "RankEdt";
    QTest::newRow("Print") << "File" << "Print\u2026" << QKeySequence(Qt::CTRL | Qt::Key_P) << "Results";
    QTest::newRow("Quit") << "File" << "Quit" << QKeySequence(Qt::CTRL | Qt::Key_Q) << "NbrSpin";
    QTest::newRow("Help") << "Help" << "Morvale help" << QKeySequence(Qt::Key_F1) << "Results";
}

// The entry is the action the key runs: pressing the key anywhere in the
// window triggers the entry itself.
void MenuBarTest::every_command_is_an_entry_with_its_shortcut()
{
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, focus);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    QAction* action = Entry(driver, menu, entry);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), shortcut);
    // The spy has to exist before the key is pressed, as it counts only signals sent after it was
    // connected.
    const QSignalSpy triggered(action, &QAction::triggered);
    driver.Control(qPrintable(focus))->setFocus();
    // A key sequence can hold several combinations pressed in turn; these shortcuts have one, so
    // the first is the whole shortcut.
    const QKeyCombination key = shortcut[0];
    // The key goes to the widget that really has the focus, which may be another than the named
    // control if that one hands its focus on.
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    // Exactly one also rules out a clash: when two enabled actions in the window share a key, Qt
    // reports the shortcut as ambiguous and triggers neither.
    QCOMPARE(triggered.count(), 1);
}

void MenuBarTest::the_menu_bar_spans_the_top_above_every_control()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    const QMenuBar* bar = MenuBarOf(driver);
    QVERIFY(bar->isVisible());
    // The bar starts in the corner, is as wide as the form and as high as its own size hint, so no
    // layout may stretch or indent it.
    QCOMPARE(bar->geometry(), QRect(0, 0, driver.Form.width(), bar->sizeHint().height()));
    // Only direct children are measured, because `y()` is relative to the parent and would mean
    // something else for a nested widget.
    for (const QWidget* control : driver.Form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden controls may lie anywhere. A visible one may touch the lower edge of the bar but
        // not reach above it.
        if (control != bar && control->isVisible())
            QVERIFY2(control->y() >= bar->height(), qPrintable(control->objectName()));
    }
}

void MenuBarTest::partition_details_shows_the_line_under_the_caret()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    results->setFocus();
    // The header's three lines, then {12}, {11,1}.
    for (int line = 0; line < 4; ++line)
        QTest::keyClick(results, Qt::Key_Down);
    QAction* details = Entry(driver, QStringLiteral("View"), QStringLiteral("Partition details"));
    QVERIFY(details);
    // QAction::trigger does nothing on a disabled action, so the text checked next also shows that
    // the entry was enabled on this line.
    details->trigger();
    QVERIFY2(DetailsText(driver).contains(QStringLiteral("2 parts, largest part 11")), qPrintable(DetailsText(driver)));
}

void MenuBarTest::partition_details_is_off_where_the_caret_is_on_no_partition()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Click("GenBtn");
    auto* results = driver.Control<QPlainTextEdit>("Results");
    results->setFocus();
    // Ctrl+Home puts the caret on the first line of the header, which holds no partition.
    QTest::keyClick(results, Qt::Key_Home, Qt::ControlModifier);
    QAction* details = Entry(driver, QStringLiteral("View"), QStringLiteral("Partition details"));
    // The View menu settles the entry as it opens.
    for (QAction* title : MenuBarOf(driver)->actions()) {
        // Sending the signal by hand runs what the menu does on opening without putting a popup on
        // the screen. Only the menu that holds the entry gets it.
        if (title->menu() && title->menu()->actions().contains(details))
            emit title->menu()->aboutToShow();
    }
    QVERIFY(!details->isEnabled());
    // Triggered all the same, to show that a disabled entry opens no details window.
    details->trigger();
    QCOMPARE(DetailsText(driver), QString());
}

void MenuBarTest::about_names_the_version_the_licence_and_the_purpose()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    QAction* about = Entry(driver, QStringLiteral("Help"), QStringLiteral("About Morvale"));
    QVERIFY(about);
    about->trigger();
    // The count comes before `first()`, which needs a list that is not empty; a failing QCOMPARE
    // leaves the test here.
    QCOMPARE(driver.Messages.size(), 1);
    // The version is spelled out, so this list has to change together with the version the box
    // shows.
    for (const char* mention : {"Morvale 2.0.0", "MIT licence", "partitions of an integer"})
        QVERIFY2(driver.Messages.first().contains(QString::fromLatin1(mention)), qPrintable(driver.Messages.first()));
}

void MenuBarTest::an_action_added_to_view_joins_the_menu_and_its_shortcut_works()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // The form is the action's parent and deletes it, so the test does not.
    auto* chart = new QAction(QStringLiteral("&Sample view"), &driver.Form);
    chart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    driver.Form.AddViewAction(chart);
    // Compares pointers: the menu has to hold this very action and not a copy with the same text.
    QCOMPARE(Entry(driver, QStringLiteral("View"), QStringLiteral("Sample view")), chart);
    const QSignalSpy triggered(chart, &QAction::triggered);
    // The key is sent to a button while the menu is closed, so the shortcut has to work from the
    // window and not just inside the menu.
    QTest::keyClick(driver.Control("GenBtn"), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
}

void MenuBarTest::save_from_the_menu_writes_the_same_file_as_ctrl_s()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const QTemporaryDir folder;
    driver.Enter("NSpin", QStringLiteral("5"));
    driver.Click("GenBtn");
    // The path is set before each save, so the two saves go to different files and the second
    // cannot overwrite the first.
    driver.SavePath = folder.filePath(QStringLiteral("by-key.txt"));
    QTest::keyClick(driver.Control("GenBtn"), Qt::Key_S, Qt::ControlModifier);
    driver.SavePath = folder.filePath(QStringLiteral("by-menu.txt"));
    Entry(driver, QStringLiteral("File"), QStringLiteral("Save results as\u2026"))->trigger();
    QFile byKey(folder.filePath(QStringLiteral("by-key.txt")));
    QFile byMenu(folder.filePath(QStringLiteral("by-menu.txt")));
    QVERIFY(byKey.open(QIODevice::ReadOnly));
    QVERIFY(byMenu.open(QIODevice::ReadOnly));
    const QByteArray saved = byKey.readAll();
    // Ends with the last partition of 5, five ones, and a line feed. Without this check two empty
    // or cut-off files would pass as equal.
    QVERIFY(saved.endsWith("{1,1,1,1,1}\n"));
    // The first file was read into `saved` because reading moves its position to the end; a second
    // `readAll` on it would return nothing.
    QCOMPARE(byMenu.readAll(), saved);
}

// With `byKey` false the menu entry is triggered directly, and `focus` only says where the
// keyboard was at the time.
void MenuBarTest::help_with_no_browser_gives_a_box_with_the_pages_path_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("F1") << "GenBtn" << true;
    QTest::newRow("the help entry") << "Results" << false;
    QTest::newRow("the credit strip") << "StaticText1" << true;
}

// Qt's offscreen platform has no way to show a page, as a desktop with no
// browser installed has none.
void MenuBarTest::help_with_no_browser_gives_a_box_with_the_pages_path()
{
    QFETCH(QString, focus);
    QFETCH(bool, byKey);
    // The path checked below applies only to a build without a configured address, so others skip
    // before a form is made.
    if (!QStringLiteral(MORVALE_CONFIGURED_HOME_PAGE).isEmpty())
        QSKIP("This build opens a configured address");
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // The reason tells the control that focus came by Tab; Qt widgets may treat that differently
    // from a click.
    driver.Control(qPrintable(focus))->setFocus(Qt::TabFocusReason);
    // Of the two key rows, the credit strip is worked with Space like a button, the other with F1.
    if (!byKey)
        Entry(driver, QStringLiteral("Help"), QStringLiteral("Morvale help"))->trigger();
    else
        QTest::keyClick(QApplication::focusWidget(), focus == u"StaticText1" ? Qt::Key_Space : Qt::Key_F1);
    // cleanPath folds the step up: a program in /opt/app/bin gives
    // /opt/app/share/morvale/index.html. The box has to show this folded form, as the texts are
    // compared literally.
    const QString page =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/morvale/index.html"));
    QCOMPARE(driver.Messages.size(), 1);
    QVERIFY2(driver.Messages[0].startsWith(QStringLiteral("No web browser could be found to show the help page.")),
             qPrintable(driver.Messages[0]));
    // The blank lines on both sides are part of the search, so the path has to stand alone in its
    // paragraph; a longer path that merely contains it would not pass.
    QVERIFY2(driver.Messages[0].contains(QStringLiteral("\n\n") + page + QStringLiteral("\n\n")),
             qPrintable(driver.Messages[0]));
}

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(MenuBarTest)
#include "MenuBarTest.moc"
