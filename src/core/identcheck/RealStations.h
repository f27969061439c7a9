// Ident check on real stations: the choice between made-up stations and the stations of a data file
// near a place or along a route (kept in [IDENTCHECK]), the file read once and kept while the choice
// stays, and rounds that tune a station of the selection with its real chart block, a real
// neighbour keyed as the wrong station.
//
//   STATIONS       MADEUP (the default) or FILE
//   STATIONFILE    the data file's path (OurAirports' navaids.csv, X-Plane's or FlightGear's nav.dat)
//   STATIONPLACES  a place, or a route of places in order: "KBOS BOS PVD KPVD"
//   STATIONRADIUS  NM from the place or from any leg of the route (5..300 in steps of 5; default 40)
#pragma once

#include "core/identcheck/IdentRecord.h"
#include "core/identcheck/IdentRound.h"
#include "core/identcheck/StationPlaces.h"
#include "core/settings/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace skylark {

namespace keys {
inline constexpr SettingKey IdentStations{IdentSection, "STATIONS", "MADEUP"};
inline constexpr SettingKey IdentStationFile{IdentSection, "STATIONFILE", ""};
inline constexpr SettingKey IdentStationPlaces{IdentSection, "STATIONPLACES", ""};
inline constexpr SettingKey IdentStationRadius{IdentSection, "STATIONRADIUS", "40"};
} // namespace keys

struct StationChoice {
    static constexpr IdentRange RadiusRange{5, 300, 5};
    static constexpr std::string_view MadeUp = "MADEUP";
    static constexpr std::string_view FromFileValue = "FILE";

    bool FromFile = false;
    std::string File;
    std::string Places;
    int RadiusNm = 40;

    bool operator==(const StationChoice&) const = default;
    // A value that cannot be read reads as its default.
    [[nodiscard]] static StationChoice Read(const SettingsStore& settings);
    // Writes the four keys at once.
    void Write(const SettingsStore& settings) const;
};

// The file of a choice, read and its stations selected; kept until the choice or the file changes.
class StationSource {
public:
    // Reads and selects when the choice (or the file's size or time) differs from what is held. On
    // a failure the stations held before stay, and Message() says what failed. True when stations
    // of this choice are held.
    bool Use(const StationChoice& choice);
    // Whether stations are held, of this choice or one before.
    [[nodiscard]] bool Ready() const { return m_ready; }
    [[nodiscard]] const StationList& List() const { return m_list; }
    [[nodiscard]] const StationSelection& Selection() const { return m_selection; }
    // "14 stations within 40 NM of KBOS (OurAirports navaids.csv; 3 rows skipped)", or what failed:
    // "navaids.csv: line 1: not a navaid file ...".
    [[nodiscard]] const std::string& Message() const { return m_message; }
    [[nodiscard]] bool Failed() const { return m_failed; }
    // A learner's choice, as the Stations box makes it. Made-up stations are written at once (the
    // file and place kept for another time, the message empty). A file's stations are read and
    // selected first, and the choice written only when they can be used; otherwise the stations
    // and the choice held before stay, and the message says what failed and so.
    struct Outcome {
        std::string Message;
        bool Failed = false;
    };
    Outcome Choose(const SettingsStore& settings, const StationChoice& choice);

private:
    struct Stamp {
        StationChoice Choice;
        std::uintmax_t Size = 0;
        long long Time = 0;
        bool operator==(const Stamp&) const = default;
    };
    [[nodiscard]] static std::optional<Stamp> StampOf(const StationChoice& choice);
    // What a choice of a file lacks before it can be read ("Choose a station file."); empty: nothing.
    [[nodiscard]] static std::string Missing(const StationChoice& choice);
    static std::string Describe(const StationList& list, const StationSelection& selection);

    StationList m_list;
    StationSelection m_selection;
    std::optional<Stamp> m_stamp;
    bool m_ready = false;
    bool m_failed = false;
    std::string m_message;
    std::string m_described; // what the stations held are
};

class RealRounds {
public:
    RealRounds(const LetterTable& table, RandomSource& random);

    // The drill's kind of a station: VOR-DME for a VORTAC, NDB for an NDB-DME; none for a DME or
    // TACAN alone, which the drill has no kind for.
    [[nodiscard]] static std::optional<StationKind> DrillKind(NavKind kind);
    // A station as its chart block shows it: its name in the chart's case ("Providence" for
    // "PROVIDENCE"), the file's kind ("VORTAC"), frequency and identifier with its code.
    [[nodiscard]] static IdentStation Station(const LetterTable& table, const NavStation& station);
    // A round on a station of the selection whose kind is chosen (never the one of the round before
    // when there is another), its situation drawn from those the station can have: the opposite
    // end's localizer and a co-channel beacon only when the file has one. "Wrong station" keys a real
    // neighbour a pilot could tune by mistake: the nearest frequency of the selection's stations of
    // its band, or an identifier one letter apart. None when no station of the selection is of a
    // chosen kind.
    [[nodiscard]] std::optional<IdentRound> Make(const StationList& list, const StationSelection& selection,
                                                 const IdentSettings& settings);
    // "Providence 115.60": a station heard as the chart names it.
    [[nodiscard]] static std::string HeardName(const NavStation& station);

private:
    const NavStation* Neighbour(const StationList& list, const StationSelection& selection,
                                const NavStation& tuned) const;

    const LetterTable& m_table;
    RandomSource& m_random;
    IdentRoundMaker m_maker;
    std::optional<std::size_t> m_last;
};

} // namespace skylark
