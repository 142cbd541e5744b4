// SPDX-License-Identifier: MIT
// The stored layout on the screen the test runs on: every control where the
// stored layout puts it, scaled by the screen's resolution (or less, where
// the layout would not fit the screen), with its stored font scaled alike;
// how the controls follow the window as it grows; and, on a screen smaller
// than the window, that it opens inside the screen, scaled down to fit, and
// every control can still be reached. The stored layout lies below the menu bar, which takes
// the form's full width at its own height.
#include "FormDriver.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The stored layout's own numbers, in pixels at 120 pixels per inch.
constexpr QSize StoredClientSize(1032, 824);

// The screen's pixels per stored pixel.
double ScreenFactor(const QWidget& form)
{
    return form.screen()->logicalDotsPerInch() / 120.0;
}

// Where the stored layout fits the screen, its scale is the screen's;
// otherwise the form says the scale it took, which
// layout_takes_the_screens_scale_or_the_largest_that_fits checks.
double Factor(const QWidget& form)
{
    return form.property("layoutScale").toDouble();
}

// How much smaller than the screen's scale the layout is drawn.
double Shrink(const QWidget& form)
{
    return Factor(form) / ScreenFactor(form);
}

// How much smaller than their stored size the fonts are drawn: as the
// layout, or a little less where it is scaled down.
double TextShrink(const QWidget& form)
{
    const double text = form.property("textScale").toDouble();
    if (Shrink(form) >= 1.0 - 1e-9 ? text != 1.0 : text > Shrink(form) || text < 0.9 * Shrink(form))
        qFatal("Text drawn at %g of its size in a layout at %g", text, Shrink(form));
    return text;
}

QRect Scaled(const QRect& stored, double factor)
{
    return {qRound(stored.x() * factor), qRound(stored.y() * factor), qRound(stored.width() * factor),
            qRound(stored.height() * factor)};
}

// The height the menu bar takes above the stored layout.
int MenuHeight(const QWidget& form)
{
    const auto* bar = form.findChild<QMenuBar*>();
    return bar ? bar->sizeHint().height() : 0;
}

QSize StoredSize(const QWidget& form)
{
    return Scaled(QRect(QPoint(), StoredClientSize), Factor(form)).size() + QSize(0, MenuHeight(form));
}

// Where a control of the form placed at `stored` sits: scaled, below the menu
// bar; a control inside another keeps its scaled place there.
QRect Placed(const QWidget& control, const QRect& stored)
{
    const QWidget& form = *control.window();
    const QRect scaled = Scaled(stored, Factor(form));
    return control.parentWidget() == &form ? scaled.translated(0, MenuHeight(form)) : scaled;
}

// The controls the form places itself, as the window shows them.
QList<QWidget*> PlacedControls(const QWidget& form)
{
    QList<QWidget*> controls;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_") && child->isVisible())
            controls << child;
    }
    return controls;
}

QString Overlaps(const QList<QWidget*>& controls)
{
    QStringList found;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                found << controls[i]->objectName() + u'/' + controls[j]->objectName();
        }
    }
    return found.join(u' ');
}

// The form's own scroll bars, and the part of the form they leave for the
// controls.
QScrollBar* FormBar(const QWidget& form, Qt::Orientation orientation)
{
    for (QScrollBar* bar : form.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->orientation() == orientation)
            return bar;
    }
    return nullptr;
}

int Reach(const QScrollBar* bar)
{
    return bar && bar->isVisible() ? bar->maximum() : 0;
}

QSize View(const QWidget& form)
{
    const QScrollBar* vertical = FormBar(form, Qt::Vertical);
    const QScrollBar* horizontal = FormBar(form, Qt::Horizontal);
    return {vertical && vertical->isVisible() ? vertical->x() : form.width(),
            (horizontal && horizontal->isVisible() ? horizontal->y() : form.height()) - MenuHeight(form)};
}

