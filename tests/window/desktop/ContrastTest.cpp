// SPDX-License-Identifier: MIT
// Every text of the window reads on its background, measured on the rendered
// window: it is grabbed with its texts and again with them blanked, and each
// text's contrast is that of its strongest glyph pixel against the same pixel
// without the text (WCAG 2 contrast ratio, at least 4.5:1), in Qt's light
// Fusion palette and in a dark one; the menu bar's titles among them. The
// outline of every check box and radio button reads at 3:1 against what it
// stands on, checked or not, measured the same way on the drawn pixels.
#include "FormDriver.h"
#include "PartitionDetails.h"
#include "PartitionFacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>

#include <cmath>

Q_DECLARE_METATYPE(QPalette)

namespace {

// Relative luminance and contrast ratio, as WCAG 2 defines them.
double Luminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double Contrast(QRgb one, QRgb other)
{
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPalette LightFusion()
{
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")))->standardPalette();
}

// A dark palette as dark Fusion themes set it.
QPalette Dark()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::PlaceholderText, QColor(127, 127, 127));
    return dark;
}

// Where each text is drawn, in the form: a box's text area, a field's line
// edit, a group's title (its area without its items), a control's whole rect.
struct TTextArea {
    QString Name;
    QRect Area;
    QList<QRect> Without;
};

QList<TTextArea> TextAreas(const QWidget& form)
{
    const auto rectOf = [&form](const QWidget* widget) {
        return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    };
    QList<TTextArea> areas;
    for (const char* name : {"Memo1", "Results"})
        areas.append({QString::fromLatin1(name), rectOf(form.findChild<QPlainTextEdit*>(QString::fromLatin1(name))->viewport()), {}});
    for (const char* name : {"NSpin", "PartSizeSpin", "NbrSpin", "TimesSpin"})
        areas.append({QString::fromLatin1(name), rectOf(form.findChild<QWidget*>(QString::fromLatin1(name))->findChild<QLineEdit*>()), {}});
    for (const char* name : {"Label1", "Label4", "Label2", "TypeAllRBtn", "TypeKPartsRBtn", "TypeMaxPartRBtn", "GenBtn",
                             "RankBtn", "RankEdt", "StaticText1", "PartsLbl", "PartsCBox", "AllowedPartsLbl",
                             "DistinctChk", "TimesLbl", "TimesUnitLbl"})
        areas.append({QString::fromLatin1(name), rectOf(form.findChild<QWidget*>(QString::fromLatin1(name))), {}});
    const auto* group = form.findChild<QGroupBox*>(QStringLiteral("TypeRGrp"));
    QList<QRect> items;
    for (const QWidget* item : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        items << rectOf(item);
    areas.append({QStringLiteral("TypeRGrp"), rectOf(group), items});
    areas.append({QStringLiteral("the menu bar"), rectOf(form.findChild<QMenuBar*>()), {}});
    return areas;
}

void BlankTexts(QWidget& form)
{
    for (QLabel* label : form.findChildren<QLabel*>())
        label->setText(QString());
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        button->setText(QString());
    for (QGroupBox* group : form.findChildren<QGroupBox*>())
        group->setTitle(QString());
    for (QPlainTextEdit* box : form.findChildren<QPlainTextEdit*>())
        box->setPlainText(QString());
    for (QLineEdit* field : form.findChildren<QLineEdit*>())
        field->setText(QString());
    for (QAction* menu : form.findChild<QMenuBar*>()->actions())
        menu->setText(QString());
    for (QComboBox* choice : form.findChildren<QComboBox*>()) {
        for (int item = 0; item < choice->count(); ++item)
            choice->setItemText(item, QString());
    }
}

// Each text's contrast: its strongest pixel against the blank background.
QList<std::pair<QString, double>> MeasureTexts(QWidget& form)
{
    const QImage with = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QList<TTextArea> areas = TextAreas(form);
    BlankTexts(form);
    const QImage without = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<std::pair<QString, double>> contrasts;
    for (const TTextArea& area : areas) {
        double strongest = 1.0;
        for (int y = area.Area.top(); y <= area.Area.bottom(); ++y) {
            for (int x = area.Area.left(); x <= area.Area.right(); ++x) {
                if (std::any_of(area.Without.begin(), area.Without.end(),
                                [x, y](const QRect& r) { return r.contains(x, y); }))
                    continue;
                if (with.pixel(x, y) != without.pixel(x, y))
                    strongest = std::max(strongest, Contrast(with.pixel(x, y), without.pixel(x, y)));
            }
        }
        contrasts.append({area.Name, strongest});
    }
    return contrasts;
}

// The contrast of an indicator's outline drawn at `indicator` (in device
// pixels) in `image`: on each side, at its middle, the strongest of the two
// outermost pixels inside the indicator against the pixel just outside it;
// the weakest side counts. A check mark or a radio button's dot lies well
// inside; the outline, square or round, crosses each of these places.
double OutlineContrast(const QImage& image, const QRect& indicator, QString* where = nullptr)
{
    const QPoint middle = indicator.center();
    struct TSide {
        const char* Name;
        QPoint Edge;
        QPoint Inward;
    };
    const TSide sides[] = {{"top", {middle.x(), indicator.top()}, {0, 1}},
                           {"bottom", {middle.x(), indicator.bottom()}, {0, -1}},
                           {"left", {indicator.left(), middle.y()}, {1, 0}},
                           {"right", {indicator.right(), middle.y()}, {-1, 0}}};
    double weakest = 21.0;
    for (const TSide& side : sides) {
        const QRgb outside = image.pixel(side.Edge - side.Inward);
        double strongest = 1.0;
        // Two pixels inward, and the column or row beside the middle, where
        // an even width puts the middle between two.
        const QPoint beside = side.Inward.x() == 0 ? QPoint(-1, 0) : QPoint(0, -1);
        for (const QPoint across : {QPoint(0, 0), beside}) {
            for (int step = 0; step < 2; ++step)
                strongest = std::max(strongest, Contrast(image.pixel(side.Edge + across + step * side.Inward), outside));
        }
        if (strongest < weakest && where != nullptr)
            *where = QString::fromLatin1(side.Name);
        weakest = std::min(weakest, strongest);
    }
    return weakest;
}

// Where `button`'s style puts its indicator, in `form`'s device pixels.
QRect IndicatorIn(const QWidget& form, const QAbstractButton* button, qreal ratio)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const QRect local = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                              : QStyle::SE_CheckBoxIndicator, &option, button);
    const QRect inForm(button->mapTo(&form, local.topLeft()), local.size());
    return {(inForm.topLeft() * ratio), (inForm.size() * ratio)};
}

