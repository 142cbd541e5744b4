// The main window at start-up and the coupling of K's maximum to N.
#include "FormDriver.h"
#include "HomePage.h"

#include <QLabel>

// Drives the main window the way a user would, through a TFormDriver that finds controls by name,
// types into them and moves the focus. Each test builds its own driver and requires Ready before
// touching a control, so no form state passes between tests. The common thread is how the field
// for N sets the maximum of the field for K: leaving N hands over the number as typed, before N's
// own correction, and K's text is corrected when K itself loses the focus. Activating the window
// hands N over again, by then corrected.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void start_up_shows_the_stored_defaults();
    // Qt Test pairs this slot with the test of the same name less "_data": it runs first and
    // supplies the rows, and is not run as a test itself.
    void leaving_n_sets_k_maximum_to_n_as_typed_data();
    void leaving_n_sets_k_maximum_to_n_as_typed();
    void k_is_brought_under_its_new_maximum_only_when_it_loses_focus();
    void with_n_1_k_keeps_any_integer();
    void activating_the_window_copies_the_corrected_n();
    void credit_strip_names_the_home_page_and_spans_the_bottom();
};

void WindowTest::start_up_shows_the_stored_defaults()
{
    const TFormDriver driver;
    // QVERIFY returns from the test on failure, so the lookups below never run against a form that
    // is not ready.
    QVERIFY(driver.Ready);
    QCOMPARE(driver.Form.windowTitle(), QStringLiteral("Morvale  V2.0"));
    QCOMPARE(driver.Text("NSpin"), QStringLiteral("12"));
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("5"));
    // K's maximum is already N's stored 12 here, although no one has left the N field yet; 375 is
    // the maximum of N alone.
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
    // The order counts as well as the wording: ItemIndex 0 above means the first of these three is
    // the one chosen.
    QCOMPARE(items, (QStringList{QStringLiteral("All partitions of N"), QStringLiteral("Those with K elements"),
                                 QStringLiteral("Those with max value K")}));
    QCOMPARE(driver.Text("RankEdt"), QStringLiteral("7"));
    QCOMPARE(driver.Results(), QStringLiteral("\nPartition results display here"));
    QCOMPARE(driver.Control<QPushButton>("GenBtn")->text(), QStringLiteral("Count and Generate partitions"));
    QCOMPARE(driver.Control<QPushButton>("RankBtn")->text(), QStringLiteral("Show the partition with rank ="));
    QCOMPARE(driver.Control<QProgressBar>("ProgressBar1")->value(), 0);
    QCOMPARE(driver.Control<QLabel>("Label1")->text(), QStringLiteral(" N  (Max = 375)"));
    QCOMPARE(driver.Control<QLabel>("Label4")->text(), QStringLiteral(" K, (Max = N)"));
    QCOMPARE(driver.Control<QLabel>("Label2")->text(), QStringLiteral("How many to display"));
    QVERIFY(!driver.Control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), driver.Control("GenBtn"));
}

void WindowTest::leaving_n_sets_k_maximum_to_n_as_typed_data()
{
    // Column names and types have to match the QFETCH calls of the test exactly; a mismatch shows
    // at run time, not when compiling.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nShows");
    QTest::addColumn<int>("kMaximum");
    QTest::newRow("20 raises K's maximum") << "20" << "20" << 20;
    QTest::newRow("3 lowers K's maximum") << "3" << "3" << 3;
    QTest::newRow("500 shows 375, K's maximum 500") << "500" << "375" << 500;
    QTest::newRow("0 shows 1, K's maximum 0") << "0" << "1" << 0;
    QTest::newRow("a non-number stays, K's maximum 1") << "abc" << "abc" << 1;
}

void WindowTest::leaving_n_sets_k_maximum_to_n_as_typed()
{
    QFETCH(QString, typed);
    QFETCH(QString, nShows);
    QFETCH(int, kMaximum);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", typed);
    QCOMPARE(driver.Text("NSpin"), nShows);
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), kMaximum);
    // K still reads 5 in every row, even where its maximum has just dropped to 3, 1 or 0: moving
    // the limit does not rewrite the text.
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("5"));
}

void WindowTest::k_is_brought_under_its_new_maximum_only_when_it_loses_focus()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("3"));
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("5"));
    // K has to gain the focus before it can lose it; the step to GenBtn on the next line is what
    // triggers the correction from 5 to 3.
    driver.Control("PartSizeSpin")->setFocus();
    driver.Control("GenBtn")->setFocus();
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("3"));

    // N typed as 0 leaves K's maximum at 0, below its minimum: K becomes 0.
    driver.Enter("NSpin", QStringLiteral("0"));
    driver.Control("PartSizeSpin")->setFocus();
    driver.Control("GenBtn")->setFocus();
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("0"));
}

void WindowTest::with_n_1_k_keeps_any_integer()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    // The counterpart of the test above: there a maximum of 3 pulled K down on leaving, while
    // after N = 1 neither the largest 32-bit integer nor -1 is changed.
    driver.Enter("NSpin", QStringLiteral("1"));
    driver.Enter("PartSizeSpin", QStringLiteral("2147483647"));
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("2147483647"));
    driver.Enter("PartSizeSpin", QStringLiteral("-1"));
    QCOMPARE(driver.Text("PartSizeSpin"), QStringLiteral("-1"));
}

void WindowTest::activating_the_window_copies_the_corrected_n()
{
    // Not const, unlike the other drivers, because activateWindow below is called on its Form.
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Enter("NSpin", QStringLiteral("500"));
    QCOMPARE(driver.Control<TSpinEdit>("PartSizeSpin")->MaxValue(), 500);
    // A second window takes the activation away first. Without it the form would already be
    // active, and activating it would change nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation comes through the window system some time after the request, so both steps wait
    // for it before going on.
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
    QVERIFY(strip->text().startsWith(QStringLiteral("Morvale \u2014 explore the partitions of an integer")));
    // Compared with HomePage() rather than a literal, so the strip and the function cannot drift
    // apart.
    QVERIFY(strip->text().endsWith(HomePage().toDisplayString()));
    QVERIFY(HomePage().isValid());
    QCOMPARE(strip->geometry().bottom(), driver.Form.rect().bottom());
    QCOMPARE(strip->width(), driver.Form.width());
}

// Generates a main with a QApplication, which widgets need. The .moc include after it is required
// because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
