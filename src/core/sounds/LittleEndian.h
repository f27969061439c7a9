// Whole numbers written little-endian into a byte string, as WAV files hold them.
#pragma once

#include <cstdint>
#include <string>

namespace skylark::le {

inline void Put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
}

inline void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace skylark::le
