// The player's mixing of live receiver static, without a device: what the device would pull.
#include "sound/StaticMixer.h"
#include "core/sounds/SoundGenerator.h"
#include "core/sounds/SoundSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace skylark {
namespace {

using Samples = std::vector<std::int16_t>;
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;

// Everything the device would pull, in its own buffers of 512 samples, until nothing is left to
// sound, and one more buffer.
Samples PullAll(StaticMixer& mixer, std::size_t buffer = 512)
{
    Samples out;
    bool last = false;
    while (!last) {
        last = mixer.Queued() == 0 && mixer.Tail() == 0;
        const std::size_t at = out.size();
        out.resize(at + buffer);
        mixer.Pull(out.data() + at, buffer);
    }
    return out;
}

double Rms(const Samples& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Mean power of s at 20 frequencies from lowHz to highHz, by the Goertzel filter.
double PowerBetween(const Samples& s, double lowHz, double highHz)
{
    double total = 0;
    for (int k = 0; k < 20; ++k) {
        const double w = 2.0 * kPi * (lowHz + (highHz - lowHz) * k / 19.0) / kRate;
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

struct Played {
    Samples tones; // the files' samples back to back
    Samples out;   // what the device pulled
    std::vector<std::size_t> joins;
    [[nodiscard]] Samples Noise() const // what the mixer added to the files, and its fall after them
    {
        Samples n(out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            n[i] = static_cast<std::int16_t>(out[i] - (i < tones.size() ? tones[i] : 0));
        }
        return n;
    }
};

Played Play(const std::vector<const Track*>& tracks, int channels = 1)
{
    StaticMixer mixer(kRate, channels);
    Played p;
    for (const Track* t : tracks) {
        mixer.Push(t->Samples(), t->Live());
        p.tones.insert(p.tones.end(), t->Samples().begin(), t->Samples().end());
        p.joins.push_back(p.tones.size());
    }
    p.joins.pop_back();
    p.out = PullAll(mixer);
    return p;
}

SoundOptions WithStatic(double level)
{
    SoundOptions o;
    o.wpm = 20;
    o.pitch = 800;
    o.staticLevel = level;
    return o;
}

TEST(StaticMixerTest, DitDahAndPauseBackToBackCarryOneUnbrokenStaticThatRisesAndFalls)
{
    const auto files = SoundGenerator::MorseFiles(WithStatic(0.2));
    const Track& dit = files[0].track;
    const Track& dah = files[1].track;
    const Track& pause = files[2].track;
    const Played p = Play({&dah, &dit, &dah, &pause, &dit, &dit, &pause});
    const Samples noise = p.Noise();
    const auto fade = static_cast<std::size_t>(SoundGenerator::StaticFadeSeconds * kRate);
    const std::size_t end = p.tones.size();
    const double level = 0.2 * Track::FullAmplitude * 32767.0 / std::sqrt(2.0);

    // The tones are where the files put them: what was added is noise at the set level, no tone.
    ASSERT_GE(p.out.size(), end + fade);
    EXPECT_NEAR(Rms(noise, fade, end), level, level * 0.1);
    const auto loudest = *std::max_element(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(end),
                                           [](int a, int b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(loudest), 6 * level) << "a tone out of place";
    // Rise with the first file, fall after the last; then silence.
    EXPECT_EQ(noise[0], 0);
    EXPECT_LT(Rms(noise, 0, fade / 8), level * 0.1) << "the static starts hard";
    EXPECT_GT(Rms(noise, fade, fade + fade / 4), level * 0.7);
    EXPECT_GT(Rms(noise, end, end + fade / 8), level * 0.7) << "the static stops with the last file";
    EXPECT_LT(Rms(noise, end + fade - fade / 8, end + fade), level * 0.1) << "the static stops hard";
    EXPECT_TRUE(std::all_of(p.out.begin() + static_cast<std::ptrdiff_t>(end + fade), p.out.end(), [](std::int16_t v) {
        return v == 0;
    })) << "sound after the fall";
    // No join can be heard: the step from one sample to the next at a join is no larger than the
    // steps inside the noise, and the noise is one stream running through the joins (a band-
    // limited noise started afresh at a join would begin with its own settling, unlike this).
    int steepest = 0;
    for (std::size_t i = fade + 1; i < end; ++i) {
        steepest = std::max(steepest, std::abs(noise[i] - noise[i - 1]));
    }
    for (const std::size_t at : p.joins) {
        EXPECT_LE(std::abs(noise[at] - noise[at - 1]), steepest) << "at the join at " << at;
        EXPECT_NEAR(Rms(noise, at - 220, at), Rms(noise, at, at + 220), level * 0.6) << "at the join at " << at;
    }
    BandNoise stream(kRate, 1);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const double gain = i < fade ? 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fade) : 1.0;
        const double v = stream.Next();
        differing += std::lround(gain * v * dit.Live()->rms) != noise[i] ? 1 : 0;
    }
    EXPECT_LE(differing, end / 1000) << "not one stream of noise through the files";
    // In the audio channel of a receiver.
    const Samples steady(noise.begin() + static_cast<std::ptrdiff_t>(fade),
                         noise.begin() + static_cast<std::ptrdiff_t>(end));
    const double voice = PowerBetween(steady, 600, 2500);
    EXPECT_LT(PowerBetween(steady, 40, 120), voice * 0.05) << "hum below 300 Hz";
    EXPECT_LT(PowerBetween(steady, 7000, 15000), voice * 0.05) << "hiss above 3,000 Hz";
}

TEST(StaticMixerTest, WithoutStaticTheDevicePlaysExactlyTheFiles)
{
    const auto files = SoundGenerator::MorseFiles(WithStatic(0));
    // A sample made near full scale too (Ident check's station with its noise): not bent again.
    Track loud(44100, 1.66);
    loud.Tone(1000, 0.05);
    const Played p = Play({&files[1].track, &files[0].track, &loud, &files[2].track});
    ASSERT_GE(p.out.size(), p.tones.size());
    EXPECT_TRUE(std::equal(p.tones.begin(), p.tones.end(), p.out.begin()));
    EXPECT_TRUE(std::all_of(p.out.begin() + static_cast<std::ptrdiff_t>(p.tones.size()), p.out.end(),
                            [](std::int16_t v) { return v == 0; }));
}

// The static follows the files that ask for it: it falls during a file that asks for none (a
// marker's tone), rises again with the next group after silence, stops at once when cleared, and
// sounds the same on every channel.
TEST(StaticMixerTest, TheStaticFollowsTheFilesThatAskForIt)
{
    const auto files = SoundGenerator::MorseFiles(WithStatic(0.3));
    const Track& dit = files[0].track;
    const auto fade = static_cast<std::size_t>(SoundGenerator::StaticFadeSeconds * kRate);
    Track quiet(kRate); // a file without static, silent so that only the noise shows
    quiet.Silence(0.2);
    {
        const Played p = Play({&dit, &dit, &quiet});
        const Samples noise = p.Noise();
        const std::size_t at = p.joins[1];
        EXPECT_GT(Rms(noise, at, at + fade / 8), 500) << "falls, not cut";
        EXPECT_EQ(Rms(noise, at + fade, p.tones.size()), 0) << "still sounding in the quiet file";
        EXPECT_TRUE(std::all_of(p.out.begin() + static_cast<std::ptrdiff_t>(p.tones.size()), p.out.end(),
                                [](std::int16_t v) { return v == 0; }))
            << "a second fall after the quiet file";
    }
    {
        StaticMixer mixer(kRate, 1);
        mixer.Push(dit.Samples(), dit.Live());
        Samples first = PullAll(mixer);
        mixer.Push(dit.Samples(), dit.Live());
        Samples second(dit.Samples().size());
        mixer.Pull(second.data(), second.size());
        for (std::size_t i = 0; i < second.size(); ++i) {
            second[i] = static_cast<std::int16_t>(second[i] - dit.Samples()[i]);
        }
        EXPECT_EQ(second[0], 0);
        EXPECT_LT(Rms(second, 0, fade / 8), 100) << "after silence the static rises again";
        EXPECT_GT(Rms(second, fade, second.size()), 1000);
    }
    {
        StaticMixer mixer(kRate, 1);
        mixer.Push(dit.Samples(), dit.Live());
        Samples some(1000);
        mixer.Pull(some.data(), some.size());
        mixer.Clear();
        EXPECT_EQ(mixer.Queued() + mixer.Tail(), 0u);
        Samples after(512, 1);
        mixer.Pull(after.data(), after.size());
        EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t v) { return v == 0; }));
    }
    {
        Samples stereo;
        for (const std::int16_t v : dit.Samples()) {
            stereo.push_back(v);
            stereo.push_back(v);
        }
        StaticMixer mixer(kRate, 2);
        mixer.Push(stereo, dit.Live());
        const Samples out = PullAll(mixer);
        ASSERT_GE(out.size(), stereo.size() + 2 * fade);
        for (std::size_t i = 0; i < stereo.size() + 2 * fade; i += 2) {
            ASSERT_EQ(out[i], out[i + 1]) << "frame " << i / 2;
        }
        EXPECT_GT(Rms(out, stereo.size(), stereo.size() + fade / 2), 500) << "falls after the stereo file too";
    }
}