// `palette` with `role` set to `colour` in every group.
QPalette WithRole(QPalette palette, QPalette::ColorRole role, const QColor& colour)
{
    palette.setColor(role, colour);
    return palette;
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void every_text_reads_on_its_background_data();
    void every_text_reads_on_its_background();
    void captions_read_on_the_buttons_of_their_own_group_data();
    void captions_read_on_the_buttons_of_their_own_group();
    void stored_black_text_takes_the_palette_text_colour_where_it_does_not_read_data();
    void stored_black_text_takes_the_palette_text_colour_where_it_does_not_read();
    void diagram_sits_on_the_tooltip_background_in_cells_that_read_on_it_data();
    void diagram_sits_on_the_tooltip_background_in_cells_that_read_on_it();
    void indicators_read_on_the_window_data();
    void indicators_read_on_the_window();
    void indicators_show_in_every_state_data();
    void indicators_show_in_every_state();
};

void ContrastTest::every_text_reads_on_its_background_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("switchedAfterStart");
    QTest::newRow("light Fusion") << LightFusion() << false;
    QTest::newRow("dark") << Dark() << false;
    QTest::newRow("dark, switched to while open") << Dark() << true;
    QTest::newRow("back to light Fusion while open") << LightFusion() << true;
}

void ContrastTest::every_text_reads_on_its_background()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, switchedAfterStart);
    QApplication::setPalette(switchedAfterStart ? (palette == Dark() ? LightFusion() : Dark()) : palette);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    if (switchedAfterStart) {
        QApplication::setPalette(palette);
        QTest::qWait(20);
    }
    const auto contrasts = MeasureTexts(driver.Form);
    QStringList figures;
    QStringList low;
    auto lowest = contrasts.first();
    for (const auto& [name, contrast] : contrasts) {
        figures << QStringLiteral("%1 %2").arg(name).arg(contrast, 0, 'f', 2);
        if (contrast < 4.5)
            low << name;
        if (contrast < lowest.second)
            lowest = {name, contrast};
    }
    qInfo("%s: lowest %s %.2f:1 (%s)", QTest::currentDataTag(), qPrintable(lowest.first), lowest.second,
          qPrintable(figures.join(QStringLiteral(", "))));
    QVERIFY2(low.isEmpty(), qPrintable(figures.join(QStringLiteral(", "))));
    // A text blanked by mistake would measure 1:1 and fail above; one never
    // drawn would not be measured at all.
    QCOMPARE(contrasts.size(), 24);
}

