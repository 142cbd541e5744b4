// SPDX-License-Identifier: MIT
// The main window at start-up and the coupling of K's maximum to N.
#include "FormDriver.h"
#include "HomePage.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// The address this build was configured with, if any (MORVALE_HOME_PAGE).
const QString ConfiguredHomePage = QStringLiteral(MORVALE_CONFIGURED_HOME_PAGE);

// Takes the pages the window asks the desktop to open.
class TPageRecorder : public QObject {
    Q_OBJECT

public:
    // Takes over one URL scheme for as long as the recorder lives; pages of other schemes still go
    // to the desktop.
    explicit TPageRecorder(const QString& scheme) : Scheme(scheme)
    {
        // Qt finds the handler by this name at run time, so the string must match the invokable
        // method below; renaming only one of them still compiles.
        QDesktopServices::setUrlHandler(Scheme, this, "Open");
    }
    // The registration is global to the process, so it has to end with the recorder for later
    // tests to start without a handler.
    ~TPageRecorder() override { QDesktopServices::unsetUrlHandler(Scheme); }
    // Q_INVOKABLE puts the method in the meta-object, where the call by name looks for it.
    Q_INVOKABLE void Open(const QUrl& url) { Opened << url; }

    // Pages in the order they were opened; a page opened twice is listed twice, which lets a test
    // count the openings.
    QList<QUrl> Opened;

private:
    // Kept because the destructor must release the same scheme the constructor took.
    QString Scheme;
};

} // namespace

// Each test that needs the window builds its own TFormDriver and checks Ready before using it, so
// no typed text or focus carries over from one test to the next. A slot ending in _data fills the
// table for the test of the same name, which then runs once per row.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void start_up_shows_the_stored_defaults();
    void leaving_n_sets_k_maximum_to_n_as_typed_data();
    void leaving_n_sets_k_maximum_to_n_as_typed();
    void k_is_brought_under_its_new_maximum_only_when_it_loses_focus();
    void with_n_1_k_keeps_any_integer();
    void activating_the_window_copies_the_corrected_n();
    void credit_strip_names_the_home_page_and_spans_the_bottom();
    void shipped_help_page_lies_beside_the_program_with_its_version();
    void controls_have_accessible_names_data();
    void controls_have_accessible_names();
    void terse_controls_explain_themselves_in_tooltips_data();
    void terse_controls_explain_themselves_in_tooltips();
    void labels_name_their_fields_data();
    void labels_name_their_fields();
    void help_page_opens_from_f1_and_from_the_credit_strip_data();
    void help_page_opens_from_f1_and_from_the_credit_strip();
    void ctrl_q_closes_the_window();
    void n_keeps_its_text_when_the_window_loses_activation();
};

// Fixes the texts, ranges and selection that the other tests start from, notably N = 12 and K = 5.
void WindowTest::start_up_shows_the_stored_defaults()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    QCOMPARE(driver.Form.windowTitle(), QStringLiteral("Morvale  V2.0"));
    QCOMPARE(driver.Text("NSpin"), QStringLiteral("12"));
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("5"));
    // K's maximum is already coupled to N at start-up: it equals the stored N, 12.
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), 12);
    QCOMPARE(driver.Control<TSpinEdit>("NSpin")->MinValue(), 1);
    QCOMPARE(driver.Control<TSpinEdit>("NSpin")->MaxValue(), 375);
    QCOMPARE(driver.Text("NbrSpin"), QStringLiteral("100"));
    QCOMPARE(driver.Control<TSpinEdit>("NbrSpin")->MinValue(), 0);
    QCOMPARE(driver.Control<TSpinEdit>("NbrSpin")->MaxValue(), 1000);
    QCOMPARE(driver.Control<TRadioGroup>("TypeRGrp")->ItemIndex(), 0);
    QCOMPARE(driver.Control<TRadioGroup>("TypeRGrp")->title(), QStringLiteral("Partitions to generate"));
    QStringList items;
    for (const QRadioButton* item : driver.Control<TRadioGroup>("TypeRGrp")->Items())
        items << item->text();
    // Comparing the whole list checks the number and order of the modes along with their wording.
    QCOMPARE(items, (QStringList{QStringLiteral("All partitions of N"), QStringLiteral("Those with K elements"),
                                 QStringLiteral("Those with max value K")}));
    QCOMPARE(driver.Text("RankEdt"), QStringLiteral("7"));
    // The leading line break is part of the expected text.
    QCOMPARE(driver.Results(), QStringLiteral("\nPartition results display here"));
    QCOMPARE(driver.Control<QPushButton>("GenBtn")->text(), QStringLiteral("Count and Generate partitions"));
    QCOMPARE(driver.Control<QPushButton>("RankBtn")->text(), QStringLiteral("Show the partition with rank ="));
    QCOMPARE(driver.Control<QProgressBar>("ProgressBar1")->value(), 0);
    QCOMPARE(driver.Control<QLabel>("Label1")->text(), QStringLiteral(" N  (Max = 375)"));
    QCOMPARE(driver.Control<QLabel>("Label4")->text(), QStringLiteral(" K, (Max = N)"));
    QCOMPARE(driver.Control<QLabel>("Label2")->text(), QStringLiteral("How many to display"));
    QVERIFY(!driver.Control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    // The focus starts on the command button, so neither N nor K is being edited when a test
    // begins.
    QCOMPARE(QApplication::focusWidget(), driver.Control("GenBtn"));
}

