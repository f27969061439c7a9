// Synthesises the program's sound files: the Morse elements (dit, dah, the gap between letters)
// and the four marker-beacon tones, as 16-bit mono PCM WAV files held in memory.
#pragma once

#include "core/sounds/LiveStatic.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

struct SoundOptions {
    double wpm = 15.0;        // character speed (PARIS timing: a dit lasts 1200/wpm ms)
    double farnsworth = 0.0;  // a slower overall speed; 0 or wpm: none
    double pitch = 1020.0;    // tone of the dots and dashes, Hz
    int rate = 44100;         // samples a second
    double volume = 1.0;      // 0..1, a share of the full tone level
    double staticLevel = 0.0; // receiver static behind the Morse sounds: its RMS as a share of the tone's
};

// One file's samples, built piece by piece.
class Track {
public:
    static constexpr double EdgeSeconds = 0.005; // raised-cosine rise and fall: no clicks
    static constexpr double FullAmplitude = 0.6; // a tone at volume 1, as a share of full scale

    explicit Track(int rate, double volume = 1.0)
        : m_rate(rate)
        , m_amplitude(FullAmplitude * volume)
    {
    }

    // A tone starting and ending at zero, with raised-cosine edges inside its length.
    void Tone(double hz, double seconds);
    // Pure zeros.
    void Silence(double seconds);
    // Adds receiver static to every sample so far: noise of the 300 to 3,000 Hz audio channel, its
    // RMS level times the tone's, rising over fadeSeconds at the start and falling over as long at
    // the end (0: at full level throughout). Seeded: the same track always gets the same noise.
    void AddStatic(double level, std::uint32_t seed, double fadeSeconds = 0.0);
    // Puts other's samples after this track's.
    void Append(const Track& other);
    // Asks the player for live receiver static behind this track (see LiveStatic): level and fade
    // as in AddStatic; level 0 asks for none. The samples stay as they are.
    void AskLiveStatic(double level, double fadeSeconds);
    [[nodiscard]] const std::optional<LiveStatic>& Live() const { return m_live; }

    [[nodiscard]] const std::vector<std::int16_t>& Samples() const { return m_samples; }
    [[nodiscard]] int Rate() const { return m_rate; }
    // The whole WAV file: a 44-byte header, then the samples; with live static asked for, its
    // chunk (12 bytes) comes before the samples' chunk.
    [[nodiscard]] std::string WavBytes() const;

private:
    [[nodiscard]] std::size_t Count(double seconds) const;

    int m_rate;
    double m_amplitude;
    std::vector<std::int16_t> m_samples;
    std::optional<LiveStatic> m_live;
};

struct SoundFile {
    std::string name; // "dit.wav", ...
    Track track;
};

class SoundGenerator {
public:
    static constexpr double HighestMarkerPitch = 3000; // the inner and back-course markers

    // Length of one dit in seconds, and of the gap between letters (three dits, or the Farnsworth
    // gap when a slower overall speed is set).
    [[nodiscard]] static double DitSeconds(const SoundOptions& o);
    [[nodiscard]] static double LetterGapSeconds(const SoundOptions& o);

    // The three Morse files: dit.wav and dah.wav (each ending with one dit of silence) and
    // pause.wav (the rest of the gap between letters). Static, when set, is asked of the player as
    // live static (fading over StaticFadeSeconds); the samples are the tones alone.
    [[nodiscard]] static std::vector<SoundFile> MorseFiles(const SoundOptions& o);
    // The marker beacons' files om.wav, mm.wav, im.wav and bc.wav, about three seconds each.
    [[nodiscard]] static std::vector<SoundFile> MarkerFiles(const SoundOptions& o);
    // The sound of a dot/dash string as the Morse files play it ("." dit, "-" dah, anything else
    // the gap), in one piece: the static, when set, runs through it unbroken and fades in and out
    // with it. Without static the samples are exactly the files' samples back to back.
    [[nodiscard]] static Track Group(const SoundOptions& o, std::string_view code);
    // The noise's rise and fall in Group.
    static constexpr double StaticFadeSeconds = 0.04;
    // All seven, Morse files first.
    [[nodiscard]] static std::vector<SoundFile> AllFiles(const SoundOptions& o);
};

} // namespace skylark