// The group's title is stored black: on a dark theme it is drawn in the
// theme's own text colour, not in a grey that only just reads. On the light
// palette black reads and stays.
void ContrastTest::stored_black_text_takes_the_palette_text_colour_where_it_does_not_read_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("title");
    QTest::newRow("dark: the theme's white") << Dark() << QColor(Qt::white);
    QTest::newRow("light Fusion: the stored black") << LightFusion() << QColor(Qt::black);
}

void ContrastTest::stored_black_text_takes_the_palette_text_colour_where_it_does_not_read()
{
    QFETCH(QPalette, palette);
    QFETCH(QColor, title);
    QApplication::setPalette(palette);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    const QPalette drawn = driver.Form.findChild<QGroupBox*>(QStringLiteral("TypeRGrp"))->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        QCOMPARE(drawn.color(group, QPalette::WindowText), title);
}

// A palette whose buttons are dark in one group and light in the other: each
// group's caption colour must read on that group's own button, not on the
// other's.
void ContrastTest::captions_read_on_the_buttons_of_their_own_group_data()
{
    QTest::addColumn<QPalette>("palette");
    QPalette darkActive = LightFusion();
    darkActive.setColor(QPalette::Active, QPalette::Button, QColor(53, 53, 53));
    darkActive.setColor(QPalette::Active, QPalette::ButtonText, Qt::white);
    QPalette darkInactive = LightFusion();
    darkInactive.setColor(QPalette::Inactive, QPalette::Button, QColor(53, 53, 53));
    darkInactive.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::white);
    QTest::newRow("dark buttons while active, light while inactive") << darkActive;
    QTest::newRow("light buttons while active, dark while inactive") << darkInactive;
}

void ContrastTest::captions_read_on_the_buttons_of_their_own_group()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    for (const char* name : {"GenBtn", "RankBtn"}) {
        const QPalette shown = driver.Control(name)->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const double contrast = Contrast(shown.color(group, QPalette::ButtonText).rgb(),
                                             palette.color(group, QPalette::Button).rgb());
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 in the %2 group: %3:1")
                                                     .arg(QString::fromLatin1(name))
                                                     .arg(group == QPalette::Active ? u"active" : u"inactive")
                                                     .arg(contrast, 0, 'f', 2)));
        }
    }
    QApplication::setPalette(LightFusion());
}

void ContrastTest::diagram_sits_on_the_tooltip_background_in_cells_that_read_on_it_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light Fusion") << LightFusion();
    QTest::newRow("dark") << Dark();
}

void ContrastTest::diagram_sits_on_the_tooltip_background_in_cells_that_read_on_it()
{
    QFETCH(QPalette, palette);
    QToolTip::setPalette(palette);
    const QString html = DetailsHtml(FactsOf({4, 1, 1}));
    const qsizetype start = html.indexOf(u"base64,") + 7;
    const QImage diagram = QImage::fromData(QByteArray::fromBase64(html.mid(start, html.indexOf(u'"', start) - start).toLatin1()));
    QVERIFY(!diagram.isNull());
    const QRgb background = palette.color(QPalette::Inactive, QPalette::ToolTipBase).rgb();
    // Outside the cells the diagram is see-through: no block of its own.
    QCOMPARE(qAlpha(diagram.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(diagram.pixel(diagram.width() - 1, diagram.height() - 1)), 0);
    // The first cell, well inside it.
    const QRgb cell = diagram.pixel(diagram.width() / 8, diagram.height() / 6);
    QCOMPARE(qAlpha(cell), 255);
    QVERIFY2(Contrast(cell, background) >= 4.5, qPrintable(QString::number(Contrast(cell, background))));
}

// The window's radio buttons and check box, checked and not, and a check box
// of a window of its own as the chart and details windows show theirs.
void ContrastTest::indicators_read_on_the_window_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light Fusion") << LightFusion();
    QTest::newRow("dark") << Dark();
    QTest::newRow("dark, the fields lighter than the window")
        << WithRole(Dark(), QPalette::Base, QColor(80, 80, 80));
}

