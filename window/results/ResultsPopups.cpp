// SPDX-License-Identifier: MIT
#include "ResultsPopups.h"

#include "PartitionDetails.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

#include <memory>

TResultsPopups::TResultsPopups(TIntPartition& engine, QPlainTextEdit* box, TDetailsAction showDetails)
    : QObject(box), Engine(engine), Box(box), Viewport(box->viewport()), OpenDetails(std::move(showDetails))
{
    AddMenuEntry(QStringLiteral("Show partition &details"), TNeeds::PartitionLine,
                 [this](const TResultsLine& line) { OpenDetails(*line.Facts); });
    Box->installEventFilter(this);
    Viewport->installEventFilter(this);
}

void TResultsPopups::AddMenuEntry(const QString& text, TNeeds needs, TEntryAction action,
                                  const QKeySequence& shortcut)
{
    Entries.push_back({text, needs, std::move(action), shortcut});
}

std::optional<TPartitionFacts> TResultsPopups::FactsUnderCaret() const
{
    return LineAt(Box->textCursor()).Facts;
}

bool TResultsPopups::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Viewport && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!ShowToolTip(help->pos(), help->globalPos()))
            QToolTip::hideText();
        return true;
    }
#ifndef Q_OS_WIN
    // Shift+F10 asks for the context menu, as the Menu key does; Qt's Windows
    // platform already turns it into that request, the others do not.
    if (watched == Box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            ShowMenu(CaretInView(), true);
            return true;
        }
    }
#endif
    if ((watched == Box || watched == Viewport) && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        const bool fromKeyboard = menu->reason() == QContextMenuEvent::Keyboard;
        // A keyboard request comes to the box itself, a mouse one to its viewport.
        ShowMenu(fromKeyboard ? CaretInView() : menu->pos(), fromKeyboard);
        return true;
    }
    if (watched == Viewport && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Elsewhere a double-click selects a word, as in any text box.
        if (mouse->button() == Qt::LeftButton) {
            if (const std::optional<TResultsLine> line = PartitionLineUnder(mouse->position().toPoint())) {
                OpenDetails(*line->Facts);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Where a menu asked for from the keyboard opens: on the caret's line, which
// the menu acts on, scrolled into view first.
QPoint TResultsPopups::CaretInView() const
{
    Box->ensureCursorVisible();
    return Box->cursorRect().center();
}

TResultsLine TResultsPopups::LineAt(const QTextCursor& cursor) const
{
    return {cursor, Box->cursorRect(cursor), FactsOfLine(Engine, cursor.block().text(), Rule)};
}

// The line under viewportPos, when the point lies on a partition line rather
// than beside or below the text.
std::optional<TResultsLine> TResultsPopups::PartitionLineUnder(const QPoint& viewportPos) const
{
    TResultsLine line = LineAt(Box->cursorForPosition(viewportPos));
    if (viewportPos.y() < line.Rect.top() || viewportPos.y() > line.Rect.bottom() || !line.Facts)
        return std::nullopt;
    return line;
}

// Shows the details of the partition line under viewportPos, if there is one.
bool TResultsPopups::ShowToolTip(const QPoint& viewportPos, const QPoint& globalPos) const
{
    const std::optional<TResultsLine> line = PartitionLineUnder(viewportPos);
    if (!line)
        return false;
    QToolTip::showText(globalPos, DetailsHtml(*line->Facts), Viewport, line->Rect);
    return true;
}

void TResultsPopups::ShowMenu(const QPoint& viewportPos, bool fromKeyboard) const
{
    std::unique_ptr<QMenu> menu(Box->createStandardContextMenu(viewportPos));
    // The line under the caret from the keyboard, the line clicked with the mouse.
    const TResultsLine line = LineAt(fromKeyboard ? Box->textCursor() : Box->cursorForPosition(viewportPos));
    menu->addSeparator();
    std::vector<std::pair<QAction*, const TEntry*>> added;
    for (const TEntry& entry : Entries) {
        QAction* action = menu->addAction(entry.Text);
        action->setShortcut(entry.Shortcut);
        action->setEnabled(entry.Needs == TNeeds::Nothing || line.Facts.has_value());
        added.emplace_back(action, &entry);
    }
    QAction* chosen = menu->exec(Viewport->mapToGlobal(viewportPos));
    for (const auto& [action, entry] : added) {
        if (action == chosen && action->isEnabled())
            entry->Action(line);
    }
}
