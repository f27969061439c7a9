/*
 * Turns timing, pitch and volume settings into 16-bit samples and wraps them as WAV bytes. Tone,
 * Silence and Append lengthen a track at its end, while AddStatic reworks the samples present at
 * that moment, so it has to come after them. MorseFiles leaves its samples free of noise and
 * attaches a request for live static; Group joins the same pieces and mixes the noise in itself.
 * MarkerFiles takes just the rate and volume from the options.
 */
#include "core/sounds/SoundGenerator.h"

#include "core/sounds/BandNoise.h"

#include "core/sounds/LittleEndian.h"
#include "core/sounds/SoftLimit.h"

#include <algorithm>
#include <cmath>

namespace skylark {

namespace {

constexpr double kPi = 3.14159265358979323846;

using le::Put16;
using le::Put32;

// The seed of the noise in a group made in memory.
constexpr std::uint32_t kGroupSeed = 1;

} // namespace

std::size_t Track::Count(double seconds) const
{
    // Each length is rounded to the nearest sample by itself: a dit at 15 wpm and 44,100 Hz is
    // 0.08 s, or 3528 samples.
    return static_cast<std::size_t>(std::lround(seconds * m_rate));
}

void Track::Tone(double hz, double seconds)
{
    const std::size_t n = Count(seconds);
    // Half the tone is the limit for each edge, so that rise and fall cannot overlap in a very
    // short tone. A tone of 0 or 1 sample gets no edge, and the tests for edge > 0 below then
    // avoid a division by zero.
    const auto edge = std::min<std::size_t>(Count(EdgeSeconds), n / 2);
    for (std::size_t i = 0; i < n; ++i) {
        double gain = 1.0;
        if (edge > 0 && i < edge) {
            gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(edge));
        } else if (edge > 0 && i >= n - edge) {
            // Counting back from n - 1 makes the last sample's gain exactly 0, the mirror image of
            // the first.
            gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(n - 1 - i) / static_cast<double>(edge));
        }
        const double v = m_amplitude * gain * std::sin(2.0 * kPi * hz * static_cast<double>(i) / m_rate);
        m_samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
    }
}

void Track::Silence(double seconds)
{
    m_samples.insert(m_samples.end(), Count(seconds), 0);
}

void Track::AddStatic(double level, std::uint32_t seed, double fadeSeconds)
{
    if (level <= 0 || m_samples.empty()) {
        return;
    }
    BandNoise noise(m_rate, seed);
    // The noise's RMS is level times the tone's (a sine's RMS is its peak over the square root of 2).
    const double rms = level * m_amplitude * 32767.0 / std::sqrt(2.0);
    const std::size_t n = m_samples.size();
    const auto fade = std::min<std::size_t>(Count(fadeSeconds), n / 2);
    for (std::size_t i = 0; i < n; ++i) {
        double gain = 1.0;
        if (fade > 0 && i < fade) {
            gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
        } else if (fade > 0 && i >= n - fade) {
            gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(n - 1 - i) / static_cast<double>(fade));
        }
        // The sum is held in a long because tone plus noise can pass the 16-bit range before
        // SoftLimit bends it back.
        const long v = static_cast<long>(m_samples[i]) + std::lround(rms * gain * noise.Next());
        m_samples[i] = SoftLimit::Of(static_cast<double>(v));
    }
}

void Track::Append(const Track& other)
{
    m_samples.insert(m_samples.end(), other.m_samples.begin(), other.m_samples.end());
}

void Track::AskLiveStatic(double level, double fadeSeconds)
{
    if (level <= 0) {
        m_live.reset();
        return;
    }
    // As in AddStatic: level times the tone's RMS.
    m_live = LiveStatic{level * m_amplitude * 32767.0 / std::sqrt(2.0), fadeSeconds};
}