// Each row gives the text typed into N, what N shows once it is left, and the maximum K then has.
// The last two differ whenever N has to be corrected.
void WindowTest::leaving_n_sets_k_maximum_to_n_as_typed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nShows");
    QTest::addColumn<int>("kMaximum");
    QTest::newRow("20 raises K's maximum") << "20" << "20" << 20;
    QTest::newRow("3 lowers K's maximum") << "3" << "3" << 3;
    // K's maximum is taken from N before N is corrected: 500 is copied to K, then N falls back to
    // its own maximum, 375.
    QTest::newRow("500 shows 375, K's maximum 500") << "500" << "375" << 500;
    // The same order at the low end: 0 is copied to K, then N is raised to its minimum, 1.
    QTest::newRow("0 shows 1, K's maximum 0") << "0" << "1" << 0;
    QTest::newRow("a non-number shows the 1 it is read as, K's maximum 1") << "abc" << "1" << 1;
}

void WindowTest::leaving_n_sets_k_maximum_to_n_as_typed()
{
    QFETCH(QString, typed);
    QFETCH(QString, nShows);
    QFETCH(int, kMaximum);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    // A single exit from N has both effects, so both can be checked straight after it.
    driver.Enter("NSpin", typed);
    QCOMPARE(driver.Text("NSpin"), nShows);
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), kMaximum);
    // K's own text stays 5 in every row, even where the new maximum is 3 or 0, because a changed
    // maximum does not rewrite the field.
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("5"));
}

void WindowTest::k_is_brought_under_its_new_maximum_only_when_it_loses_focus()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("3"));
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("5"));
    // K is corrected on its own exit, so it has to receive the focus and then lose it again;
    // leaving N alone did nothing to it.
    driver.Control("PartSizeSpin")->setFocus();
    driver.Control("GenBtn")->setFocus();
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("3"));

    // N typed as 0 leaves K's maximum at 0, below its minimum: K becomes 0.
    driver.Enter("NSpin", QStringLiteral("0"));
    // K holds 3 from the step above, and 3 is above the new maximum 0.
    driver.Control("PartSizeSpin")->setFocus();
    driver.Control("GenBtn")->setFocus();
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("0"));
}

// With N at 1, K's minimum and maximum are both 1, and equal bounds switch the range rule off
// instead of pinning the field to 1.
void WindowTest::with_n_1_k_keeps_any_integer()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("1"));
    // The largest 32-bit signed integer, so the upper end of the value type is covered too.
    driver.Enter("PartSizeSpin", QStringLiteral("2147483647"));
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("2147483647"));
    driver.Enter("PartSizeSpin", QStringLiteral("-1"));
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("-1"));
}

// Entering N leaves K with the number as typed; the next activation of the window copies N again,
// by then corrected.
void WindowTest::activating_the_window_copies_the_corrected_n()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("500"));
    // At this point N already shows 375 while K still has the uncorrected 500.
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), 500);
    // A second top-level window takes the activation away, so that coming back produces a fresh
    // activation.
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation arrives from the window system some time after the request, so the test waits for
    // it before going on.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    driver.Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&driver.Form));
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), 375);
}

