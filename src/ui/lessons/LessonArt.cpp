// The pictures of the lesson pages and the report dialog: the landing-gear strip, the About
// aircraft, the three chart excerpts of the NAVAID article and the incident board's emblem.
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"

#include <QLinearGradient>
#include <QStringList>
#include <cmath>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace skylark::art {

namespace {

const QColor kChartInk(0x1A, 0x3E, 0x7A);   // enroute-chart blue
const QColor kChartTerrain(0xF3, 0xF0, 0xE4);

// Draws r's picture in a designed size: coordinates below are in that size.
void ScaleTo(QPainter& p, const QRect& r, double designWidth, double designHeight)
{
    p.translate(r.topLeft());
    p.scale(r.width() / designWidth, r.height() / designHeight);
}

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

void LandingGearStrip(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    ScaleTo(p, r, 125, 369);
    // Late-afternoon sky over the runway.
    QLinearGradient sky(0, 0, 0, 230);
    sky.setColorAt(0, QColor(0x5B, 0x8F, 0xC9));
    sky.setColorAt(1, QColor(0xE9, 0xD9, 0xB8));
    p.fillRect(QRectF(0, 0, 125, 230), sky);
    // Grass either side, the runway in perspective.
    p.fillRect(QRectF(0, 200, 125, 169), QColor(0x6E, 0x8B, 0x4A));
    QPolygonF runway{QPointF(40, 200), QPointF(85, 200), QPointF(160, 369), QPointF(-35, 369)};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x55, 0x57, 0x5C));
    p.drawPolygon(runway);
    p.setBrush(Qt::white);
    for (double y = 210; y < 369; y += 26) { // centre-line dashes, longer as they come closer
        const double t = (y - 200) / 169.0;
        p.drawRect(QRectF(62.5 - (0.8 + 1.6 * t), y, 1.6 + 3.2 * t, 8 + 10 * t));
    }
    for (int k = 0; k < 4; ++k) { // touchdown zone bars
        const double t = 0.55;
        const double y = 200 + t * 169;
        p.drawRect(QRectF(62.5 - 58 * t + 6 + k * 3.5, y, 2.2, 14));
        p.drawRect(QRectF(62.5 + 58 * t - 8 - k * 3.5, y, 2.2, 14));
    }
    // The aircraft's belly, main gear down, just above the runway.
    QPainterPath belly;
    belly.moveTo(-10, 0);
    belly.lineTo(135, 0);
    belly.lineTo(135, 58);
    belly.cubicTo(100, 78, 30, 82, -10, 70);
    belly.closeSubpath();
    QLinearGradient metal(0, 0, 0, 80);
    metal.setColorAt(0, QColor(0xB8, 0xC0, 0xCA));
    metal.setColorAt(1, QColor(0x7C, 0x86, 0x92));
    p.setBrush(metal);
    p.drawPath(belly);
    p.setBrush(QColor(0x3A, 0x40, 0x48)); // gear bay
    p.drawRoundedRect(QRectF(44, 58, 40, 14), 4, 4);
    // Strut, torque link and two wheels.
    p.setBrush(QColor(0xC9, 0xCF, 0xD6));
    p.drawRect(QRectF(60, 66, 8, 86));
    p.setBrush(QColor(0x9A, 0xA2, 0xAC));
    p.drawRect(QRectF(56, 120, 16, 6));
    p.setPen(QPen(QColor(0x52, 0x58, 0x60), 2));
    p.drawLine(QPointF(68, 100), QPointF(76, 118));
    p.setPen(Qt::NoPen);
    for (const double x : {34.0, 70.0}) {
        p.setBrush(QColor(0x1C, 0x1D, 0x20));
        p.drawRoundedRect(QRectF(x, 132, 24, 52), 9, 9);
        p.setBrush(QColor(0x8E, 0x95, 0x9E));
        p.drawRoundedRect(QRectF(x + 6, 146, 12, 24), 4, 4);
    }
    p.setBrush(QColor(0xC9, 0xCF, 0xD6));
    p.drawRect(QRectF(50, 154, 28, 6)); // axle
    // Landing light.
    QRadialGradient glow(QPointF(100, 64), 22);
    glow.setColorAt(0, QColor(255, 255, 230, 230));
    glow.setColorAt(1, QColor(255, 255, 230, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(100, 64), 22, 22);
    p.restore();
}

