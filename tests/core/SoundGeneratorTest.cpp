#include "core/sounds/SoundGenerator.h"
#include "core/sounds/SoftLimit.h"
#include "core/sounds/SoundSettings.h"
#include "fakes/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace skylark {
namespace {

constexpr int kRate = 44100;
constexpr double kFull = Track::FullAmplitude * 32767.0; // a tone's peak at full volume

std::vector<std::int16_t> SamplesOf(const std::vector<SoundFile>& files, const std::string& name)
{
    for (const SoundFile& f : files) {
        if (f.name == name) {
            return f.track.Samples();
        }
    }
    ADD_FAILURE() << "no " << name;
    return {};
}

// Index one past the last sample that is not zero.
std::size_t SoundingEnd(const std::vector<std::int16_t>& s)
{
    std::size_t end = s.size();
    while (end > 0 && s[end - 1] == 0) {
        --end;
    }
    return end;
}

SoundOptions At(double wpm, double farnsworth = 0, double pitch = 1020)
{
    SoundOptions o;
    o.wpm = wpm;
    o.farnsworth = farnsworth;
    o.pitch = pitch;
    return o;
}

TEST(SoundGeneratorTest, ElementLengthsInSamplesFollowTheSpeed)
{
    // A dit lasts 1200/wpm ms, a dah three dits; each file ends with one dit of silence.
    struct Case {
        double wpm;
        std::size_t dit; // samples at 44100 Hz
    };
    for (const Case c : {Case{5, 10584}, Case{15, 3528}, Case{20, 2646}, Case{40, 1323}}) {
        const auto files = SoundGenerator::MorseFiles(At(c.wpm));
        const auto dit = SamplesOf(files, "dit.wav");
        const auto dah = SamplesOf(files, "dah.wav");
        const auto pause = SamplesOf(files, "pause.wav");
        EXPECT_EQ(dit.size(), 2 * c.dit) << c.wpm << " WPM";
        EXPECT_EQ(dah.size(), 4 * c.dit) << c.wpm << " WPM";
        EXPECT_EQ(pause.size(), 2 * c.dit) << c.wpm << " WPM: with the elements' own dit, three dits between letters";
        // The tone fills its element: its edges fade to zero, so only its last few samples are silent.
        EXPECT_LT(SoundingEnd(dit), c.dit) << c.wpm << " WPM";
        EXPECT_GE(SoundingEnd(dit), c.dit - 4) << c.wpm << " WPM";
        EXPECT_LT(SoundingEnd(dah), 3 * c.dit) << c.wpm << " WPM";
        EXPECT_GE(SoundingEnd(dah), 3 * c.dit - 4) << c.wpm << " WPM";
        EXPECT_EQ(SoundingEnd(pause), 0u);
    }
}

TEST(SoundGeneratorTest, FarnsworthGapMakesTheWordParisLastOneMinuteOverTheOverallSpeed)
{
    // "PARIS " is 10 dits, 4 dahs, 4 gaps between letters and one between words (7/3 of a letter
    // gap); at an overall speed s it must take 60/s seconds, whatever the character speed.
    struct Case {
        double wpm;
        double overall;
    };
    for (const Case c : {Case{10, 7}, Case{20, 5}, Case{40, 3}, Case{15, 15}, Case{18, 0}}) {
        const SoundOptions o = At(c.wpm, c.overall);
        const auto files = SoundGenerator::MorseFiles(o);
        const double dit = std::lround(1.2 / c.wpm * kRate);
        const double pause = static_cast<double>(SamplesOf(files, "pause.wav").size());
        const double letterGap = dit + pause;
        const double word = 10.0 * static_cast<double>(SamplesOf(files, "dit.wav").size()) +
                            4.0 * static_cast<double>(SamplesOf(files, "dah.wav").size()) + 4 * pause +
                            (7.0 / 3.0 * letterGap - dit);
        const double overall = c.overall > 0 ? c.overall : c.wpm;
        EXPECT_NEAR(word / kRate, 60.0 / overall, 0.001) << c.wpm << "/" << c.overall;
        if (c.overall == 0 || c.overall == c.wpm) {
            EXPECT_EQ(letterGap, 3 * dit) << "no Farnsworth spacing: three dits";
        }
    }
}

TEST(SoundGeneratorTest, PitchCountedByZeroCrossings)
{
    for (const double hz : {300.0, 1020.0, 1500.0}) {
        const auto dah = SamplesOf(SoundGenerator::MorseFiles(At(5, 0, hz)), "dah.wav");
        const std::size_t end = SoundingEnd(dah);
        int crossings = 0;
        for (std::size_t i = 1; i < end; ++i) {
            if ((dah[i - 1] < 0) != (dah[i] < 0)) {
                ++crossings;
            }
        }
        const double measured = crossings / 2.0 / (static_cast<double>(end) / kRate);
        EXPECT_NEAR(measured, hz, hz * 0.005) << hz << " Hz";
    }
}

TEST(SoundGeneratorTest, EdgesRiseAndFallAsARaisedCosineWithNoStep)
{
    const auto dit = SamplesOf(SoundGenerator::MorseFiles(At(15)), "dit.wav");
    const auto edge = static_cast<std::size_t>(std::lround(Track::EdgeSeconds * kRate)); // 220 samples
    const std::size_t end = SoundingEnd(dit) + 1;                                        // the tone's length
    // The envelope: the largest sample within one period (43 samples at 1020 Hz) around a point.
    const auto envelope = [&](std::size_t at) {
        int peak = 0;
        for (std::size_t i = at - 21; i <= at + 21; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(dit[i])));
        }
        return peak / kFull;
    };
    const auto cosine = [&](double i) {
        return 0.5 - 0.5 * std::cos(3.14159265358979 * i / static_cast<double>(edge));
    };
    // Within one period the envelope lies between the curve at the window's middle and at its far end.
    for (const std::size_t at : {std::size_t{40}, edge / 2, edge - 40}) {
        const double low = cosine(static_cast<double>(at)) - 0.01;
        const double high = cosine(static_cast<double>(at) + 21) + 0.01;
        EXPECT_GE(envelope(at), low) << "rise at sample " << at;
        EXPECT_LE(envelope(at), high) << "rise at sample " << at;
        EXPECT_GE(envelope(end - 1 - at), low) << "fall at " << at;
        EXPECT_LE(envelope(end - 1 - at), high) << "fall at " << at;
    }
    EXPECT_NEAR(envelope(end / 2), 1.0, 0.001) << "full level between the edges";
    EXPECT_EQ(dit.front(), 0);
    EXPECT_EQ(dit[end - 1], 0);
    // No sample jumps further than the steepest slope of the full sine: no click anywhere.
    const double steepest = 2 * 3.14159265358979 * 1020.0 / kRate * kFull + 1;
    for (std::size_t i = 1; i < dit.size(); ++i) {
        ASSERT_LE(std::abs(dit[i] - dit[i - 1]), steepest) << "at sample " << i;
    }
}