// How wide `edit` lays out `text`: from the caret before it to the caret
// after it, in the font its editing line holds.
int LaidOutWidth(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    edit->end(false);
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() - start;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controls_sit_where_the_stored_layout_puts_them_data();
    void controls_sit_where_the_stored_layout_puts_them();
    void controls_have_their_stored_fonts_data();
    void controls_have_their_stored_fonts();
    void text_inside_a_control_is_laid_out_in_its_font_data();
    void text_inside_a_control_is_laid_out_in_its_font();
    void labels_not_fixed_in_size_show_their_whole_text();
    void growing_stretches_results_and_the_explanation_and_moves_the_controls_under_results();
    void window_opens_inside_the_available_area_and_keeps_a_minimum_size();
    void every_control_can_be_reached();
    void wheel_over_the_form_scrolls_it();
    void layout_takes_the_screens_scale_or_the_largest_that_fits();
    void window_opens_at_the_top_of_the_layout();
};

void LayoutTest::controls_sit_where_the_stored_layout_puts_them_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("stored");
    QTest::newRow("Memo1") << "Memo1" << QRect(20, 30, 424, 683);
    QTest::newRow("Results") << "Results" << QRect(472, 32, 545, 377);
    QTest::newRow("Label1") << "Label1" << QRect(480, 437, 137, 28);
    QTest::newRow("NSpin") << "NSpin" << QRect(624, 432, 57, 32);
    QTest::newRow("PartSizeSpin") << "PartSizeSpin" << QRect(872, 432, 57, 32);
    QTest::newRow("TypeRGrp") << "TypeRGrp" << QRect(480, 472, 257, 121);
    QTest::newRow("Label2") << "Label2" << QRect(756, 500, 173, 29);
    QTest::newRow("NbrSpin") << "NbrSpin" << QRect(934, 498, 70, 32);
    QTest::newRow("GenBtn") << "GenBtn" << QRect(480, 598, 449, 35);
    QTest::newRow("Panel1") << "Panel1" << QRect(464, 640, 545, 73);
    QTest::newRow("RankBtn in Panel1") << "RankBtn" << QRect(16, 10, 265, 31);
    QTest::newRow("RankEdt in Panel1") << "RankEdt" << QRect(288, 10, 241, 27);
    QTest::newRow("ProgressBar1 in Panel1") << "ProgressBar1" << QRect(16, 40, 513, 21);
    QTest::newRow("PartsCBox") << "PartsCBox" << QRect(72, 722, 150, 32);
    QTest::newRow("AllowedPartsEdt") << "AllowedPartsEdt" << QRect(356, 722, 384, 32);
    QTest::newRow("DistinctChk") << "DistinctChk" << QRect(764, 722, 160, 32);
    QTest::newRow("TimesSpin under the rule row") << "TimesSpin" << QRect(168, 760, 70, 32);
    QTest::newRow("StaticText1 docked at the bottom") << "StaticText1" << QRect(0, 801, 1032, 23);
}

void LayoutTest::controls_sit_where_the_stored_layout_puts_them()
{
    QFETCH(QString, control);
    QFETCH(QRect, stored);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Form.resize(StoredSize(driver.Form));
    QCOMPARE(driver.Form.size(), StoredSize(driver.Form));
    QWidget* placed = driver.Control(qPrintable(control));
    QCOMPARE(placed->geometry(), Placed(*placed, stored));
}

void LayoutTest::controls_have_their_stored_fonts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnAs");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("underlined");
    QTest::newRow("the form") << "TForm1" << "Arial" << "Arial" << 17 << false;
    QTest::newRow("Memo1") << "Memo1" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("Results") << "Results" << "Arial" << "Arial" << 18 << false;
    // MS Sans Serif, a Windows face, is drawn as Arial where it is missing.
    QTest::newRow("Label1") << "Label1" << "MS Sans Serif" << "Arial" << 18 << false;
    QTest::newRow("NSpin") << "NSpin" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("Label4") << "Label4" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("TypeRGrp") << "TypeRGrp" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("a mode item follows its group") << "TypeMaxPartRBtn" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("NbrSpin") << "NbrSpin" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("GenBtn") << "GenBtn" << "Arial" << "Arial" << 20 << false;
    QTest::newRow("RankBtn") << "RankBtn" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("RankEdt takes the form's") << "RankEdt" << "Arial" << "Arial" << 17 << false;
    QTest::newRow("PartsLbl") << "PartsLbl" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("PartsCBox") << "PartsCBox" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("AllowedPartsEdt") << "AllowedPartsEdt" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("DistinctChk") << "DistinctChk" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("TimesLbl") << "TimesLbl" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("TimesSpin") << "TimesSpin" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("TimesUnitLbl") << "TimesUnitLbl" << "Arial" << "Arial" << 18 << false;
    QTest::newRow("StaticText1") << "StaticText1" << "Arial" << "Arial" << 17 << true;
}

