// SPDX-License-Identifier: MIT
// The thin platform layer on its own: the integer syntax, the number
// templates, the spin edit's rules and the error guard.
#include "IntegerText.h"
#include "MessageBoxes.h"
#include "NumberFormat.h"
#include "TRenderedFamilies.h"
#include "TSpinEdit.h"
#include "TStaticText.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <limits>
#include <new>
#include <stdexcept>

// Lets the test table store the optional in a QVariant, for addColumn and QFETCH below.
Q_DECLARE_METATYPE(std::optional<int64_t>)

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void integer_syntax_data();
    void integer_syntax();
    void templates_data();
    void templates();
    void spin_edit_value_and_exit_data();
    void spin_edit_value_and_exit();
    void spin_edit_shows_the_value_used_for_pasted_junk_data();
    void spin_edit_shows_the_value_used_for_pasted_junk();
    void spin_edit_exit_sees_the_text_as_typed();
    void spin_edit_arrows_step_within_range();
    void spin_edit_arrows_apply_the_range_rule_once_data();
    void spin_edit_arrows_apply_the_range_rule_once();
    void spin_edit_is_not_left_when_another_window_or_a_popup_takes_the_focus();
    void spin_edit_exposes_its_value_and_range_to_assistive_tools();
    void spin_edit_announces_value_changes_to_assistive_tools();
    void credit_strip_reports_clicks_data();
    void credit_strip_reports_clicks();
    void credit_strip_is_a_link_for_assistive_tools();
    void spin_edit_maximum_leaves_the_text_alone();
    void spin_edit_shows_its_minimum_as_the_special_text_data();
    void spin_edit_shows_its_minimum_as_the_special_text();
    void guard_shows_errors_and_carries_on();
    void rendered_family_is_the_face_the_font_database_finds_data();
    void rendered_family_is_the_face_the_font_database_finds();
};

// Each row pairs a text with the integer it stands for, or with an empty optional where the text
// must be rejected.
void PlatformTest::integer_syntax_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int64_t>>("value");
    const std::optional<int64_t> none;
    QTest::newRow("decimal") << "12" << std::optional<int64_t>(12);
    // Blanks are accepted before the number but not after it, as the "trailing blank" row shows.
    QTest::newRow("leading blanks and plus") << " \t+7" << std::optional<int64_t>(7);
    QTest::newRow("minus") << "-3" << std::optional<int64_t>(-3);
    QTest::newRow("dollar hex") << "$1F" << std::optional<int64_t>(31);
    QTest::newRow("x hex") << "x1f" << std::optional<int64_t>(31);
    QTest::newRow("X hex") << "X10" << std::optional<int64_t>(16);
    QTest::newRow("0x hex") << "0x1F" << std::optional<int64_t>(31);
    // The sign stands before the prefix: minus, then 0X, then ff = 255.
    QTest::newRow("0X hex negative") << "-0Xff" << std::optional<int64_t>(-255);
    QTest::newRow("signed dollar hex") << "-$10" << std::optional<int64_t>(-16);
    QTest::newRow("largest") << "9223372036854775807" << std::optional<int64_t>(std::numeric_limits<int64_t>::max());
    // The digits alone are one more than the largest int64_t, so this is valid only with the minus
    // sign; a parser that builds the positive number first in 64 signed bits would overflow.
    QTest::newRow("most negative") << "-9223372036854775808"
                                   << std::optional<int64_t>(std::numeric_limits<int64_t>::min());
    QTest::newRow("one past largest") << "9223372036854775808" << none;
    // This is 2 to the power 63. It is rejected like its decimal form above, not wrapped round to
    // a negative number.
    QTest::newRow("hex past largest") << "$8000000000000000" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("blanks only") << "   " << none;
    QTest::newRow("sign only") << "-" << none;
    QTest::newRow("prefix only") << "0x" << none;
    QTest::newRow("letters") << "abc" << none;
    QTest::newRow("trailing blank") << "12 " << none;
    QTest::newRow("trailing letter") << "12a" << none;
    // Without a prefix the digits are decimal, so the F makes the whole text invalid instead of
    // ending the number at 1.
    QTest::newRow("hex digit without prefix") << "1F" << none;
    QTest::newRow("two signs") << "+-1" << none;
    QTest::newRow("decimal point") << "1.5" << none;
    QTest::newRow("comma") << "1,000" << none;
}

