// The three chart excerpts of the NAVAID article: a VOR, an NDB and an approach, each with its
// identification box as an enroute chart prints it.
#include "ui/lessons/ArtScale.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace skylark::art {

namespace {

const QColor kChartInk(0x1A, 0x3E, 0x7A); // enroute-chart blue
const QColor kChartTerrain(0xF3, 0xF0, 0xE4);

// Dots and dashes of a code drawn at (x, y), each dot d wide.
double DrawCode(QPainter& p, double x, double y, double d, const QString& code, const QColor& ink)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QChar c : code) {
        if (c == u'.') {
            p.drawEllipse(QRectF(x, y - d / 2, d, d));
            x += 2 * d;
        } else if (c == u'-') {
            p.drawRect(QRectF(x, y - d / 4, 3 * d, d / 2));
            x += 4 * d;
        } else {
            x += 2 * d;
        }
    }
    p.restore();
    return x;
}

// An identifier box as charts print it: name and frequency, then the letters with their code.
void IdentBox(QPainter& p, const QRectF& box, const QString& name, const QString& frequency, const QString& letters,
              const QStringList& codes, const QColor& ink = kChartInk)
{
    p.save();
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(DesignFont(QStringLiteral("Arial"), 7.5, true));
    p.setPen(ink);
    const double line = box.height() / 2;
    p.drawText(QRectF(box.left() + 4, box.top(), box.width() - 8, line), Qt::AlignLeft | Qt::AlignVCenter,
               name + QStringLiteral("  ") + frequency);
    double x = box.left() + 4;
    const double y = box.top() + line * 1.5;
    for (int i = 0; i < letters.size() && i < codes.size(); ++i) {
        const QString letter(letters[i]);
        p.drawText(QPointF(x, y + 3), letter);
        x += p.fontMetrics().horizontalAdvance(letter) + 2;
        x = DrawCode(p, x, y, 2.2, codes[i], ink) + 3;
    }
    p.restore();
}

// The compass rose symbol of a VOR.
void VorSymbol(QPainter& p, const QPointF& c, double radius)
{
    p.save();
    p.setPen(QPen(kChartInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius, radius);
    for (int deg = 0; deg < 360; deg += 10) {
        p.save();
        p.translate(c);
        p.rotate(deg);
        p.drawLine(QPointF(0, -radius), QPointF(0, -radius + (deg % 30 == 0 ? 6 : 3)));
        p.restore();
    }
    QPolygonF hexagon;
    for (int k = 0; k < 6; ++k) {
        const double a = (60.0 * k) * 3.14159265 / 180.0;
        hexagon << QPointF(c.x() + 5 * std::cos(a), c.y() + 5 * std::sin(a));
    }
    p.drawPolygon(hexagon);
    p.setBrush(kChartInk);
    p.drawEllipse(c, 1.2, 1.2);
    p.restore();
}

// An NDB's stipple of dots around its centre.
void NdbSymbol(QPainter& p, const QPointF& c, double radius, const QColor& ink)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (double r = 3; r <= radius; r += 2.6) {
        const int dots = static_cast<int>(r * 2.2);
        for (int k = 0; k < dots; ++k) {
            const double a = 2 * 3.14159265 * (k + 0.5 * (static_cast<int>(r) % 2)) / dots;
            p.drawEllipse(QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)), 0.6, 0.6);
        }
    }
    p.drawEllipse(c, 1.6, 1.6);
    p.restore();
}

// The paper of an enroute chart excerpt, 252 x 103, with its thin border.
void ChartPaper(QPainter& p, const QRect& r)
{
    p.setRenderHint(QPainter::Antialiasing);
    ScaleTo(p, r, 252, 103);
    p.fillRect(QRectF(0, 0, 252, 103), kChartTerrain);
    p.setPen(QPen(QColor(0xB8, 0xB0, 0x98), 0.8));
    p.drawRect(QRectF(0.5, 0.5, 251, 102));
}

} // namespace

void VorExcerpt(QPainter& p, const QRect& r)
{
    p.save();
    ChartPaper(p, r);
    // Airways leaving the station.
    p.setPen(QPen(kChartInk, 1));
    const QPointF station(196, 56);
    p.drawLine(station, QPointF(252, 20));
    p.drawLine(station, QPointF(140, 103));
    p.drawLine(station, QPointF(252, 90));
    p.setFont(DesignFont(QStringLiteral("Arial"), 6));
    p.drawText(QPointF(214, 30), QStringLiteral("V20"));
    p.drawText(QPointF(150, 90), QStringLiteral("V68"));
    VorSymbol(p, station, 30);
    IdentBox(p, QRectF(12, 18, 150, 40), QStringLiteral("ALPHA"), QStringLiteral("116.8"), QStringLiteral("ABC"),
             {QStringLiteral(".-"), QStringLiteral("-..."), QStringLiteral("-.-.")});
    p.setPen(QPen(kChartInk, 0.8, Qt::DashLine));
    p.drawLine(QPointF(162, 38), QPointF(176, 46));
    p.restore();
}

