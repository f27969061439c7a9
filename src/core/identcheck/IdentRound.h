// Ident check: a tuned station as a chart shows it (name, kind, frequency, identifier and its dots
// and dashes) and what its receiver plays in one round: the station's own ident, another station's,
// "TEST", or no ident at all while the carrier is still received.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace skylark {

class LetterTable;
class RandomSource;

enum class StationKind { Vor = 1, VorDme, Localizer, Ndb, Locator };
inline constexpr int StationKinds = 5;
// Kinds to draw from, indexed by StationKind - 1.
using KindChoice = std::array<bool, StationKinds>;

// The four situations of a round; the four answers are the same, 1 to 4, in this order.
enum class IdentSituation { Identified = 1, WrongStation, UnderTest, NoIdent };
inline constexpr int IdentSituations = 4;

struct IdentStation {
    std::string Name; // a made-up place: "Fallowmere"
    StationKind Kind = StationKind::Vor;
    int FrequencyKhz = 0;   // 113450 for 113.45 MHz, 344 for 344 kHz
    std::string Identifier; // "BOS", "I-BOS" (localizer), "BO" (compass locator)
    std::string Code;       // its dots and dashes as the chart prints them: "-... --- ..."
};

struct IdentRound {
    IdentStation Tuned;
    IdentSituation Situation = IdentSituation::Identified;
    std::string Heard;     // what the station keys: Tuned.Identifier, another, "TEST"; empty: nothing
    std::string HeardCode; // its code ("TEST": "- . ... -"); empty for no ident
    double Pitch = 1020;   // the ident's tone, Hz: 1020, or 400 for some NDBs and locators
    int DmeSlot = 0;       // a VOR-DME: the slot 1..4 of each cycle in which the DME keys; else 0
    double Lead = 0;       // seconds of carrier alone before the first slot
};

class IdentRoundMaker {
public:
    static constexpr std::string_view TestText = "TEST";

    IdentRoundMaker(const LetterTable& table, RandomSource& random);

    // A round of one of the chosen kinds (every kind when none is chosen); each situation is
    // equally likely.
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

    // "VOR", "VOR-DME", "Localizer", "NDB", "Compass locator".
    [[nodiscard]] static std::string_view KindText(StationKind kind);
    // "113.45 MHz" for the VHF kinds, "344 kHz" for the others.
    [[nodiscard]] static std::string FrequencyText(StationKind kind, int khz);
    // Whether khz is a channel of the kind (band and spacing).
    [[nodiscard]] static bool IsChannel(StationKind kind, int khz);
    // The made-up place names stations are given.
    [[nodiscard]] static const std::array<std::string_view, 32>& Names();

private:
    const LetterTable& m_table;
    RandomSource& m_random;
};

} // namespace skylark
