// The lesson pictures are drawn in a designed size and scaled to the rectangle they are given.
#pragma once

#include <QPainter>
#include <QRect>

namespace skylark::art {

// Draws r's picture in a designed size: the coordinates drawn after it are in that size.
inline void ScaleTo(QPainter& p, const QRect& r, double designWidth, double designHeight)
{
    p.translate(r.topLeft());
    p.scale(r.width() / designWidth, r.height() / designHeight);
}

} // namespace skylark::art
