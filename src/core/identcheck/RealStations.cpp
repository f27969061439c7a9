/*
 * Turns a learner's stored choice of station file into ident-check rounds on real stations. A
 * choice is read from the settings with bad values replaced by defaults, the station source loads
 * and selects from its file, and the choice is written back only after that has worked. The source
 * holds the list, the selection and a stamp of what they came from, so an unchanged choice and
 * file are not read twice. The round builder takes list and selection together, because a
 * selection holds indexes into its list. It lets the maker for made-up rounds draw the
 * circumstances, then puts real stations in place of the made-up ones.
 */
#include "core/identcheck/RealStations.h"

#include "core/morse/LetterTable.h"
#include "core/morse/RandomSource.h"
#include "core/settings/IniFile.h"
#include "core/settings/NumberRead.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace skylark {

namespace {

// Draw counts from 1, hence the subtraction: with three entries a draw of 3 gives index 2. The
// vector must not be empty, so callers check first. The result refers into the vector passed in.
template <typename T>
const T& Pick(RandomSource& random, const std::vector<T>& from)
{
    return from[static_cast<std::size_t>(random.Draw(static_cast<int>(from.size())) - 1)];
}

// "PROVIDENCE" as a chart prints it, "Providence"; a name with small letters stays as it is.
std::string ChartCase(const std::string& name)
{
    // One small letter anywhere means the name already has its case, and it is returned untouched.
    if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return name;
    }
    std::string text = name;
    // True while the next letter would start a word. "ST. JOHN'S" becomes "St. John's": the full
    // stop and the space set it again, but the apostrophe does not, so the last S goes small.
    bool first = true;
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = first ? c : static_cast<char>(c - 'A' + 'a');
            first = false;
        } else {
            first = c == ' ' || c == '-' || c == '/' || c == '(' || c == '.';
        }
    }
    return text;
}

// True when two identifiers of equal length differ in exactly one position: BOS and BOX do, while
// PVD and PDV differ in two. Identical identifiers give false.
bool OneApart(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    int differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        differ += a[i] != b[i] ? 1 : 0;
    }
    return differ == 1;
}

GeoPoint At(const NavStation& station)
{
    return {station.Latitude, station.Longitude};
}

// A beacon this far off is heard only by night, on a frequency it shares.
constexpr double kDistantNm = 150;

} // namespace

StationChoice StationChoice::Read(const SettingsStore& settings)
{
    StationChoice choice;
    choice.FromFile = settings.Get(keys::IdentStations) == FromFileValue;
    choice.File = settings.Get(keys::IdentStationFile);
    choice.Places = settings.Get(keys::IdentStationPlaces);
    const std::string radius = settings.Get(keys::IdentStationRadius);
    const int value = NumberRead(radius);
    // The text must be exactly what the number prints as, so "0100" falls back to 40 although it
    // could be read as 100. A value outside the range does the same.
    choice.RadiusNm = RadiusRange.Holds(value) && std::to_string(value) == radius ? value : 40;
    return choice;
}

void StationChoice::Write(const SettingsStore& settings) const
{
    settings.Set({{keys::IdentStations, std::string(FromFile ? FromFileValue : MadeUp)},
                  {keys::IdentStationFile, File},
                  {keys::IdentStationPlaces, Places},
                  {keys::IdentStationRadius, std::to_string(RadiusRange.Holds(RadiusNm) ? RadiusNm : 40)}});
}

// The stamp carries the whole choice, so a new place or radius counts as a change just as a new
// file size or time does. The error_code overloads report a missing file or an empty path without
// throwing, and the result is then empty.
std::optional<StationSource::Stamp> StationSource::StampOf(const StationChoice& choice)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(choice.File, error);
    if (error) {
        return std::nullopt;
    }
    const auto time = std::filesystem::last_write_time(choice.File, error);
    if (error) {
        return std::nullopt;
    }
    return Stamp{choice, size, static_cast<long long>(time.time_since_epoch().count())};
}