// Mean power of s at frequencies from lowHz to highHz (20 of them), by the Goertzel filter.
double PowerBetween(const std::vector<std::int16_t>& s, double lowHz, double highHz)
{
    double total = 0;
    for (int k = 0; k < 20; ++k) {
        const double hz = lowHz + (highHz - lowHz) * k / 19.0;
        const double w = 2.0 * 3.14159265358979 * hz / kRate;
        double s1 = 0, s2 = 0;
        for (const std::int16_t x : s) {
            const double s0 = x + 2.0 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        total += s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
    }
    return total / 20.0;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Static is the player's to mix in live, unbroken across the files' joins: each Morse file asks
// for it at the set level and carries the tones alone. (Noise baked into each file restarted at
// every join, where it could be heard.)
TEST(SoundGeneratorTest, TheMorseFilesAskThePlayerForStaticAndCarryTheTonesAlone)
{
    SoundOptions o = At(10, 7);
    const auto plain = SoundGenerator::MorseFiles(o);
    for (const SoundFile& f : plain) {
        EXPECT_FALSE(LiveStatic::FromWav(f.track.WavBytes())) << f.name << " asks for static when none is set";
    }
    for (const double level : {0.05, 0.1, 0.4}) {
        o.staticLevel = level;
        const auto files = SoundGenerator::MorseFiles(o);
        ASSERT_EQ(files.size(), plain.size());
        for (std::size_t k = 0; k < files.size(); ++k) {
            const SoundFile& f = files[k];
            EXPECT_EQ(f.track.Samples(), plain[k].track.Samples()) << f.name << ": noise in the file at " << level;
            const std::string wav = f.track.WavBytes();
            const std::optional<LiveStatic> live = LiveStatic::FromWav(wav);
            ASSERT_TRUE(live) << f.name << " at " << level;
            // The noise's RMS is level times a full tone's (its peak over the square root of 2).
            EXPECT_NEAR(live->rms, level * kFull / std::sqrt(2.0), 0.5) << f.name;
            EXPECT_NEAR(live->fadeSeconds, SoundGenerator::StaticFadeSeconds, 0.0005) << f.name;
            EXPECT_EQ(wav.size(), 44 + 12 + 2 * f.track.Samples().size()) << f.name;
            EXPECT_EQ(test::DataOfWav(wav), f.track.Samples()) << f.name;
        }
        for (const SoundFile& f : SoundGenerator::MarkerFiles(o)) {
            EXPECT_FALSE(LiveStatic::FromWav(f.track.WavBytes())) << f.name << ": the markers stay as they were";
        }
    }
}

// The player looks for the chunk in any file it is given, the learner's own included.
TEST(SoundGeneratorTest, TheStaticChunkCountsOnlyBeforeTheSamplesOfAWholeRiffWave)
{
    const LiveStatic asked{1234, 0.04};
    const std::string chunk = asked.ChunkBytes();
    Track t(kRate);
    t.Tone(1020, 0.01);
    const std::string plain = t.WavBytes();
    const std::size_t data = plain.find("data");
    const auto with = [&](const std::string& before) {
        std::string wav = plain;
        wav.insert(data, before);
        return wav;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool found;
    };
    const Case cases[] = {
        {"right before the samples", with(chunk), true},
        {"behind a chunk of odd size, padded", with(std::string("LIST\x03\0\0\0abc\0", 12) + chunk), true},
        {"after the samples", plain + chunk, false},
        {"cut short", with(chunk).substr(0, data + 10), false},
        {"behind a chunk that claims 4 GB", with(std::string("junk\xF0\xFF\xFF\xFF", 8) + chunk), false},
        {"asking for no static", with(LiveStatic{0, 0.04}.ChunkBytes()), false},
        {"not a RIFF file", "RIFX" + with(chunk).substr(4), false},
        {"empty", "", false},
        {"a header alone", plain.substr(0, 12), false},
    };
    for (const Case& c : cases) {
        const std::optional<LiveStatic> live = LiveStatic::FromWav(c.bytes);
        ASSERT_EQ(live.has_value(), c.found) << c.what;
        if (live) {
            EXPECT_EQ(live->rms, 1234) << c.what;
            EXPECT_NEAR(live->fadeSeconds, 0.04, 1e-9) << c.what;
        }
    }
}

TEST(SoundGeneratorTest, StaticIsARadiosAudioChannelNotWhiteNoise)
{
    Track quiet(kRate);
    quiet.Silence(0.4);
    quiet.AddStatic(0.4, 3);
    const auto& pause = quiet.Samples();
    const double voice = PowerBetween(pause, 600, 2500);
    EXPECT_LT(PowerBetween(pause, 40, 120), voice * 0.05) << "hum below 300 Hz is cut";
    EXPECT_LT(PowerBetween(pause, 7000, 15000), voice * 0.05) << "hiss above 3,000 Hz is cut";
    EXPECT_NEAR(Rms(pause, 0, pause.size()), 0.4 * kFull / std::sqrt(2.0), 0.4 * kFull * 0.1) << "at its level";
    // The filters are run in before the first sample: the noise starts at its level, not with a thump.
    EXPECT_NEAR(Rms(pause, 0, 441), Rms(pause, 0, pause.size()), Rms(pause, 0, pause.size()) * 0.35);
}

TEST(SoundGeneratorTest, AGroupIsTheFilesBackToBackWithStaticRunningThroughAndFading)
{
    SoundOptions o = At(20, 12, 800);
    const auto files = SoundGenerator::MorseFiles(o);
    std::vector<std::int16_t> joined;
    for (const char* name : {"dah.wav", "dit.wav", "dah.wav", "pause.wav"}) {
        const auto s = SamplesOf(files, name);
        joined.insert(joined.end(), s.begin(), s.end());
    }
    EXPECT_EQ(SoundGenerator::Group(o, "-.- ").Samples(), joined) << "without static: exactly the files";

    o.staticLevel = 0.2;
    const auto group = SoundGenerator::Group(o, "-.- ").Samples();
    ASSERT_EQ(group.size(), joined.size());
    std::vector<std::int16_t> noise(group.size()); // the static alone
    for (std::size_t i = 0; i < group.size(); ++i) {
        noise[i] = static_cast<std::int16_t>(group[i] - joined[i]);
    }
    const auto fade = static_cast<std::size_t>(SoundGenerator::StaticFadeSeconds * kRate);
    const double level = Rms(noise, fade, noise.size() - fade);
    EXPECT_NEAR(level, 0.2 * kFull / std::sqrt(2.0), 0.2 * kFull * 0.1);
    EXPECT_LT(Rms(noise, 0, fade / 8), level * 0.1) << "the static fades in";
    EXPECT_LT(Rms(noise, noise.size() - fade / 8, noise.size()), level * 0.1) << "and out";
    // At the joins of the elements it runs on at its level: no file boundary shows in it.
    std::size_t at = 0;
    for (const char* name : {"dah.wav", "dit.wav", "dah.wav"}) {
        at += SamplesOf(files, name).size();
        EXPECT_NEAR(Rms(noise, at - 441, at + 441), level, level * 0.35) << "after " << name;
    }
}

// The amplitude of the tone at hz in s[from, to) (its correlation with a sine and a cosine).
double AmplitudeAt(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, double hz)
{
    double re = 0, im = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double w = 2.0 * 3.14159265358979 * hz * static_cast<double>(i) / kRate;
        re += s[i] * std::cos(w);
        im += s[i] * std::sin(w);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(to - from);
}

// The Sound dialog's sample at every static level it offers, at full volume: no sample sits on full
// scale, as a clipped sum of tone and static would, and the tone is as loud as without static (no
// headroom taken from it).
TEST(SoundGeneratorTest, StaticNeverClipsTheSampleNorQuietensItsTone)
{
    const Range levels = SoundChoice::StaticRange;
    for (const double pitch : {1020.0, 1500.0}) {
        for (const double wpm : {5.0, 15.0}) {
            SoundOptions o = At(wpm, 0, pitch);
            // The first dah's steady part, inside its edges.
            const auto edge = static_cast<std::size_t>(Track::EdgeSeconds * kRate);
            const auto dah = static_cast<std::size_t>(3 * SoundGenerator::DitSeconds(o) * kRate);
            const auto quiet = SoundGenerator::Group(o, SoundSettings::SampleCode).Samples();
            const double tone = AmplitudeAt(quiet, edge, dah - edge, pitch);
            for (int level = levels.lowest; level <= levels.highest; level += levels.step) {
                SCOPED_TRACE(std::to_string(level) + " % static, " + std::to_string(std::lround(pitch)) + " Hz, " +
                             std::to_string(std::lround(wpm)) + " WPM");
                o.staticLevel = level / 100.0;
                const auto group = SoundGenerator::Group(o, SoundSettings::SampleCode).Samples();
                const auto clipped = [](std::int16_t v) { return std::abs(v) >= 32767; };
                EXPECT_EQ(std::count_if(group.begin(), group.end(), clipped), 0) << "clipped";
                EXPECT_NEAR(20 * std::log10(AmplitudeAt(group, edge, dah - edge, pitch) / tone), 0.0, 0.25)
                    << "the tone's level, in dB against no static";
            }
        }
    }
}

// What fits passes unchanged; the rest is bent below full scale and never folds back (a louder
// sum never comes out quieter than a softer one).
TEST(SoundGeneratorTest, TheSoftLimitPassesWhatFitsAndBendsTheRestBelowFullScale)
{
    int previous = SoftLimit::Of(-300000.0);
    for (int v = -300000; v <= 300000; v += 3) {
        const int limited = SoftLimit::Of(v);
        if (std::abs(v) <= SoftLimit::Knee) {
            ASSERT_EQ(limited, v);
        }
        ASSERT_LT(std::abs(limited), 32767) << v;
        ASSERT_GE(limited, previous) << v;
        previous = limited;
    }
}

TEST(SoundGeneratorTest, VolumeScalesEveryFileAndTheWavHoldsTheSamples)
{
    SoundOptions o;
    o.volume = 0.5;
    const auto half = SoundGenerator::AllFiles(o);
    const auto full = SoundGenerator::AllFiles(SoundOptions{});
    ASSERT_EQ(half.size(), 7u);
    for (std::size_t k = 0; k < half.size(); ++k) {
        ASSERT_EQ(half[k].track.Samples().size(), full[k].track.Samples().size()) << half[k].name;
        for (std::size_t i = 0; i < half[k].track.Samples().size(); i += 7) {
            ASSERT_NEAR(half[k].track.Samples()[i], full[k].track.Samples()[i] / 2.0, 1.0) << half[k].name << " " << i;
        }
        const std::string wav = half[k].track.WavBytes();
        EXPECT_EQ(wav.size(), 44 + 2 * half[k].track.Samples().size());
        EXPECT_EQ(test::DataOfWav(wav), half[k].track.Samples()) << half[k].name;
    }
}

} // namespace
} // namespace skylark
