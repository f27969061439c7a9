// Layout positions are kept in twips (1/1440 inch); 15 twips make one logical pixel.
#pragma once

#include <cmath>

namespace skylark {

inline constexpr double TwipsPerPixel = 15.0;

[[nodiscard]] inline int Tw(int twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

[[nodiscard]] inline int ToTwips(int pixels)
{
    return static_cast<int>(std::lround(pixels * TwipsPerPixel));
}

} // namespace skylark
