// SPDX-License-Identifier: MIT
#include "PartitionDetails.h"

#include "MultiplicityForm.h"
#include "NumberFormat.h"
#include "PartitionInvariants.h"
#include "PartitionLine.h"
#include "PartitionText.h"
#include "PngBytes.h"
#include "ReadableColours.h"
#include "ListingWords.h"
#include "UIntegerpartition.h"

#include <QPainter>

#include <algorithm>

namespace {

// Partition lines of more than the window's N are not described.
constexpr int32_t LargestDescribedN = 375;

// Partitions of more parts than this are also written in multiplicity form.
constexpr size_t LongPartitionParts = 12;

bool IsLong(const std::vector<int32_t>& parts)
{
    return parts.size() > LongPartitionParts;
}

void AddMultiplicityForm(QStringList& lines, const std::vector<int32_t>& parts)
{
    if (IsLong(parts))
        lines << QStringLiteral("= ") + MultiplicityForm(parts);
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// "rank 9 of 77 partitions of 12"
QString RankLine(int64_t rank, int64_t total, int32_t n, const QLocale& locale)
{
    return FormatTemplate(total == 1 ? u"rank %.0n of %.0n partition of %d" : u"rank %.0n of %.0n partitions of %d",
                          {rank, total, n}, locale);
}

} // namespace

std::optional<TPartitionFacts> FactsOfLine(TIntPartition& engine, const QString& line, const TPartRule& rule)
{
    std::optional<std::vector<int32_t>> parts = ParsePartitionLine(line.toStdString(), LargestDescribedN);
    if (!parts)
        return std::nullopt;
    return FactsUnderRule(engine, std::move(*parts), rule);
}

TPartitionFacts FactsUnderRule(TIntPartition& engine, std::vector<int32_t> parts, const TPartRule& rule)
{
    TPartitionFacts facts = FactsOf(engine, std::move(parts));
    if (!rule.IsDefault() && rule.Holds(facts.Parts)) {
        const TListing listing{facts.N, TListingMode::All, 0, rule};
        facts.Rule = rule;
        facts.RuleRank = engine.ListingRankOf(listing, facts.Parts);
        facts.RuleTotal = engine.CountListing(listing);
    }
    return facts;
}

QStringList DetailsLines(const TPartitionFacts& facts, const QLocale& locale)
{
    const auto count = static_cast<int64_t>(facts.Parts.size());
    QStringList lines{PartitionLine(facts.Parts)};
    AddMultiplicityForm(lines, facts.Parts);
    lines << FormatTemplate(count == 1 ? u"%d part, largest part %d" : u"%d parts, largest part %d",
                            {count, facts.Parts.front()});
    lines << QStringLiteral("Conjugate: ") + PartitionLine(facts.Conjugate);
    AddMultiplicityForm(lines, facts.Conjugate);
    lines << RankLine(facts.Rank, facts.Total, facts.N, locale);
    // Beside it, the rank in the listing of the rule it was shown under.
    if (!facts.Rule.IsDefault())
        lines << RankLine(facts.RuleRank, facts.RuleTotal, facts.N, locale) + QString::fromStdString(RuleWords(facts.Rule));
    lines << QStringLiteral("Distinct parts: ") + YesNo(facts.Distinct)
          << QStringLiteral("All parts odd: ") + YesNo(facts.AllOdd);
    return lines;
}

QStringList InvariantLines(const std::vector<int32_t>& parts)
{
    const TPartitionInvariants invariants = InvariantsOf(parts);
    QStringList rows;
    for (const std::vector<int32_t>& row : HookLengths(parts)) {
        QStringList hooks;
        for (const int32_t hook : row)
            hooks << QString::number(hook);
        rows << hooks.join(u' ');
    }
    QStringList lines{QStringLiteral("Durfee square side: %1").arg(invariants.Durfee),
                      QStringLiteral("Self-conjugate: ") + YesNo(invariants.SelfConjugate),
                      QStringLiteral("Dyson rank: %1").arg(invariants.DysonRank),
                      QStringLiteral("Crank: %1").arg(invariants.Crank),
                      QStringLiteral("Hook lengths: ") + rows.join(QStringLiteral(" / ")),
                      QStringLiteral("Standard Young tableaux: ") + QString::fromStdString(invariants.StandardTableaux)};
    const bool allOdd = std::all_of(parts.begin(), parts.end(), [](int32_t part) { return part % 2 == 1; });
    const bool distinct = std::adjacent_find(parts.begin(), parts.end()) == parts.end();
    if (allOdd)
        lines << QStringLiteral("Glaisher's bijection, odd parts to distinct: ") + PartitionLine(GlaisherOddToDistinct(parts));
    if (distinct)
        lines << QStringLiteral("Glaisher's bijection, distinct parts to odd: ") + PartitionLine(GlaisherDistinctToOdd(parts));
    return lines;
}

QImage DrawnDiagram(const std::vector<int32_t>& parts, TDiagramLook look, QSize fit, const QColor& cells,
                    const QColor& background, int smallestCell)
{
    if (!look.Hooks && smallestCell <= 0) {
        const QImage image = FerrersDiagram(parts, fit, cells, background);
        return look.French ? image.mirrored(false, true) : image;
    }
    const int rows = static_cast<int>(parts.size());
    const int columns = parts.empty() ? 0 : parts.front();
    if (rows == 0 || columns == 0)
        return {};
    // Room for three digits (a hook is at most 375) in a cell of at least
    // HookCell pixels, more where the fit allows, up to LargestCell.
    constexpr int HookCell = 22;
    constexpr int LargestCell = 40;
    const int least = look.Hooks ? std::max(HookCell, smallestCell) : smallestCell;
    const int cell =
        std::clamp(std::min((fit.width() - 1) / columns, (fit.height() - 1) / rows), least, LargestCell);
    QImage image(columns * cell + 1, rows * cell + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(cell * 2 / 5);
    painter.setFont(font);
    // The digits in black or white, whichever reads better on the cells.
    painter.setPen(ContrastRatio(Qt::white, cells) >= ContrastRatio(Qt::black, cells) ? Qt::white : Qt::black);
    const std::vector<std::vector<int32_t>> hooks = look.Hooks ? HookLengths(parts) : std::vector<std::vector<int32_t>>();
    for (int row = 0; row < rows; ++row) {
        const int y = (look.French ? rows - 1 - row : row) * cell;
        for (int column = 0; column < parts[size_t(row)]; ++column) {
            const QRect box(column * cell + 1, y + 1, cell - 1, cell - 1);
            painter.fillRect(box, cells);
            if (look.Hooks)
                painter.drawText(box, Qt::AlignCenter, QString::number(hooks[size_t(row)][size_t(column)]));
        }
    }
    painter.end();
    return image;
}

QImage FerrersDiagram(const std::vector<int32_t>& parts, QSize fit, const QColor& cells, const QColor& background)
{
    const int rows = static_cast<int>(parts.size());
    const int columns = parts.empty() ? 0 : parts.front();
    if (rows == 0 || columns == 0)
        return {};
    // Square cells as large as fit, keeping a pixel for the top and left
    // border. Where that leaves them thin, a side with room to spare is
    // stretched to ReadableCell, so that {188,187} still shows two rows and
    // 375 ones a visible column.
    // Small partitions keep cells of at most LargestCell.
    constexpr int ReadableCell = 8;
    constexpr int LargestCell = 40;
    const int widest = std::min((fit.width() - 1) / columns, LargestCell);
    const int tallest = std::min((fit.height() - 1) / rows, LargestCell);
    const int square = std::max(1, std::min(widest, tallest));
    const int cellWidth = std::max(square, std::min(widest, ReadableCell));
    const int cellHeight = std::max(square, std::min(tallest, ReadableCell));
    // Cells of 4 pixels or more are drawn apart; thinner ones run together.
    const int gapX = cellWidth >= 4 ? 1 : 0;
    const int gapY = cellHeight >= 4 ? 1 : 0;
    QImage image(columns * cellWidth + gapX, rows * cellHeight + gapY, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < parts[size_t(row)]; ++column) {
            painter.fillRect(column * cellWidth + gapX, row * cellHeight + gapY, cellWidth - gapX, cellHeight - gapY,
                             cells);
        }
    }
    painter.end();
    // Beyond one pixel a cell the whole diagram is shrunk to fit.
    if (image.width() > fit.width() || image.height() > fit.height())
        return image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QString DetailsHtml(const TPartitionFacts& facts, const QLocale& locale, const QColor& background)
{
    const QByteArray png =
        PngBytes(FerrersDiagram(facts.Parts, QSize(320, 320), ReadableOn(DiagramBlue, background), Qt::transparent));
    QStringList lines = DetailsLines(facts, locale);
    // Long partitions may break after any comma; grouped numbers do not.
    for (QString& line : lines) {
        line = line.toHtmlEscaped();
        if (line.contains(u'{'))
            line.replace(u',', QStringLiteral(",\u200B"));
    }
    // Above the diagram: the partition in bold, in both forms when it is long,
    // and its size.
    QStringList head{QStringLiteral("<b>") + lines.takeFirst() + QStringLiteral("</b>")};
    if (IsLong(facts.Parts))
        head << QStringLiteral("<b>") + lines.takeFirst() + QStringLiteral("</b>");
    head << lines.takeFirst();
    return QStringLiteral("<p>%1</p><p><img src=\"data:image/png;base64,%2\"></p><p>%3</p>")
        .arg(head.join(QStringLiteral("<br>")), QString::fromLatin1(png.toBase64()),
             lines.join(QStringLiteral("<br>")));
}
