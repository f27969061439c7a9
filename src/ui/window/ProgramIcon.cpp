/*
 * Builds one icon from raw pixel resources in five sizes. A size that is missing, compressed or of
 * the wrong length is left out, so the result is a null icon if none fits.
 */
#include "ui/window/ProgramIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace skylark {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        // Bare premultiplied RGBA pixels, stored uncompressed: nothing to decode.
        const QResource pixels(QStringLiteral(":/icons/skylark-%1.rgba").arg(size));
        // The length must match exactly, as QImage reads the bytes unchecked: size 16 needs 16 *
        // 16 * 4 = 1024 bytes.
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64{size} * size * 4) {
            continue;
        }
        const QImage image(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace skylark