void NdbExcerpt(QPainter& p, const QRect& r)
{
    p.save();
    ChartPaper(p, r);
    const QColor brown(0x7A, 0x3E, 0x6E); // NDBs print in magenta-brown
    const QPointF beacon(52, 54);
    NdbSymbol(p, beacon, 18, brown);
    p.setPen(QPen(brown, 1));
    p.drawLine(beacon, QPointF(252, 30));
    p.setFont(DesignFont(QStringLiteral("Arial"), 6));
    p.setPen(brown);
    p.drawText(QPointF(170, 34), QStringLiteral("058\u00B0"));
    // The NDB's box, in the chart's brown.
    IdentBox(p, QRectF(92, 52, 148, 38), QStringLiteral("BRAVO"), QStringLiteral("338"), QStringLiteral("BRV"),
             {QStringLiteral("-..."), QStringLiteral(".-."), QStringLiteral("...-")}, brown);
    p.restore();
}

void ApproachExcerpt(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    ScaleTo(p, r, 252, 236);
    p.fillRect(QRectF(0, 0, 252, 236), Qt::white);
    const QColor ink(0x20, 0x20, 0x20);
    p.setPen(QPen(ink, 1));
    p.drawRect(QRectF(0.5, 0.5, 251, 235));
    // Runway 31 at the top left; the final approach course, 311 degrees inbound, comes in from the
    // south-east, so the localizer's feather points down to the right.
    const QPointF threshold(70, 62);
    const QPointF outbound(0.755, 0.656); // 131 degrees, in screen coordinates
    p.save();
    p.translate(threshold);
    p.rotate(131);
    p.setBrush(ink);
    p.drawRect(QRectF(-2, 0, 4, 34));
    p.restore();
    const QPointF far = threshold + 220 * outbound;
    const QPointF side(-outbound.y(), outbound.x());
    QPainterPath feather; // the localizer's course symbol
    feather.moveTo(threshold);
    feather.lineTo(far + 7 * side);
    feather.lineTo(far - 7 * side);
    feather.closeSubpath();
    p.setBrush(QColor(0xD0, 0xD0, 0xD0));
    p.setPen(QPen(ink, 0.8));
    p.drawPath(feather);
    p.setPen(QPen(ink, 1.2));
    p.drawLine(threshold, far);
    p.setFont(DesignFont(QStringLiteral("Arial"), 6.5, true));
    p.setPen(ink);
    p.drawText(QPointF(92, 118), QStringLiteral("311\u00B0"));
    // Outer marker with its compass locator on the course.
    const QPointF lom = threshold + 125 * outbound;
    p.setBrush(Qt::NoBrush);
    p.save();
    p.translate(lom);
    p.rotate(131);
    p.setPen(QPen(ink, 1));
    p.drawEllipse(QRectF(-12, -5, 24, 10));
    p.restore();
    NdbSymbol(p, lom, 10, QColor(0x50, 0x50, 0x50));
    // Identifier boxes, with leaders to what they name.
    IdentBox(p, QRectF(108, 14, 136, 36), QStringLiteral("ILS"), QStringLiteral("110.3"), QStringLiteral("IABC"),
             {QStringLiteral(".."), QStringLiteral(".-"), QStringLiteral("-..."), QStringLiteral("-.-.")});
    IdentBox(p, QRectF(8, 178, 140, 36), QStringLiteral("LOM RIVER"), QStringLiteral("338"), QStringLiteral("AB"),
             {QStringLiteral(".-"), QStringLiteral("-...")});
    p.setPen(QPen(ink, 0.8, Qt::DashLine));
    p.drawLine(QPointF(150, 50), QPointF(128, 104));
    p.drawLine(QPointF(120, 178), QPointF(lom.x() - 8, lom.y() + 6));
    // Field label.
    p.setPen(ink);
    p.setFont(DesignFont(QStringLiteral("Arial"), 6.5));
    p.drawText(QPointF(8, 78), QStringLiteral("RWY 31"));
    p.restore();
}

} // namespace skylark::art
