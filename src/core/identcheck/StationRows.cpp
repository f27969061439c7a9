/*
 * Turns the text of a CSV station file into rows of stations, and holds the parsing and checking
 * helpers that work on its fields. ReadCsv maps the header's column names to positions, then takes
 * each later line through CsvFields, the type table, Identify, Place and Tune. The first check
 * that fails calls Rows::Skip and drops the row, so a bad row is counted once and reading goes on.
 * DME and TACAN rows are only flagged here, to be paired afterwards. Numbers, identifiers and
 * blanks are judged by ASCII rules alone.
 */
#include "core/identcheck/StationRows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace skylark::stationrows {

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The comma-separated fields of one CSV line; quoted fields may hold commas and doubled quotes.
// False when a quote is left open.
bool CsvFields(std::string_view line, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote has to be tested before a closing one, or the first of the pair
            // would end the field. The line "A, ""B""",7 gives two fields: A, "B" and 7.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !wasQuoted && Trim(field).empty()) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == ',') {
            fields.push_back(wasQuoted ? field : std::string(Trim(field)));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // The last field has no comma to end it. An empty line therefore gives one empty field, and a
    // trailing comma gives an empty last one. Quoted fields keep their inner blanks; others are
    // trimmed.
    fields.push_back(wasQuoted ? field : std::string(Trim(field)));
    return !quoted;
}

} // namespace

// The words are views into the line, so they last only as long as its text does. A run of blanks
// never makes an empty word.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Blank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !Blank(line[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Gives an empty text when from is at or past the end.
std::string Joined(const std::vector<std::string_view>& words, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) {
        text += (text.empty() ? "" : " ") + std::string(words[i]);
    }
    return text;
}

// Latitude, longitude and frequency into a station; false (the row skipped) when one cannot be read.
bool Place(Rows& rows, int line, Row& row, std::string_view latitude, std::string_view longitude)
{
    const std::optional<double> lat = Number(latitude);
    const std::optional<double> lon = Number(longitude);
    // The limits themselves are allowed, so 90 and -90 pass. Nothing is written to the station
    // until both coordinates have passed.
    if (!lat || std::abs(*lat) > 90) {
        rows.Skip(line, "latitude " + Quoted(latitude));
        return false;
    }
    if (!lon || std::abs(*lon) > 180) {
        rows.Skip(line, "longitude " + Quoted(longitude));
        return false;
    }
    row.Station.Latitude = *lat;
    row.Station.Longitude = *lon;
    return true;
}

// The row's Kind must be set before this call, because the band depends on it. The range test
// comes ahead of the cast so that the rounded value fits an int. Rounding precedes the band test:
// 107999.6 becomes 108000 and is accepted for a VOR.
bool Tune(Rows& rows, int line, Row& row, std::string_view text, double khz)
{
    if (!std::isfinite(khz) || khz < 0 || khz > 1e6 || !InBand(row.Station.Kind, static_cast<int>(std::lround(khz)))) {
        rows.Skip(line, "frequency " + Quoted(text));
        return false;
    }
    row.Station.FrequencyKhz = static_cast<int>(std::lround(khz));
    return true;
}

bool Identify(Rows& rows, int line, Row& row, std::string_view text)
{
    const std::optional<std::string> identifier = Identifier(text);
    if (!identifier) {
        rows.Skip(line, "identifier " + Quoted(text));
        return false;
    }
    row.Station.Identifier = *identifier;
    row.Station.Line = line;
    return true;
}

void Rows::Skip(int line, const std::string& why)
{
    if (Skipped++ == 0) {
        FirstSkipped = "line " + std::to_string(line) + ": " + why;
    }
}

// The whole trimmed text must be a number: "12x" and an empty text give nullopt. from_chars
// refuses a leading plus, so it is removed first, and it reads "inf" and "nan", which the isfinite
// test turns away.
std::optional<double> Number(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Only a to z change; bytes of accented letters pass through as they are.
std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// Returns a view into the same text, not a copy; text of blanks alone becomes empty.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && Blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && Blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// " bos " gives BOS, while "BOS-1" and a six-letter word give nullopt.
std::optional<std::string> Identifier(std::string_view text)
{
    const std::string identifier = Upper(Trim(text));
    if (identifier.empty() || identifier.size() > 5 || !std::all_of(identifier.begin(), identifier.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        })) {
        return std::nullopt;
    }
    return identifier;
}

