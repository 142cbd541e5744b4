// SPDX-License-Identifier: MIT
#include "LatexSnippet.h"

#include "PartitionInvariants.h"

#include <QStringList>

namespace {

// 2^{2}\,1: each distinct part once, largest first, its count as an
// exponent where it repeats.
QString LatexMultiplicityForm(const std::vector<int32_t>& parts)
{
    QStringList terms;
    for (size_t i = 0; i < parts.size();) {
        size_t end = i;
        // Equal parts are neighbours because the parts are non-increasing, so one scan finds each
        // run. For {3,3,1} the first run ends at 2, giving 3^{2}, and the next starts there.
        while (end < parts.size() && parts[end] == parts[i])
            ++end;
        QString term = QString::number(parts[i]);
        // The braces keep an exponent of several digits whole; without them LaTeX would raise only
        // the first digit.
        if (end - i > 1)
            term += QStringLiteral("^{%1}").arg(end - i);
        terms << term;
        i = end;
    }
    return u'$' + terms.join(QStringLiteral("\\,")) + u'$';
}

} // namespace

QString LatexSnippet(const std::vector<int32_t>& parts, bool hooks)
{
    QStringList lines{QStringLiteral("% \\usepackage{ytableau}")};
    if (hooks) {
        lines << QStringLiteral("\\begin{ytableau}");
        QStringList rows;
        for (const std::vector<int32_t>& row : HookLengths(parts)) {
            QStringList cells;
            for (const int32_t hook : row)
                cells << QString::number(hook);
            rows << cells.join(QStringLiteral(" & "));
        }
        // The row break goes between rows only, so the last row has none: {2,1} gives "3 & 1 \\"
        // and then "1".
        lines << rows.join(QStringLiteral(" \\\\\n")) << QStringLiteral("\\end{ytableau}");
    } else {
        QStringList sizes;
        for (const int32_t part : parts)
            sizes << QString::number(part);
        lines << QStringLiteral("\\ydiagram{") + sizes.join(u',') + u'}';
    }
    lines << LatexMultiplicityForm(parts);
    return lines.join(u'\n');
}
