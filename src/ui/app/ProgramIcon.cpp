#include "ui/app/ProgramIcon.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace skylark {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QFile file(QStringLiteral(":/icons/skylark-%1.png").arg(size));
        // PNG by name, without guessing: guessing asks (and so loads) every image format plug-in,
        // Qt Svg among them, at every start.
        QImageReader reader(&file, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace skylark