// Both ends of each band are included. 120000 kHz passes for a DME or TACAN but fails for a VOR,
// which falls under the default with the other kinds not named here.
bool InBand(NavKind kind, int khz)
{
    switch (kind) {
    case NavKind::Ndb:
    case NavKind::NdbDme:
        return khz >= 190 && khz <= 1750;
    case NavKind::Dme:
    case NavKind::Tacan:
        // A DME's paired VHF frequency; the channels with no VHF pair are listed above the band.
        return khz >= 108000 && khz <= 135975;
    default:
        return khz >= 108000 && khz <= 117975;
    }
}

std::string Quoted(std::string_view text)
{
    // The limit counts bytes, so a 30-byte text shows its first 24 and then three dots. Control
    // and non-ASCII bytes each become '?'; the casts are needed because char may be signed, which
    // would make bytes from 0x80 negative.
    constexpr std::size_t most = 24;
    std::string shown;
    for (const char c : text.substr(0, most)) {
        shown += static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f ? '?' : c;
    }
    return "'" + shown + (text.size() > most ? "...'" : "'");
}

bool LooksLikeCsv(std::string_view firstLine)
{
    std::vector<std::string> fields;
    // The length is tested first, so an overlong first line is never split. Column names must
    // match exactly, in lower case, but may stand in any order.
    if (firstLine.size() > StationFile::LongestRow || !CsvFields(firstLine, fields)) {
        return false;
    }
    const auto has = [&](std::string_view name) {
        return std::find(fields.begin(), fields.end(), name) != fields.end();
    };
    return has("ident") && has("type") && has("frequency_khz") && has("latitude_deg") && has("longitude_deg");
}

void ReadCsv(std::string_view text, Rows& rows)
{
    Lines lines(text);
    std::string_view line;
    std::vector<std::string> fields;
    lines.Next(line);
    CsvFields(line, fields);
    std::map<std::string, std::size_t, std::less<>> column;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // emplace keeps the first column when a name occurs twice.
        column.emplace(fields[i], i);
    }
    // A missing column, or a row too short to reach it, reads as empty. The view points into
    // fields, so it is good only until the next CsvFields call refills them.
    const auto at = [&](std::string_view name) -> std::string_view {
        const auto found = column.find(name);
        return found == column.end() || found->second >= fields.size() ? std::string_view{} : fields[found->second];
    };
    // The flag beside each kind becomes Row::Dme, which marks the rows held for pairing. A VORTAC
    // is a station in its own right and is not flagged.
    static const std::map<std::string, std::pair<NavKind, bool>, std::less<>> kTypes{
        {"VOR", {NavKind::Vor, false}},       {"VOR-DME", {NavKind::VorDme, false}},
        {"VORTAC", {NavKind::Vortac, false}}, {"TACAN", {NavKind::Tacan, true}},
        {"DME", {NavKind::Dme, true}},        {"NDB", {NavKind::Ndb, false}},
        {"NDB-DME", {NavKind::NdbDme, false}}};
    while (lines.Next(line)) {
        const int number = lines.Number();
        if (Trim(line).empty()) {
            continue;
        }
        if (line.size() > StationFile::LongestRow) {
            rows.Skip(number, "longer than " + std::to_string(StationFile::LongestRow) + " bytes");
            continue;
        }
        if (!CsvFields(line, fields)) {
            rows.Skip(number, "a quote left open");
            continue;
        }
        Row row;
        const auto type = kTypes.find(Upper(at("type")));
        if (type == kTypes.end()) {
            rows.Skip(number, "type " + Quoted(at("type")));
            continue;
        }
        row.Station.Kind = type->second.first;
        row.Dme = type->second.second;
        row.Tacan = row.Station.Kind == NavKind::Tacan;
        // A row with a blank frequency_khz falls back on its DME frequency column.
        std::string_view frequency = at("frequency_khz");
        if (Trim(frequency).empty()) {
            frequency = at("dme_frequency_khz");
        }
        const std::optional<double> khz = Number(frequency);
        // The chain stops at the first failure, which keeps the skip count at one per row. An
        // unreadable frequency is passed as -1, which Tune refuses while quoting the original
        // text.
        if (!Identify(rows, number, row, at("ident")) ||
            !Place(rows, number, row, at("latitude_deg"), at("longitude_deg")) ||
            !Tune(rows, number, row, frequency, khz.value_or(-1))) {
            continue;
        }
        row.Station.Name = std::string(Trim(at("name")));
        // The airport is optional: an unusable one leaves the field at its default and the row is
        // still kept.
        if (const std::optional<std::string> airport = Identifier(at("associated_airport")); airport) {
            row.Station.Airport = *airport;
        }
        rows.Read.push_back(std::move(row));
    }
}

} // namespace skylark::stationrows