void PlatformTest::integer_syntax()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int64_t>, value);
    // Comparing optionals tells a rejected text from one that reads as 0.
    QCOMPARE(ParseInteger(text), value);
}

// Covers the two kinds of placeholder: %d prints plain digits, while %.0n groups them with the
// locale's separator and may carry a field width.
void PlatformTest::templates_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // 77 takes 2 of the 19 columns, so 17 blanks are put in front of it, besides the blank already
    // in the template.
    QTest::newRow("padded total") << "There are %19.0n total partitions of %d" << QList<qint64>{77, 12} << "en_US"
                                  << "There are                  77 total partitions of 12";
    // 190,569,292 is 11 characters long, separators included, which leaves 8 blanks to reach 19.
    QTest::newRow("padded grouped") << "[%19.0n]" << QList<qint64>{190'569'292} << "en_US"
                                    << "[        190,569,292]";
    // 19 digits and 6 separators make 25 characters; the width is a minimum, so nothing is lost.
    QTest::newRow("wider than the field is not cut")
        << "[%19.0n]" << QList<qint64>{1'406'207'446'561'484'054} << "en_US" << "[1,406,207,446,561,484,054]";
    QTest::newRow("grouped unpadded") << "%.0n/%d" << QList<qint64>{1'000'000, 1'000'000} << "en_US"
                                      << "1,000,000/1000000";
    QTest::newRow("under a thousand") << "%.0n" << QList<qint64>{999} << "en_US" << "999";
    QTest::newRow("german separator") << "%.0n" << QList<qint64>{190'569'292} << "de_DE" << "190.569.292";
    QTest::newRow("negative grouped") << "%.0n" << QList<qint64>{-1234567} << "en_US" << "-1,234,567";
    // This value has no positive counterpart in 64 bits, so the formatter cannot simply negate it
    // and put a minus in front.
    QTest::newRow("most negative") << "%d %.0n"
                                   << QList<qint64>{std::numeric_limits<qint64>::min(),
                                                    std::numeric_limits<qint64>::min()}
                                   << "en_US" << "-9223372036854775808 -9,223,372,036,854,775,808";
    QTest::newRow("plain text") << "<=%d" << QList<qint64>{77} << "en_US" << "<=77";
}

void PlatformTest::templates()
{
    QFETCH(QString, templ);
    QFETCH(QList<qint64>, values);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // The locale comes from the row, so the result does not depend on the settings of the machine.
    const QLocale numbers(locale);
    QString formatted;
    // The values are passed as a braced list, whose length is fixed when compiling. Rows may
    // therefore hold one or two values; a third would need another branch here.
    if (values.size() == 1)
        formatted = FormatTemplate(templ, {values[0]}, numbers);
    else
        formatted = FormatTemplate(templ, {values[0], values[1]}, numbers);
    QCOMPARE(formatted, text);
}

