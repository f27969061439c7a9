// The pictures of the lesson pages and the report dialog: the landing-gear strip, the About
// aircraft and the incident board's emblem. The chart excerpts are in ChartExcerpts.cpp.
#include "ui/lessons/ArtScale.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <cmath>

namespace skylark::art {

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
