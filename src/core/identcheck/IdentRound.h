// Ident check: a tuned station as a chart shows it (name, kind, frequency, identifier and its dots
// and dashes, and what a chart adds: a DME's channel, a localizer's runway and locators) and what its
// receiver plays in one round: the station's own ident, another station's, "TEST", no ident at all
// while the carrier is still received, or one of the traps of real flying (a VOR down while its DME
// still identifies, the opposite end's localizer, the other locator of the approach, a distant
// beacon on the same frequency), under one receiver condition (clear, weak, fading, static crashes,
// a second station underneath).
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

class LetterTable;
class RandomSource;

enum class StationKind { Vor = 1, VorDme, Localizer, Ndb, Locator };
inline constexpr int StationKinds = 5;
// Kinds to draw from, indexed by StationKind - 1.
using KindChoice = std::array<bool, StationKinds>;

// What a round holds. The first four are also the four answers, 1 to 4, in this order; each of the
// others has one of them as its right answer (IdentAnswer::RightAnswer).
enum class IdentSituation {
    Identified = 1,
    WrongStation,
    UnderTest,
    NoIdent,
    VorDown,      // VOR-DME: the VOR sends no ident, its DME still does (every 40 s, 1350 Hz)
    OppositeEnd,  // localizer: the opposite end's localizer, on the same frequency
    LocatorMixup, // compass locator: the approach's other locator (outer for middle, middle for outer)
    CoChannel,    // NDB: a distant beacon on the same frequency, the one tuned not received
};
inline constexpr int IdentSituations = 8;
inline constexpr int IdentAnswers = 4;
// Situations to draw from, indexed by IdentSituation - 1.
using SituationChoice = std::array<bool, IdentSituations>;

// How the receiver sounds in a round.
enum class Reception {
    Clear = 1,
    Weak,          // the noise higher
    Fading,        // the wanted signal's level rising and falling over a few seconds
    Crashes,       // static crashes: short loud bursts (LF/MF only)
    SecondStation, // another station faintly underneath, its own ident, cadence and pitch
};
inline constexpr int Receptions = 5;
using ReceptionChoice = std::array<bool, Receptions>;

enum class LocatorRole { None, Outer, Middle };

struct IdentStation {
    std::string Name; // a made-up place: "Fallowmere"
    StationKind Kind = StationKind::Vor;
    int FrequencyKhz = 0;   // 113450 for 113.45 MHz, 344 for 344 kHz
    std::string Identifier; // "BOS", "I-BOS" (localizer), "BO" (compass locator)
    std::string Code;       // its dots and dashes as the chart prints them: "-... --- ..."
    int Runway = 0;         // a localizer's runway, or the runway of a locator's localizer (1..36)
    std::string Localizer;  // a locator: its localizer's identifier ("I-BOS")
    LocatorRole Role = LocatorRole::None;
    // A real station's: the kind as its file names it ("VORTAC", "NDB-DME", "DME"), and a
    // localizer's runway as painted ("04R"); empty for a made-up station.
    std::string ChartKind;
    std::string RunwayName;
};

// A station keying somewhere under the one tuned (a second station): what it keys, at which pitch,
// how loud (a share of the wanted signal), every how many seconds.
struct IdentUnder {
    std::string Identifier;
    std::string Code;
    double Pitch = 0;
    double Level = 0;
    double Period = 0;
    double Phase = 0; // share of its period gone when the round starts
};

