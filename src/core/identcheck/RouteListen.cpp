/*
 * Turns a station selection into a listening run that steps from station to station and gives each
 * as text and as sound. Start fills parallel lists of stations, distances and pitches, and one
 * index picks the same entry in all three. Next and Back move that index, while Position, Said and
 * Sound read the entry it points at, so they return nothing until Start has found a station.
 */
#include "core/identcheck/RouteListen.h"

#include "core/common/Feedback.h"
#include "core/identcheck/IdentSession.h"
#include "core/identcheck/IdentTransmission.h"
#include "core/identcheck/RealStations.h"

#include <cmath>
#include <cstdio>

namespace skylark {

RouteListen::RouteListen(const LetterTable& table)
    : m_table(table)
{
}

bool RouteListen::Start(const StationList& list, const StationSelection& selection)
{
    m_stations.clear();
    m_distances.clear();
    m_pitches.clear();
    m_index = 0;
    for (const SelectedStation& selected : selection.AlongRoute()) {
        // Index is a position in list.Stations, so list has to be the one the selection was made
        // from.
        const NavStation& station = list.Stations[selected.Index];
        m_stations.push_back(RealRounds::Station(m_table, station));
        m_distances.push_back(selected.Distance);
        const bool dmeAlone = station.Kind == NavKind::Dme || station.Kind == NavKind::Tacan;
        m_pitches.push_back(dmeAlone                         ? IdentTransmission::DmePitch
                            : StationFile::Vhf(station.Kind) ? IdentTransmission::IdentPitch
                                                             : IdentTransmission::LowBeaconPitch);
    }
    m_from = selection.Route() || selection.Places.empty() ? "the route" : selection.Places.front();
    return !m_stations.empty();
}

bool RouteListen::Next()
{
    if (!HasNext()) {
        return false;
    }
    ++m_index;
    return true;
}

bool RouteListen::Back()
{
    if (!HasBack()) {
        return false;
    }
    --m_index;
    return true;
}

std::string RouteListen::Position() const
{
    // Station and Distance use at(), which throws on an empty list, so the empty case has to leave
    // before they are called.
    if (m_stations.empty()) {
        return {};
    }
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.1f", Distance());
    return "Station " + std::to_string(m_index + 1) + " of " + std::to_string(Count()) + ", " + distance + " NM from " +
           m_from;
}

std::string RouteListen::Said() const
{
    if (m_stations.empty()) {
        return {};
    }
    const IdentStation& station = Station();
    std::string said = Position() + ". " + station.Name + " " + IdentRoundMaker::KindText(station) + ", " +
                       SpokenFrequency(station) + ", " + SpelledIdentifier(station.Identifier) + ".";
    if (const std::string detail = IdentRoundMaker::ChartDetail(station); !detail.empty()) {
        said += " " + SpelledIdentifiers(detail) + ".";
    }
    return said;
}

std::vector<std::int16_t> RouteListen::Sound(int wpm, int rate, double volume) const
{
    if (m_stations.empty()) {
        return {};
    }
    const IdentStation& station = Station();
    IdentKeyer keyer;
    keyer.Codes = {station.Code};
    keyer.Pitches = {Pitch()};
    keyer.Dme = {false};
    keyer.Dit = 1.2 / IdentTransmission::KeyingWpm(station.Kind, wpm);
    // A code lasting 3 s gives a period of 5 s and an offset of 4.7 s: the idents run from 0.3 to
    // 3.3 s and from 5.3 to 8.3 s, and the sound ends at 10.3 s.
    keyer.Period = IdentTransmission::CodeSeconds(station.Code, keyer.Dit) + GapSeconds;
    // Slot 1 starts after the lead; slot 0 has ended before the sound begins.
    keyer.Offset = keyer.Period - LeadSeconds;
    IdentTimeline timeline;
    timeline.Keyers = {keyer};
    timeline.Slot = keyer.Period;
    timeline.Lead = LeadSeconds;
    IdentSound sound;
    sound.Rate = rate;
    sound.Volume = volume;
    sound.Noise = 0;
    const double seconds = LeadSeconds + 2 * keyer.Period;
    return IdentTransmission::Render(timeline, sound, 0, std::llround(seconds * rate));
}

} // namespace skylark