namespace {

// A spin edit in a window with a second field to move the focus to.
struct TSpinFixture {
    // Shows and activates the window, because a widget gains and loses the keyboard focus only in
    // an active window.
    TSpinFixture(int32_t minimum, int32_t maximum)
    {
        // Both fields are children of Window, which owns and deletes them.
        Spin = new TSpinEdit(&Window);
        Other = new QLineEdit(&Window);
        // Moved down so that it does not cover the spin edit.
        Other->move(0, 40);
        Spin->SetMinValue(minimum);
        Spin->SetMaxValue(maximum);
        Window.show();
        Window.activateWindow();
        // The outcome is stored because QVERIFY fails a test by returning from it, which would not
        // stop the test from inside a constructor. The tests check Ready themselves.
        Ready = QTest::qWaitForWindowActive(&Window);
    }
    // Replaces the text by key presses, then moves the focus within the window, which is what
    // counts as leaving the field.
    void TypeAndLeave(const QString& text) const
    {
        Spin->setFocus();
        QTest::keyClick(Spin, Qt::Key_A, Qt::ControlModifier);
        // Clears the field explicitly, so that an empty text ends up as an empty field and not as
        // the old content still selected.
        QTest::keyClick(Spin, Qt::Key_Delete);
        QTest::keyClicks(Spin, text);
        Other->setFocus();
    }
    // Reads the inner line edit, which is what the user sees. This can differ from Value() until
    // the field is left.
    [[nodiscard]] QString Text() const { return Spin->findChild<QLineEdit*>()->text(); }

    QWidget Window;
    TSpinEdit* Spin = nullptr;
    QLineEdit* Other = nullptr;
    bool Ready = false;
};

} // namespace

// Each row gives the value read while the text is still as typed, and the text shown after the
// field is left.
void PlatformTest::spin_edit_value_and_exit_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("valueAsTyped");
    QTest::addColumn<QString>("textAfterExit");
    QTest::newRow("in range stays") << 1 << 375 << "20" << 20 << "20";
    QTest::newRow("above the maximum becomes it") << 1 << 375 << "500" << 500 << "375";
    QTest::newRow("below the minimum becomes it") << 1 << 375 << "0" << 0 << "1";
    // An integer in range is not rewritten, so the hex notation survives the exit.
    QTest::newRow("hex in range is kept as typed") << 1 << 375 << "$1F" << 31 << "$1F";
    // 0x200 is 512, above 375; the corrected text is written in decimal.
    QTest::newRow("hex above the maximum") << 1 << 375 << "0x200" << 512 << "375";
    QTest::newRow("non-number reads as the minimum and shows it") << 1 << 375 << "abc" << 1 << "1";
    QTest::newRow("empty reads as the minimum and shows it") << 1 << 375 << "" << 1 << "1";
    // An integer that does not fit in 32 bits is treated like a non-number: it reads as the
    // minimum, 1, and is not held at the maximum, 375.
    QTest::newRow("past 32 bits reads as the minimum") << 1 << 375 << "99999999999" << 1 << "1";
    // The blanks at the end make the text invalid, so the value is the minimum, 2, and not 12.
    QTest::newRow("blanks after the digits") << 2 << 375 << "12  " << 2 << "2";
    QTest::newRow("equal bounds keep any value") << 1 << 1 << "-2147483648" << std::numeric_limits<int>::min()
                                                 << "-2147483648";
    // 7 is above the maximum 0 and becomes 0. It stays there, although 0 is below the minimum 1:
    // the range rule is applied once, not repeated until both bounds hold.
    QTest::newRow("maximum below minimum takes what is above it") << 1 << 0 << "7" << 7 << "0";
    // -5 is below the minimum and becomes 1, and is then not lowered to the maximum 0.
    QTest::newRow("maximum below minimum, below both") << 1 << 0 << "-5" << -5 << "1";
    // The text first reads as the minimum, 1; on exit that value is above the maximum 0, so 0 is
    // shown.
    QTest::newRow("non-number with maximum below minimum") << 1 << 0 << "abc" << 1 << "0";
}

void PlatformTest::spin_edit_value_and_exit()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(int, valueAsTyped);
    QFETCH(QString, textAfterExit);
    const TSpinFixture fixture(minimum, maximum);
    QVERIFY(fixture.Ready);
    // The steps of TypeAndLeave are written out here because the value has to be read between
    // typing and leaving.
    fixture.Spin->setFocus();
    QTest::keyClick(fixture.Spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fixture.Spin, Qt::Key_Delete);
    QTest::keyClicks(fixture.Spin, typed);
    QCOMPARE(fixture.Spin->Value(), valueAsTyped);
    fixture.Other->setFocus();
    QCOMPARE(fixture.Text(), textAfterExit);
}

