/*
 * Loads a navaid file, plain or gzipped, and turns its rows into a list of stations. Load gets the
 * bytes from disk and hands them to Read, which unpacks them if needed, drops a byte-order mark,
 * tells the format from the first lines and passes the text to the matching row reader. The rows
 * then go through Paired, which merges DMEs into the stations they are keyed with. Failures do not
 * throw here: they come back as text in the list's Error, with no stations. The remaining
 * functions put kinds, frequencies and skipped rows into words.
 */
#include "core/identcheck/StationFile.h"

#include "core/identcheck/StationPlaces.h"
#include "core/identcheck/StationRows.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unordered_map>

namespace skylark {

using stationrows::Row;
using stationrows::Rows;

namespace {

// The casts matter where char is signed: there the byte 0x8b reads as -117 and would not equal
// 139.
bool Gzipped(std::string_view bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::string_view FirstLine(std::string_view text)
{
    const std::size_t end = text.find('\n');
    return text.substr(0, end == std::string_view::npos ? text.size() : end);
}

// The DMEs join the VOR, localizer or NDB they are keyed with; the others are stations of their own.
std::vector<NavStation> Paired(std::vector<Row>& rows)
{
    // Holds the row numbers of the stations that are not DMEs, by identifier and in file order, so
    // each DME is tested only against rows that share its identifier.
    std::unordered_map<std::string, std::vector<std::size_t>> primaries;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].Dme) {
            primaries[rows[i].Station.Identifier].push_back(i);
        }
    }
    std::vector<bool> joined(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& dme = rows[i];
        if (!dme.Dme) {
            continue;
        }
        const auto found = primaries.find(dme.Station.Identifier);
        if (found == primaries.end()) {
            continue;
        }
        for (const std::size_t p : found->second) {
            NavStation& station = rows[p].Station;
            // NdbDme counts as an NDB too, because an earlier DME may already have changed the
            // kind. An NDB's own frequency is in another band than the one a DME is listed under,
            // so for NDBs only identifier and distance decide.
            const bool ndb = station.Kind == NavKind::Ndb || station.Kind == NavKind::NdbDme;
            if ((!ndb && station.FrequencyKhz != dme.Station.FrequencyKhz) ||
                GreatCircleNm({station.Latitude, station.Longitude}, {dme.Station.Latitude, dme.Station.Longitude}) >
                    StationFile::PairingNm) {
                continue;
            }
            if (ndb) {
                station.Kind = NavKind::NdbDme;
            } else if (station.Kind == NavKind::Vor || station.Kind == NavKind::VorDme) {
                // The TACAN mark may stand on either row, so both are looked at. A Vortac never
                // gets here and keeps its kind, and a localizer takes in its DME without any
                // change of kind.
                station.Kind = dme.Tacan || rows[p].Tacan ? NavKind::Vortac : NavKind::VorDme;
            }
            joined[i] = true;
            // A DME joins one station at most, the first in file order that passes.
            break;
        }
    }
    std::vector<NavStation> stations;
    stations.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (joined[i]) {
            continue;
        }
        // A DME that joined nothing gets its final kind here; the others were left out above.
        if (rows[i].Dme) {
            rows[i].Station.Kind = rows[i].Tacan ? NavKind::Tacan : NavKind::Dme;
        }
        stations.push_back(std::move(rows[i].Station));
    }
    return stations;
}

} // namespace

std::string StationList::SkippedText() const
{
    if (Skipped == 0) {
        return {};
    }
    return std::to_string(Skipped) + (Skipped == 1 ? " row" : " rows") + " skipped; first: " + FirstSkipped;
}

bool StationFile::Gunzip(std::string_view bytes, std::string& out, std::string& reason)
{
    out.clear();
    // zlib reads the allocator and input fields during set-up, so they have to be zero: null
    // allocators select its own.
    z_stream stream{};
    // 16 + the largest window: a gzip header and trailer, not zlib's.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        reason = "cannot be unpacked";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    char buffer[1 << 16];
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            // Each round offers a fresh output buffer, so Z_BUF_ERROR can only mean that the input
            // ran out before the end of the stream.
            reason = status == Z_BUF_ERROR ? "truncated: the compressed data ends early" : "corrupt compressed data";
            inflateEnd(&stream);
            return false;
        }
        out.append(buffer, sizeof buffer - stream.avail_out);
        // Tested after each piece, so a small file that unpacks to a huge one is stopped at most
        // 64 KB past the limit. On failure out may hold part of the data.
        if (out.size() > MostBytes) {
            reason = "unpacks to more than " + std::to_string(MostBytes >> 20) + " MB";
            inflateEnd(&stream);
            return false;
        }
    }
    inflateEnd(&stream);
    return true;
}

