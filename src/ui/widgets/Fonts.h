// The program's fonts by their design names ("Arial", "Times New Roman", "Courier", "MS Sans Serif",
// "Arial Black"), mapped to metric-compatible fonts that are installed.
#pragma once

#include <QFont>
#include <QString>

namespace skylark {

void InstallFontSubstitutions();

[[nodiscard]] QFont DesignFont(const QString& family, double points, bool bold = false, bool italic = false);

} // namespace skylark