struct IdentRound {
    IdentStation Tuned;
    IdentSituation Situation = IdentSituation::Identified;
    Reception Receiver = Reception::Clear;
    std::string Heard;     // what is keyed: Tuned.Identifier, another, "TEST"; empty: nothing
    std::string HeardCode; // its code ("TEST": "- . ... -"); empty for no ident
    double Pitch = 1020;   // the ident's tone, Hz: 1020, or 400 for some NDBs and locators
    int DmeSlot = 0;       // a VOR-DME: the slot 1..4 of each cycle in which the DME keys; else 0
    // The moment of the station's whole cycle (40 s for a VOR-DME, one ident's period for the
    // others) at which the receiver is tuned, as a share of it: 0 <= Phase < 1.
    double Phase = 0;
    int OtherRunway = 0;           // the opposite end's runway (OppositeEnd)
    std::string OtherRunwayName;   // ... a real one's as painted ("22L")
    std::string HeardName;         // a real station keyed instead, as a chart names it: "Providence 115.60"
    double HeardLevel = 1;         // the level of what is keyed (a distant co-channel beacon: lower)
    std::vector<IdentUnder> Under; // a second station faintly underneath (SecondStation)
};

class IdentRoundMaker {
public:
    static constexpr std::string_view TestText = "TEST";
    static constexpr double UnderLevel = 0.18;    // a second station underneath, to the wanted one
    static constexpr double CoChannelLevel = 0.5; // a distant co-channel beacon

    IdentRoundMaker(const LetterTable& table, RandomSource& random);

    // A round of one of the chosen kinds (every kind when none is chosen), its situation drawn with
    // equal shares from the chosen ones the kind can have, its receiver from the chosen conditions
    // the kind can have (clear when none). A kind that can have none of the chosen situations is
    // not drawn; when no chosen kind can, the four plain situations are drawn from.
    [[nodiscard]] IdentRound Make(const KindChoice& kinds, const SituationChoice& situations,
                                  const ReceptionChoice& receivers);
    // A round of every kind and the four plain situations, the receiver clear.
    [[nodiscard]] IdentRound Make(const KindChoice& kinds);
    // A station of the given kind.
    [[nodiscard]] IdentStation Station(StationKind kind);
    // A fresh identifier of the kind, by the NAVAID trainer's rules: three letters for a VOR,
    // VOR-DME and NDB, "I-" and three letters for a localizer, two letters for a compass locator.
    [[nodiscard]] std::string Identifier(StationKind kind);
    // Another station's identifier: one letter of identifier changed in its place (never the "I-").
    [[nodiscard]] std::string Similar(std::string_view identifier);
    // A frequency of the kind's band on its channel spacing, in kHz.
    [[nodiscard]] int Frequency(StationKind kind);

    // Whether a station of the kind can be in the situation, or heard under the condition (static
    // crashes only on the LF/MF beacons).
    [[nodiscard]] static bool Possible(StationKind kind, IdentSituation situation);
    [[nodiscard]] static bool Possible(StationKind kind, Reception receiver);
    // "VOR", "VOR-DME", "Localizer", "NDB", "Compass locator".
    [[nodiscard]] static std::string_view KindText(StationKind kind);
    // A station's kind as its chart block shows it: a real station's own ("VORTAC"), else KindText.
    [[nodiscard]] static std::string KindText(const IdentStation& station);
    // "113.45 MHz" for the VHF kinds, "344 kHz" for the others.
    [[nodiscard]] static std::string FrequencyText(StationKind kind, int khz);
    // Whether khz is a channel of the kind (band and spacing).
    [[nodiscard]] static bool IsChannel(StationKind kind, int khz);
    // The DME channel paired with a VHF frequency ("72X" for 112.50 MHz); empty off the band.
    [[nodiscard]] static std::string DmeChannel(int khz);
    // What a chart prints beside the station: "DME channel 72X", "Runway 27, outer locator BO,
    // middle locator OS", "Outer locator of I-BOS, runway 27"; empty for a VOR and an NDB.
    [[nodiscard]] static std::string ChartDetail(const IdentStation& station);
    // "09", "27": a runway as it is painted.
    [[nodiscard]] static std::string RunwayText(int runway);
    // The made-up place names stations are given.
    [[nodiscard]] static const std::array<std::string_view, 32>& Names();

private:
    // A fresh identifier of the kind that is not one of those given.
    std::string Another(StationKind kind, std::initializer_list<std::string_view> not_);

    const LetterTable& m_table;
    RandomSource& m_random;
};

} // namespace skylark
