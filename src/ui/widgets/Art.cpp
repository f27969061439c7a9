/*
 * Paints the pictures straight onto the caller's QPainter, back to front, so the order of the
 * drawing steps decides what covers what. Frame and Splash both begin with Banner, and Banner and
 * Emblem share the bird. The larger scenes place most details at fixed offsets from the
 * rectangle's edges: another size stretches the backgrounds but does not rescale the details.
 * Bird, Aircraft and ResultMark save and restore the painter; the others leave their last pen and
 * brush set, so a painter called after them must set its own. Only ResultMark turns antialiasing
 * on; elsewhere the caller's setting holds.
 */
#include "ui/widgets/Art.h"

#include "ui/widgets/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace skylark::art {

namespace {

const QColor kNavy(0x14, 0x2B, 0x52);
const QColor kSky(0x2E, 0x6D, 0xB4);
const QColor kTabBlue(0x1F, 0x5F, 0xBF);

// A skylark in flight, wings raised: the program's mark. Drawn in a unit box, scaled into r.
void Bird(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.save();
    p.translate(r.topLeft());
    // The path is laid out on a grid of 100 by 100, and each direction is scaled on its own, so
    // the bird stretches with r. In the banner r is 50 x 50: the scale is 0.5, and the wing tip at
    // (94, 30) lands at (47, 15).
    p.scale(r.width() / 100.0, r.height() / 100.0);
    QPainterPath bird;
    bird.moveTo(8, 58);
    bird.cubicTo(30, 30, 42, 28, 50, 52); // left wing
    bird.cubicTo(58, 26, 74, 18, 94, 30); // right wing
    bird.cubicTo(74, 36, 62, 48, 56, 62);
    bird.cubicTo(60, 66, 66, 74, 64, 82); // tail
    bird.cubicTo(56, 76, 50, 72, 44, 66);
    bird.cubicTo(34, 60, 20, 58, 8, 58);
    bird.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(bird);
    p.restore();
}

void Aircraft(QPainter& p, const QPointF& centre, double span, double angleDegrees, const QColor& body,
              const QColor& trim)
{
    p.save();
    p.translate(centre);
    p.rotate(angleDegrees);
    // Scaled last, so the shape turns about centre, with its nose towards +x before the turn. A
    // span of 230 gives a scale of 2.3, which also widens the 1.2 outline to about 2.8. Positive
    // angles turn clockwise on the screen, so the splash's -12 lifts the nose.
    p.scale(span / 100.0, span / 100.0);
    QPainterPath fuselage;
    fuselage.addRoundedRect(QRectF(-48, -5, 96, 10), 5, 5);
    QPainterPath wings;
    wings.moveTo(-6, -4);
    wings.lineTo(10, -4);
    wings.lineTo(-14, -50);
    wings.lineTo(-22, -50);
    wings.closeSubpath();
    wings.moveTo(-6, 4);
    wings.lineTo(10, 4);
    wings.lineTo(-14, 50);
    wings.lineTo(-22, 50);
    wings.closeSubpath();
    QPainterPath tail;
    tail.moveTo(-38, -3);
    tail.lineTo(-32, -3);
    tail.lineTo(-44, -18);
    tail.lineTo(-48, -18);
    tail.closeSubpath();
    tail.moveTo(-38, 3);
    tail.lineTo(-32, 3);
    tail.lineTo(-44, 18);
    tail.lineTo(-48, 18);
    tail.closeSubpath();
    p.setPen(QPen(trim, 1.2));
    p.setBrush(body);
    // Wings and tail start inside the fuselage's outline; drawing the fuselage after them hides
    // their inner edges.
    p.drawPath(wings);
    p.drawPath(tail);
    p.drawPath(fuselage);
    p.setBrush(trim);
    p.drawEllipse(QRectF(36, -3, 8, 6)); // cockpit
    p.restore();
}

} // namespace

