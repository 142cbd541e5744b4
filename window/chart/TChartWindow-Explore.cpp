// SPDX-License-Identifier: MIT
// What the charts tell: their names for a screen reader, and the exact
// value of a bar or a point under the pointer or stepped to by the keys.
#include "TChartWindow.h"

#include "ChartMarks.h"
#include "NumberFormat.h"

#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Tells the exact value of a bar or point as a tooltip and to a screen reader. Events enter at
// eventFilter, which gets a key from the pointer through KeyAt or lets ExploreKey step one from
// the keyboard; ShowValue then asks ValueText for the words and places the tip. Keys count from 1
// and index the tab's table, so 0 stands for no bar or point. Positions are mapped through the
// first series of the chart, so a tab has to be drawn before it can be explored.
QString Plural(int64_t count, const char* one, const char* many)
{
    return QString::fromLatin1(count == 1 ? one : many);
}

// A chart view and the viewport the pointer and the keys reach it through
// tell the same name.
void NameView(QChartView* view, const QString& name, const QString& description)
{
    for (QWidget* part : {static_cast<QWidget*>(view), view->viewport()}) {
        part->setAccessibleName(name);
        part->setAccessibleDescription(description);
    }
}

} // namespace

// Reads Listing, so it runs after the listing is replaced. It also puts the chart's title back as
// the description where ShowValue had left the text of a single value.
void TChartWindow::NameViews()
{
    const QString ruleWords = RuleText(Listing.Rule);
    NameView(ByPartsView,
             QStringLiteral("Chart of the partitions of %1%2 by number of parts").arg(Listing.N).arg(ruleWords),
             ByPartsTitle(Listing));
    QString growth =
        QStringLiteral("Chart of p(n) for n = 1 to %1 on a logarithmic scale, with Hardy and Ramanujan's estimate")
            .arg(LastGrowthN);
    if (!Listing.Rule.IsDefault())
        growth += QStringLiteral(" and the partitions of n") + ruleWords;
    NameView(GrowthView, growth, GrowthTitle(Listing.Rule, TitleComma));
}

// The key is used both as the row's position and as the number told, so the rows must run 1, 2, 3
// and on without a gap.
QString TChartWindow::ValueText(TTab tab, int32_t key) const
{
    const TChartTable& table = Table(tab);
    // An empty text tells ShowValue to hide the tip. This catches the 0 of KeyAt, keys past the
    // last row and a table with no rows.
    if (key < 1 || key > int32_t(table.Rows.size()))
        return {};
    const TChartRow& row = table.Rows[size_t(key - 1)];
    const QString ruleWords = RuleText(Listing.Rule);
    QStringList lines;
    if (tab == ByPartsTab) {
        const QString parts = Plural(key, "part", "parts");
        lines << FormatTemplate(u"%.0n ", {row.Count}) + Plural(row.Count, "partition", "partitions") +
                     QStringLiteral(" of %1 with %2 %3").arg(Listing.N).arg(key).arg(parts);
        if (table.HasRule)
            lines << FormatTemplate(u"%.0n ", {row.RuleCount}) + Plural(row.RuleCount, "partition", "partitions") +
                         QStringLiteral(" of %1%2 with %3 %4").arg(Listing.N).arg(ruleWords).arg(key).arg(parts);
        return lines.join(u'\n');
    }
    lines << FormatTemplate(u"p(%d) = %.0n", {key, row.Count});
    if (table.HasRule)
        lines << QStringLiteral("partitions of %1%2: ").arg(key).arg(ruleWords) +
                     FormatTemplate(u"%.0n", {row.RuleCount});
    lines << FormatTemplate(u"Hardy\u2013Ramanujan estimate: %.0n", {std::llround(row.Estimate)});
    // Divides by the estimate as computed, not by the rounded one of the line above.
    lines << QStringLiteral("p(n) / estimate = ") + QLocale().toString(double(row.Count) / row.Estimate, 'f', 4);
    if (CongruencesBox->isChecked()) {
        for (const TCongruence& congruence : Congruences) {
            // One n can meet several congruences: 19 is 5 * 3 + 4 and also 7 * 2 + 5, so its tip
            // gets a line for each.
            if (key % congruence.Modulus == congruence.Residue)
                lines << QStringLiteral("n = %1k + %2: p(n) is divisible by %1")
                             .arg(congruence.Modulus)
                             .arg(congruence.Residue);
        }
    }
    return lines.join(u'\n');
}

