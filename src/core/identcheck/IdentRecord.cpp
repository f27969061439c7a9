/*
 * Turns the stored text of the settings and results into checked values, and those into figures
 * and lines to show. The object holds nothing but a reference to the store, so each read goes back
 * to it. Put reads the lists, adds one result in front of each and writes them together; Summary
 * pairs the lists by index, and the static text methods format what it returns. Every list has its
 * newest entry first, which is what keeps index i on the same round in all of them.
 */
#include "core/identcheck/IdentRecord.h"

#include "core/common/AnswerHistory.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace skylark {

namespace {

// Declared ahead because TenthsOf uses it before its definition.
std::optional<int> Whole(std::string_view text);

// The position is the kind's number minus 1, the same index as in IdentSettings::Kinds, so the
// order must not change.
constexpr std::array<const SettingKey*, StationKinds> kKindKeys{
    &keys::IdentVor, &keys::IdentVorDme, &keys::IdentLocalizer, &keys::IdentNdb, &keys::IdentLocator};
// In the order of the situation numbers: entry 0 is situation 1. Reordering would attach stored
// choices to other situations.
constexpr SettingKey kSituationKeys[IdentSituations]{
    {keys::IdentSection, "IDENTIFIED", keys::True},   {keys::IdentSection, "WRONGSTATION", keys::True},
    {keys::IdentSection, "UNDERTEST", keys::True},    {keys::IdentSection, "NOIDENT", keys::True},
    {keys::IdentSection, "VORDOWN", keys::True},      {keys::IdentSection, "OPPOSITEEND", keys::True},
    {keys::IdentSection, "LOCATORMIXUP", keys::True}, {keys::IdentSection, "COCHANNEL", keys::True}};
// The defaults repeat those of IdentSettings::Receivers; change both together.
constexpr SettingKey kReceiverKeys[Receptions]{{keys::IdentSection, "CLEAR", keys::True},
                                               {keys::IdentSection, "WEAK", keys::True},
                                               {keys::IdentSection, "FADING", keys::False},
                                               {keys::IdentSection, "CRASHES", keys::False},
                                               {keys::IdentSection, "SECONDSTATION", keys::False}};

// The array must hold the defaults on entry: a value that is neither TRUE nor FALSE leaves its
// element as it was.
template <std::size_t N>
void ReadChoice(const SettingsStore& settings, const SettingKey* choiceKeys, std::array<bool, N>& choice)
{
    for (std::size_t k = 0; k < N; ++k) {
        const std::string value = settings.Get(choiceKeys[k]);
        choice[k] = value == keys::False ? false : value == keys::True ? true : choice[k];
    }
}

template <std::size_t N>
void WriteChoice(std::vector<std::pair<SettingKey, std::string>>& values, const SettingKey* choiceKeys,
                 const std::array<bool, N>& choice)
{
    for (std::size_t k = 0; k < N; ++k) {
        values.emplace_back(choiceKeys[k], std::string(choice[k] ? keys::True : keys::False));
    }
}

template <std::size_t N>
bool None(const std::array<bool, N>& choice)
{
    return std::none_of(choice.begin(), choice.end(), [](bool on) { return on; });
}

// Whole tenths, one space apart; empty when any is not a whole number of 0..LongestTenths.
std::vector<int> TenthsOf(const std::string& text)
{
    // "12 7" gives 12 from places 0 to 2, then 7 from place 3 to the end. Two spaces in a row make
    // an empty piece, which Whole refuses, so the whole list reads as empty.
    std::vector<int> times;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::size_t end = space == std::string::npos ? text.size() : space;
        const std::optional<int> v = Whole(std::string_view(text).substr(at, end - at));
        // One bad entry voids the list. Skipping it would move every older time up by one and pair
        // it with the wrong round.
        if (!v || *v < 0 || *v > IdentRecord::LongestTenths) {
            return {};
        }
        times.push_back(*v);
        at = end + 1;
    }
    // The cut comes after the check, so a bad entry beyond the limit still voids the list. What is
    // dropped is the oldest.
    if (times.size() > IdentRecord::TimesKept) {
        times.resize(IdentRecord::TimesKept);
    }
    return times;
}

