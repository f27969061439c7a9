// What the sound device plays: the queued files' samples one after another, with receiver static
// mixed in live for the files that ask for it. One noise runs through consecutive files, so the
// joins between them cannot be heard in it; it rises with the first file after silence (or after
// files without static) and falls after the last file, over the fade each file asks for. The tones
// keep their places: the fall sounds only while nothing is queued, and a file that comes during it
// plays at once. No locking: the player calls it under the sound device's lock.
#pragma once

#include "core/sounds/BandNoise.h"
#include "core/sounds/SoundGenerator.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace skylark {

class StaticMixer {
public:
    // rate and channels: the device's; samples are 16-bit, channels interleaved.
    StaticMixer(int rate, int channels, std::uint32_t seed = 1);

    // Queues one file's samples (whole frames) behind what is queued, with the static it asks for.
    void Push(std::vector<std::int16_t> samples, const std::optional<LiveStatic>& live);
    // Drops everything queued and silences the static at once.
    void Clear();
    // Ends what is sounding without a click: the next frames frames of it (tone and static alike)
    // fall to zero along a raised cosine, and the rest is dropped. What is pushed afterwards sounds
    // right after the fall (sooner when what sounded ends within it). With nothing sounding, the
    // same as Clear.
    void FadeOut(int frames);
    // Fills out: the queued samples with the static mixed in, then the static's fall, then zeros.
    void Pull(std::int16_t* out, std::size_t count);

    // Samples queued and not yet pulled.
    [[nodiscard]] std::size_t Queued() const { return m_queued; }
    // Samples the static's fall still takes once the queue is empty (0 when no static sounds).
    [[nodiscard]] std::size_t Tail() const
    {
        return static_cast<std::size_t>(m_phase) * static_cast<std::size_t>(m_channels);
    }

private:
    struct Piece {
        std::vector<std::int16_t> samples;
        std::size_t at = 0;
        double rms = 0;
        int fadeFrames = 0;
    };
    // The next frame's noise, moving the fade one frame towards on or off.
    double NextNoise(bool on);

    int m_rate;
    int m_channels;
    BandNoise m_noise;
    std::deque<Piece> m_pieces;
    std::size_t m_queued = 0;
    // The fade: 0 silent, m_fadeFrames full; raised-cosine in between.
    int m_phase = 0;
    int m_fadeFrames = 0;
    double m_rms = 0;
};

} // namespace skylark