// A stored height in 120-ppi pixels is that many 120ths of an inch: h * 72 /
// 120 points, the same on every screen; the screen's resolution turns the
// points into pixels.
void LayoutTest::controls_have_their_stored_fonts()
{
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(QString, drawnAs);
    QFETCH(int, height);
    QFETCH(bool, underlined);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    QWidget* widget = control == u"TForm1" ? static_cast<QWidget*>(const_cast<TForm1*>(&driver.Form))
                                           : driver.Control(qPrintable(control));
    QCOMPARE(widget->font().pointSizeF(), height * 0.6 * TextShrink(driver.Form));
    QCOMPARE(widget->font().underline(), underlined);
    // Drawn in the face that the font database finds for the stored family
    // where this system has it, and else for the family it is drawn as; the
    // font names a family the database has (so it looks for no stand-in), the
    // stored one where it can.
    const bool installed = QFontDatabase::hasFamily(family);
    QFont stored(installed ? family : drawnAs);
    stored.setPointSizeF(height * 0.6 * TextShrink(driver.Form));
    QCOMPARE(QFontInfo(widget->font()).family(), QFontInfo(stored).family());
    if (installed)
        QCOMPARE(widget->font().family(), family);
    else
        QVERIFY2(QFontDatabase::hasFamily(widget->font().family()), qPrintable(widget->font().family()));
    const double pixels = height * ScreenFactor(driver.Form) * TextShrink(driver.Form);
    QVERIFY2(std::abs(QFontInfo(widget->font()).pixelSize() - pixels) <= 1.0,
             qPrintable(QStringLiteral("%1 px").arg(QFontInfo(widget->font()).pixelSize())));
}

// A box's document and a field's editing line keep a font of their own,
// which follows the control's font only as the control announces it.
void LayoutTest::text_inside_a_control_is_laid_out_in_its_font_data()
{
    QTest::addColumn<QString>("control");
    for (const char* control : {"Memo1", "Results", "NSpin", "PartSizeSpin", "NbrSpin", "RankEdt", "AllowedPartsEdt",
                            "TimesSpin"})
        QTest::newRow(control) << control;
}

void LayoutTest::text_inside_a_control_is_laid_out_in_its_font()
{
    QFETCH(QString, control);
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    QWidget* widget = driver.Control(qPrintable(control));
    if (const auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        QCOMPARE(box->document()->defaultFont(), box->font());
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit)
        edit = widget->findChild<QLineEdit*>();
    QVERIFY(edit);
    // Wide enough for the whole text, which then does not scroll.
    widget->resize(1000, widget->height());
    const QString text = QStringLiteral("12345678901234567890");
    const double width = QFontMetricsF(widget->font()).horizontalAdvance(text);
    const int laidOut = LaidOutWidth(edit, text);
    QVERIFY2(std::abs(laidOut - width) <= 1.0, qPrintable(QStringLiteral("%1 px for %2 px").arg(laidOut).arg(width)));
}

void LayoutTest::labels_not_fixed_in_size_show_their_whole_text()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Form.resize(StoredSize(driver.Form));
    // Each keeps its stored corner; fixed-size labels keep their stored size.
    const std::pair<const char*, QRect> grown[] = {{"Label4", QRect(760, 440, 106, 21)},
                                                   {"TimesLbl", QRect(20, 765, 144, 21)},
                                                   {"TimesUnitLbl", QRect(244, 765, 48, 21)}};
    for (const auto& [name, stored] : grown) {
        const auto* label = driver.Control<QLabel>(name);
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(label->contentsRect().width() >= textWidth,
                 qPrintable(QStringLiteral("%1: %2 px for %3 px of text")
                                .arg(QString::fromLatin1(name))
                                .arg(label->contentsRect().width())
                                .arg(textWidth)));
        QVERIFY(label->contentsRect().height() >= label->fontMetrics().height());
        QCOMPARE(label->pos(), Placed(*label, stored).topLeft());
    }
    const double factor = Factor(driver.Form);
    QCOMPARE(driver.Control("Label1")->size(), Scaled(QRect(480, 437, 137, 28), factor).size());
    QCOMPARE(driver.Control("Label2")->size(), Scaled(QRect(756, 500, 173, 29), factor).size());
}