// Each note is joined with a full stop before it and one more closes the text, so notes are
// expected to come without their own.
std::string StationSource::Describe(const StationList& list, const StationSelection& selection)
{
    std::string places;
    for (const std::string& place : selection.Places) {
        places += (places.empty() ? "" : " ") + place;
    }
    const std::size_t n = selection.Stations.size();
    std::string text = std::to_string(n) + (n == 1 ? " station" : " stations") + " within " +
                       std::to_string(static_cast<int>(selection.RadiusNm)) + " NM " +
                       (selection.Route() ? "of the route " : "of ") + places + " (" + list.Format;
    if (list.Skipped > 0) {
        text += "; " + list.SkippedText();
    }
    text += ")";
    for (const std::string& note : selection.Notes) {
        text += ". " + note;
    }
    return text + ".";
}

std::string StationSource::Missing(const StationChoice& choice)
{
    if (choice.File.empty()) {
        return "Choose a station file.";
    }
    if (PlaceWords(choice.Places).empty()) {
        return "Name a place (an airport's ICAO code or a station's identifier) or a route.";
    }
    // Checked before the file is read, so that a choice that passes can also be kept in the
    // settings.
    if (choice.File.size() > IniFile::MaxValueLength || choice.Places.size() > IniFile::MaxValueLength) {
        return "The file's path or the route is longer than " + std::to_string(IniFile::MaxValueLength) +
               " characters, more than the settings file keeps.";
    }
    return {};
}

StationSource::Outcome StationSource::Choose(const SettingsStore& settings, const StationChoice& choice)
{
    // Only the flag is changed, on the stored choice: the file, places and radius in the choice
    // passed in are ignored here. Stations already held by the source stay held.
    if (!choice.FromFile) {
        StationChoice stored = StationChoice::Read(settings);
        if (stored.FromFile) {
            stored.FromFile = false;
            stored.Write(settings);
        }
        return {};
    }
    if (!Use(choice)) {
        const std::string& why = m_message;
        // Some messages end with a full stop and some do not; this keeps the joined sentence from
        // getting two or none.
        return {why + (why.ends_with('.') ? " " : ". ") + "The stations chosen before stay.", true};
    }
    if (!(StationChoice::Read(settings) == choice)) {
        choice.Write(settings);
    }
    return {m_message, false};
}

bool StationSource::Use(const StationChoice& choice)
{
    // Taken before the file is read: if the file is changed during the read, the next call sees a
    // different stamp and reads it again.
    const std::optional<Stamp> stamp = StampOf(choice);
    if (stamp && m_stamp && *stamp == *m_stamp) {
        // The stations held are this choice's, the file as it was read (back after it failed).
        m_failed = false;
        m_message = m_described;
        return true;
    }
    // Set ahead of the checks so that every early return below leaves the source marked as failed.
    // The held list, selection and stamp are not touched until all steps have worked, which is why
    // returning to the earlier choice needs no new read.
    m_failed = true;
    if (std::string missing = Missing(choice); !missing.empty()) {
        m_message = std::move(missing);
        return false;
    }
    StationList list = StationFile::Load(choice.File);
    if (!list.Ok()) {
        m_message = list.Error;
        return false;
    }
    StationSelection selection = SelectStations(list, choice.Places, choice.RadiusNm, choice.File);
    if (!selection.Ok()) {
        m_message = selection.Error;
        return false;
    }
    // The description is kept apart from the message, since a later failure overwrites the message
    // and the held stations may need describing again. It has to be built before the moves below
    // empty the locals.
    m_message = m_described = Describe(list, selection);
    // List and selection are replaced together, as the selection's indexes mean nothing in another
    // list.
    m_list = std::move(list);
    m_selection = std::move(selection);
    m_stamp = stamp;
    m_ready = true;
    m_failed = false;
    return true;
}

// Table and random source are kept by reference and must outlive this object. The maker is given
// the same two.
RealRounds::RealRounds(const LetterTable& table, RandomSource& random)
    : m_table(table)
    , m_random(random)
    , m_maker(table, random)
{
}