void WindowTest::credit_strip_names_the_home_page_and_spans_the_bottom()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    const auto* strip = driver.Control<QLabel>("StaticText1");
    // A credit naming its page in words; the address is in the tooltip.
    const QString name = ConfiguredHomePage.isEmpty() ? QStringLiteral("help page") : QStringLiteral("home page");
    QCOMPARE(strip->text(), QStringLiteral("Morvale \u2014 explore the partitions of an integer  \u00b7  ") + name);
    QCOMPARE(strip->toolTip(), HomePage().toDisplayString());
    // QRect::bottom() is top + height - 1 on both sides, so equality means that the strip reaches
    // the form's last pixel row.
    QCOMPARE(strip->geometry().bottom(), driver.Form.rect().bottom());
    QCOMPARE(strip->width(), driver.Form.width());
}

// The build tree lays the help page out as an installation does:
// share/morvale/index.html beside the program's bin/.
void WindowTest::shipped_help_page_lies_beside_the_program_with_its_version()
{
    // A configured address replaces the shipped page, so this branch checks that address and skips
    // the file checks; QSKIP returns from the test.
    if (!ConfiguredHomePage.isEmpty()) {
        QCOMPARE(HomePage(), QUrl(ConfiguredHomePage));
        QSKIP("This build opens a configured address instead");
    }
    // cleanPath folds the ".." away, so a program in /x/bin gives /x/share/morvale/index.html.
    // URLs compare by their text, and one that still held ".." would not be equal.
    const QString expected =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/morvale/index.html"));
    QCOMPARE(HomePage(), QUrl::fromLocalFile(expected));
    QFile page(expected);
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The version is written out here, so this line has to change together with the heading of the
    // page.
    QVERIFY(page.readAll().contains("<h1>Morvale <small>version 2.0.0</small></h1>"));
}

// Controls are looked up by object name; the second column is the name a screen reader is given.
// For N it is the bare letter, not the label's longer " N  (Max = 375)".
void WindowTest::controls_have_accessible_names_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("N") << "NSpin" << "N";
    QTest::newRow("K") << "PartSizeSpin" << "K";
    QTest::newRow("display limit") << "NbrSpin" << "How many to display";
    QTest::newRow("rank field") << "RankEdt" << "Rank";
    QTest::newRow("results box") << "Results" << "Results";
    QTest::newRow("explanation box") << "Memo1" << "About partitions";
    QTest::newRow("progress bar") << "ProgressBar1" << "Rank search progress";
    QTest::newRow("command button") << "GenBtn" << "Count and Generate partitions";
    QTest::newRow("rank button") << "RankBtn" << "Show the partition with rank =";
    QTest::newRow("mode group") << "TypeRGrp" << "Partitions to generate";
    QTest::newRow("a mode") << "TypeKPartsRBtn" << "Those with K elements";
    QTest::newRow("the set of sizes") << "AllowedPartsEdt" << "Allowed parts";
    QTest::newRow("distinct parts") << "DistinctChk" << "Distinct parts";
}

void WindowTest::controls_have_accessible_names()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(driver.Control(qPrintable(control)));
    // The query can return null, and the next line dereferences the result.
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// Lists phrases that the tooltip must contain, not its full text, so the wording around them can
// change freely.
void WindowTest::terse_controls_explain_themselves_in_tooltips_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("K in each mode") << "PartSizeSpin"
                                    << QStringList{"number of parts", "Those with K elements", "largest part",
                                                   "Those with max value K"};
    QTest::newRow("K's label") << "Label4" << QStringList{"number of parts", "largest part"};
    QTest::newRow("a limit of 0") << "NbrSpin" << QStringList{"0 to 1000", "0 counts them without listing"};
    QTest::newRow("the limit's label") << "Label2" << QStringList{"0 counts them without listing"};
    // The sample partition fits the default N: 8 + 3 + 1 = 12.
    QTest::newRow("what a rank may be") << "RankEdt" << QStringList{"from 1 to the number of partitions of N",
                                                                     "1,000,000", "{8,3,1}", "8+3+1"};
}

