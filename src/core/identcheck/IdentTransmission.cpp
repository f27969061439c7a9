#include "core/identcheck/IdentTransmission.h"

#include "core/sounds/BandNoise.h"
#include "core/sounds/SoftLimit.h"
#include "core/sounds/SoundGenerator.h"

#include <algorithm>
#include <cmath>

namespace skylark {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Dits from the first element's start to the last element's end.
int CodeDits(std::string_view code)
{
    int dits = 0;
    for (const char c : code) {
        dits += c == '.' ? 2 : c == '-' ? 4 : 2; // an element and the dit after it; a space: two more
    }
    return dits > 0 ? dits - 1 : 0;
}

// The longest identifiers of each kind in dits: three letters of 13 dits (J, Q, Y) with two letter
// gaps; a localizer's I and its gap before them; a locator's two.
int LongestDits(StationKind kind)
{
    constexpr int letter = 13;
    constexpr int gap = 3;
    switch (kind) {
    case StationKind::Localizer:
        return 3 + gap + 3 * letter + 2 * gap;
    case StationKind::Locator:
        return 2 * letter + gap;
    default:
        return 3 * letter + 2 * gap;
    }
}

constexpr int kWordGapDits = 7;

// A uniform value in -1..1 fixed by a seed and a number (splitmix64): noise that is the same
// wherever it is drawn from.
double White(std::uint64_t seed, long long n)
{
    std::uint64_t z = (seed << 32U) ^ static_cast<std::uint64_t>(n);
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    z ^= z >> 31U;
    return static_cast<double>(z >> 11U) / static_cast<double>(1ULL << 53U) * 2.0 - 1.0;
}

// The static crash of one stretch of CrashCell seconds, if it has one: its start and length.
std::optional<std::pair<double, double>> CrashIn(std::uint32_t seed, long long cell)
{
    const std::uint64_t crashSeed = std::uint64_t{seed} ^ 0xC4A5ULL;
    if ((White(crashSeed, 3 * cell) + 1) / 2 >= IdentTransmission::CrashShare) {
        return std::nullopt;
    }
    const double start =
        (static_cast<double>(cell) + (White(crashSeed, 3 * cell + 1) + 1) / 2 * 0.7) * IdentTransmission::CrashCell;
    const double length = 0.04 + 0.08 * (White(crashSeed, 3 * cell + 2) + 1); // 40 to 200 ms
    return std::pair{start, length};
}

// A crash's level at a time after its start: a sharp rise, then a fall over its length.
double CrashEnvelope(double since, double length)
{
    if (since < 0 || since > length) {
        return 0;
    }
    constexpr double rise = 0.002;
    const double up = since < rise ? since / rise : 1.0;
    return up * std::exp(-4.0 * since / length) * (1.0 - since / length);
}

} // namespace

std::size_t IdentKeyer::PlaceOf(long long j) const
{
    const long long slots = std::max(Slots(), 1);
    return static_cast<std::size_t>(((j % slots) + slots) % slots);
}

double IdentTransmission::CodeSeconds(std::string_view code, double dit)
{
    return CodeDits(code) * dit;
}

double IdentTransmission::KeyingWpm(StationKind kind, double wpm)
{
    return kind == StationKind::Localizer ? std::max<double>(wpm, LocalizerLeastWpm) : wpm;
}

std::string IdentTransmission::SpeedNote(const KindChoice& kinds, int wpm)
{
    if (wpm >= LocalizerLeastWpm || !kinds[static_cast<std::size_t>(StationKind::Localizer) - 1]) {
        return {};
    }
    return "At " + std::to_string(wpm) + " WPM a localizer still keys at " + std::to_string(LocalizerLeastWpm) +
           " WPM: slower, its ident would not fit six times a minute.";
}

double IdentTransmission::Slot(StationKind kind, double wpm)
{
    const double dit = 1.2 / KeyingWpm(kind, wpm);
    const int longest = std::max(LongestDits(kind), CodeDits("- . ... -"));
    return std::max(SlotSeconds, (longest + kWordGapDits) * dit);
}

