// SPDX-License-Identifier: MIT
// The font family this system draws a stored family in.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// Which family this system draws a stored font family in, each worked out
// once for as long as the object lives.
class TRenderedFamilies {
public:
    // `family` itself where the font database has it. Otherwise the family
    // that stands in for it: MS Sans Serif, a Windows face, is drawn as
    // Arial, the face of the rest of the stored layout and the nearest to it;
    // and a family the system lacks is drawn in the one fontconfig matches it
    // to (Liberation Sans for Arial on most Linux systems).
    // Naming that family finds the font at once, where naming a missing one
    // makes the font database sort every font on the system into a fallback
    // list for it, once per family: the same face either way.
    [[nodiscard]] QString Of(const QString& family);

private:
    [[nodiscard]] bool IsInstalled(const QString& family);

    // The database's families, case-folded and without their foundries, read
    // at the first question: asking the database family by family costs a
    // pass over the font configuration each time.
    QSet<QString> Installed;
    QHash<QString, QString> Rendered;
};