std::optional<StationKind> RealRounds::DrillKind(NavKind kind)
{
    switch (kind) {
    case NavKind::Vor:
        return StationKind::Vor;
    case NavKind::VorDme:
    case NavKind::Vortac:
        return StationKind::VorDme;
    case NavKind::Localizer:
        return StationKind::Localizer;
    case NavKind::Ndb:
    case NavKind::NdbDme:
        return StationKind::Ndb;
    case NavKind::Dme:
    case NavKind::Tacan:
        return std::nullopt;
    }
    // Reached only by a value that none of the cases names.
    return std::nullopt;
}

IdentStation RealRounds::Station(const LetterTable& table, const NavStation& station)
{
    IdentStation out;
    // A DME or TACAN alone is shown with the VHF kinds' frequency and its channel.
    out.Kind = DrillKind(station.Kind).value_or(StationKind::VorDme);
    out.ChartKind = std::string(StationFile::KindText(station.Kind));
    // A localizer's name is kept as the file has it; only other kinds go through the chart's case.
    out.Name = station.Kind == NavKind::Localizer ? station.Name : ChartCase(station.Name);
    out.FrequencyKhz = station.FrequencyKhz;
    out.Identifier = station.Identifier;
    out.Code = table.IdentifierCode(station.Identifier);
    out.RunwayName = station.Runway;
    // atoi stops at the first character that is not a digit, so "22L" gives 22 while the runway
    // name keeps the full text. An empty runway gives 0.
    out.Runway = std::clamp(std::atoi(station.Runway.c_str()), 0, 36);
    return out;
}

std::string RealRounds::HeardName(const NavStation& station)
{
    const std::string name = station.Kind == NavKind::Localizer ? station.Name : ChartCase(station.Name);
    return name + " " + StationFile::FrequencyText(station.Kind, station.FrequencyKhz);
}

// Looks through the selection only, and ignores which kinds the settings choose. Returns null when
// no station qualifies; otherwise the pointer is into the list and lasts only as long as that list
// is unchanged.
const NavStation* RealRounds::Neighbour(const StationList& list, const StationSelection& selection,
                                        const NavStation& tuned) const
{
    std::vector<const NavStation*> nearest;
    std::vector<const NavStation*> oneApart;
    int nearestGap = 0;
    for (const SelectedStation& selected : selection.Stations) {
        const NavStation& other = list.Stations[selected.Index];
        if (other.Identifier == tuned.Identifier || !DrillKind(other.Kind) ||
            StationFile::Vhf(other.Kind) != StationFile::Vhf(tuned.Kind)) {
            continue;
        }
        if (OneApart(other.Identifier, tuned.Identifier)) {
            oneApart.push_back(&other);
        }
        const int gap = std::abs(other.FrequencyKhz - tuned.FrequencyKhz);
        // A smaller gap restarts the list and an equal one joins it. Tuned to 115600 kHz, stations
        // at 115300 and 115900 both stay with a gap of 300, and one at 116800 is dropped.
        if (nearest.empty() || gap < nearestGap) {
            nearest = {&other};
            nearestGap = gap;
        } else if (gap == nearestGap) {
            nearest.push_back(&other);
        }
    }
    // When some identifier is one letter apart, an even draw decides between those stations and
    // the nearest in frequency. A station may be in both lists.
    if (!oneApart.empty() && (nearest.empty() || m_random.Draw(2) == 1)) {
        return Pick(m_random, oneApart);
    }
    return nearest.empty() ? nullptr : Pick(m_random, nearest);
}