double IdentTransmission::NoiseOf(Reception receiver, double noise)
{
    return receiver == Reception::Weak ? std::max(WeakNoiseLeast, WeakNoiseTimes * noise) : noise;
}

IdentTimeline IdentTransmission::Timeline(const IdentRound& round, double wpm)
{
    const StationKind kind = round.Tuned.Kind;
    IdentTimeline timeline;
    timeline.Slot = Slot(kind, wpm);
    timeline.SlotsPerCycle = round.DmeSlot > 0 ? SlotsPerCycle : 1;
    timeline.Receiver = round.Receiver;
    // A beacon far away comes and goes with the sky wave, whatever the receiver.
    timeline.Fades = round.Receiver == Reception::Fading || round.Situation == IdentSituation::CoChannel;
    timeline.FadePhase = 2 * kPi * round.Phase * 7.0;

    IdentKeyer tuned;
    tuned.Period = timeline.Slot;
    tuned.Dit = 1.2 / KeyingWpm(kind, wpm);
    tuned.Level = round.HeardLevel;
    for (int k = 0; k < timeline.SlotsPerCycle; ++k) {
        const bool dme = round.DmeSlot > 0 && k + 1 == round.DmeSlot;
        const bool silent = round.Situation == IdentSituation::VorDown && !dme;
        tuned.Codes.push_back(silent ? std::string() : round.HeardCode);
        tuned.Pitches.push_back(dme ? DmePitch : round.Pitch);
        tuned.Dme.push_back(dme);
    }
    tuned.Offset = round.Phase * timeline.Cycle();
    // The first slot at or after the round's start.
    const double firstSlot = std::ceil(tuned.Offset / tuned.Period - 1e-9);
    timeline.Lead = std::max(0.0, firstSlot * tuned.Period - tuned.Offset);
    timeline.Keyers.push_back(std::move(tuned));

    for (const IdentUnder& under : round.Under) {
        IdentKeyer other;
        other.Codes = {under.Code};
        other.Pitches = {under.Pitch};
        other.Dme = {false};
        other.Dit = 1.2 / KeyingWpm(kind, wpm);
        other.Period = std::max(under.Period, (CodeDits(under.Code) + kWordGapDits) * other.Dit);
        other.Offset = under.Phase * other.Period;
        other.Level = under.Level;
        other.Wanted = false;
        timeline.Keyers.push_back(std::move(other));
    }
    return timeline;
}

std::vector<IdentTone> IdentTimeline::Tones(double from, double to) const
{
    std::vector<IdentTone> tones;
    for (const IdentKeyer& keyer : Keyers) {
        // Slots whose ident could reach into the stretch: from the one before it.
        const auto first = static_cast<long long>(std::floor((from + keyer.Offset) / keyer.Period)) - 1;
        for (long long j = first; keyer.SlotStart(j) < to; ++j) {
            const std::size_t place = keyer.PlaceOf(j);
            double t = keyer.SlotStart(j);
            for (const char c : keyer.Codes[place]) {
                if (c == '.' || c == '-') {
                    const double length = (c == '.' ? 1 : 3) * keyer.Dit;
                    if (t + length > from && t < to) {
                        tones.push_back({t, length, keyer.Pitches[place], keyer.Level, keyer.Wanted});
                    }
                    t += length + keyer.Dit;
                } else {
                    t += 2 * keyer.Dit; // with the dit after the last element: the three-dit gap between letters
                }
            }
        }
    }
    std::stable_sort(tones.begin(), tones.end(),
                     [](const IdentTone& a, const IdentTone& b) { return a.Start < b.Start; });
    return tones;
}

