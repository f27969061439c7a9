/*
 * Registers Qt-wide substitutes for the design families, and builds fonts that still ask for the
 * design name, leaving Qt to turn to the substitute when that family is missing.
 */
#include "ui/widgets/Fonts.h"

namespace skylark {

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QFont DesignFont(const QString& family, double points, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // Has to follow setBold, which writes the same weight: even bold = false gives Black here.
    if (family == QLatin1String("Arial Black")) {
        font.setWeight(QFont::Black);
    }
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace skylark
