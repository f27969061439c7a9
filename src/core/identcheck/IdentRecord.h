// Ident check's settings and record, kept in the settings file's own section [IDENTCHECK] through
// the program's INI routines; no other section is read or written. A value that cannot be read
// reads as its default.
//
//   VOR, VORDME, LOCALIZER, NDB, LOCATOR   TRUE or FALSE: the kinds of station rounds are drawn from
//   IDENTIFIED, WRONGSTATION, UNDERTEST, NOIDENT, VORDOWN, OPPOSITEEND, LOCATORMIXUP, COCHANNEL
//               TRUE or FALSE: the situations rounds are drawn from (default: all)
//   CLEAR, WEAK, FADING, CRASHES, SECONDSTATION
//               TRUE or FALSE: the receiver conditions (default: clear and weak)
//   NOISE       receiver noise, percent of the ident's level (0..60 in steps of 5; default 20)
//   WPM         speed of the ident (5..20; default 7)
//   HISTORY     the latest 100 results, "1" right and "0" wrong, most recent first
//   SITUATIONS  the situation (1..8) of each of those results, in the same order
//   KINDS       the kind of station (1..5) of each, in the same order
//   RECEIVERS   the receiver condition (1..5) of each, in the same order
//   DECISIONS   the latest 40 decision times in tenths of a second, most recent first, one space
//               apart, each from the moment the round could first tell its answer
//   TIMES       decision times kept by earlier versions, which timed them from the first ident's
//               start (an answer before it counted 0): read as they were meant, never written
// KINDS and RECEIVERS began after HISTORY and SITUATIONS, and DECISIONS after TIMES: all of them are
// put in front together, so the most recent entries of each belong to the same rounds, and an entry
// missing from a shorter one is a round from before it began.
#pragma once

#include "core/identcheck/IdentAnswer.h"
#include "core/identcheck/IdentRound.h"
#include "core/settings/SettingsStore.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

namespace keys {
inline constexpr std::string_view IdentSection = "IDENTCHECK";
inline constexpr SettingKey IdentVor{IdentSection, "VOR", True};
inline constexpr SettingKey IdentVorDme{IdentSection, "VORDME", True};
inline constexpr SettingKey IdentLocalizer{IdentSection, "LOCALIZER", True};
inline constexpr SettingKey IdentNdb{IdentSection, "NDB", True};
inline constexpr SettingKey IdentLocator{IdentSection, "LOCATOR", True};
inline constexpr SettingKey IdentNoise{IdentSection, "NOISE", "20"};
inline constexpr SettingKey IdentWpm{IdentSection, "WPM", "7"};
inline constexpr SettingKey IdentHistory{IdentSection, "HISTORY", ""};
inline constexpr SettingKey IdentSituations{IdentSection, "SITUATIONS", ""};
inline constexpr SettingKey IdentTimes{IdentSection, "TIMES", ""};
inline constexpr SettingKey IdentDecisions{IdentSection, "DECISIONS", ""};
inline constexpr SettingKey IdentKinds{IdentSection, "KINDS", ""};
inline constexpr SettingKey IdentReceivers{IdentSection, "RECEIVERS", ""};
} // namespace keys

// Whole numbers from lowest to highest in steps of step (counted from lowest).
struct IdentRange {
    int lowest;
    int highest;
    int step;
    [[nodiscard]] constexpr bool Holds(int v) const { return v >= lowest && v <= highest && (v - lowest) % step == 0; }
};

struct IdentSettings {
    static constexpr IdentRange NoiseRange{0, 60, 5};
    static constexpr IdentRange WpmRange{5, 20, 1};

    KindChoice Kinds{true, true, true, true, true};
    SituationChoice Situations{true, true, true, true, true, true, true, true};
    ReceptionChoice Receivers{true, true, false, false, false};
    int Noise = 20; // percent
    int Wpm = 7;

    bool operator==(const IdentSettings&) const = default;
    // Every kind when none is chosen, every situation when none is, a clear receiver when no
    // condition is; noise and speed into their ranges (the noise to its step).
    [[nodiscard]] IdentSettings Kept() const;
};