StationList StationFile::Load(const std::string& path)
{
    StationList list;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        list.Error = path + ": cannot be read: " + std::strerror(errno);
        return list;
    }
    std::string bytes;
    char buffer[1 << 16];
    // The last read usually comes up short and fails, yet it has delivered bytes, hence the test
    // of gcount. A file of 70000 bytes arrives as 65536 and then 4464; the next read brings none
    // and ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > MostBytes) {
            list.Error = path + ": larger than " + std::to_string(MostBytes >> 20) + " MB: not a navaid file";
            return list;
        }
    }
    // Reaching the end of the file also stops the loop, but only a real read error sets bad().
    if (file.bad()) {
        list.Error = path + ": cannot be read: " + std::strerror(errno);
        return list;
    }
    return Read(bytes, path);
}

StationList StationFile::Read(std::string_view bytes, const std::string& name)
{
    StationList list;
    std::string unpacked;
    std::string_view text = bytes;
    if (Gzipped(bytes)) {
        std::string reason;
        if (!Gunzip(bytes, unpacked, reason)) {
            list.Error = name + ": gzip file " + reason;
            return list;
        }
        // text only views the unpacked bytes, so the string has to live until the rows are read.
        text = unpacked;
    }
    // A byte-order mark before the header is not part of it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    Rows rows;
    if (stationrows::LooksLikeCsv(FirstLine(text))) {
        list.Format = "OurAirports navaids.csv";
        stationrows::ReadCsv(text, rows);
    } else if (const std::optional<int> version = stationrows::NavDatVersion(text)) {
        if (*version < 810 || *version > 1200) {
            list.Error = name + ": line 2: X-Plane nav.dat version " + std::to_string(*version) +
                         ", not one this reads (810 to 1200)";
            return list;
        }
        list.Format = "X-Plane nav.dat " + std::to_string(*version);
        stationrows::ReadNavDat(text, *version, rows);
    } else {
        list.Error = name + ": line 1: not a navaid file: neither OurAirports' navaids.csv (a header naming ident, "
                            "type, frequency_khz, latitude_deg, longitude_deg) nor X-Plane's nav.dat (\"I\" or "
                            "\"A\", then its version)";
        return list;
    }
    if (!rows.Error.empty()) {
        list.Error = name + ": " + rows.Error;
        return list;
    }
    list.Skipped = rows.Skipped;
    list.FirstSkipped = rows.FirstSkipped;
    list.Stations = Paired(rows.Read);
    return list;
}

std::string_view StationFile::KindText(NavKind kind)
{
    switch (kind) {
    case NavKind::Vor:
        return "VOR";
    case NavKind::VorDme:
        return "VOR-DME";
    case NavKind::Vortac:
        return "VORTAC";
    case NavKind::Tacan:
        return "TACAN";
    case NavKind::Dme:
        return "DME";
    case NavKind::Ndb:
        return "NDB";
    case NavKind::NdbDme:
        return "NDB-DME";
    case NavKind::Localizer:
        return "LOC";
    }
    return {};
}

bool StationFile::Vhf(NavKind kind)
{
    return kind != NavKind::Ndb && kind != NavKind::NdbDme;
}

std::string StationFile::FrequencyText(NavKind kind, int khz)
{
    char text[32];
    if (Vhf(kind)) {
        // The last digit of the kHz value is cut off, not rounded: 112700 gives 112 and 70, so
        // "112.70"; 108050 gives 108 and 5, padded to "108.05".
        std::snprintf(text, sizeof text, "%d.%02d", khz / 1000, (khz % 1000) / 10);
    } else {
        std::snprintf(text, sizeof text, "%d", khz);
    }
    return text;
}

} // namespace skylark