// A whole number and nothing else; none otherwise.
std::optional<int> Whole(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no leading space or plus, and reports a number too large
    // for int as an error. For "12a" it stops at the "a", which the comparison with end catches.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

int InRange(std::string_view text, const IdentRange& range, int fallback)
{
    const std::optional<int> v = Whole(text);
    // A value off the step is replaced by the fallback, not rounded: a stored noise of 22 reads as
    // the default 20, while 25 stays.
    return v && range.Holds(*v) ? *v : fallback;
}

// Empty text passes, so a record not yet begun counts as valid.
bool OnlyOf(const std::string& text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string::npos;
}

} // namespace

IdentSettings IdentSettings::Kept() const
{
    // Works on a copy; the object itself is left as it was.
    IdentSettings kept = *this;
    if (None(Kinds)) {
        kept.Kinds.fill(true);
    }
    if (None(Situations)) {
        kept.Situations.fill(true);
    }
    if (None(Receivers)) {
        kept.Receivers = {true, false, false, false, false};
    }
    const int noise = std::clamp(Noise, NoiseRange.lowest, NoiseRange.highest);
    // Rounds to the nearest step, counted from the lowest value: 23 is 4.6 steps, so 5 steps and
    // 25; 22 is 4.4 steps and gives 20. Clamping first keeps the result within the range.
    kept.Noise = NoiseRange.lowest +
                 static_cast<int>(std::lround(static_cast<double>(noise - NoiseRange.lowest) / NoiseRange.step)) *
                     NoiseRange.step;
    kept.Wpm = std::clamp(Wpm, WpmRange.lowest, WpmRange.highest);
    return kept;
}

IdentRecord::IdentRecord(const SettingsStore& settings)
    : m_settings(settings)
{
}

IdentSettings IdentRecord::ReadSettings() const
{
    const IdentSettings defaults;
    IdentSettings read;
    for (std::size_t k = 0; k < kKindKeys.size(); ++k) {
        const std::string value = m_settings.Get(*kKindKeys[k]);
        read.Kinds[k] = value == keys::False ? false : value == keys::True ? true : defaults.Kinds[k];
    }
    ReadChoice(m_settings, kSituationKeys, read.Situations);
    ReadChoice(m_settings, kReceiverKeys, read.Receivers);
    read.Noise = InRange(m_settings.Get(keys::IdentNoise), IdentSettings::NoiseRange, defaults.Noise);
    read.Wpm = InRange(m_settings.Get(keys::IdentWpm), IdentSettings::WpmRange, defaults.Wpm);
    // Kept() matters here for the choices: a section with every kind switched off comes back with
    // all of them on, so a round can always be drawn.
    return read.Kept();
}

void IdentRecord::WriteSettings(const IdentSettings& settings) const
{
    // The repaired values are what is stored, so a group with nothing chosen is never written as
    // all FALSE.
    const IdentSettings kept = settings.Kept();
    std::vector<std::pair<SettingKey, std::string>> values;
    for (std::size_t k = 0; k < kKindKeys.size(); ++k) {
        values.emplace_back(*kKindKeys[k], std::string(kept.Kinds[k] ? keys::True : keys::False));
    }
    WriteChoice(values, kSituationKeys, kept.Situations);
    WriteChoice(values, kReceiverKeys, kept.Receivers);
    values.emplace_back(keys::IdentNoise, std::to_string(kept.Noise));
    values.emplace_back(keys::IdentWpm, std::to_string(kept.Wpm));
    m_settings.Set(values);
}

std::string IdentRecord::History() const
{
    std::string history = m_settings.Get(keys::IdentHistory);
    // A single foreign character voids the whole history, as removing it would shift the older
    // results against the other lists.
    if (!OnlyOf(history, "01")) {
        return {};
    }
    // Cuts from the end, where the oldest results are.
    history.resize(std::min(history.size(), HistoryLength));
    return history;
}

namespace {

// A record of digits, checked and cut to its length.
std::string Digits(const SettingsStore& settings, const SettingKey& key, std::string_view allowed)
{
    std::string digits = settings.Get(key);
    if (!OnlyOf(digits, allowed)) {
        return {};
    }
    digits.resize(std::min(digits.size(), IdentRecord::HistoryLength));
    return digits;
}

// The value must be a single digit, 1 to 9; 10 would store a character that Digits later refuses,
// losing the list.
void PutDigit(std::string& digits, int value)
{
    digits.insert(digits.begin(), static_cast<char>('0' + value));
    digits.resize(std::min(digits.size(), IdentRecord::HistoryLength));
}

// The inverse of TenthsOf: one space between numbers and none at the ends.
std::string TenthsText(const std::vector<int>& times)
{
    std::string text;
    for (const int t : times) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(t);
    }
    return text;
}

} // namespace

