// Where the stations of a file are, as a flight sees them: the places a learner names (an airport's
// ICAO code, or a station's identifier), the stations within a radius of one place or of any leg of
// a route through several, and the great-circle distances that decide it.
//
//   StationList list = StationFile::Load(path);
//   StationSelection near = SelectStations(list, "KBOS", 40, path);          // near a place
//   StationSelection route = SelectStations(list, "KBOS BOS PVD KPVD", 40, path); // along a route
#pragma once

#include "core/identcheck/StationFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

struct GeoPoint {
    double Latitude = 0;  // degrees
    double Longitude = 0; // degrees
};

inline constexpr double EarthRadiusNm = 3440.065; // the mean radius, in nautical miles

// The great-circle distance between two points, in NM.
[[nodiscard]] double GreatCircleNm(GeoPoint a, GeoPoint b);

// How far a point is from the great-circle leg from a to b (from the nearer end when it lies beyond
// either), in NM; along: NM from a to the leg's point nearest it.
[[nodiscard]] double LegDistanceNm(GeoPoint point, GeoPoint a, GeoPoint b, double* along = nullptr);

struct SelectedStation {
    std::size_t Index = 0; // in the list's Stations
    double Distance = 0;   // NM from the place, or from the route's nearest leg
    int Leg = 0;           // that leg (0 for a place): from place Leg to place Leg + 1
    double Along = 0;      // NM along that leg to the point nearest the station
};

struct StationSelection {
    std::vector<std::string> Places; // as named, upper case
    std::vector<GeoPoint> Points;    // where each is
    double RadiusNm = 40;
    std::vector<SelectedStation> Stations; // nearest first (then by identifier)
    // Said beside the selection: a place that names several stations, and which one was taken.
    std::vector<std::string> Notes;
    // Why nothing could be selected: "FILE: no airport or station KXYZ"; empty when selected.
    std::string Error;

    [[nodiscard]] bool Ok() const { return Error.empty(); }
    [[nodiscard]] bool Route() const { return Places.size() > 1; }
    // The stations in the order a flight meets them: leg by leg, along each; near a place, nearest first.
    [[nodiscard]] std::vector<SelectedStation> AlongRoute() const;
};

inline constexpr double DefaultRadiusNm = 40;
// The most a radius may be: half the earth's circumference.
inline constexpr double LargestRadiusNm = 10800;

// The places of a text, upper case: "kbos  BOS,PVD" is KBOS, BOS, PVD.
[[nodiscard]] std::vector<std::string> PlaceWords(std::string_view text);

// The stations within radiusNm of the place (one word) or of any leg of the route (several, in
// order). A place is an airport's ICAO code, found at the centre of the stations the file ties to
// that airport, or else a station's identifier: when several stations share it, the one nearest the
// route's other places (the first of the file when there are none). fileName names the file in
// the error.
[[nodiscard]] StationSelection SelectStations(const StationList& list, std::string_view places, double radiusNm,
                                              const std::string& fileName);

// The selection as the command line prints it, one station a line, tab-separated: identifier,
// kind, frequency, name, distance in NM with one decimal.
[[nodiscard]] std::string SelectionLines(const StationList& list, const StationSelection& selection);

} // namespace skylark