// Pasted text that is no integer is computed as the minimum; leaving the
// field shows that value, so the field never shows one number while another
// is used.
void PlatformTest::spin_edit_shows_the_value_used_for_pasted_junk_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("blanks around 12") << QStringLiteral("  12  ");
    // These are the digits 1 and 2 in their wide Unicode forms; only the ASCII digits count as a
    // number.
    QTest::newRow("full-width digits") << QStringLiteral("\uff11\uff12");
    QTest::newRow("an emoji") << QStringLiteral("\U0001F600");
    QTest::newRow("a thousand digits") << QString(1000, u'9');
    QTest::newRow("12 and a letter") << QStringLiteral("12a");
}

void PlatformTest::spin_edit_shows_the_value_used_for_pasted_junk()
{
    QFETCH(QString, pasted);
    // The minimum of 3 is a value that none of the pasted texts contains, so a 3 can only come
    // from the fallback.
    const TSpinFixture fixture(3, 375);
    QVERIFY(fixture.Ready);
    fixture.Spin->setFocus();
    // Setting the text on the inner line edit puts it in whole, without going through key presses.
    fixture.Spin->findChild<QLineEdit*>()->setText(pasted);
    QCOMPARE(fixture.Spin->Value(), 3);
    // Reading the value does not rewrite the field; the junk stays visible until the field is
    // left.
    QCOMPARE(fixture.Text(), pasted);
    fixture.Other->setFocus();
    QCOMPARE(fixture.Text(), QStringLiteral("3"));
    QCOMPARE(fixture.Spin->Value(), 3);
}

// Exit is emitted before the text is corrected. The window relies on this order when it takes K's
// maximum from N as typed.
void PlatformTest::spin_edit_exit_sees_the_text_as_typed()
{
    const TSpinFixture fixture(1, 375);
    QVERIFY(fixture.Ready);
    int seen = 0;
    QObject::connect(fixture.Spin, &TSpinEdit::Exit, fixture.Spin, [&] { seen = fixture.Spin->Value(); });
    fixture.TypeAndLeave(QStringLiteral("500"));
    QCOMPARE(seen, 500);
    // By now the correction has followed, so the same call gives 375.
    QCOMPARE(fixture.Spin->Value(), 375);
}

void PlatformTest::spin_edit_arrows_step_within_range()
{
    const TSpinFixture fixture(1, 12);
    QVERIFY(fixture.Ready);
    fixture.Spin->SetValue(11);
    fixture.Spin->setFocus();
    QTest::keyClick(fixture.Spin, Qt::Key_Up);
    QCOMPARE(fixture.Text(), QStringLiteral("12"));
    QTest::keyClick(fixture.Spin, Qt::Key_Up);
    QCOMPARE(fixture.Text(), QStringLiteral("12"));
    // An out-of-range text steps from its value, then is brought into range.
    fixture.Spin->findChild<QLineEdit*>()->setText(QStringLiteral("40"));
    // 40 steps down to 39, which is still above 12 and so becomes 12.
    QTest::keyClick(fixture.Spin, Qt::Key_Down);
    QCOMPARE(fixture.Text(), QStringLiteral("12"));
    fixture.Spin->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
    // "abc" reads as the minimum, 1, and one step up gives 2.
    QTest::keyClick(fixture.Spin, Qt::Key_Up);
    QCOMPARE(fixture.Text(), QStringLiteral("2"));

    // With equal bounds a step goes anywhere, and stops at the 32-bit end.
    fixture.Spin->SetMaxValue(1);
    fixture.Spin->findChild<QLineEdit*>()->setText(QStringLiteral("2147483647"));
    // One more step would overflow a 32-bit integer, so the value stays where it is and does not
    // wrap to a negative one.
    QTest::keyClick(fixture.Spin, Qt::Key_Up);
    QCOMPARE(fixture.Text(), QStringLiteral("2147483647"));
    fixture.Spin->findChild<QLineEdit*>()->setText(QStringLiteral("-4"));
    // -5 is accepted although it is below the minimum of 1, because equal bounds limit nothing.
    QTest::keyClick(fixture.Spin, Qt::Key_Down);
    QCOMPARE(fixture.Text(), QStringLiteral("-5"));
}

