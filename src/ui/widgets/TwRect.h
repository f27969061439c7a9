// A rectangle given in twips, as a Qt rectangle in logical pixels.
#pragma once

#include "core/common/Twips.h"

#include <QRect>

namespace skylark {

[[nodiscard]] inline QRect TwRect(int left, int top, int width, int height)
{
    return {Tw(left), Tw(top), Tw(width), Tw(height)};
}

} // namespace skylark
