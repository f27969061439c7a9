// What the receiver plays in an ident-check round, as a pure description (which station keys what,
// when and at which pitch, as long as the round lasts) and rendered from it to samples: band-limited
// receiver noise under the whole round (the carrier is on throughout) with the idents' tones on top,
// and what the receiver condition adds (a weak signal's higher noise, fading, static crashes).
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
//
// A station keys on and on: the round is tuned at some moment of its cycle (the round's Phase), so
// its first ident may already be under way, and the description holds for any stretch of time,
// minutes on. Rendering is a function of the time alone: any stretch rendered on its own has the
// samples that stretch has in any longer one, so a round plays as pieces queued one behind another.
#pragma once

#include "core/identcheck/IdentRound.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace skylark {

struct IdentTone {
    double Start = 0;   // seconds from the start of the round (before it: negative)
    double Length = 0;  // seconds
    double Pitch = 0;   // Hz
    double Level = 1;   // a share of a wanted station's level
    bool Wanted = true; // the station on the tuned frequency (it fades when the signal fades)
    bool operator==(const IdentTone&) const = default;
};

// One station's keying: slot after slot, each slot keying the code of its place in the cycle.
struct IdentKeyer {
    std::vector<std::string> Codes; // per slot of a cycle: dots, dashes and spaces; empty: nothing
    std::vector<double> Pitches;    // per slot
    std::vector<bool> Dme;          // per slot: the paired DME's
    double Period = 10;             // seconds from one slot's start to the next
    double Offset = 0;              // seconds of its cycle gone when the round starts
    double Dit = 1.2 / 7;
    double Level = 1;
    bool Wanted = true;

    [[nodiscard]] int Slots() const { return static_cast<int>(Codes.size()); }
    // Slot j (any whole number; 0 the one under way at the round's start or starting with it)
    // starts this many seconds after the round's start.
    [[nodiscard]] double SlotStart(long long j) const { return static_cast<double>(j) * Period - Offset; }
    [[nodiscard]] std::size_t PlaceOf(long long j) const;
};

struct IdentTimeline {
    std::vector<IdentKeyer> Keyers; // the tuned frequency's, then any station underneath
    double Slot = 10;               // the tuned frequency's slot: seconds from one ident to the next
    int SlotsPerCycle = 1;          // 4 for a VOR-DME
    double Lead = 0;                // seconds from the round's start to its first slot start (< Slot)
    Reception Receiver = Reception::Clear;
    bool Fades = false;   // the wanted signal rises and falls
    double FadePhase = 0; // radians

    [[nodiscard]] double SlotStart(int k) const { return Lead + k * Slot; }
    // The station's whole cycle: the slot, or the four slots of a VOR-DME (a DME keys once in it).
    [[nodiscard]] double Cycle() const { return Slot * SlotsPerCycle; }
    // Every tone that sounds between from and to seconds, whole (a tone reaching past either end
    // too), in order of their starts.
    [[nodiscard]] std::vector<IdentTone> Tones(double from, double to) const;
    // The first ident on the tuned frequency that starts at or after the round's start: its start
    // and end in seconds; with dme false, the DME's are passed over. None within the first cycle
    // and one slot: the station keys nothing (or only its DME).
    [[nodiscard]] std::optional<std::pair<double, double>> FirstWhole(bool dme) const;
    // The wanted signal's level at a time: 1, or with fading between 1 - FadeDepth and 1.
    [[nodiscard]] double WantedLevel(double seconds) const;
};

struct IdentSound {
    int Rate = 44100;
    double Volume = 1.0;    // 0..1: the tones' level, as the Morse sounds use it
    double Noise = 0.2;     // the noise's RMS as a share of the tone's; 0: none
    std::uint32_t Seed = 1; // the noise's (and the crashes') seed
};

class IdentTransmission {
public:
    static constexpr double IdentPitch = 1020;    // VOR, localizer, and NDBs keyed on 1020 Hz
    static constexpr double LowBeaconPitch = 400; // NDBs and locators keyed on 400 Hz
    static constexpr double DmePitch = 1350;      // a paired DME's ident
    static constexpr double SlotSeconds = 10;     // one ident every 10 s
    static constexpr int SlotsPerCycle = 4;       // a VOR-DME's 40 s: three VOR idents, one DME
    // The receiver conditions.
    static constexpr double WeakNoiseTimes = 2.5; // a weak signal's noise, to the setting's
    static constexpr double WeakNoiseLeast = 0.5; // ... and at least this much
    static constexpr double FadeSeconds = 7.0;    // one fade, down and up again
    static constexpr double FadeDepth = 0.85;     // at its deepest the signal keeps 15 %
    static constexpr double CrashCell = 0.7;      // at most one crash in each such stretch
    static constexpr double CrashShare = 0.6;     // ... in more than half of them
    static constexpr double CrashLevel = 2.0;     // a crash's noise at its peak, to the tone's RMS

    // The speed a kind keys at for a setting: the setting, but a localizer no slower than its
    // longest identifier allows while keeping six idents a minute (LocalizerLeastWpm).
    [[nodiscard]] static double KeyingWpm(StationKind kind, double wpm);
    static constexpr int LocalizerLeastWpm = 7;
    // What the settings say under the speed when a chosen localizer keys faster than the speed set:
    // "At 5 WPM a localizer still keys at 7 WPM: slower, its ident would not fit six times a
    // minute."; empty otherwise.
    [[nodiscard]] static std::string SpeedNote(const KindChoice& kinds, int wpm);
    // The slot length at a speed: 10 s, longer only when the longest identifier of the kind and
    // "TEST" would not end at least a word gap (seven dits) before the next slot.
    [[nodiscard]] static double Slot(StationKind kind, double wpm);
    // A round's keying at wpm (a dit lasts 1.2 / wpm s, a dash three dits, one dit between the
    // elements of a letter, three between letters), tuned at its Phase of the cycle.
    [[nodiscard]] static IdentTimeline Timeline(const IdentRound& round, double wpm);
    // Seconds from a code's first element's start to its last element's end.
    [[nodiscard]] static double CodeSeconds(std::string_view code, double dit);
    // The samples from sample first to sample last (not included) of the round, counted from its
    // start at sound.Rate.
    [[nodiscard]] static std::vector<std::int16_t> Render(const IdentTimeline& timeline, const IdentSound& sound,
                                                          long long first, long long last);
    // The noise of a round under its receiver condition, as a share of the tone's RMS.
    [[nodiscard]] static double NoiseOf(Reception receiver, double noise);
};

} // namespace skylark
