/*
 * Recognises X-Plane's nav.dat by its two header lines and reads its rows into the shared row
 * list. NavDatVersion gives the version or nothing, and the caller passes that number on to
 * ReadNavDat, because the column layout depends on it. ReadNavDat works row by row: the row code
 * sets the kind, the columns are checked and stored, and the name refines the kind. A bad row is
 * dropped and reading goes on with the next. DMEs are only marked here, not yet joined to their
 * stations.
 */
#include "core/identcheck/StationRows.h"

#include <array>
#include <charconv>

namespace skylark::stationrows {

namespace {

// A nav.dat name without the kind words it ends with ("SEATTLE VORTAC DME" is "SEATTLE").
std::string WithoutKindWords(std::vector<std::string_view> words, std::size_t from)
{
    static constexpr std::array<std::string_view, 10> kKindWords{"VOR",   "VORTAC", "VOR-DME", "VOR/DME", "DME",
                                                                 "TACAN", "NDB",    "NDB-DME", "NDB/DME", "DME-ILS"};
    // Stops while one word of the name is left, so a station called just "DME" keeps that as its
    // name. words is a copy, so the caller's list stays whole.
    while (words.size() > from + 1 &&
           std::find(kKindWords.begin(), kKindWords.end(), Upper(words.back())) != kKindWords.end()) {
        words.pop_back();
    }
    return Joined(words, from);
}

} // namespace

std::optional<int> NavDatVersion(std::string_view text)
{
    Lines lines(text);
    std::string_view first;
    std::string_view second;
    if (!lines.Next(first) || !lines.Next(second)) {
        return std::nullopt;
    }
    first = Trim(first);
    if (first != "I" && first != "A") {
        return std::nullopt;
    }
    const std::vector<std::string_view> words = Words(second.substr(0, 64));
    if (words.size() < 2 || Upper(words[1]) != "VERSION") {
        return std::nullopt;
    }
    int version = 0;
    const auto [end, error] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), version);
    // The whole word has to be a number: "1150" passes, "1150x" does not.
    if (error != std::errc() || end != words[0].data() + words[0].size()) {
        return std::nullopt;
    }
    return version;
}

void ReadNavDat(std::string_view text, int version, Rows& rows)
{
    // From 1100 on, two columns follow the identifier: the airport (or ENRT) and the ICAO region.
    const bool regions = version >= 1100;
    const std::size_t nameAt = regions ? 10 : 8;
    Lines lines(text);
    std::string_view line;
    lines.Next(line);
    lines.Next(line);
    while (lines.Next(line)) {
        const int number = lines.Number();
        if (line.size() > StationFile::LongestRow) {
            rows.Skip(number, "longer than " + std::to_string(StationFile::LongestRow) + " bytes");
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        if (words[0] == "99") {
            break;
        }
        int code = 0;
        // A word that does not start with a number leaves code at 0, which matches no case below
        // and is counted as skipped.
        std::from_chars(words[0].data(), words[0].data() + words[0].size(), code);
        Row row;
        if (code == 2) {
            row.Station.Kind = NavKind::Ndb;
        } else if (code == 3) {
            row.Station.Kind = NavKind::Vor;
        } else if (code == 4 || code == 5) {
            // Codes 12 and 13 also lie within 6 to 16, so they have to be tested before that
            // range, or the DMEs would be passed over with the glide slopes.
            row.Station.Kind = NavKind::Localizer;
        } else if (code == 12 || code == 13) {
            row.Station.Kind = NavKind::Dme;
            row.Dme = true;
        } else if (code >= 6 && code <= 16) {
            continue; // glide slopes, markers and the satellite systems' rows
        } else {
            rows.Skip(number, "row code " + Quoted(words[0]));
            continue;
        }
        const bool localizer = row.Station.Kind == NavKind::Localizer;
        // Makes the fixed columns up to words[8] safe to index wherever they are used below. From
        // 1100 on a localizer needs 11 words, any other station 10; for the latter the name may be
        // missing and stays empty.
        if (words.size() < nameAt + (localizer ? 1 : 0)) {
            rows.Skip(number, "too few fields (" + std::to_string(words.size()) + ")");
            continue;
        }
        const std::optional<double> frequency = Number(words[4]);
        // VHF frequencies are written in tens of kHz (11030 for 110.30 MHz), an NDB's in kHz.
        const double khz = !frequency ? -1 : code == 2 ? *frequency : *frequency * 10;
        // The checks run left to right and stop at the first that fails, so a row is given up at
        // its first bad column.
        if (!Identify(rows, number, row, words[7]) || !Place(rows, number, row, words[1], words[2]) ||
            !Tune(rows, number, row, words[4], khz)) {
            continue;
        }
        std::string_view airport = regions || localizer ? words[8] : std::string_view{};
        if (const std::optional<std::string> icao = Identifier(airport); icao && *icao != "ENRT") {
            row.Station.Airport = *icao;
        }
        if (localizer) {
            // 810: airport, runway, type; from 1100: airport, region, runway, type.
            const std::size_t runwayAt = regions ? 10 : 9;
            // In the older layout the count above only proves the airport's column, so the
            // runway's is checked here. The airport is also empty when the column said ENRT.
            if (words.size() <= runwayAt || row.Station.Airport.empty()) {
                rows.Skip(number, "a localizer without its airport and runway");
                continue;
            }
            row.Station.Runway = std::string(words[runwayAt]);
            row.Station.Name = row.Station.Airport + " " + row.Station.Runway;
        } else {
            const std::string name = Upper(Joined(words, nameAt));
            // Set for a VORTAC as well as a TACAN. On a DME row this mark later turns the VOR it
            // joins into a VORTAC, or makes the row a TACAN if it joins none.
            row.Tacan = name.find("TACAN") != std::string::npos || name.find("VORTAC") != std::string::npos;
            row.Station.Name = WithoutKindWords(words, nameAt);
            if (row.Station.Kind == NavKind::Vor && name.find("VORTAC") != std::string::npos) {
                row.Station.Kind = NavKind::Vortac;
            } else if (row.Station.Kind == NavKind::Vor &&
                       (name.find("VOR-DME") != std::string::npos || name.find("VOR/DME") != std::string::npos)) {
                row.Station.Kind = NavKind::VorDme;
            }
        }
        rows.Read.push_back(std::move(row));
    }
}

} // namespace skylark::stationrows
