// SPDX-License-Identifier: MIT
// The results box's popups. Resting the pointer on a partition line shows its
// details in a tooltip; the context menu adds entries of its own to the box's
// standard ones, each run with the line it was opened on. "Show partition
// details" and a double-click on a partition line hand its details to a
// window where they stay.
#pragma once

#include "PartRule.h"
#include "PartitionFacts.h"

#include <QKeySequence>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTextCursor>

#include <functional>
#include <optional>
#include <vector>

class TIntPartition;

class QPlainTextEdit;
class QPoint;

// A line of the results box that a popup was opened on.
struct TResultsLine {
    QTextCursor Cursor;
    // Where the line lies, in the box's viewport.
    QRect Rect;
    // The line's partition, when it is a partition line.
    std::optional<TPartitionFacts> Facts;
};

class TResultsPopups : public QObject {
    Q_OBJECT

public:
    // What an entry of the context menu needs to be enabled.
    enum class TNeeds { Nothing, PartitionLine };
    using TEntryAction = std::function<void(const TResultsLine& line)>;
    using TDetailsAction = std::function<void(const TPartitionFacts& facts)>;

    // Watches `box`, which owns the popups; `showDetails` shows a partition
    // line's details where they stay. A line's facts come from `engine`,
    // which outlives the popups.
    TResultsPopups(TIntPartition& engine, QPlainTextEdit* box, TDetailsAction showDetails);

    // Adds an entry to the end of the context menu; `shortcut` is shown
    // beside it, for a key the window handles itself.
    void AddMenuEntry(const QString& text, TNeeds needs, TEntryAction action, const QKeySequence& shortcut = {});
    // The rule of the listing the box shows: the details of a line that
    // keeps it also give its rank under the rule.
    void SetRule(const TPartRule& rule) { Rule = rule; }

    // The partition of the line under the caret, when it is a partition line:
    // the line the context menu acts on when asked from the keyboard.
    [[nodiscard]] std::optional<TPartitionFacts> FactsUnderCaret() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TEntry {
        QString Text;
        TNeeds Needs;
        TEntryAction Action;
        QKeySequence Shortcut;
    };

    [[nodiscard]] QPoint CaretInView() const;
    [[nodiscard]] TResultsLine LineAt(const QTextCursor& cursor) const;
    [[nodiscard]] std::optional<TResultsLine> PartitionLineUnder(const QPoint& viewportPos) const;
    bool ShowToolTip(const QPoint& viewportPos, const QPoint& globalPos) const;
    // Opens the menu at viewportPos, on the line under the caret when asked
    // from the keyboard, else on the line at viewportPos.
    void ShowMenu(const QPoint& viewportPos, bool fromKeyboard) const;

    TIntPartition& Engine;
    QPlainTextEdit* Box;
    // Kept apart, so that telling its events from the box's never calls into
    // a box that is being destroyed.
    QWidget* Viewport;
    TDetailsAction OpenDetails;
    std::vector<TEntry> Entries;
    TPartRule Rule;
};
