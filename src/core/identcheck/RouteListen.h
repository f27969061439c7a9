// Route listen: the stations of a route (or near a place) one after another in the order a flight
// meets them, each shown as its chart block and keyed twice at its kind's pitch (1020 Hz for a VOR
// or localizer, 400 Hz for an NDB, 1350 Hz for a DME or TACAN alone), the learner going on and back.
#pragma once

#include "core/identcheck/IdentRound.h"
#include "core/identcheck/StationPlaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skylark {

class LetterTable;

class RouteListen {
public:
    static constexpr double LeadSeconds = 0.3; // quiet before the first ident
    static constexpr double GapSeconds = 2.0;  // between the two idents, and after the second

    explicit RouteListen(const LetterTable& table);

    // Takes the selection's stations in the order a flight meets them, the first one current; false
    // (nothing held) when there are none.
    bool Start(const StationList& list, const StationSelection& selection);
    [[nodiscard]] int Count() const { return static_cast<int>(m_stations.size()); }
    [[nodiscard]] int Index() const { return m_index; } // from 0
    // The next or the one before; false at the end or the start, where it stays.
    bool Next();
    bool Back();
    [[nodiscard]] bool HasNext() const { return m_index + 1 < Count(); }
    [[nodiscard]] bool HasBack() const { return m_index > 0; }
    [[nodiscard]] const IdentStation& Station() const { return m_stations.at(static_cast<std::size_t>(m_index)); }
    // NM from the place, or from the route's nearest leg.
    [[nodiscard]] double Distance() const { return m_distances.at(static_cast<std::size_t>(m_index)); }
    [[nodiscard]] double Pitch() const { return m_pitches.at(static_cast<std::size_t>(m_index)); }
    // "Station 3 of 12, 4.1 NM from the route"; "... from KBOS" near a place.
    [[nodiscard]] std::string Position() const;
    // What a screen reader says when a station comes up: the position, then the chart block as
    // Ident check says a tuned station: "Station 3 of 12, 4.1 NM from the route. Boston VOR-DME,
    // 112.70 megahertz, B O S. DME channel 74X."
    [[nodiscard]] std::string Said() const;
    // The current station's ident twice at its pitch, at wpm (a localizer no slower than its rule
    // allows), quiet between and after.
    [[nodiscard]] std::vector<std::int16_t> Sound(int wpm, int rate = 44100, double volume = 1.0) const;

private:
    const LetterTable& m_table;
    std::vector<IdentStation> m_stations;
    std::vector<double> m_distances;
    std::vector<double> m_pitches;
    std::string m_from; // "the route", or the place
    int m_index = 0;
};

} // namespace skylark