// A step first computes the new number and then applies the range rule a single time. The rows
// with the maximum below the minimum show which bound wins.
void PlatformTest::spin_edit_arrows_apply_the_range_rule_once_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stepped");
    QTest::newRow("up inside the range") << 1 << 12 << "5" << int(Qt::Key_Up) << "6";
    QTest::newRow("down inside the range") << 1 << 12 << "5" << int(Qt::Key_Down) << "4";
    QTest::newRow("down from the minimum stays") << 1 << 12 << "1" << int(Qt::Key_Down) << "1";
    // 5 + 10 = 15, held at 12.
    QTest::newRow("page up is ten steps, held at the maximum") << 1 << 12 << "5" << int(Qt::Key_PageUp) << "12";
    // 5 + 1 = 6 is above 0 and becomes 0; a second pass would have raised it to 1.
    QTest::newRow("maximum 0 below minimum 1: up from 5 gives 0") << 1 << 0 << "5" << int(Qt::Key_Up) << "0";
    QTest::newRow("maximum 0 below minimum 1: down from 1 gives 1") << 1 << 0 << "1" << int(Qt::Key_Down) << "1";
    QTest::newRow("maximum -5 below minimum 1: up from 5 gives -5") << 1 << -5 << "5" << int(Qt::Key_Up) << "-5";
    // 1 - 1 = 0 is both below the minimum 1 and above the maximum -5. It becomes 1, so the minimum
    // is tested first.
    QTest::newRow("maximum -5 below minimum 1: down from 1 gives 1") << 1 << -5 << "1" << int(Qt::Key_Down) << "1";
}

void PlatformTest::spin_edit_arrows_apply_the_range_rule_once()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, stepped);
    const TSpinFixture fixture(minimum, maximum);
    QVERIFY(fixture.Ready);
    fixture.Spin->findChild<QLineEdit*>()->setText(text);
    fixture.Spin->setFocus();
    QTest::keyClick(fixture.Spin, Qt::Key(key));
    QCOMPARE(fixture.Text(), stepped);
}

// Only a move of the focus within the window counts as leaving. Switching windows or opening a
// menu must neither emit Exit nor correct a half-typed number.
void PlatformTest::spin_edit_is_not_left_when_another_window_or_a_popup_takes_the_focus()
{
    TSpinFixture fixture(1, 375);
    QVERIFY(fixture.Ready);
    const QSignalSpy exits(fixture.Spin, &TSpinEdit::Exit);
    fixture.Spin->setFocus();
    QTest::keyClick(fixture.Spin, Qt::Key_A, Qt::ControlModifier);
    // 500 is above the maximum, so an unwanted correction would show up as 375.
    QTest::keyClicks(fixture.Spin, QStringLiteral("500"));

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(fixture.Text(), QStringLiteral("500"));
    fixture.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.Window));
    // The field has the focus again after the round trip, and the popup below opens over a field
    // that is being edited.
    QCOMPARE(QApplication::focusWidget(), fixture.Spin);

    QMenu popup;
    popup.addAction(QStringLiteral("Undo"));
    popup.popup(fixture.Spin->mapToGlobal(QPoint(2, 2)));
    // Showing the popup may take a few turns of the event loop, so the check is retried until it
    // succeeds or times out.
    QTRY_VERIFY(popup.isVisible());
    popup.close();
    QCOMPARE(fixture.Text(), QStringLiteral("500"));
    // Covers both the window switch and the popup.
    QCOMPARE(exits.count(), 0);

    // Moving to the other field is the first real exit: one signal, and the text is corrected.
    fixture.Other->setFocus();
    QCOMPARE(exits.count(), 1);
    QCOMPARE(fixture.Text(), QStringLiteral("375"));
}