void WindowTest::terse_controls_explain_themselves_in_tooltips()
{
    QFETCH(QString, control);
    QFETCH(QStringList, mentions);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    const QString tip = driver.Control(qPrintable(control))->toolTip();
    // Each phrase is checked separately, and a failure prints the whole tooltip.
    for (const QString& mention : mentions)
        QVERIFY2(tip.contains(mention), qPrintable(tip));
    // Assistive tools read the tooltip as the control's description.
    QCOMPARE(QAccessible::queryAccessibleInterface(driver.Control(qPrintable(control)))
                 ->text(QAccessible::Description),
             tip);
}

void WindowTest::labels_name_their_fields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::newRow("N's label") << "Label1" << "NSpin";
    QTest::newRow("K's label") << "Label4" << "PartSizeSpin";
    QTest::newRow("the limit's label") << "Label2" << "NbrSpin";
    QTest::newRow("the sizes' label") << "PartsLbl" << "PartsCBox";
    QTest::newRow("the set's label") << "AllowedPartsLbl" << "AllowedPartsEdt";
}

void WindowTest::labels_name_their_fields()
{
    QFETCH(QString, label);
    QFETCH(QString, field);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    // The buddy is the link that Qt also uses to move the focus from a label's shortcut to its
    // field.
    QCOMPARE(driver.Control<QLabel>(qPrintable(label))->buddy(), driver.Control(qPrintable(field)));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(driver.Control(qPrintable(label)));
    const auto labelled = accessible->relations(QAccessible::Labelled);
    // Exactly one relation is required, which also makes the call to first() on the next line
    // valid.
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), driver.Control(qPrintable(field)));
}

// Keys are stored as int, a type the table can hold without registration, and are cast back to
// Qt::Key in the test.
void WindowTest::help_page_opens_from_f1_and_from_the_credit_strip_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("F1 from the command button") << "GenBtn" << int(Qt::Key_F1);
    QTest::newRow("F1 from the results box") << "Results" << int(Qt::Key_F1);
    QTest::newRow("F1 from N") << "NSpin" << int(Qt::Key_F1);
    QTest::newRow("Space on the credit strip") << "StaticText1" << int(Qt::Key_Space);
    QTest::newRow("Enter on the credit strip") << "StaticText1" << int(Qt::Key_Return);
}

void WindowTest::help_page_opens_from_f1_and_from_the_credit_strip()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    // Must exist before the key is pressed, or the page would open in the real browser. Declared
    // after the driver, it is also destroyed before it.
    const TPageRecorder pages(HomePage().scheme());
    QWidget* target = driver.Control(qPrintable(focus));
    target->setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget has the focus, as a real key press would, so the Space and
    // Return rows depend on the strip accepting the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(pages.Opened, QList<QUrl>{HomePage()});
    QTest::mouseClick(driver.Control("StaticText1"), Qt::LeftButton);
    // The mouse click adds a second entry to the one from the key, so each action opens the page
    // exactly once.
    QCOMPARE(pages.Opened, (QList<QUrl>{HomePage(), HomePage()}));
}

void WindowTest::ctrl_q_closes_the_window()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Control("Results")->setFocus();
    // A plain Q comes first, to show that it is the Ctrl combination that closes the window and
    // not the letter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q);
    QVERIFY(driver.Form.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!driver.Form.isVisible());
}

// Losing the activation is not the same as leaving the field: N is neither corrected nor copied to
// K until the user comes back.
void WindowTest::n_keeps_its_text_when_the_window_loses_activation()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // Unlike the tests that call Enter, this one needs the focus to stay in N with the text
    // uncorrected.
    driver.Type("NSpin", QStringLiteral("500"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(driver.Text("NSpin"), QStringLiteral("500"));
    // K's maximum is still the 12 from start-up, since N has not been left.
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), 12);
    // Back in the window, the activation copies N as typed; leaving the field
    // brings it into range.
    driver.Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&driver.Form));
    QCOMPARE(driver.Text("NSpin"), QStringLiteral("500"));
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), 500);
    // The field gets its focus back with the window, so the Tab below is what finally leaves it.
    QCOMPARE(QApplication::focusWidget(), driver.Control("NSpin"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(driver.Text("NSpin"), QStringLiteral("375"));
}

// Supplies main() with a QApplication. Both classes here use Q_OBJECT in a source file, so the moc
// output is included after them.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