void LayoutTest::growing_stretches_results_and_the_explanation_and_moves_the_controls_under_results()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    driver.Form.resize(StoredSize(driver.Form));
    QCOMPARE(Overlaps(PlacedControls(driver.Form)), QString());
    QHash<QString, QRect> before;
    for (const QWidget* control : PlacedControls(driver.Form))
        before[control->objectName()] = control->geometry();

    const QSize growth(300, 200);
    driver.Form.resize(StoredSize(driver.Form) + growth);
    const auto now = [&](const char* name) { return driver.Control(name)->geometry(); };
    QCOMPARE(now("Results"), before["Results"].adjusted(0, 0, growth.width(), growth.height()));
    QCOMPARE(now("Memo1"), before["Memo1"].adjusted(0, 0, 0, growth.height()));
    for (const char* under : {"Label1", "NSpin", "Label4", "PartSizeSpin", "TypeRGrp", "Label2", "NbrSpin", "GenBtn",
                              "Panel1"})
        QCOMPARE(now(under), before[QString::fromLatin1(under)].translated(growth.width(), growth.height()));
    // The row of the rule keeps to the bottom, its field of sizes taking the
    // width gained.
    for (const char* left : {"PartsLbl", "PartsCBox", "AllowedPartsLbl", "TimesLbl", "TimesSpin", "TimesUnitLbl"})
        QCOMPARE(now(left), before[QString::fromLatin1(left)].translated(0, growth.height()));
    QCOMPARE(now("AllowedPartsEdt"),
             before["AllowedPartsEdt"].translated(0, growth.height()).adjusted(0, 0, growth.width(), 0));
    QCOMPARE(now("DistinctChk"), before["DistinctChk"].translated(growth.width(), growth.height()));
    QCOMPARE(now("StaticText1"), QRect(0, driver.Form.height() - before["StaticText1"].height(), driver.Form.width(),
                                       before["StaticText1"].height()));
    QCOMPARE(Overlaps(PlacedControls(driver.Form)), QString());
    // No scroll bars while the window is at least its stored size.
    QCOMPARE(Reach(FormBar(driver.Form, Qt::Vertical)) + Reach(FormBar(driver.Form, Qt::Horizontal)), 0);

    // Back at the stored size, every control is where it was.
    driver.Form.resize(StoredSize(driver.Form));
    for (const QWidget* control : PlacedControls(driver.Form))
        QCOMPARE(control->geometry(), before[control->objectName()]);
}

void LayoutTest::window_opens_inside_the_available_area_and_keeps_a_minimum_size()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const QRect area = driver.Form.screen()->availableGeometry();
    const QString frame = QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                              .arg(driver.Form.frameGeometry().x())
                              .arg(driver.Form.frameGeometry().y())
                              .arg(driver.Form.frameGeometry().width())
                              .arg(driver.Form.frameGeometry().height())
                              .arg(area.width())
                              .arg(area.height());
    QVERIFY2(area.contains(driver.Form.frameGeometry()), qPrintable(frame));
    const QSize stored = StoredSize(driver.Form);
    const QSize minimum = driver.Form.minimumSize();
    if (Shrink(driver.Form) > 0.7 + 1e-9) {
        // Scaled down where it had to be, the layout fits whole.
        QCOMPARE(minimum, stored);
        QCOMPARE(driver.Form.size(), stored);
    } else {
        QVERIFY(minimum.width() <= stored.width() && minimum.height() <= stored.height());
        QVERIFY(minimum != stored);
    }
    // A direction with room to spare does not scroll, even beside the other's
    // scroll bar.
    if (area.width() >= stored.width() + 100)
        QVERIFY(!FormBar(driver.Form, Qt::Horizontal)->isVisible());
    if (area.height() >= stored.height() + 100)
        QVERIFY(!FormBar(driver.Form, Qt::Vertical)->isVisible());
    driver.Form.resize(1, 1);
    QCOMPARE(driver.Form.size(), minimum);
    QVERIFY(minimum.width() >= qMin(stored.width(), area.width() / 2));
    QVERIFY(minimum.height() >= qMin(stored.height(), area.height() / 2));
}