std::string IdentRecord::Situations() const
{
    // The allowed digits also guard Summary, which uses each digit minus 1 as an array index
    // without a further check. A new situation needs its digit here and its place in the arrays.
    return Digits(m_settings, keys::IdentSituations, "12345678");
}

std::string IdentRecord::Kinds() const
{
    return Digits(m_settings, keys::IdentKinds, "12345");
}

std::string IdentRecord::Receivers() const
{
    return Digits(m_settings, keys::IdentReceivers, "12345");
}

std::vector<int> IdentRecord::TimesInTenths() const
{
    return TenthsOf(m_settings.Get(keys::IdentDecisions));
}

std::vector<int> IdentRecord::EarlierInTenths() const
{
    return TenthsOf(m_settings.Get(keys::IdentTimes));
}

// A list that fails its check comes back empty and starts again with this result, while the others
// keep their entries. Newest first, they still line up from the front.
void IdentRecord::Put(const IdentResult& result) const
{
    std::string history = History();
    std::string situations = Situations();
    std::string kinds = Kinds();
    std::string receivers = Receivers();
    std::vector<int> times = TimesInTenths();
    PutInFront(history, result.Right, HistoryLength);
    PutDigit(situations, static_cast<int>(result.Situation));
    PutDigit(kinds, static_cast<int>(result.Kind));
    PutDigit(receivers, static_cast<int>(result.Receiver));
    // Negative times count as 0, and 3.44 s becomes 34 tenths. The upper limit is applied before
    // the cast, so a very long time is stored as 9999 instead of overflowing int.
    const double tenths = std::round(std::max(0.0, result.DecisionSeconds) * 10.0);
    times.insert(times.begin(), static_cast<int>(std::min<double>(tenths, LongestTenths)));
    times.resize(std::min(times.size(), TimesKept));
    // The lists are read side by side, entry by entry: they change in one write.
    m_settings.Set({{keys::IdentHistory, history},
                    {keys::IdentSituations, situations},
                    {keys::IdentKinds, kinds},
                    {keys::IdentReceivers, receivers},
                    {keys::IdentDecisions, TenthsText(times)}});
}

// Takes its own copy because it sorts; the caller's list keeps its newest-first order. For 1, 2, 4
// and 7 the result is 3, the mean of the middle two.
std::optional<double> IdentRecord::Median(std::vector<double> values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

IdentSummary IdentRecord::Summary() const
{
    const std::string history = History();
    const std::string situations = Situations();
    const std::string kinds = Kinds();
    const std::string receivers = Receivers();
    const std::vector<int> times = TimesInTenths();
    IdentSummary summary;
    summary.Answers = static_cast<int>(history.size());
    summary.Right = CorrectAmongLatest(history, summary.Answers);
    // Both are put in front together, so their most recent places belong to the same rounds even
    // when one of them was lost and started again.
    const std::size_t lined = std::min(history.size(), situations.size());
    for (std::size_t i = 0; i < lined; ++i) {
        // Digit '1' is index 0; Situations() has already limited the digits to the array's size.
        const auto s = static_cast<std::size_t>(situations[i] - '1');
        ++summary.AnswersBy[s];
        summary.RightBy[s] += history[i] == '1' ? 1 : 0;
    }
    // Fewer times than results are kept, 40 against 100, so these medians can cover fewer rounds
    // than the shares beside them.
    std::array<std::vector<double>, IdentSituations> by;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double seconds = times[i] / 10.0;
        summary.RecentSeconds.push_back(seconds);
        // A time with no situation beside it still counts in the overall median.
        if (i < situations.size()) {
            by[static_cast<std::size_t>(situations[i] - '1')].push_back(seconds);
        }
    }
    summary.MedianSeconds = Median(summary.RecentSeconds);
    for (std::size_t s = 0; s < by.size(); ++s) {
        summary.MedianBy[s] = Median(by[s]);
    }
    // By kind and by receiver: the same, over the rounds their lists hold.
    const auto tally = [&](const std::string& digits, auto& tallies) {
        // Sized from the tallies passed in, so one lambda serves both kinds and receivers.
        std::vector<std::vector<double>> seconds(tallies.size());
        for (std::size_t i = 0; i < std::min(history.size(), digits.size()); ++i) {
            IdentTally& t = tallies[static_cast<std::size_t>(digits[i] - '1')];
            ++t.Answers;
            t.Right += history[i] == '1' ? 1 : 0;
            // Older rounds may have a result but no time; they count in the share and not in the
            // median.
            if (i < times.size()) {
                seconds[static_cast<std::size_t>(digits[i] - '1')].push_back(times[i] / 10.0);
            }
        }
        for (std::size_t k = 0; k < tallies.size(); ++k) {
            tallies[k].Median = Median(seconds[k]);
        }
    };
    tally(kinds, summary.ByKind);
    tally(receivers, summary.ByReceiver);
    // Kept apart from RecentSeconds because these were timed from a different moment, and a common
    // median would mix two measures.
    for (const int t : EarlierInTenths()) {
        summary.EarlierSeconds.push_back(t / 10.0);
    }
    return summary;
}

