// Real radio navigation stations, read from the data files pilots and simulator users already have:
// OurAirports' navaids.csv (VORs, DMEs, TACANs and NDBs worldwide, each with the airport it serves),
// and X-Plane's nav.dat / earth_nav.dat (versions 810 to 1200, which FlightGear ships too), with the
// ILS localizers and their airport and runway. Either may be gzip-compressed.
//
// A DME keyed with a VOR or a localizer (the same identifier and frequency, within 1 NM) joins it
// and is no station of its own: a VOR becomes a VOR-DME, or a VORTAC when its name says so; an NDB
// with a DME of its identifier beside it is an NDB-DME. Glide slopes and marker beacons are left out.
// A row that cannot be read is skipped and counted; a file that is not one of the two formats at all
// is an error, named with its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

enum class NavKind { Vor, VorDme, Vortac, Tacan, Dme, Ndb, NdbDme, Localizer };

struct NavStation {
    std::string Identifier; // "BOS", "IBOS", "1A"
    NavKind Kind = NavKind::Vor;
    int FrequencyKhz = 0; // 112700 for 112.70 MHz, 375 for 375 kHz
    std::string Name;     // "Boston"; a localizer: its airport and runway, "KBOS 04R"
    std::string Airport;  // the airport it serves (its ICAO code), empty when none
    std::string Runway;   // a localizer's runway, "04R"
    double Latitude = 0;  // degrees, north positive
    double Longitude = 0; // degrees, east positive
    int Line = 0;         // its row's line in the file
};

struct StationList {
    std::vector<NavStation> Stations;
    std::string Format;       // "OurAirports navaids.csv", "X-Plane nav.dat 1150"
    int Skipped = 0;          // rows that could not be read
    std::string FirstSkipped; // "line 17: latitude 'x'"
    // Why the file could not be read at all: "FILE: line 1: ..." or "FILE: ..."; empty when it was.
    std::string Error;

    [[nodiscard]] bool Ok() const { return Error.empty(); }
    // "12 rows skipped; first: line 17: latitude 'x'"; empty when none was.
    [[nodiscard]] std::string SkippedText() const;
};

class StationFile {
public:
    // The most a file, or what a compressed one unpacks to, may hold; and the longest row read.
    static constexpr std::size_t MostBytes = std::size_t{256} << 20;
    static constexpr std::size_t LongestRow = 4096;
    static constexpr double PairingNm = 1.0; // a DME this close to its VOR or localizer joins it

    // Reads the file at path (plain or gzip); the messages name it as given.
    [[nodiscard]] static StationList Load(const std::string& path);
    // Reads a file's bytes (plain or gzip); name stands for the file in messages.
    [[nodiscard]] static StationList Read(std::string_view bytes, const std::string& name);
    // The bytes a gzip file holds; false with a reason ("truncated", "corrupt") when it cannot be
    // unpacked whole or would unpack to more than MostBytes.
    [[nodiscard]] static bool Gunzip(std::string_view bytes, std::string& out, std::string& reason);

    // "VOR", "VOR-DME", "VORTAC", "TACAN", "DME", "NDB", "NDB-DME", "LOC".
    [[nodiscard]] static std::string_view KindText(NavKind kind);
    // As a chart prints it: "112.70" (MHz) for the VHF kinds, "375" (kHz) for an NDB.
    [[nodiscard]] static std::string FrequencyText(NavKind kind, int khz);
    // Whether the kind is tuned on the VHF navigation band (VOR, localizer, DME); false: LF/MF.
    [[nodiscard]] static bool Vhf(NavKind kind);
};

} // namespace skylark
