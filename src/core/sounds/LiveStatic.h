// Receiver static that a sound file asks the player for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skylark {

// Receiver static that a sound file asks the player to mix in while the file sounds, instead of
// carrying it in its samples: the player keeps one noise running across consecutive files that ask
// for it, rising with the first file after silence and falling after the last, so no join between
// files can be heard in it. Kept in the WAV file as a chunk of its own before the samples, which
// other players skip.
struct LiveStatic {
    static constexpr std::string_view ChunkId = "rxst";
    double rms = 0;         // the noise's RMS in sample units (full scale: 32767)
    double fadeSeconds = 0; // its rise at the start and fall after the end

    // The whole chunk: its id, its size and 4 bytes (the RMS and the fade in ms, 16 bits each).
    [[nodiscard]] std::string ChunkBytes() const;
    // The static a WAV file's bytes ask for (its opening bytes are enough): none when the file has
    // no such chunk before its samples, or asks for none.
    [[nodiscard]] static std::optional<LiveStatic> FromWav(std::string_view bytes);
};

} // namespace skylark