void AboutAircraft(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    ScaleTo(p, r, 305, 180);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor(0x3E, 0x7F, 0xC8));
    sky.setColorAt(1, QColor(0xD8, 0xEA, 0xF8));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0, 0, 305, 180), 10, 10);
    // Clouds below the aircraft.
    p.setBrush(QColor(255, 255, 255, 220));
    for (const QRectF& c : {QRectF(-20, 140, 120, 50), QRectF(60, 150, 110, 40), QRectF(150, 135, 120, 55),
                            QRectF(240, 148, 100, 40), QRectF(200, 30, 70, 18), QRectF(230, 22, 40, 18)}) {
        p.drawEllipse(c);
    }
    // A high-wing single in side view, climbing gently to the right.
    p.translate(150, 88);
    p.rotate(-6);
    const QColor white(0xFA, 0xFA, 0xF7);
    const QColor stripe(0xB0, 0x1E, 0x2E);
    QPainterPath body;
    body.moveTo(-96, -4);
    body.cubicTo(-60, -12, -10, -24, 30, -24);
    body.lineTo(62, -22);
    body.cubicTo(78, -18, 86, -8, 88, 2);
    body.cubicTo(70, 14, 20, 16, -20, 10);
    body.lineTo(-96, 4);
    body.closeSubpath();
    p.setBrush(white);
    p.setPen(QPen(QColor(0x60, 0x66, 0x70), 1));
    p.drawPath(body);
    // Fin and tailplane.
    QPainterPath fin;
    fin.moveTo(-96, -4);
    fin.lineTo(-104, -40);
    fin.lineTo(-88, -40);
    fin.lineTo(-66, -9);
    fin.closeSubpath();
    p.drawPath(fin);
    p.drawRoundedRect(QRectF(-108, -3, 34, 5), 2, 2);
    // Cheat line.
    p.setPen(Qt::NoPen);
    p.setBrush(stripe);
    QPainterPath cheat;
    cheat.moveTo(-96, 0);
    cheat.cubicTo(-40, -6, 20, -6, 86, -2);
    cheat.lineTo(87, 2);
    cheat.cubicTo(20, -1, -40, 0, -96, 4);
    cheat.closeSubpath();
    p.drawPath(cheat);
    // Windows.
    p.setBrush(QColor(0x2B, 0x3C, 0x52));
    QPainterPath windscreen;
    windscreen.moveTo(30, -22);
    windscreen.lineTo(56, -21);
    windscreen.lineTo(66, -9);
    windscreen.lineTo(34, -9);
    windscreen.closeSubpath();
    p.drawPath(windscreen);
    p.drawRoundedRect(QRectF(4, -20, 22, 11), 2, 2);
    // The high wing, seen end-on as a thin chord with its strut.
    p.setBrush(white);
    p.setPen(QPen(QColor(0x60, 0x66, 0x70), 1));
    p.drawRoundedRect(QRectF(-10, -30, 70, 7), 3, 3);
    p.drawLine(QPointF(18, -23), QPointF(34, 8));
    // Wheels, spinner and a blurred propeller disc.
    p.setBrush(QColor(0x30, 0x30, 0x34));
    p.drawEllipse(QRectF(22, 18, 12, 12));
    p.drawEllipse(QRectF(70, 16, 10, 10));
    p.setPen(QPen(QColor(0x50, 0x50, 0x55), 1.5));
    p.drawLine(QPointF(28, 10), QPointF(28, 20));
    p.drawLine(QPointF(74, 8), QPointF(75, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(stripe);
    p.drawEllipse(QRectF(86, -6, 10, 10));
    p.setBrush(QColor(0x40, 0x40, 0x48, 60));
    p.drawEllipse(QRectF(92, -32, 5, 62));
    p.restore();
}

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

void BoardEmblem(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    ScaleTo(p, r, 59, 55);
    const QPointF c(29.5, 27.5);
    const QColor navy(0x1B, 0x2A, 0x4E);
    const QColor gold(0xC8, 0xA2, 0x3C);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(c, 26.5, 26.5);
    p.setBrush(navy);
    p.drawEllipse(c, 23, 23);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 15, 15);
    // Stars around the ring.
    p.setBrush(Qt::white);
    for (int k = 0; k < 12; ++k) {
        const double a = 2 * 3.14159265 * k / 12;
        p.drawEllipse(QPointF(c.x() + 19 * std::cos(a), c.y() + 19 * std::sin(a)), 1.1, 1.1);
    }
    // A wing over a road and a rail: the modes of transport the board looks into.
    QPainterPath wing;
    wing.moveTo(17, 26);
    wing.cubicTo(24, 18, 36, 17, 43, 21);
    wing.cubicTo(36, 22, 28, 24, 22, 29);
    wing.closeSubpath();
    p.setBrush(navy);
    p.drawPath(wing);
    p.setPen(QPen(navy, 1.4));
    p.drawLine(QPointF(19, 34), QPointF(40, 34));
    p.setPen(QPen(navy, 0.8));
    for (double x = 20; x < 40; x += 3) {
        p.drawLine(QPointF(x, 36), QPointF(x, 38.5));
    }
    p.drawLine(QPointF(19, 37.2), QPointF(40, 37.2));
    p.restore();
}

} // namespace skylark::art