std::string IdentRecord::ShareText(int right, int answers)
{
    // Also keeps the division below from dividing by zero. 7 of 9 is 77.8 and shows as 78%.
    if (answers <= 0) {
        return "no rounds yet";
    }
    const long percent = std::lround(100.0 * right / answers);
    return std::to_string(right) + " of " + std::to_string(answers) + " right (" + std::to_string(percent) + "%)";
}

std::string IdentRecord::SecondsText(std::optional<double> seconds)
{
    return seconds ? SecondsNumber(seconds) + " s" : "none yet";
}

std::string IdentRecord::SecondsNumber(std::optional<double> seconds)
{
    if (!seconds) {
        return {};
    }
    // Whole tenths, written without printf: the program's locale may use a decimal comma.
    const long long tenths = std::llround(std::max(0.0, *seconds) * 10.0);
    // 34 tenths give "3", a point and "4". The floor of 0 above keeps the remainder from being
    // negative.
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string IdentRecord::SituationLine(const IdentSummary& summary, IdentSituation situation)
{
    const auto s = static_cast<std::size_t>(situation) - 1;
    std::string line =
        std::string(IdentAnswer::SituationName(situation)) + ": " + ShareText(summary.RightBy[s], summary.AnswersBy[s]);
    // There may be answers but no median, when none of the kept times belongs to this situation.
    if (summary.MedianBy[s]) {
        line += ", median " + SecondsText(summary.MedianBy[s]);
    }
    return line;
}

namespace {

// Shared by KindLine and ReceiverLine, so both read like SituationLine.
std::string TallyLine(std::string name, const IdentTally& tally)
{
    std::string line = name + ": " + IdentRecord::ShareText(tally.Right, tally.Answers);
    if (tally.Median) {
        line += ", median " + IdentRecord::SecondsText(tally.Median);
    }
    return line;
}

} // namespace

std::string IdentRecord::KindLine(const IdentSummary& summary, StationKind kind)
{
    return TallyLine(std::string(IdentRoundMaker::KindText(kind)), summary.ByKind[static_cast<std::size_t>(kind) - 1]);
}

std::string IdentRecord::ReceiverName(Reception receiver)
{
    std::string name(IdentAnswer::ReceptionName(receiver));
    // Lowers the first letter by its ASCII distance, 'F' to 'f'. The name must not be empty and
    // must begin with a capital A to Z.
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return "Receiver " + name;
}

std::string IdentRecord::ReceiverLine(const IdentSummary& summary, Reception receiver)
{
    return TallyLine(ReceiverName(receiver), summary.ByReceiver[static_cast<std::size_t>(receiver) - 1]);
}

std::string IdentRecord::EarlierLine(const IdentSummary& summary)
{
    if (summary.EarlierSeconds.empty()) {
        return {};
    }
    // The summary holds no median for the earlier times, so it is worked out here.
    return "Earlier times, from the ident's start: " + std::to_string(summary.EarlierSeconds.size()) + ", median " +
           SecondsText(Median(summary.EarlierSeconds));
}

std::string IdentRecord::RecordLine(const IdentSummary& summary)
{
    // Returns early so that an empty record reads as one sentence, without a median part.
    if (summary.Answers <= 0) {
        return "No rounds yet.";
    }
    return "Your record: " + ShareText(summary.Right, summary.Answers) + ", median decision time " +
           SecondsText(summary.MedianSeconds) + ".";
}

std::string IdentRecord::AllRoundsLine(const IdentSummary& summary)
{
    // Has no such early return: with no rounds it reads "All rounds: no rounds yet, median
    // decision none yet".
    return "All rounds: " + ShareText(summary.Right, summary.Answers) + ", median decision " +
           SecondsText(summary.MedianSeconds);
}

} // namespace skylark
