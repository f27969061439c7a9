#include "sound/StaticMixer.h"

#include "core/sounds/SoftLimit.h"

#include <algorithm>
#include <cmath>

namespace skylark {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

StaticMixer::StaticMixer(int rate, int channels, std::uint32_t seed)
    : m_rate(rate)
    , m_channels(std::max(channels, 1))
    , m_noise(rate, seed)
{
}

void StaticMixer::Push(std::vector<std::int16_t> samples, const std::optional<LiveStatic>& live)
{
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(m_channels));
    if (samples.empty()) {
        return;
    }
    Piece piece;
    piece.samples = std::move(samples);
    if (live && live->rms > 0) {
        piece.rms = live->rms;
        piece.fadeFrames = std::max(1, static_cast<int>(std::lround(live->fadeSeconds * m_rate)));
    }
    m_queued += piece.samples.size();
    m_pieces.push_back(std::move(piece));
}

void StaticMixer::Clear()
{
    m_pieces.clear();
    m_queued = 0;
    m_phase = 0;
}

void StaticMixer::FadeOut(int frames)
{
    if ((m_queued == 0 && m_phase == 0) || frames <= 0) {
        Clear();
        return;
    }
    // What would have sounded next, pulled now and faded: the noise runs on into the fall too.
    const auto channels = static_cast<std::size_t>(m_channels);
    std::vector<std::int16_t> fall(static_cast<std::size_t>(frames) * channels);
    Pull(fall.data(), fall.size());
    Clear();
    for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f) {
        // From just under 1 at the first frame to 0 at the last.
        const double gain = 0.5 + 0.5 * std::cos(kPi * static_cast<double>(f + 1) / frames);
        for (std::size_t c = 0; c < channels; ++c) {
            std::int16_t& v = fall[f * channels + c];
            v = static_cast<std::int16_t>(std::lround(v * gain));
        }
    }
    // What ended within the fall leaves silence at its end: the next sound need not wait for it.
    std::size_t sounding = fall.size();
    while (sounding > 0 && fall[sounding - 1] == 0) {
        --sounding;
    }
    fall.resize(sounding + (channels - sounding % channels) % channels);
    Push(std::move(fall), std::nullopt);
}

double StaticMixer::NextNoise(bool on)
{
    // Rising, the first frame is at 0; falling, the last is at 0 (as a group made in memory fades).
    double gain = 0;
    if (on) {
        gain = 0.5 - 0.5 * std::cos(kPi * m_phase / m_fadeFrames);
        m_phase = std::min(m_phase + 1, m_fadeFrames);
    } else if (m_phase > 0) {
        --m_phase;
        gain = 0.5 - 0.5 * std::cos(kPi * m_phase / m_fadeFrames);
    } else {
        return 0.0; // no static: the noise waits
    }
    return gain * m_rms * m_noise.Next();
}

void StaticMixer::Pull(std::int16_t* out, std::size_t count)
{
    const auto channels = static_cast<std::size_t>(m_channels);
    std::size_t done = 0;
    while (done + channels <= count) {
        while (!m_pieces.empty() && m_pieces.front().at >= m_pieces.front().samples.size()) {
            m_pieces.pop_front();
        }
        if (m_pieces.empty() && m_phase == 0) {
            break;
        }
        double noise = 0;
        const std::int16_t* frame = nullptr;
        if (!m_pieces.empty()) {
            Piece& piece = m_pieces.front();
            frame = piece.samples.data() + piece.at;
            piece.at += channels;
            m_queued -= channels;
            if (piece.rms > 0) {
                m_rms = piece.rms;
                m_phase = std::min(m_phase, piece.fadeFrames);
                m_fadeFrames = piece.fadeFrames;
                noise = NextNoise(true);
            } else {
                noise = NextNoise(false);
            }
        } else {
            noise = NextNoise(false); // the static's fall after the last file
        }
        const long n = std::lround(noise);
        for (std::size_t c = 0; c < channels; ++c) {
            const std::int16_t sample = frame != nullptr ? frame[c] : 0;
            // Without static a sample sounds exactly as it was made (a limited one is not bent twice).
            out[done + c] = n == 0 ? sample : SoftLimit::Of(static_cast<double>(sample + n));
        }
        done += channels;
    }
    std::fill(out + done, out + count, std::int16_t{0});
}

} // namespace skylark