// Results and decision times of one kind, situation or receiver condition.
struct IdentTally {
    int Answers = 0;
    int Right = 0;
    std::optional<double> Median;
};

// What the Progress window and the CSV show of the record.
struct IdentSummary {
    int Answers = 0; // results in the record (at most 100)
    int Right = 0;
    std::array<int, IdentSituations> AnswersBy{}; // per situation, index situation - 1
    std::array<int, IdentSituations> RightBy{};
    std::vector<double> RecentSeconds;   // decision times, most recent first (at most 40)
    std::optional<double> MedianSeconds; // of RecentSeconds; none without any
    std::array<std::optional<double>, IdentSituations> MedianBy{};
    std::array<IdentTally, StationKinds> ByKind{};   // index kind - 1
    std::array<IdentTally, Receptions> ByReceiver{}; // index condition - 1
    std::vector<double> EarlierSeconds;              // TIMES, as earlier versions kept them
};

class IdentRecord {
public:
    static constexpr std::size_t HistoryLength = 100;
    static constexpr std::size_t TimesKept = 40;
    static constexpr int LongestTenths = 9999; // a decision time is kept as at most 999.9 s

    explicit IdentRecord(const SettingsStore& settings);

    [[nodiscard]] IdentSettings ReadSettings() const;
    // Writes the settings as Kept() gives them.
    void WriteSettings(const IdentSettings& settings) const;

    // Puts one result in front of the record.
    void Put(const IdentResult& result) const;
    // The stored record, each value checked: a history with anything but 0 and 1, situations with
    // anything but 1 to 4, or times with anything but whole numbers read as empty; longer ones are
    // cut to their limit.
    [[nodiscard]] std::string History() const;
    [[nodiscard]] std::string Situations() const;
    [[nodiscard]] std::string Kinds() const;
    [[nodiscard]] std::string Receivers() const;
    [[nodiscard]] std::vector<int> TimesInTenths() const;   // DECISIONS
    [[nodiscard]] std::vector<int> EarlierInTenths() const; // TIMES
    // The figures: shares per situation where history and situations line up (the most recent
    // results of both), medians where times and situations line up.
    [[nodiscard]] IdentSummary Summary() const;

    // "7 of 9 right (78%)"; "no rounds yet" without any.
    [[nodiscard]] static std::string ShareText(int right, int answers);
    // "3.4 s"; "none yet" without any.
    [[nodiscard]] static std::string SecondsText(std::optional<double> seconds);
    // "3.4"; empty without any.
    [[nodiscard]] static std::string SecondsNumber(std::optional<double> seconds);
    // One line per situation for the Progress window and the CSV:
    // "Wrong station: 7 of 9 right (78%), median 3.4 s".
    [[nodiscard]] static std::string SituationLine(const IdentSummary& summary, IdentSituation situation);
    // The same for a kind ("VOR-DME: ...") and a receiver condition ("Receiver fading: ...").
    [[nodiscard]] static std::string KindLine(const IdentSummary& summary, StationKind kind);
    [[nodiscard]] static std::string ReceiverLine(const IdentSummary& summary, Reception receiver);
    [[nodiscard]] static std::string ReceiverName(Reception receiver); // "Receiver fading"
    // The decision times earlier versions kept: "Earlier times, from the ident's start: 12, median
    // 1.4 s"; empty without any.
    [[nodiscard]] static std::string EarlierLine(const IdentSummary& summary);
    // Ident check's record line: "Your record: 7 of 9 right (78%), median decision time 3.4 s.";
    // "No rounds yet." without any.
    [[nodiscard]] static std::string RecordLine(const IdentSummary& summary);
    // The Progress window's first line: "All rounds: 7 of 9 right (78%), median decision 3.4 s".
    [[nodiscard]] static std::string AllRoundsLine(const IdentSummary& summary);
    [[nodiscard]] static std::optional<double> Median(std::vector<double> values);

private:
    const SettingsStore& m_settings;
};

} // namespace skylark