std::optional<IdentRound> RealRounds::Make(const StationList& list, const StationSelection& selection,
                                           const IdentSettings& settings)
{
    std::vector<std::size_t> drawable;
    for (const SelectedStation& selected : selection.Stations) {
        const std::optional<StationKind> kind = DrillKind(list.Stations[selected.Index].Kind);
        // The kinds are numbered from 1, the array from 0.
        if (kind && settings.Kinds[static_cast<std::size_t>(*kind) - 1]) {
            drawable.push_back(selected.Index);
        }
    }
    if (drawable.size() > 1) {
        // Before the first round the fallback is the list's size, an index no station has, so
        // nothing is removed. With a single drawable station this step is skipped and that station
        // repeats.
        std::erase(drawable, m_last.value_or(list.Stations.size())); // never the same station twice running
    }
    if (drawable.empty()) {
        return std::nullopt;
    }
    const std::size_t index = Pick(m_random, drawable);
    m_last = index;
    const NavStation& tuned = list.Stations[index];
    // Has a value, since only stations with a drill kind were put among the drawable ones.
    const StationKind kind = *DrillKind(tuned.Kind);

    // What the file holds for the traps: the opposite end's localizer (the same airport and
    // frequency), a distant beacon on the same frequency. A locator is never among real stations.
    const NavStation* opposite = nullptr;
    const NavStation* coChannel = nullptr;
    // Searches the whole list, not just the selection, because a beacon more than 150 NM away may
    // well lie outside the chosen radius. The first match of each sort is kept.
    for (const NavStation& other : list.Stations) {
        if (other.Identifier == tuned.Identifier) {
            continue;
        }
        if (!opposite && kind == StationKind::Localizer && other.Kind == NavKind::Localizer &&
            other.Airport == tuned.Airport && other.FrequencyKhz == tuned.FrequencyKhz) {
            opposite = &other;
        }
        if (!coChannel && kind == StationKind::Ndb && DrillKind(other.Kind) == StationKind::Ndb &&
            other.FrequencyKhz == tuned.FrequencyKhz && GreatCircleNm(At(other), At(tuned)) > kDistantNm) {
            coChannel = &other;
        }
    }
    SituationChoice situations = settings.Situations;
    // The masking can only switch a situation off, never on against the settings. The switch below
    // uses both pointers without a test, counting on the maker to draw only situations left on
    // here.
    situations[static_cast<std::size_t>(IdentSituation::OppositeEnd) - 1] &= opposite != nullptr;
    situations[static_cast<std::size_t>(IdentSituation::CoChannel) - 1] &= coChannel != nullptr;
    situations[static_cast<std::size_t>(IdentSituation::LocatorMixup) - 1] = false;
    KindChoice only{};
    only[static_cast<std::size_t>(kind) - 1] = true;
    // The maker draws the situation, receiver, pitch, DME slot and phase as for a made-up station
    // of the kind; the stations are then the real ones.
    IdentRound round = m_maker.Make(only, situations, settings.Receivers);
    round.Tuned = Station(m_table, tuned);
    switch (round.Situation) {
    case IdentSituation::Identified:
    case IdentSituation::VorDown:
        round.Heard = tuned.Identifier;
        break;
    case IdentSituation::WrongStation:
        if (const NavStation* neighbour = Neighbour(list, selection, tuned)) {
            round.Heard = neighbour->Identifier;
            round.HeardName = HeardName(*neighbour);
        } else {
            // No other station of its band near: a made-up one, as without a file.
            do {
                round.Heard = m_maker.Identifier(kind);
            } while (round.Heard == tuned.Identifier);
        }
        break;
    case IdentSituation::OppositeEnd:
        round.Heard = opposite->Identifier;
        round.OtherRunwayName = opposite->Runway;
        round.OtherRunway = std::clamp(std::atoi(opposite->Runway.c_str()), 0, 36);
        break;
    case IdentSituation::CoChannel:
        round.Heard = coChannel->Identifier;
        round.HeardName = HeardName(*coChannel);
        break;
    default:
        break; // "TEST", or no ident: as the maker made them
    }
    // Worked out after the switch for every situation, so that the code matches whatever
    // identifier is now heard and not the one the maker started with.
    round.HeardCode = m_table.IdentifierCode(round.Heard);
    return round;
}

} // namespace skylark
