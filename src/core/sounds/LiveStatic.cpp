/*
 * Packs a request for static into a WAV chunk and finds it again by walking the chunks ahead of
 * the samples. Both directions share one layout: RMS in the low 16 bits, fade in milliseconds in
 * the high 16.
 */
#include "core/sounds/LiveStatic.h"

#include "core/sounds/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skylark {

namespace {

using le::Put16;
using le::Put32;

std::uint32_t Get32(std::string_view bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the unsigned char step, a byte of 0x80 or more could sign-extend and set the
        // higher bits.
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return v;
}

} // namespace

std::string LiveStatic::ChunkBytes() const
{
    std::string out(ChunkId);
    Put32(out, 4);
    Put16(out, static_cast<std::uint16_t>(std::clamp(std::lround(rms), 0L, 32767L)));
    // Clamped before narrowing: a 70 s fade stores 65535, where the cast alone would wrap 70000 to
    // 4464.
    Put16(out, static_cast<std::uint16_t>(std::clamp(std::lround(fadeSeconds * 1000.0), 0L, 65535L)));
    return out;
}

std::optional<LiveStatic> LiveStatic::FromWav(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    // The chunks before the samples, each padded to an even size.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Get32(bytes, at + 4);
        if (id == "data") {
            break;
        }
        if (id == ChunkId && size >= 4 && at + 12 <= bytes.size()) {
            const std::uint32_t body = Get32(bytes, at + 8);
            const LiveStatic s{static_cast<double>(body & 0xFFFF), static_cast<double>(body >> 16) / 1000.0};
            return s.rms > 0 ? std::optional<LiveStatic>(s) : std::nullopt;
        }
        // An odd size also skips its pad byte: size 5 advances 8 + 5 + 1 = 14.
        at += 8 + std::size_t{size} + (size & 1U);
    }
    return std::nullopt;
}

} // namespace skylark
