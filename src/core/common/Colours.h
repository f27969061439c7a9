// Colours the core decides, as 0xRRGGBB.
#pragma once

#include <cstdint>

namespace skylark::colours {

using Rgb = std::uint32_t;

inline constexpr Rgb White = 0xFFFFFF;
inline constexpr Rgb Red = 0xFF0000;
inline constexpr Rgb Green = 0x00FF00;
inline constexpr Rgb Yellow = 0xFFFF00;
inline constexpr Rgb Pink = 0xFFC0C0;
inline constexpr Rgb LadderPassed = 0x008000;
inline constexpr Rgb LadderAhead = 0x800000;
// Not a colour: "the window background colour of the system", which the page resolves.
inline constexpr Rgb SystemWindow = 0x80000005;

} // namespace skylark::colours
