/*
 * Finds the stations within a radius of one place or of a route through several, and puts them in
 * order. SelectStations splits the text into places, gives each a point from the airports and
 * identifiers in the list, measures every station against that point or the legs, and keeps the
 * near ones, nearest first. AlongRoute sorts a copy of the result into flight order, and
 * SelectionLines prints it as tab-separated lines. Positions become unit vectors for the geometry,
 * so the poles and the 180 degree meridian need no special care.
 */
#include "core/identcheck/StationPlaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_map>

namespace skylark {

namespace {

using Vec = std::array<double, 3>;

Vec Unit(GeoPoint p)
{
    constexpr double rad = std::numbers::pi / 180;
    const double lat = p.Latitude * rad;
    const double lon = p.Longitude * rad;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Norm(const Vec& a)
{
    return std::sqrt(Dot(a, a));
}

// The angle between two unit vectors, in radians (well conditioned at any size).
double Angle(const Vec& a, const Vec& b)
{
    return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}

// Works from ratios alone, so v need not have length 1; the summed vectors of an airport's
// stations can be passed as they are.
GeoPoint PointOf(const Vec& v)
{
    constexpr double deg = 180 / std::numbers::pi;
    return {std::atan2(v[2], std::hypot(v[0], v[1])) * deg, std::atan2(v[1], v[0]) * deg};
}

GeoPoint At(const NavStation& station)
{
    return {station.Latitude, station.Longitude};
}

} // namespace

double GreatCircleNm(GeoPoint a, GeoPoint b)
{
    return Angle(Unit(a), Unit(b)) * EarthRadiusNm;
}

double LegDistanceNm(GeoPoint point, GeoPoint a, GeoPoint b, double* along)
{
    const Vec p = Unit(point);
    const Vec va = Unit(a);
    const Vec vb = Unit(b);
    const Vec n = Cross(va, vb);
    const double length = Norm(n);
    double at = 0;
    double distance = Angle(p, va);
    // With a and b at the same point, or exactly opposite, no single great circle runs through
    // both. The distance then stays the one to a, with nothing flown along the leg.
    if (length > 1e-12) {
        const Vec unit{n[0] / length, n[1] / length, n[2] / length};
        const double off = Dot(p, unit);
        Vec foot{p[0] - off * unit[0], p[1] - off * unit[1], p[2] - off * unit[2]};
        const double footLength = Norm(foot);
        const double leg = Angle(va, vb);
        // A point at the pole of the leg's great circle is equally far from all of it and has no
        // foot; the nearer end is used instead.
        if (footLength > 1e-12) {
            foot = {foot[0] / footLength, foot[1] / footLength, foot[2] / footLength};
            const double fromA = Angle(va, foot);
            // The foot lies on the leg when its distances to both ends add up to the leg. For a
            // leg along the equator from 0 to 10 east, a point at 1 north, 5 east has 5 + 5 = 10
            // degrees and is 1 degree off. A point on the equator at 12 east has 12 + 2 = 14, so
            // its foot is outside.
            if (fromA + Angle(foot, vb) <= leg + 1e-9) {
                // Rounding can push off slightly above 1, where asin would give NaN.
                distance = std::asin(std::min(1.0, std::abs(off)));
                at = fromA;
            }
        }
        // Reached with at still 0 when the foot is outside the leg, so a and b compete. The point
        // at 12 east is 12 degrees from a and 2 from b: b wins, and the whole leg counts as flown.
        if (at == 0 && Angle(p, vb) < distance) {
            distance = Angle(p, vb);
            at = leg;
        }
    }
    if (along) {
        *along = at * EarthRadiusNm;
    }
    return distance * EarthRadiusNm;
}

std::vector<std::string> PlaceWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                // A moved-from string has no promised content, so it is emptied before the next
                // word.
                word.clear();
            }
        } else {
            word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<SelectedStation> StationSelection::AlongRoute() const
{
    std::vector<SelectedStation> ordered = Stations;
    // Leg by leg, along each to a tenth of a mile; stations abeam one point (behind a route's start,
    // beyond its end) nearest first.
    std::stable_sort(ordered.begin(), ordered.end(), [](const SelectedStation& a, const SelectedStation& b) {
        if (a.Leg != b.Leg) {
            return a.Leg < b.Leg;
        }
        // Both values are rounded before they are compared, which keeps the order consistent for
        // the sort; a test for "closer than a tenth" would not. At 4.06 and 4.14 both give 41, and
        // the distance decides.
        const long alongA = std::lround(a.Along * 10);
        const long alongB = std::lround(b.Along * 10);
        return alongA != alongB ? alongA < alongB : a.Distance < b.Distance;
    });
    return ordered;
}

StationSelection SelectStations(const StationList& list, std::string_view places, double radiusNm,
                                const std::string& fileName)
{
    StationSelection selection;
    selection.Places = PlaceWords(places);
    selection.RadiusNm = radiusNm;
    if (list.Stations.empty()) {
        selection.Error = fileName + ": holds no station that could be read" +
                          (list.Skipped > 0 ? " (" + list.SkippedText() + ")" : std::string());
        return selection;
    }
    if (selection.Places.empty()) {
        selection.Error = fileName + ": no place named: give an airport's ICAO code or a station's identifier";
        return selection;
    }
    // Airports at the centre of their stations; stations by identifier.
    std::unordered_map<std::string, Vec> airports;
    std::unordered_map<std::string, std::vector<std::size_t>> identifiers;
    for (std::size_t i = 0; i < list.Stations.size(); ++i) {
        const NavStation& station = list.Stations[i];
        if (!station.Airport.empty()) {
            // Adding unit vectors gives a true middle, where averaging longitudes would put
            // stations at 179 east and 179 west on the wrong side of the earth.
            Vec& sum = airports[station.Airport];
            const Vec v = Unit(At(station));
            sum = {sum[0] + v[0], sum[1] + v[1], sum[2] + v[2]};
        }
        identifiers[station.Identifier].push_back(i);
    }
    const std::size_t count = selection.Places.size();
    std::vector<std::optional<GeoPoint>> points(count);
    std::vector<const std::vector<std::size_t>*> shared(count, nullptr);
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& place = selection.Places[k];
        // An airport code goes before a station identifier of the same spelling. Vectors that
        // cancel out point nowhere, so such an airport is passed over and the name is tried as a
        // station.
        if (const auto airport = airports.find(place); airport != airports.end() && Norm(airport->second) > 1e-9) {
            points[k] = PointOf(airport->second);
        } else if (const auto found = identifiers.find(place); found != identifiers.end()) {
            if (found->second.size() == 1) {
                points[k] = At(list.Stations[found->second.front()]);
            } else {
                // Points into identifiers, which must not change from here on.
                shared[k] = &found->second;
            }
        } else {
            selection.Error = fileName + ": no airport or station " + place;
            return selection;
        }
    }
    // A shared identifier: the station nearest the closest place of the route already known.
    for (std::size_t k = 0; k < count; ++k) {
        if (!shared[k]) {
            continue;
        }
        std::optional<GeoPoint> near;
        // Looks outward one place at a time, the earlier neighbour before the later one. Places
        // settled in this loop count as known for those after them. If no place is known, the
        // identifier's first station in the file is taken.
        for (std::size_t d = 1; d < count && !near; ++d) {
            if (k >= d && points[k - d]) {
                near = points[k - d];
            } else if (k + d < count && points[k + d]) {
                near = points[k + d];
            }
        }
        std::size_t best = shared[k]->front();
        if (near) {
            for (const std::size_t i : *shared[k]) {
                if (GreatCircleNm(At(list.Stations[i]), *near) < GreatCircleNm(At(list.Stations[best]), *near)) {
                    best = i;
                }
            }
        }
        const NavStation& taken = list.Stations[best];
        points[k] = At(taken);
        selection.Notes.push_back(selection.Places[k] + " names " + std::to_string(shared[k]->size()) +
                                  " stations; taken: " + std::string(StationFile::KindText(taken.Kind)) + " " +
                                  taken.Name + " " + StationFile::FrequencyText(taken.Kind, taken.FrequencyKhz) +
                                  " (line " + std::to_string(taken.Line) + ")");
    }
    for (const auto& point : points) {
        // Each place has its point by now: an unknown one has already returned with an error.
        selection.Points.push_back(*point);
    }
    for (std::size_t i = 0; i < list.Stations.size(); ++i) {
        const GeoPoint at = At(list.Stations[i]);
        SelectedStation best{i, GreatCircleNm(at, selection.Points.front()), 0, 0};
        for (std::size_t leg = 0; leg + 1 < count; ++leg) {
            double along = 0;
            const double distance = LegDistanceNm(at, selection.Points[leg], selection.Points[leg + 1], &along);
            // The first leg replaces the starting value, which is the distance to the first place.
            // Later legs have to be strictly nearer, so a station nearest a turning point stays
            // with the leg that ends there.
            if (leg == 0 || distance < best.Distance) {
                best = {i, distance, static_cast<int>(leg), along};
            }
        }
        // Without a leg there is no distance along it; using the distance from the place makes
        // AlongRoute sort nearest first.
        if (count == 1) {
            best.Along = best.Distance;
        }
        if (best.Distance <= radiusNm) {
            selection.Stations.push_back(best);
        }
    }
    std::sort(selection.Stations.begin(), selection.Stations.end(),
              [&](const SelectedStation& a, const SelectedStation& b) {
                  const NavStation& sa = list.Stations[a.Index];
                  const NavStation& sb = list.Stations[b.Index];
                  // Nearest first as printed, to a tenth of a mile; then by identifier.
                  const long tenthA = std::lround(a.Distance * 10);
                  const long tenthB = std::lround(b.Distance * 10);
                  if (tenthA != tenthB) {
                      return tenthA < tenthB;
                  }
                  if (sa.Identifier != sb.Identifier) {
                      return sa.Identifier < sb.Identifier;
                  }
                  // std::sort does not keep equal entries in order, so the line in the file
                  // settles the rest.
                  return sa.Line < sb.Line;
              });
    return selection;
}

std::string SelectionLines(const StationList& list, const StationSelection& selection)
{
    std::string lines;
    for (const SelectedStation& selected : selection.Stations) {
        const NavStation& station = list.Stations[selected.Index];
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.1f", selected.Distance);
        lines += station.Identifier + '\t' + std::string(StationFile::KindText(station.Kind)) + '\t' +
                 StationFile::FrequencyText(station.Kind, station.FrequencyKhz) + '\t' + station.Name + '\t' +
                 distance + '\n';
    }
    return lines;
}

} // namespace skylark
