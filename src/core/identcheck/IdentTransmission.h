// What the receiver plays in an ident-check round, as a pure description (when each tone starts,
// how long it lasts, its pitch) and rendered from it to samples: band-limited receiver noise under
// the whole round (the carrier is on throughout) with the ident's tones on top.
//
// Cadence and pitch follow ICAO Annex 10, Volume I:
// - VOR (3.3.6) and ILS localizer (3.1.3.9): the identifier in Morse at about 7 words a minute on
//   a 1020 Hz tone; a localizer repeats it at least six times a minute, so every 10 s here, and a VOR
//   keeps the same 10 s slots.
// - NDB and compass locator (3.4.5, 3.4.6): about 7 words a minute, on 1020 Hz or 400 Hz, three
//   times in each 30 s spaced equally: every 10 s.
// - DME paired with a VOR (3.5.3.6): its ident on 1350 Hz; each 40 s is divided into four equal
//   periods and the DME keys in one of them, the VOR in the other three.
// "TEST" is keyed like an identifier; a station without its ident sends the carrier alone.
#pragma once

#include "core/identcheck/IdentRound.h"
#include "core/sounds/SoundGenerator.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace skylark {

struct IdentTone {
    double Start = 0;  // seconds from the start of the round
    double Length = 0; // seconds
    double Pitch = 0;  // Hz
    bool operator==(const IdentTone&) const = default;
};

struct IdentTimeline {
    std::vector<IdentTone> Tones;     // in time order, never overlapping
    double Length = 0;                // seconds described
    double Lead = 0;                  // carrier alone before the first slot
    double Slot = 0;                  // seconds from one ident to the next
    std::optional<double> FirstIdent; // start of the first ident's first tone; none: no ident

    // The start of slot k (0, 1, ...): Lead + k * Slot. Every slot start after the first lies in a
    // gap between idents, so the round can be rendered in pieces cut there.
    [[nodiscard]] double SlotStart(int k) const { return Lead + k * Slot; }
};

struct IdentSound {
    int Rate = 44100;
    double Volume = 1.0;    // 0..1: the tones' level, as the Morse sounds use it
    double Noise = 0.2;     // the noise's RMS as a share of the tone's; 0: none
    std::uint32_t Seed = 1; // the noise's seed
};

class IdentTransmission {
public:
    static constexpr double IdentPitch = 1020;    // VOR, localizer, and NDBs keyed on 1020 Hz
    static constexpr double LowBeaconPitch = 400; // NDBs and locators keyed on 400 Hz
    static constexpr double DmePitch = 1350;      // a paired DME's ident
    static constexpr double SlotSeconds = 10;     // one ident every 10 s
    static constexpr int SlotsPerCycle = 4;       // a VOR-DME's 40 s: three VOR idents, one DME

    // The slot length at a speed: 10 s, longer only when the longest identifier of the kind and
    // "TEST" would not end at least a word gap (seven dits) before the next slot.
    [[nodiscard]] static double Slot(StationKind kind, double wpm);
    // The tones of a round at wpm (a dit lasts 1.2 / wpm s, a dash three dits, one dit between
    // the elements of a letter, three between letters) from 0 to seconds: the first ident begins
    // at the round's Lead and one follows at the start of every slot.
    [[nodiscard]] static IdentTimeline Timeline(const IdentRound& round, double wpm, double seconds);
    // The samples of the timeline from `from` to `to` seconds: the tones (a tone reaching past
    // either end is cut there) over noise from start to end. Pieces cut at slot starts put back to
    // back hold every tone where the whole round has it.
    [[nodiscard]] static Track Render(const IdentTimeline& timeline, const IdentSound& sound, double from, double to);
};

} // namespace skylark
