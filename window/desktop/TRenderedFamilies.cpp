// SPDX-License-Identifier: MIT
#include "TRenderedFamilies.h"

#include <QFontDatabase>

#ifdef MORVALE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The family fontconfig draws `family` in, as the font database asks it for a
// family's fallbacks (upright, in the user's language), best match only; empty
// where there is no fontconfig or no match.
QString MatchedFamily(const QString& family)
{
    QString matched;
#ifdef MORVALE_FONTCONFIG
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return matched;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // The language fontconfig takes by default, which the database adds too.
    FcPattern* defaults = FcPatternCreate();
    if (defaults) {
        FcDefaultSubstitute(defaults);
        FcChar8* language = nullptr;
        if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
            FcPatternAddString(pattern, FC_LANG, language);
        FcPatternDestroy(defaults);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* found = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch)
            matched = QString::fromUtf8(reinterpret_cast<const char*>(found));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
#else
    Q_UNUSED(family);
#endif
    return matched;
}

// The face that stands in for a Windows face of the stored layout; any other
// family for itself.
QString StandInFor(const QString& family)
{
    if (family.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    return family;
}

// `name` without the foundry that the font database adds to a family that
// several foundries make, as in "Nimbus Sans [urw]".
QString WithoutFoundry(QString name)
{
    const qsizetype foundry = name.lastIndexOf(u" [");
    if (foundry > 0 && name.endsWith(u']'))
        name.truncate(foundry);
    return name;
}

} // namespace

QString TRenderedFamilies::Of(const QString& family)
{
    const auto known = Rendered.constFind(family);
    if (known != Rendered.cend())
        return *known;
    QString drawn = family;
    if (!IsInstalled(family)) {
        const QString standIn = StandInFor(family);
        if (standIn != family) {
            drawn = Of(standIn);
        } else {
            const QString matched = MatchedFamily(family);
            if (!matched.isEmpty() && IsInstalled(matched))
                drawn = matched;
        }
    }
    Rendered.insert(family, drawn);
    return drawn;
}

bool TRenderedFamilies::IsInstalled(const QString& family)
{
    if (Installed.isEmpty()) {
        for (const QString& name : QFontDatabase::families())
            Installed.insert(WithoutFoundry(name).toCaseFolded());
    }
    return Installed.contains(WithoutFoundry(family).toCaseFolded());
}