void ContrastTest::indicators_read_on_the_window()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TFormDriver driver;
    QVERIFY(driver.Ready);
    QWidget alone;
    auto* own = new QCheckBox(QStringLiteral("Logarithmic scale"), &alone);
    own->move(10, 10);
    alone.resize(200, 40);
    alone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alone));
    QStringList figures;
    QStringList low;
    int measured = 0;
    for (const bool flipped : {false, true}) {
        if (flipped) {
            // Each control in the other state: the radio group's second
            // button checked, the check boxes toggled.
            driver.Control<QRadioButton>("TypeKPartsRBtn")->setChecked(true);
            driver.Control<QCheckBox>("DistinctChk")->toggle();
            own->toggle();
        }
        const QImage form = driver.Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage aloneImage = alone.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QList<std::tuple<QString, const QImage*, const QWidget*, const QAbstractButton*>> buttons;
        for (const char* name : {"TypeAllRBtn", "TypeKPartsRBtn", "TypeMaxPartRBtn", "DistinctChk"})
            buttons.append({QString::fromLatin1(name), &form, &driver.Form, driver.Control<QAbstractButton>(name)});
        buttons.append({QStringLiteral("a window's own check box"), &aloneImage, &alone, own});
        for (const auto& [name, image, window, button] : buttons) {
            QString side;
            const QRect at = IndicatorIn(*window, button, image->devicePixelRatio());
            const double contrast = OutlineContrast(*image, at, &side);
            const QString figure = QStringLiteral("%1 %2 %3:1 (%4)")
                                       .arg(name, button->isChecked() ? u"checked" : u"unchecked")
                                       .arg(contrast, 0, 'f', 2)
                                       .arg(side);
            figures << figure;
            if (contrast < 3.0)
                low << figure;
            ++measured;
        }
    }
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(figures.join(QStringLiteral(", "))));
    QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral(", "))));
    QCOMPARE(measured, 10);
    QApplication::setPalette(LightFusion());
}

// Each indicator as the window's style draws it in each state, on the window
// colour: pressed, half checked, under the keyboard focus (in an outline of
// its own that reads too) and disabled (fainter, but there).
void ContrastTest::indicators_show_in_every_state_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("least");
    const QList<std::pair<const char*, QPalette>> palettes{{"light Fusion", LightFusion()}, {"dark", Dark()}};
    const QList<std::pair<const char*, QStyle::PrimitiveElement>> elements{
        {"check box", QStyle::PE_IndicatorCheckBox}, {"radio button", QStyle::PE_IndicatorRadioButton}};
    const QStyle::State enabled = QStyle::State_Enabled | QStyle::State_Active;
    const QStyle::State focused = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    const QList<std::tuple<const char*, QStyle::State, double>> states{
        {"unchecked", enabled | QStyle::State_Off, 3.0},
        {"checked", enabled | QStyle::State_On, 3.0},
        {"pressed", enabled | QStyle::State_Off | QStyle::State_Sunken, 3.0},
        {"half checked", enabled | QStyle::State_NoChange, 3.0},
        {"focused, unchecked", enabled | focused | QStyle::State_Off, 3.0},
        {"focused, checked", enabled | focused | QStyle::State_On, 3.0},
        {"disabled, unchecked", QStyle::State_Off, 2.0},
        {"disabled, checked", QStyle::State_On, 2.0}};
    for (const auto& [paletteName, palette] : palettes) {
        for (const auto& [elementName, element] : elements) {
            for (const auto& [stateName, state, least] : states) {
                QTest::addRow("%s, %s, %s", paletteName, elementName, stateName)
                    << palette << int(element) << int(state) << least;
            }
        }
    }
}

void ContrastTest::indicators_show_in_every_state()
{
    QFETCH(QPalette, palette);
    QFETCH(int, element);
    QFETCH(int, state);
    QFETCH(double, least);
    // The window puts its style in place as it opens.
    TFormDriver driver;
    QVERIFY(driver.Ready);
    // At one device pixel a pixel, and at two, as on a screen scaled 200 %.
    for (const int ratio : {1, 2}) {
        const auto draw = [&palette, element, ratio](QStyle::State drawn) {
            QStyleOptionButton option;
            option.state = drawn;
            option.palette = palette;
            option.palette.setCurrentColorGroup(drawn.testFlag(QStyle::State_Enabled) ? QPalette::Active
                                                                                       : QPalette::Disabled);
            option.rect = QRect(4, 4, 14, 14);
            QImage image(22 * ratio, 22 * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(option.palette.window().color());
            QPainter painter(&image);
            QApplication::style()->drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter);
            painter.end();
            return image;
        };
        const auto drawnState = QStyle::State(state);
        const QImage image = draw(drawnState);
        const QRect indicator(4 * ratio, 4 * ratio, 14 * ratio, 14 * ratio);
        QString side;
        const double contrast = OutlineContrast(image, indicator, &side);
        QVERIFY2(contrast >= least,
                 qPrintable(QStringLiteral("%1:1 (%2, at %3x)").arg(contrast, 0, 'f', 2).arg(side).arg(ratio)));
        // The focus shows: its outline is not the one the same indicator has
        // without it.
        if (drawnState.testFlag(QStyle::State_HasFocus)) {
            const QImage unfocused =
                draw(drawnState & ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange));
            const QPoint top(indicator.center().x(), indicator.top());
            QVERIFY(image.pixel(top) != unfocused.pixel(top));
        }
    }
}

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