void PlatformTest::spin_edit_exposes_its_value_and_range_to_assistive_tools()
{
    const TSpinFixture fixture(1, 375);
    QVERIFY(fixture.Ready);
    fixture.Spin->SetValue(12);
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(fixture.Spin);
    QVERIFY(spin);
    QCOMPARE(spin->role(), QAccessible::SpinBox);
    // The value interface is how assistive tools read and set a number; it must agree with the
    // limits given to the fixture.
    QAccessibleValueInterface* value = spin->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 12);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 375);
    // Typed text is the value as it will be read; set from the tool, it is
    // brought into range.
    fixture.Spin->findChild<QLineEdit*>()->setText(QStringLiteral("40"));
    QCOMPARE(value->currentValue().toInt(), 40);
    // 500 is above 375, so a value set from outside follows the same range rule as a typed one.
    value->setCurrentValue(500);
    QCOMPARE(fixture.Text(), QStringLiteral("375"));
}

// Typing and stepping both announce the new value to assistive tools.
void PlatformTest::spin_edit_announces_value_changes_to_assistive_tools()
{
    const TSpinFixture fixture(1, 375);
    QVERIFY(fixture.Ready);
    // Static because the update handler is a plain function pointer, so the lambda below cannot
    // capture a local list.
    static QList<std::pair<QObject*, QVariant>> announced;
    announced.clear();
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        // Other accessibility events pass through the same handler and would upset the counts
        // below.
        if (event->type() == QAccessible::ValueChanged)
            announced.append({event->object(), static_cast<QAccessibleValueChangeEvent*>(event)->value()});
    });
    // Set up before the first check that can fail, since a failing QCOMPARE returns at once and
    // the handler would stay installed for the tests that follow.
    const auto uninstall = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });
    // Qt announces nothing while no assistive tool listens; the platform's
    // bridge is told one does.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    fixture.Spin->findChild<QLineEdit*>()->setText(QStringLiteral("40"));
    // A change gives exactly one announcement, and it names the spin edit itself, not the line
    // edit inside it.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced[0].first, fixture.Spin);
    QCOMPARE(announced[0].second.toInt(), 40);
    fixture.Spin->stepBy(1);
    QCOMPARE(announced.size(), 2);
    QCOMPARE(announced[1].second.toInt(), 41);
}

// Names each gesture and the number of Clicked signals it must give. Only the left button and the
// activating keys count.
void PlatformTest::credit_strip_reports_clicks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left click") << "left" << 1;
    QTest::newRow("right click") << "right" << 0;
    QTest::newRow("middle click") << "middle" << 0;
    QTest::newRow("left button released outside") << "outside" << 0;
    QTest::newRow("Space") << "space" << 1;
    QTest::newRow("Return") << "return" << 1;
    QTest::newRow("Enter on the keypad") << "enter" << 1;
    QTest::newRow("another key") << "x" << 0;
}