std::string Track::WavBytes() const
{
    const auto dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    const std::string live = m_live ? m_live->ChunkBytes() : std::string();
    std::string out;
    out.reserve(44 + live.size() + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the file's first 8 bytes: 44 - 8 = 36, plus the live chunk and the
    // samples.
    Put32(out, static_cast<std::uint32_t>(36 + live.size()) + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(m_rate));
    Put32(out, static_cast<std::uint32_t>(m_rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += live;
    out += "data";
    Put32(out, dataBytes);
    for (const std::int16_t s : m_samples) {
        Put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

double SoundGenerator::DitSeconds(const SoundOptions& o)
{
    return 1.2 / o.wpm;
}

double SoundGenerator::LetterGapSeconds(const SoundOptions& o)
{
    if (o.farnsworth > 0 && o.farnsworth < o.wpm) {
        // ta is the total gap time of a standard word in seconds, spread over 19 units, 3 of them
        // in a letter gap. At 15 wpm with farnsworth 10, ta = (900 - 372) / 150 = 3.52 s and the
        // gap is 3 * 3.52 / 19 = 0.556 s, against 0.24 s unstretched.
        const double ta = (60.0 * o.wpm - 37.2 * o.farnsworth) / (o.farnsworth * o.wpm);
        return 3.0 * ta / 19.0;
    }
    return 3.0 * DitSeconds(o);
}

std::vector<SoundFile> SoundGenerator::MorseFiles(const SoundOptions& o)
{
    const double dit = DitSeconds(o);
    std::vector<SoundFile> files;
    Track ditTrack(o.rate, o.volume);
    ditTrack.Tone(o.pitch, dit);
    ditTrack.Silence(dit);
    ditTrack.AskLiveStatic(o.staticLevel, StaticFadeSeconds);
    files.push_back({"dit.wav", std::move(ditTrack)});

    Track dahTrack(o.rate, o.volume);
    dahTrack.Tone(o.pitch, 3 * dit);
    dahTrack.Silence(dit);
    dahTrack.AskLiveStatic(o.staticLevel, StaticFadeSeconds);
    files.push_back({"dah.wav", std::move(dahTrack)});

    // Every element already ends with one dit of silence.
    Track pause(o.rate, o.volume);
    // Without Farnsworth spacing this leaves two dits, 0.16 s at 15 wpm.
    pause.Silence(LetterGapSeconds(o) - dit);
    pause.AskLiveStatic(o.staticLevel, StaticFadeSeconds);
    files.push_back({"pause.wav", std::move(pause)});
    return files;
}

Track SoundGenerator::Group(const SoundOptions& o, std::string_view code)
{
    SoundOptions quiet = o;
    quiet.staticLevel = 0;
    const std::vector<SoundFile> files = MorseFiles(quiet);
    Track group(o.rate, o.volume);
    for (const char c : code) {
        // The indexes follow the order in which MorseFiles pushes its files. At plain 15 wpm
        // timing ".- " gives 2 + 4 + 2 = 8 dits, 0.64 s.
        group.Append(files[c == '.' ? 0 : c == '-' ? 1 : 2].track);
    }
    group.AddStatic(o.staticLevel, kGroupSeed, StaticFadeSeconds);
    return group;
}

std::vector<SoundFile> SoundGenerator::MarkerFiles(const SoundOptions& o)
{
    std::vector<SoundFile> files;
    Track om(o.rate, o.volume); // outer: 400 Hz, two dashes a second
    for (int i = 0; i < 6; ++i) {
        om.Tone(400, 0.375);
        om.Silence(0.125);
    }
    files.push_back({"om.wav", std::move(om)});

    const double pair = 60.0 / 95.0; // middle and back course: 95 pairs a minute
    // A pair fills six units: dot 1, gap 1, dash 3, gap 1 in mm, or two dots with gaps of 1 and 3
    // in bc. One unit is about 0.105 s, so five pairs last about 3.16 s.
    const double unit = pair / 6.0;
    Track mm(o.rate, o.volume); // middle: 1300 Hz, dot and dash alternating
    for (int i = 0; i < 5; ++i) {
        mm.Tone(1300, unit);
        mm.Silence(unit);
        mm.Tone(1300, 3 * unit);
        mm.Silence(unit);
    }
    files.push_back({"mm.wav", std::move(mm)});

    Track im(o.rate, o.volume); // inner: 3000 Hz, six dots a second
    for (int i = 0; i < 18; ++i) {
        im.Tone(3000, 1.0 / 12.0);
        im.Silence(1.0 / 12.0);
    }
    files.push_back({"im.wav", std::move(im)});

    Track bc(o.rate, o.volume); // back course: 3000 Hz, dots in pairs
    for (int i = 0; i < 5; ++i) {
        bc.Tone(3000, unit);
        bc.Silence(unit);
        bc.Tone(3000, unit);
        bc.Silence(3 * unit);
    }
    files.push_back({"bc.wav", std::move(bc)});
    return files;
}

std::vector<SoundFile> SoundGenerator::AllFiles(const SoundOptions& o)
{
    std::vector<SoundFile> files = MorseFiles(o);
    std::vector<SoundFile> markers = MarkerFiles(o);
    // Move iterators hand over the sample buffers instead of copying them.
    files.insert(files.end(), std::make_move_iterator(markers.begin()), std::make_move_iterator(markers.end()));
    return files;
}

} // namespace skylark
