// Builds WAV files byte by byte for the sound player's tests: well-formed PCM in any layout, and
// the damaged or foreign files a user might leave in the program directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skylark::test {

struct WavLayout {
    std::uint16_t formatTag = 1; // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
};

inline void Put16(std::string& s, std::uint32_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void Put32(std::string& s, std::uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A RIFF/WAVE file holding data as its sample bytes. claimedDataBytes, when set, is written as the
// data chunk's size instead of the real one.
inline std::string WavBytes(const WavLayout& layout, const std::string& data, std::int64_t claimedDataBytes = -1)
{
    const std::uint32_t dataSize =
        claimedDataBytes >= 0 ? static_cast<std::uint32_t>(claimedDataBytes) : static_cast<std::uint32_t>(data.size());
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(layout.channels * (layout.bits / 8));
    std::string s = "RIFF";
    Put32(s, static_cast<std::uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, layout.formatTag);
    Put16(s, layout.channels);
    Put32(s, layout.rate);
    Put32(s, layout.rate * blockAlign);
    Put16(s, blockAlign);
    Put16(s, layout.bits);
    s += "data";
    Put32(s, dataSize);
    s += data;
    return s;
}

// 16-bit little-endian sample bytes.
inline std::string Samples16(const std::vector<std::int16_t>& samples)
{
    std::string s;
    for (const std::int16_t v : samples) {
        Put16(s, static_cast<std::uint16_t>(v));
    }
    return s;
}

inline std::vector<std::int16_t> ReadSamples16(const std::string& raw)
{
    std::vector<std::int16_t> out(raw.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                           (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
    }
    return out;
}

// The samples of a 16-bit PCM WAV file: everything after the "data" chunk header.
inline std::vector<std::int16_t> DataOfWav(const std::string& wav)
{
    const auto at = wav.find("data");
    if (at == std::string::npos || at + 8 > wav.size()) {
        return {};
    }
    return ReadSamples16(wav.substr(at + 8));
}

} // namespace skylark::test