void Banner(QPainter& p, const QRect& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, kNavy);
    sky.setColorAt(1, kSky);
    p.fillRect(r, sky);
    // Logo: a white disc with the bird, over the click area of the logo (14, 16; 69 x 87).
    const QRectF disc(r.left() + 16, r.top() + 18, 66, 66);
    p.setPen(QPen(QColor(0xFF, 0xD2, 0x4A), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(disc);
    Bird(p, disc.adjusted(8, 6, -8, -10), kNavy);
    p.setPen(Qt::white);
    p.setFont(DesignFont(QStringLiteral("Arial Black"), 26));
    p.drawText(QRectF(r.left() + 96, r.top() + 12, 400, 48), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Skylark"));
    p.setPen(QColor(0xD6, 0xE6, 0xFF));
    p.setFont(DesignFont(QStringLiteral("Arial"), 11, false, true));
    p.drawText(QRectF(r.left() + 98, r.top() + 58, 560, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Morse code for pilots: hear it, identify it, fly on with confidence."));
    // Dots and dashes along the right of the banner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    double x = r.right() - 262;
    for (const char c : std::string_view("-.- .-.. -.--")) {
        if (c == '.') {
            p.drawEllipse(QRectF(x, r.top() + 30, 8, 8));
            // Each mark moves x on by its own width plus a gap of 6: 8 + 6 here, 24 + 6 for a
            // dash. A space adds 14 more between letters.
            x += 14;
        } else if (c == '-') {
            p.drawRoundedRect(QRectF(x, r.top() + 30, 24, 8), 4, 4);
            x += 30;
        } else {
            x += 14;
        }
    }
}

void Frame(QPainter& p, const QRect& r)
{
    p.fillRect(r, QColor(0xDD, 0xE4, 0xEE));
    Banner(p, QRect(r.left(), r.top(), r.width(), 108));
    // The notebook page, with a soft shadow.
    const QRectF page(r.left() + 20, r.top() + 108, r.width() - 34, 354);
    p.setPen(Qt::NoPen);
    // The shadow goes down first, 3 units right and down, so the page then covers all of it but a
    // thin edge.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(page.translated(3, 3), 6, 6);
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 6, 6);
    // Spiral binding down the left edge.
    for (double y = page.top() + 14; y < page.bottom() - 10; y += 18) {
        p.setBrush(QColor(0x40, 0x48, 0x58));
        p.drawEllipse(QRectF(page.left() + 2, y, 6, 6));
        p.setPen(QPen(QColor(0x9A, 0xA4, 0xB4), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, counterclockwise from the right: the wire starts
        // at 30 degrees by the hole, passes over the top and round the left, outside the page, and
        // stops at 250.
        p.drawArc(QRectF(page.left() - 10, y - 3, 18, 12), 30 * 16, 220 * 16);
        // The next hole is drawn without an outline; the wire's pen would otherwise still be set.
        p.setPen(Qt::NoPen);
    }
    // Background of the tab strip.
    QLinearGradient strip(QPointF(0, r.bottom() - 36), QPointF(0, r.bottom()));
    strip.setColorAt(0, QColor(0xC4, 0xCF, 0xDE));
    strip.setColorAt(1, QColor(0xA9, 0xB7, 0xCA));
    // QRect::bottom() is the last row, not one past it. In a height of 500 it is 499, so the strip
    // starts at 464 and its 36 units end exactly at 500.
    p.fillRect(QRectF(r.left(), r.bottom() - 35, r.width(), 36), strip);
}

void TabFace(QPainter& p, const QRect& r, skylark::TabFace face, const QString& text)
{
    QColor fill(0xEE, 0xF2, 0xF7);
    QColor ink(0x22, 0x2C, 0x3A);
    QColor edge(0x8C, 0x9A, 0xAE);
    // Inside this namespace the plain name TabFace is this function, so the enum needs its
    // skylark:: prefix. A face that is neither Active nor Over keeps the grey colours above.
    if (face == skylark::TabFace::Active) {
        fill = kTabBlue;
        ink = Qt::white;
        edge = QColor(0x12, 0x3F, 0x85);
    } else if (face == skylark::TabFace::Over) {
        fill = QColor(0xCF, 0xE0, 0xFA);
        ink = kTabBlue;
        edge = QColor(0x6F, 0x98, 0xD8);
    }
    const QRectF box = QRectF(r).adjusted(1, 0, -1, -3);
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.topRight());
    // The top corners stay square and the bottom ones are rounded, so the tab hangs from its upper
    // edge. Each curve starts 8 short of the corner and uses the corner itself as its control
    // point.
    path.lineTo(box.right(), box.bottom() - 8);
    path.quadTo(box.right(), box.bottom(), box.right() - 8, box.bottom());
    path.lineTo(box.left() + 8, box.bottom());
    path.quadTo(box.left(), box.bottom(), box.left(), box.bottom() - 8);
    path.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(ink);
    p.setFont(DesignFont(QStringLiteral("Arial"), 9, true));
    p.drawText(box, Qt::AlignCenter, text);
}

void Splash(QPainter& p, const QRect& r, const QString& webAddress)
{
    Banner(p, QRect(r.left(), r.top(), r.width(), 108));
    const QRectF sky(r.left(), r.top() + 108, r.width(), r.height() - 108);
    QLinearGradient g(sky.topLeft(), sky.bottomLeft());
    g.setColorAt(0, QColor(0x7C, 0xB6, 0xEC));
    g.setColorAt(0.7, QColor(0xC9, 0xE3, 0xF7));
    g.setColorAt(1, QColor(0xF4, 0xE7, 0xC8));
    p.fillRect(sky, g);
    // Clouds.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (const QRectF& c : {QRectF(60, 170, 140, 34), QRectF(110, 154, 90, 40), QRectF(470, 300, 170, 36),
                            QRectF(520, 284, 90, 40), QRectF(300, 380, 200, 30)}) {
        p.drawEllipse(c.translated(r.left(), r.top()));
    }
    // Far hills.
    QPainterPath hills;
    // The inner points lie at fixed distances from the left, up to 640, and only the last one
    // follows the right edge; in a much narrower r the outline would double back.
    hills.moveTo(sky.left(), sky.bottom());
    hills.cubicTo(sky.left() + 150, sky.bottom() - 60, sky.left() + 300, sky.bottom() - 20, sky.left() + 420,
                  sky.bottom() - 45);
    hills.cubicTo(sky.left() + 540, sky.bottom() - 70, sky.left() + 640, sky.bottom() - 30, sky.right(),
                  sky.bottom() - 40);
    hills.lineTo(sky.bottomRight());
    hills.closeSubpath();
    p.setBrush(QColor(0x7E, 0x9C, 0x7A));
    p.drawPath(hills);
    Aircraft(p, QPointF(r.left() + 360, r.top() + 250), 230, -12, QColor(0xF5, 0xF7, 0xFA), QColor(0x1F, 0x5F, 0xBF));
    p.setPen(QColor(0x14, 0x2B, 0x52));
    p.setFont(DesignFont(QStringLiteral("Arial"), 10, true));
    p.drawText(QRectF(r.right() - 300, r.bottom() - 40, 290, 28), Qt::AlignRight | Qt::AlignVCenter, webAddress);
}

void Emblem(QPainter& p, const QRect& r)
{
    // The inset of 1 leaves room for the outer half of the 2-wide gold outline. The bird's margins
    // below are fractions of the disc, so unlike the banner's logo it keeps its proportions at
    // other sizes.
    const QRectF disc = QRectF(r).adjusted(1, 1, -1, -1);
    QRadialGradient g(disc.center(), disc.width() / 2);
    g.setColorAt(0, kSky);
    g.setColorAt(1, kNavy);
    p.setPen(QPen(QColor(0xFF, 0xD2, 0x4A), 2));
    p.setBrush(g);
    p.drawEllipse(disc);
    Bird(p, disc.adjusted(disc.width() * 0.15, disc.height() * 0.12, -disc.width() * 0.15, -disc.height() * 0.18),
         Qt::white);
}

void NightRunway(QPainter& p, const QRect& r, int lightsEnd)
{
    const QRectF box(r);
    QLinearGradient sky(box.topLeft(), box.bottomLeft());
    sky.setColorAt(0, QColor(0x05, 0x0B, 0x1E));
    sky.setColorAt(0.45, QColor(0x1B, 0x2A, 0x4E));
    sky.setColorAt(0.6, QColor(0x0B, 0x0E, 0x16));
    sky.setColorAt(1, QColor(0x03, 0x04, 0x06));
    p.fillRect(box, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 160));
    for (int i = 0; i < 40; ++i) { // stars
        // Remainders scatter the stars without a random source, so each repaint shows the same
        // sky. Star 5 gets x = 335 % 263 + 2 = 74 and y = 185 % 120 + 4 = 69. The largest possible
        // y offset is 123, above the horizon at the designed height of 338.
        const double x = box.left() + (i * 67 % 263) + 2;
        const double y = box.top() + (i * 37 % 120) + 4;
        p.drawEllipse(QRectF(x, y, 1.4, 1.4));
    }
    // Runway in perspective, edge lights converging on the horizon.
    const double horizon = box.top() + box.height() * 0.5;
    const double cx = box.center().x();
    QPainterPath runway;
    // Half the runway's width grows from 6 at the horizon to half the box plus 40 at the bottom.
    // The lights below use the same line (6, then 6 + 34 more than half the box), so these numbers
    // have to change together.
    runway.moveTo(cx - 6, horizon);
    runway.lineTo(cx + 6, horizon);
    runway.lineTo(box.right() + 40, box.bottom());
    runway.lineTo(box.left() - 40, box.bottom());
    runway.closeSubpath();
    p.setBrush(QColor(0x12, 0x13, 0x16));
    p.drawPath(runway);
    for (int i = 1; i <= 12; ++i) {
        // Squaring bunches the lights near the horizon, as distance does. In a 267 x 338 box at
        // the origin, i = 6 gives t = 0.25: y is 169 + 42.25 = 211.25, the lights stand about 47.9
        // from the centre line and their radius is 1.75.
        const double t = (i / 12.0) * (i / 12.0);
        const double y = horizon + t * (box.bottom() - horizon);
        const double half = 6 + t * (box.width() / 2 + 34);
        const double s = 1 + t * 3;
        // Tests the light's lower edge plus one unit of clearance. Both y and s grow with i, so
        // the first pair that fails ends the row. With lightsEnd at 300 in that box, pair 10
        // reaches about 290.4 and is drawn, while pair 11 would be centred at 311.
        if (y + s + 1 >= lightsEnd) {
            break;
        }
        p.setBrush(QColor(0xFF, 0xE9, 0xA0));
        p.drawEllipse(QPointF(cx - half, y), s, s);
        p.drawEllipse(QPointF(cx + half, y), s, s);
    }
    // An airliner facing the viewer, landing lights on.
    const QPointF nose(cx, horizon - 18);
    // The airliner is measured from nose in fixed units, so moving that point moves all of it, but
    // a larger box does not enlarge it.
    p.setBrush(QColor(0xC8, 0xCE, 0xD8));
    p.drawEllipse(QRectF(nose.x() - 13, nose.y() - 13, 26, 26)); // fuselage
    QPainterPath wing;
    wing.moveTo(nose.x() - 95, nose.y() + 6);
    wing.lineTo(nose.x() + 95, nose.y() + 6);
    wing.lineTo(nose.x() + 12, nose.y() - 2);
    wing.lineTo(nose.x() - 12, nose.y() - 2);
    wing.closeSubpath();
    p.drawPath(wing);
    p.drawRect(QRectF(nose.x() - 2, nose.y() - 40, 4, 30)); // fin
    p.setBrush(QColor(0x8A, 0x90, 0x9C));
    p.drawEllipse(QRectF(nose.x() - 44, nose.y() + 2, 14, 12)); // engines
    p.drawEllipse(QRectF(nose.x() + 30, nose.y() + 2, 14, 12));
    QRadialGradient glow(QPointF(nose.x(), nose.y() + 8), 30);
    // The glow fades to full transparency at radius 30, the radius of the ellipse it fills, so no
    // rim shows. It is painted last to shine over fuselage and wing.
    glow.setColorAt(0, QColor(255, 255, 230, 230));
    glow.setColorAt(1, QColor(255, 255, 230, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(nose.x(), nose.y() + 8), 30, 30);
}

void MarkerButton(QPainter& p, const QRect& r, const QString& letters, const QColor& face)
{
    // The half-unit inset centres the 1-wide outline on the outermost pixels instead of between
    // two rows.
    const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, face.lighter(130));
    g.setColorAt(1, face.darker(120));
    p.setPen(QPen(face.darker(160), 1));
    p.setBrush(g);
    p.drawRoundedRect(box, 5, 5);
    p.setPen(Qt::white);
    p.setFont(DesignFont(QStringLiteral("Arial"), 9.75, true));
    p.drawText(box, Qt::AlignCenter, letters);
}

void ResultMark(QPainter& p, const QRectF& r, skylark::ResultMark mark)
{
    if (mark == skylark::ResultMark::None) {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The mark keeps its shape in an oblong r: one of 40 x 20 gives a square of 20 that starts 10
    // in from the left.
    const qreal s = std::min(r.width(), r.height());
    const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    const auto at = [&box, s](qreal x, qreal y) { return QPointF(box.left() + x * s, box.top() + y * s); };
    QPainterPath path;
    // Missed shares the check with Right; any other value but None, which has returned already,
    // gets the cross.
    if (mark == skylark::ResultMark::Right || mark == skylark::ResultMark::Missed) {
        path.moveTo(at(0.16, 0.54));
        path.lineTo(at(0.4, 0.78));
        path.lineTo(at(0.84, 0.22));
    } else {
        path.moveTo(at(0.22, 0.22));
        path.lineTo(at(0.78, 0.78));
        path.moveTo(at(0.78, 0.22));
        path.lineTo(at(0.22, 0.78));
    }
    // The same path is stroked twice, the wider white line first, so half of the extra width shows
    // on each side of the black. For s = 20 the black line is 2.8 wide and the white one 4.8, an
    // edge of 1; the minimum of 2 keeps both visible in small marks.
    const qreal width = std::max(2.0, s * 0.14);
    p.setPen(QPen(Qt::white, width + std::max(2.0, s * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

} // namespace skylark::art
