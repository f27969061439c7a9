// The station reader's own parts: the rows of each format, read into stations before the DMEs are
// paired with their VORs, localizers and NDBs (StationFile.cpp).
#pragma once

#include "core/identcheck/StationFile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark::stationrows {

// A row as read, before pairing: a DME (or TACAN) row is kept apart until it is known whether it
// joins another station.
struct Row {
    NavStation Station;
    bool Dme = false;   // a DME's or TACAN's row
    bool Tacan = false; // its name or type says TACAN or VORTAC
};

struct Rows {
    std::vector<Row> Read;
    int Skipped = 0;
    std::string FirstSkipped;
    std::string Error; // the file is not of the format: "line N: ..."

    void Skip(int line, const std::string& why);
};

// Each format's reader; text is the whole file, unpacked.
[[nodiscard]] bool LooksLikeCsv(std::string_view firstLine);
void ReadCsv(std::string_view text, Rows& rows);
// version: nav.dat's second line's number, already known to be 810..1200.
void ReadNavDat(std::string_view text, int version, Rows& rows);
// The version of a nav.dat (its first line "I" or "A", its second "1150 Version ..."); nullopt when
// the text does not start so.
[[nodiscard]] std::optional<int> NavDatVersion(std::string_view text);

// Helpers shared by the readers.
// The lines of a text one after another, with their numbers (from 1); a line's CR is dropped.
class Lines {
public:
    explicit Lines(std::string_view text)
        : m_text(text)
    {
    }
    bool Next(std::string_view& line)
    {
        if (m_at >= m_text.size()) {
            return false;
        }
        const std::size_t end = std::min(m_text.find('\n', m_at), m_text.size());
        line = m_text.substr(m_at, end - m_at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        m_at = end + 1;
        ++m_number;
        return true;
    }
    [[nodiscard]] int Number() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    int m_number = 0;
};

// The words of a line, between blanks.
[[nodiscard]] std::vector<std::string_view> Words(std::string_view line);
// words[from...] joined by one space.
[[nodiscard]] std::string Joined(const std::vector<std::string_view>& words, std::size_t from);
// The row's position, frequency (in kHz) and identifier into its station; false, the row skipped
// and counted with the reason, when one cannot be read.
bool Place(Rows& rows, int line, Row& row, std::string_view latitude, std::string_view longitude);
bool Tune(Rows& rows, int line, Row& row, std::string_view text, double khz);
bool Identify(Rows& rows, int line, Row& row, std::string_view text);
[[nodiscard]] std::optional<double> Number(std::string_view text);
[[nodiscard]] std::string Upper(std::string_view text);
[[nodiscard]] std::string_view Trim(std::string_view text);
// An identifier as charts print it: 1 to 5 letters and digits (upper case); nullopt otherwise.
[[nodiscard]] std::optional<std::string> Identifier(std::string_view text);
// Whether khz is a frequency a station of the kind can have.
[[nodiscard]] bool InBand(NavKind kind, int khz);
// The text quoted for a message, cut short when long: "'x'", "'abc…'".
[[nodiscard]] std::string Quoted(std::string_view text);

} // namespace skylark::stationrows