void LayoutTest::every_control_can_be_reached()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const QSize view = View(driver.Form);
    const QPoint scrolled(FormBar(driver.Form, Qt::Horizontal)->value(), FormBar(driver.Form, Qt::Vertical)->value());
    const int menu = MenuHeight(driver.Form);
    const QRect reachable(0, menu, view.width() + Reach(FormBar(driver.Form, Qt::Horizontal)),
                          view.height() + Reach(FormBar(driver.Form, Qt::Vertical)));
    for (const QWidget* control : PlacedControls(driver.Form)) {
        QVERIFY2(reachable.contains(control->geometry().translated(scrolled)), qPrintable(control->objectName()));
    }
    // Moving the focus brings each control into view, in the stored order; a
    // control larger than the view fills it.
    QStringList order;
    for (int step = 0; step < 15; ++step) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        const QRect shown(focus->mapTo(&driver.Form, QPoint(0, 0)), focus->size());
        QVERIFY2(shown.intersected(QRect(QPoint(0, menu), view)).size() == shown.size().boundedTo(view),
                 qPrintable(focus->objectName()));
        order << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The rule's controls follow the mode, the number of times last of them;
    // "Allowed parts" waits for "from the set".
    QCOMPARE(order.mid(0, 14),
             (QStringList{"GenBtn", "Memo1", "NbrSpin", "StaticText1", "RankBtn", "RankEdt", "NSpin", "PartSizeSpin",
                          "TypeAllRBtn", "PartsCBox", "DistinctChk", "TimesSpin", "Results", "GenBtn"}));
}

void LayoutTest::wheel_over_the_form_scrolls_it()
{
    TFormDriver driver;
    QVERIFY(driver.Ready);
    QScrollBar* bar = FormBar(driver.Form, Qt::Vertical);
    if (!bar->isVisible())
        QSKIP("The whole window fits this screen");
    bar->setValue(0);
    const QPointF spot(5, 5);
    QWheelEvent wheel(spot, driver.Form.mapToGlobal(spot), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&driver.Form, &wheel);
    QVERIFY(bar->value() > 0);
}

// No smaller than it must be to fit the screen's available area, frame
// included, and no smaller than 0.7 of the screen's scale, where it scrolls.
void LayoutTest::layout_takes_the_screens_scale_or_the_largest_that_fits()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    const double shrink = Shrink(driver.Form);
    QVERIFY2(shrink > 0.7 - 1e-9 && shrink <= 1.0 + 1e-9, qPrintable(QString::number(shrink)));
    const QRect area = driver.Form.screen()->availableGeometry();
    const QRect frame = driver.Form.frameGeometry();
    const QSize margins = frame.size() - driver.Form.size();
    if (shrink < 1.0 - 1e-9 && shrink > 0.7 + 1e-9) {
        // Tight in one direction: 8 % larger would not fit (the layout leaves
        // room for a title bar, which Qt's offscreen platform does not draw).
        const QSize room = area.size() - margins - QSize(0, MenuHeight(driver.Form));
        const double widthSlack = room.width() - StoredClientSize.width() * Factor(driver.Form);
        const double heightSlack = room.height() - StoredClientSize.height() * Factor(driver.Form);
        QVERIFY2(StoredClientSize.width() * Factor(driver.Form) * 1.08 > room.width() ||
                     StoredClientSize.height() * Factor(driver.Form) * 1.08 > room.height(),
                 qPrintable(QStringLiteral("%1 / %2 px to spare").arg(widthSlack).arg(heightSlack)));
        QVERIFY(std::min(widthSlack, heightSlack) >= 0);
    }
    if (shrink > 0.7 + 1e-9) {
        QVERIFY(!FormBar(driver.Form, Qt::Vertical)->isVisible());
        QVERIFY(!FormBar(driver.Form, Qt::Horizontal)->isVisible());
    }
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
}

// The tops of both boxes show as the window opens: the stored focus, on the
// command button lower down, does not scroll the form.
void LayoutTest::window_opens_at_the_top_of_the_layout()
{
    const TFormDriver driver;
    QVERIFY(driver.Ready);
    QCOMPARE(FormBar(driver.Form, Qt::Vertical)->value(), 0);
    QCOMPARE(FormBar(driver.Form, Qt::Horizontal)->value(), 0);
    QCOMPARE(driver.Control("Memo1")->y(), Placed(*driver.Control("Memo1"), QRect(20, 30, 424, 683)).y());
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