void PlatformTest::credit_strip_reports_clicks()
{
    QFETCH(QString, how);
    QFETCH(int, clicks);
    QWidget window;
    auto* strip = new TStaticText(&window);
    strip->setText(QStringLiteral("Morvale"));
    strip->setGeometry(0, 0, 200, 20);
    strip->setFocusPolicy(Qt::TabFocus);
    // The window is taller than the 20-pixel strip, which leaves room below it for the release
    // outside.
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    strip->setFocus();
    // Attached after the strip is shown and focused, so it counts only what the gesture causes.
    const QSignalSpy clicked(strip, &TStaticText::Clicked);
    const QPoint inside(100, 10);
    if (how == u"left")
        QTest::mouseClick(strip, Qt::LeftButton, {}, inside);
    else if (how == u"right")
        QTest::mouseClick(strip, Qt::RightButton, {}, inside);
    else if (how == u"middle")
        QTest::mouseClick(strip, Qt::MiddleButton, {}, inside);
    else if (how == u"outside") {
        QTest::mousePress(strip, Qt::LeftButton, {}, inside);
        // The release is delivered to the strip, which received the press, but at y = 60, below
        // its height of 20; the click is thereby called off.
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(100, 60));
    } else if (how == u"space")
        QTest::keyClick(strip, Qt::Key_Space);
    else if (how == u"return")
        QTest::keyClick(strip, Qt::Key_Return);
    else if (how == u"enter")
        QTest::keyClick(strip, Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::keyClick(strip, Qt::Key_X);
    QCOMPARE(clicked.count(), clicks);
}

// The strip is a label that acts as a link, so it has to report that role and offer a press
// action. The window is never shown, as none of this needs it on screen.
void PlatformTest::credit_strip_is_a_link_for_assistive_tools()
{
    QWidget window;
    auto* strip = new TStaticText(&window);
    strip->setText(QStringLiteral("Morvale home page"));
    const QSignalSpy clicked(strip, &TStaticText::Clicked);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(strip);
    QVERIFY(link);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Morvale home page"));
    QVERIFY(link->state().linked);
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A press from an assistive tool has to emit the same signal as a mouse click, so the owner
    // needs only one connection.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
}

void PlatformTest::spin_edit_maximum_leaves_the_text_alone()
{
    const TSpinFixture fixture(1, 12);
    fixture.Spin->SetValue(5);
    // The text 5 is now above the maximum, but the correction waits until the field is left. K in
    // the main window depends on this when N is lowered.
    fixture.Spin->SetMaxValue(3);
    QCOMPARE(fixture.Text(), QStringLiteral("5"));
    QCOMPARE(fixture.Spin->Value(), 5);
}

// A field from 0 ("any") to 375: what it shows after a step or after it is
// left, and the value read.
void PlatformTest::spin_edit_shows_its_minimum_as_the_special_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    // Marks the rows where the field is typed into and left instead of stepped with a key.
    const int leave = 0;
    // 1 - 1 = 0 is the minimum, and the minimum is shown as the special text.
    QTest::newRow("down from 1") << "1" << int(Qt::Key_Down) << "any" << 0;
    QTest::newRow("down from any stays") << "any" << int(Qt::Key_Down) << "any" << 0;
    QTest::newRow("up from any") << "any" << int(Qt::Key_Up) << "1" << 1;
    // The special text reads as 0, so ten steps up give 10.
    QTest::newRow("page up from any") << "any" << int(Qt::Key_PageUp) << "10" << 10;
    QTest::newRow("up from 375 is held there") << "375" << int(Qt::Key_Up) << "375" << 375;
    QTest::newRow("any left as it is") << "any" << leave << "any" << 0;
    QTest::newRow("0 typed and left") << "0" << leave << "any" << 0;
    // The capital makes no difference: the word is no integer, reads as the minimum and is then
    // shown as the special text.
    QTest::newRow("a word typed and left") << "Any" << leave << "any" << 0;
    QTest::newRow("nothing typed and left") << "" << leave << "any" << 0;
    QTest::newRow("below the minimum") << "-3" << leave << "any" << 0;
    QTest::newRow("above the maximum") << "500" << leave << "375" << 375;
    QTest::newRow("in range stays") << "2" << leave << "2" << 2;
}

