#include "core/identcheck/IdentRecord.h"

#include "core/common/AnswerHistory.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace skylark {

namespace {

constexpr std::array<const SettingKey*, StationKinds> kKindKeys{
    &keys::IdentVor, &keys::IdentVorDme, &keys::IdentLocalizer, &keys::IdentNdb, &keys::IdentLocator};

// A whole number and nothing else; none otherwise.
std::optional<int> Whole(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

int InRange(std::string_view text, const IdentRange& range, int fallback)
{
    const std::optional<int> v = Whole(text);
    return v && range.Holds(*v) ? *v : fallback;
}

bool OnlyOf(const std::string& text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string::npos;
}

} // namespace

IdentSettings IdentSettings::Kept() const
{
    IdentSettings kept = *this;
    if (std::none_of(Kinds.begin(), Kinds.end(), [](bool on) { return on; })) {
        kept.Kinds.fill(true);
    }
    const int noise = std::clamp(Noise, NoiseRange.lowest, NoiseRange.highest);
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
    read.Noise = InRange(m_settings.Get(keys::IdentNoise), IdentSettings::NoiseRange, defaults.Noise);
    read.Wpm = InRange(m_settings.Get(keys::IdentWpm), IdentSettings::WpmRange, defaults.Wpm);
    return read.Kept();
}

void IdentRecord::WriteSettings(const IdentSettings& settings) const
{
    const IdentSettings kept = settings.Kept();
    std::vector<std::pair<SettingKey, std::string>> values;
    for (std::size_t k = 0; k < kKindKeys.size(); ++k) {
        values.emplace_back(*kKindKeys[k], std::string(kept.Kinds[k] ? keys::True : keys::False));
    }
    values.emplace_back(keys::IdentNoise, std::to_string(kept.Noise));
    values.emplace_back(keys::IdentWpm, std::to_string(kept.Wpm));
    m_settings.Set(values);
}

std::string IdentRecord::History() const
{
    std::string history = m_settings.Get(keys::IdentHistory);
    if (!OnlyOf(history, "01")) {
        return {};
    }
    history.resize(std::min(history.size(), HistoryLength));
    return history;
}

std::string IdentRecord::Situations() const
{
    std::string situations = m_settings.Get(keys::IdentSituations);
    if (!OnlyOf(situations, "1234")) {
        return {};
    }
    situations.resize(std::min(situations.size(), HistoryLength));
    return situations;
}

std::vector<int> IdentRecord::TimesInTenths() const
{
    const std::string text = m_settings.Get(keys::IdentTimes);
    std::vector<int> times;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::size_t end = space == std::string::npos ? text.size() : space;
        const std::optional<int> v = Whole(std::string_view(text).substr(at, end - at));
        if (!v || *v < 0 || *v > LongestTenths) {
            return {};
        }
        times.push_back(*v);
        at = end + 1;
    }
    if (times.size() > TimesKept) {
        times.resize(TimesKept);
    }
    return times;
}

void IdentRecord::Put(const IdentResult& result) const
{
    std::string history = History();
    std::string situations = Situations();
    std::vector<int> times = TimesInTenths();
    PutInFront(history, result.Right, HistoryLength);
    situations.insert(situations.begin(), static_cast<char>('0' + static_cast<int>(result.Situation)));
    situations.resize(std::min(situations.size(), HistoryLength));
    const double tenths = std::round(std::max(0.0, result.DecisionSeconds) * 10.0);
    times.insert(times.begin(), static_cast<int>(std::min<double>(tenths, LongestTenths)));
    times.resize(std::min(times.size(), TimesKept));

    std::string timesText;
    for (const int t : times) {
        if (!timesText.empty()) {
            timesText += ' ';
        }
        timesText += std::to_string(t);
    }
    // The three lists are read side by side, entry by entry: they change in one write.
    m_settings.Set({{keys::IdentHistory, history}, {keys::IdentSituations, situations}, {keys::IdentTimes, timesText}});
}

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
    const std::vector<int> times = TimesInTenths();
    IdentSummary summary;
    summary.Answers = static_cast<int>(history.size());
    summary.Right = CorrectAmongLatest(history, summary.Answers);
    // Both are put in front together, so their most recent places belong to the same rounds even
    // when one of them was lost and started again.
    const std::size_t lined = std::min(history.size(), situations.size());
    for (std::size_t i = 0; i < lined; ++i) {
        const auto s = static_cast<std::size_t>(situations[i] - '1');
        ++summary.AnswersBy[s];
        summary.RightBy[s] += history[i] == '1' ? 1 : 0;
    }
    std::array<std::vector<double>, IdentSituations> by;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double seconds = times[i] / 10.0;
        summary.RecentSeconds.push_back(seconds);
        if (i < situations.size()) {
            by[static_cast<std::size_t>(situations[i] - '1')].push_back(seconds);
        }
    }
    summary.MedianSeconds = Median(summary.RecentSeconds);
    for (std::size_t s = 0; s < by.size(); ++s) {
        summary.MedianBy[s] = Median(by[s]);
    }
    return summary;
}

std::string IdentRecord::ShareText(int right, int answers)
{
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
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string IdentRecord::SituationLine(const IdentSummary& summary, IdentSituation situation)
{
    const auto s = static_cast<std::size_t>(situation) - 1;
    std::string line =
        std::string(IdentAnswer::SituationName(situation)) + ": " + ShareText(summary.RightBy[s], summary.AnswersBy[s]);
    if (summary.MedianBy[s]) {
        line += ", median " + SecondsText(summary.MedianBy[s]);
    }
    return line;
}

std::string IdentRecord::RecordLine(const IdentSummary& summary)
{
    if (summary.Answers <= 0) {
        return "No rounds yet.";
    }
    return "Your record: " + ShareText(summary.Right, summary.Answers) + ", median decision time " +
           SecondsText(summary.MedianSeconds) + ".";
}

std::string IdentRecord::AllRoundsLine(const IdentSummary& summary)
{
    return "All rounds: " + ShareText(summary.Right, summary.Answers) + ", median decision " +
           SecondsText(summary.MedianSeconds);
}

} // namespace skylark
