// The core's 0xRRGGBB colours as Qt colours.
#pragma once

#include "core/common/Colours.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace skylark {

[[nodiscard]] inline QColor ToQColor(colours::Rgb rgb)
{
    if (rgb == colours::SystemWindow) {
        return QGuiApplication::palette().color(QPalette::Base);
    }
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace skylark