int SteepestStep(const Samples& s, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    int steepest = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size()); ++i) {
        steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    }
    return steepest;
}

// At every static level the Sound dialog offers, at full volume and the highest pitch, Morse files
// played back to back never sum past full scale: no sample sits on it, as a clipped one would.
TEST(StaticMixerTest, TheStaticNeverClipsAtAnyLevel)
{
    const Range levels = SoundChoice::StaticRange;
    for (int level = levels.lowest; level <= levels.highest; level += levels.step) {
        SoundOptions o = WithStatic(level / 100.0);
        o.pitch = SoundChoice::PitchRange.highest;
        const auto files = SoundGenerator::MorseFiles(o);
        std::vector<const Track*> tracks;
        for (int k = 0; k < 60; ++k) {
            tracks.push_back(&files[static_cast<std::size_t>(k % 3)].track);
        }
        const Played p = Play(tracks);
        const auto clipped = [](std::int16_t v) { return std::abs(v) >= 32767; };
        EXPECT_EQ(std::count_if(p.out.begin(), p.out.end(), clipped), 0)
            << "static " << level << " %, of " << p.out.size() << " samples";
    }
}

// A sample replaced or stopped while it sounds falls to zero over a few milliseconds instead of
// stopping dead (a click): no step in the fall is steeper than the tone's own, and a sample pushed
// after it sounds right after the fall, whole.
TEST(StaticMixerTest, AFadeOutEndsWhatSoundsWithoutAStepAndWhatFollowsSoundsRightAfter)
{
    Track loud(kRate); // full volume at the highest pitch: the tone's own steps are at their steepest
    loud.Tone(SoundChoice::PitchRange.highest, 1.0);
    Track next(kRate);
    next.Tone(700, 0.2);
    const int frames = 176; // 4 ms
    struct Case {
        const char* what;
        std::size_t before; // samples of the loud tone pulled before the fade
        bool follows;       // whether the next tone is pushed after the fade
    };
    const Case cases[] = {
        {"replaced mid-tone", 10000, true},
        {"stopped mid-tone", 10000, false},
        {"replaced in its rise", 100, true},
        {"replaced near its end", loud.Samples().size() - 50, true},
        {"replaced after it ended", loud.Samples().size(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticMixer mixer(kRate, 1);
        mixer.Push(loud.Samples(), std::nullopt);
        Samples out(c.before);
        mixer.Pull(out.data(), out.size());
        mixer.FadeOut(frames);
        if (c.follows) {
            mixer.Push(next.Samples(), std::nullopt);
        }
        const Samples rest = PullAll(mixer);
        out.insert(out.end(), rest.begin(), rest.end());
        const std::size_t left = loud.Samples().size() - c.before; // of the loud tone, when cut
        EXPECT_TRUE(std::equal(loud.Samples().begin(), loud.Samples().begin() + static_cast<std::ptrdiff_t>(c.before),
                               out.begin()))
            << "what sounded before the fade changed";
        EXPECT_LE(SteepestStep(out), SteepestStep(loud.Samples()) * 21 / 20) << "a click";
        std::size_t end = out.size(); // of what sounded
        while (end > 0 && out[end - 1] == 0) {
            --end;
        }
        std::size_t start = end; // of the next tone, or (stopped) of the silence after the fall
        if (c.follows) {
            const auto from = out.begin() + static_cast<std::ptrdiff_t>(c.before);
            const auto found = std::search(from, out.end(), next.Samples().begin(), next.Samples().begin() + 64);
            ASSERT_NE(found, out.end()) << "the next tone never sounds";
            start = static_cast<std::size_t>(found - out.begin());
            ASSERT_GE(out.size(), start + next.Samples().size());
            EXPECT_TRUE(std::equal(next.Samples().begin(), next.Samples().end(), found))
                << "the next tone is not whole";
            EXPECT_LE(end, start + next.Samples().size()) << "sound after the next tone";
        }
        EXPECT_LE(start - c.before, std::min<std::size_t>(frames, left)) << "the fall lasts too long";
        if (left >= static_cast<std::size_t>(frames)) {
            EXPECT_GE(start - c.before, static_cast<std::size_t>(0.002 * kRate)) << "no fall, or under 2 ms";
        }
        for (std::size_t i = c.before; i < start; ++i) {
            ASSERT_LE(std::abs(out[i]), std::abs(loud.Samples()[i])) << "the fall is louder than the tone at " << i;
        }
    }
}

// Live static sounding when the sample is stopped falls with the tone, in the same few
// milliseconds, and leaves silence, not the static's own slower fall.
TEST(StaticMixerTest, AFadeOutTakesTheStaticDownWithTheTone)
{
    const auto files = SoundGenerator::MorseFiles(WithStatic(0.4));
    const Track& dah = files[1].track;
    StaticMixer mixer(kRate, 1);
    mixer.Push(dah.Samples(), dah.Live());
    Samples out(5000);
    mixer.Pull(out.data(), out.size());
    const int frames = 176;
    mixer.FadeOut(frames);
    const Samples rest = PullAll(mixer);
    ASSERT_GE(rest.size(), static_cast<std::size_t>(frames));
    EXPECT_GT(Rms(rest, 0, frames / 4), Rms(out, 4000, 5000) * 0.5) << "cut, not faded";
    EXPECT_LT(Rms(rest, frames * 3 / 4, frames), Rms(out, 4000, 5000) * 0.2) << "still loud at the end of the fall";
    EXPECT_TRUE(std::all_of(rest.begin() + frames, rest.end(), [](std::int16_t v) { return v == 0; }))
        << "sound after the fall";
    EXPECT_EQ(mixer.Queued() + mixer.Tail(), 0u);
}

} // namespace
} // namespace skylark