void PlatformTest::spin_edit_shows_its_minimum_as_the_special_text()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(int, value);
    const TSpinFixture fixture(0, 375);
    QVERIFY(fixture.Ready);
    // Set on a field at its minimum, it shows at once.
    QCOMPARE(fixture.Text(), QString());
    fixture.Spin->SetSpecialValueText(QStringLiteral("any"));
    QCOMPARE(fixture.Text(), QStringLiteral("any"));
    QCOMPARE(fixture.Spin->Value(), 0);
    // Key rows set the text directly, so that the key press is the only thing that can change it
    // before the check.
    if (key == 0) {
        fixture.TypeAndLeave(text);
    } else {
        fixture.Spin->findChild<QLineEdit*>()->setText(text);
        fixture.Spin->setFocus();
        QTest::keyClick(fixture.Spin, Qt::Key(key));
    }
    QCOMPARE(fixture.Text(), shown);
    QCOMPARE(fixture.Spin->Value(), value);
}

void PlatformTest::guard_shows_errors_and_carries_on()
{
    QStringList errors;
    // Three callbacks stand in for the message boxes, so no dialog blocks the test. Only the
    // second one records its text.
    const TMessageBoxes boxes{[](QWidget*, const QString&) {},
                              [&](QWidget*, const QString& text) { errors << text; },
                              [](QWidget*, const QString&) { return false; }};
    RunGuarded(nullptr, boxes, [] { throw std::runtime_error("Range check error"); });
    // Running out of memory is reported in a fixed wording, since the text of bad_alloc::what()
    // differs between standard libraries.
    RunGuarded(nullptr, boxes, [] { throw std::bad_alloc(); });
    bool ran = false;
    // Work that does not throw runs normally and adds no message, so the list compared below holds
    // exactly the two errors, in order.
    RunGuarded(nullptr, boxes, [&] { ran = true; });
    QCOMPARE(errors, (QStringList{QStringLiteral("Range check error"), QStringLiteral("Out of memory")}));
    QVERIFY(ran);
}

// The font database finds a face for a family it lacks through a sorted list
// of every font on the system; the family the window names instead must be
// the face that list starts with.
void PlatformTest::rendered_family_is_the_face_the_font_database_finds_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnAs");
    // value(0) gives an empty string on a system without fonts; the test then fails on its first
    // check.
    const QString installed = QFontDatabase::families().value(0);
    QTest::newRow("an installed family") << installed << installed;
    // These may or may not be installed. Where one is missing, the expected face is whatever Qt
    // picks for that name.
    for (const char* family : {"Arial", "Times New Roman", "Courier New", "Helvetica", "Verdana"})
        QTest::newRow(family) << family << family;
    QTest::newRow("a family no system has") << "Morvale Nonesuch Sans" << "Morvale Nonesuch Sans";
    // When this family is missing, the expected face is the one Qt finds for Arial, not the one it
    // finds for the missing name.
    QTest::newRow("MS Sans Serif, drawn as Arial") << "MS Sans Serif" << "Arial";
}

void PlatformTest::rendered_family_is_the_face_the_font_database_finds()
{
    QFETCH(QString, family);
    QFETCH(QString, drawnAs);
    QVERIFY(!family.isEmpty());
    TRenderedFamilies families;
    const QString rendered = families.Of(family);
    // Whatever was asked for, the answer has to be a family that is really installed.
    QVERIFY2(QFontDatabase::hasFamily(rendered), qPrintable(rendered));
    // A system that has the family draws it as itself.
    const bool installed = QFontDatabase::hasFamily(family);
    if (installed)
        QCOMPARE(rendered, family);
    // Both sides are resolved to the face Qt would use before they are compared, because a missing
    // family's own name would never equal that of its substitute.
    QCOMPARE(QFontInfo(QFont(rendered)).family(), QFontInfo(QFont(installed ? family : drawnAs)).family());
    // Asked again, it answers the same.
    QCOMPARE(families.Of(family), rendered);
}

// Supplies a main() of its own, so this test is built as a separate program from the window test.
QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