std::optional<std::pair<double, double>> IdentTimeline::FirstWhole(bool dme) const
{
    if (Keyers.empty()) {
        return std::nullopt;
    }
    const IdentKeyer& keyer = Keyers.front();
    const auto first = static_cast<long long>(std::ceil(keyer.Offset / keyer.Period - 1e-9));
    for (long long j = first; j <= first + keyer.Slots(); ++j) {
        const std::size_t place = keyer.PlaceOf(j);
        if (!keyer.Codes[place].empty() && (dme || !keyer.Dme[place])) {
            const double start = keyer.SlotStart(j);
            return std::pair{start, start + IdentTransmission::CodeSeconds(keyer.Codes[place], keyer.Dit)};
        }
    }
    return std::nullopt;
}

double IdentTimeline::WantedLevel(double seconds) const
{
    if (!Fades) {
        return 1.0;
    }
    const double swing = 0.5 - 0.5 * std::cos(2 * kPi * seconds / IdentTransmission::FadeSeconds + FadePhase);
    return 1.0 - IdentTransmission::FadeDepth * swing;
}

std::vector<std::int16_t> IdentTransmission::Render(const IdentTimeline& timeline, const IdentSound& sound,
                                                    long long first, long long last)
{
    last = std::max(first, last);
    const double rate = sound.Rate;
    const double amplitude = Track::FullAmplitude * sound.Volume * 32767.0;
    std::vector<double> mix(static_cast<std::size_t>(last - first), 0.0);
    const auto edge = static_cast<long long>(std::llround(Track::EdgeSeconds * rate));
    for (const IdentTone& tone : timeline.Tones(first / rate, last / rate)) {
        // Every tone is placed by its own start, whatever stretch is rendered.
        const long long start = std::llround(tone.Start * rate);
        const long long length = std::llround(tone.Length * rate);
        const long long ramp = std::min(edge, length / 2);
        for (long long n = std::max(first, start); n < std::min(last, start + length); ++n) {
            const long long i = n - start;
            double gain = 1.0;
            if (ramp > 0 && i < ramp) {
                gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(ramp));
            } else if (ramp > 0 && i >= length - ramp) {
                gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(length - 1 - i) / static_cast<double>(ramp));
            }
            if (tone.Wanted) {
                gain *= timeline.WantedLevel(static_cast<double>(n) / rate);
            }
            mix[static_cast<std::size_t>(n - first)] +=
                amplitude * tone.Level * gain * std::sin(2.0 * kPi * tone.Pitch * static_cast<double>(i) / rate);
        }
    }

    // The noise's RMS is its level times the tone's (a sine's RMS is its peak over the square root of 2).
    const double toneRms = amplitude / std::sqrt(2.0);
    const double noiseRms = NoiseOf(timeline.Receiver, sound.Noise) * toneRms;
    const bool crashes = timeline.Receiver == Reception::Crashes;
    if (noiseRms > 0 || crashes) {
        BandNoise noise(sound.Rate, sound.Seed);
        // The filters forget what came before within a few milliseconds: run them in on the noise
        // before the stretch, and every stretch gets the noise the whole round has there.
        constexpr long long warm = 2048;
        for (long long n = first - warm; n < first; ++n) {
            static_cast<void>(noise.Shape(White(sound.Seed, n)));
        }
        std::vector<std::pair<double, double>> bursts;
        if (crashes) {
            const auto from = static_cast<long long>(std::floor(first / rate / CrashCell)) - 1;
            const auto to = static_cast<long long>(std::floor(last / rate / CrashCell)) + 1;
            for (long long cell = from; cell <= to; ++cell) {
                if (const auto crash = CrashIn(sound.Seed, cell)) {
                    bursts.push_back(*crash);
                }
            }
        }
        for (long long n = first; n < last; ++n) {
            double level = noiseRms;
            const double t = static_cast<double>(n) / rate;
            for (const auto& [start, length] : bursts) {
                level += CrashLevel * toneRms * CrashEnvelope(t - start, length);
            }
            mix[static_cast<std::size_t>(n - first)] += level * noise.Shape(White(sound.Seed, n));
        }
    }
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [](double v) { return SoftLimit::Of(v); });
    return samples;
}

} // namespace skylark