void TChartWindow::ShowValue(TTab tab, int32_t key, std::optional<QPoint> globalPos)
{
    QChartView* view = View(tab);
    const QString text = ValueText(tab, key);
    // Returning here also protects constFirst() below, which needs a chart that has a series.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The tip stays while the pointer stays over the bar or point's column.
    QChart* chart = view->chart();
    // Any series would do, since those of a chart share its two axes.
    QAbstractSeries* series = chart->series().constFirst();
    const QRectF plot = chart->plotArea();
    // The column of key 7 runs from 6.5 to 7.5, the same span that KeyAt rounds to 7. The height 1
    // is only a value that a logarithmic axis can map, which 0 is not.
    const double left = chart->mapToPosition(QPointF(key - 0.5, 1), series).x();
    const double right = chart->mapToPosition(QPointF(key + 0.5, 1), series).x();
    const QRectF column(QPointF(left, plot.top()), QPointF(right, plot.bottom()));
    const QRect inView = view->mapFromScene(chart->mapToScene(column)).boundingRect();
    if (!globalPos) {
        // From the keyboard: at the top of the bar or on the point.
        const TChartRow& row = Table(tab).Rows[size_t(key - 1)];
        // At least 1, because a count of 0 has no position on a logarithmic axis.
        const QPointF atChart = chart->mapToPosition(QPointF(key, std::max<double>(double(row.Count), 1)), series);
        globalPos = view->viewport()->mapToGlobal(view->mapFromScene(chart->mapToScene(atChart)));
        // Only stepping by key changes the description; hovering leaves it as it was.
        view->setAccessibleDescription(text);
        QAccessibleEvent event(view, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    QToolTip::showText(*globalPos, text, view->viewport(), inView);
}

// The bar or point under `pos`, in the viewport of tab's chart; 0 outside
// the plot.
int32_t TChartWindow::KeyAt(TTab tab, const QPoint& pos) const
{
    QChartView* view = View(tab);
    QChart* chart = view->chart();
    // From the viewport to the scene to the chart, the reverse of the mapping in ShowValue.
    const QPointF atChart = chart->mapFromScene(view->mapToScene(pos));
    if (!chart->plotArea().contains(atChart) || chart->series().isEmpty())
        return 0;
    // Rounds to the nearest key. On the growth axis, which starts at 0, a pointer at 0.3 gives 0
    // and so no tip.
    return int32_t(std::lround(chart->mapToValue(atChart, chart->series().constFirst()).x()));
}

bool TChartWindow::ExploreKey(TTab tab, int key)
{
    const auto last = int32_t(Table(tab).Rows.size());
    // A reference, so that each step is kept for the next one on this tab. DrawByParts sets its
    // entry to the marked K, or to 0 where none is marked.
    int32_t& at = ExploredKey[tab];
    // A page is a tenth of the keys but at least one: 250 rows give 25, 12 rows give 1.
    const int32_t page = std::max(1, last / 10);
    switch (key) {
    case Qt::Key_Left:
        // Covers the starting 0 too, from which Left goes to the first key, as Right does.
        at = at <= 1 ? 1 : at - 1;
        break;
    case Qt::Key_Right:
        at = std::min(last, at + 1);
        break;
    case Qt::Key_PageUp:
        at = std::max(1, at - page);
        break;
    case Qt::Key_PageDown:
        at = std::min(last, at + page);
        break;
    case Qt::Key_Home:
        at = 1;
        break;
    case Qt::Key_End:
        at = last;
        break;
    default:
        // The key is not used here, so eventFilter passes it on and Tab and Esc keep their usual
        // work.
        return false;
    }
    ShowValue(tab, at, std::nullopt);
    return true;
}

// Key presses are taken from the view, which holds the focus, and pointer events from its
// viewport, whose coordinates KeyAt expects. The filter must therefore be installed on both.
bool TChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    for (const TTab tab : {ByPartsTab, GrowthTab}) {
        QChartView* view = View(tab);
        if (watched == view && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && ExploreKey(tab, key->key()))
                return true;
        }
        // The pointer at rest shows the tip; moved on while it shows, the tip
        // follows to the next bar or point at once.
        if (watched == view->viewport() && event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            ShowValue(tab, KeyAt(tab, help->pos()), help->globalPos());
            return true;
        }
        // Moves arrive without a button held because the viewport tracks the mouse. The event is
        // not consumed, so the view still receives it.
        if (watched == view->viewport() && event->type() == QEvent::MouseMove && QToolTip::isVisible()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            ShowValue(tab, KeyAt(tab, mouse->position().toPoint()), mouse->globalPosition().toPoint());
        }
        if (watched == view->viewport() && event->type() == QEvent::Leave)
            QToolTip::hideText();
    }
    return QDialog::eventFilter(watched, event);
}
