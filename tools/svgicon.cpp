// Draws an SVG picture as a square image: svgicon IN.svg SIZE OUT.png, or OUT.rgba for the bare
// pixels (premultiplied RGBA, one byte a channel, rows top to bottom) that the program shows
// without decoding anything.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: svgicon IN.svg SIZE OUT.png|OUT.rgba\n", stderr);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
    if (!renderer.isValid() || size <= 0) {
        std::fprintf(stderr, "svgicon: cannot draw %s at %s px\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[3]);
    if (!out.endsWith(QLatin1String(".rgba"))) {
        return image.save(out, "PNG") ? 0 : 1;
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(pixels.constScanLine(y));
        if (file.write(row, qint64{pixels.width()} * 4) != qint64{pixels.width()} * 4) {
            return 1;
        }
    }
    return file.flush() ? 0 : 1;
}
