#include "core/identcheck/IdentTransmission.h"

#include <algorithm>
#include <cmath>

namespace skylark {

namespace {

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

} // namespace

double IdentTransmission::Slot(StationKind kind, double wpm)
{
    const double dit = 1.2 / wpm;
    const int longest = std::max(LongestDits(kind), CodeDits("- . ... -"));
    return std::max(SlotSeconds, (longest + kWordGapDits) * dit);
}

IdentTimeline IdentTransmission::Timeline(const IdentRound& round, double wpm, double seconds)
{
    IdentTimeline timeline;
    timeline.Length = seconds;
    timeline.Lead = round.Lead;
    timeline.Slot = Slot(round.Tuned.Kind, wpm);
    if (round.HeardCode.empty()) {
        return timeline; // the carrier alone
    }
    const double dit = 1.2 / wpm;
    for (int k = 0; timeline.SlotStart(k) < seconds; ++k) {
        const bool dme = round.DmeSlot > 0 && k % SlotsPerCycle + 1 == round.DmeSlot;
        const double pitch = dme ? DmePitch : round.Pitch;
        double t = timeline.SlotStart(k);
        for (const char c : round.HeardCode) {
            if (c == '.' || c == '-') {
                const double length = (c == '.' ? 1 : 3) * dit;
                if (t < seconds) {
                    timeline.Tones.push_back({t, std::min(length, seconds - t), pitch});
                }
                t += length + dit;
            } else {
                t += 2 * dit; // with the dit after the last element: the three-dit gap between letters
            }
        }
    }
    if (!timeline.Tones.empty()) {
        timeline.FirstIdent = timeline.Tones.front().Start;
    }
    return timeline;
}

Track IdentTransmission::Render(const IdentTimeline& timeline, const IdentSound& sound, double from, double to)
{
    Track track(sound.Rate, sound.Volume);
    const auto at = [&](double seconds) { return static_cast<long long>(std::llround(seconds * sound.Rate)); };
    const long long first = at(from);
    const long long last = std::max(first, at(to));
    const auto seconds = [&](long long samples) { return static_cast<double>(samples) / sound.Rate; };
    long long cursor = first;
    for (const IdentTone& tone : timeline.Tones) {
        const long long a = std::max(at(tone.Start), cursor);
        const long long b = std::min(at(tone.Start + tone.Length), last);
        if (b <= a) {
            if (at(tone.Start) >= last) {
                break;
            }
            continue;
        }
        track.Silence(seconds(a - cursor));
        track.Tone(tone.Pitch, seconds(b - a));
        cursor = b;
    }
    track.Silence(seconds(last - cursor));
    // Each piece its own noise, fixed by where it starts: the same piece always sounds the same.
    track.AddStatic(sound.Noise, sound.Seed + static_cast<std::uint32_t>(first));
    return track;
}

} // namespace skylark
