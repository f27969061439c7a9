#include "core/identcheck/IdentSession.h"

#include "core/common/Feedback.h"

#include <algorithm>
#include <regex>

namespace skylark {

std::string SpelledIdentifiers(const std::string& text)
{
    // "that was BOT, not BOS": a screen reader would say a word; letter by letter it is the ident.
    static const std::regex ident(R"(\b(?:I-)?[A-Z]{2,4}\b)");
    std::string spoken;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ident); it != std::sregex_iterator(); ++it) {
        const auto start = static_cast<std::size_t>(it->position());
        spoken += text.substr(at, start - at) + SpelledIdentifier(it->str());
        at = start + static_cast<std::size_t>(it->length());
    }
    return spoken + text.substr(at);
}

std::string SpokenFrequency(const IdentStation& station)
{
    std::string text = IdentRoundMaker::FrequencyText(station.Kind, station.FrequencyKhz);
    for (const auto& [unit, word] :
         {std::pair<std::string, std::string>{" MHz", " megahertz"}, {" kHz", " kilohertz"}}) {
        if (const std::size_t at = text.find(unit); at != std::string::npos) {
            text.replace(at, unit.size(), word);
        }
    }
    return text;
}

IdentSession::IdentSession(IdentCheck& check, std::function<double()> clock)
    : m_check(check)
    , m_clock(std::move(clock))
{
}

void IdentSession::NextStation()
{
    m_silenced = false;
    m_check.NewRound();
    m_state = State::Open;
    m_soundStart.reset();
    m_queued = 0;
    m_tooEarly = false;
    const IdentStation& tuned = m_check.Round().Tuned;
    m_status = "Tuning\u2026";
    m_said = "Tuned: " + tuned.Name + " " + IdentRoundMaker::KindText(tuned) + ", " + SpokenFrequency(tuned) + ", " +
             SpelledIdentifier(tuned.Identifier) + ".";
    // What the chart adds, as a pilot reads it out: "Outer locator of I B O S, runway 27."
    if (const std::string detail = IdentRoundMaker::ChartDetail(tuned); !detail.empty()) {
        m_said += " " + SpelledIdentifiers(detail) + ".";
    }
}

bool IdentSession::SoundBegan()
{
    m_said.clear();
    if (m_state != State::Open) {
        return false;
    }
    m_soundStart = m_clock();
    m_queued = 0;
    m_status = "Listening. Your decision: a button or the keys 1 to 4.";
    return true;
}

std::optional<IdentSession::Piece> IdentSession::PieceDue(std::optional<double> queued)
{
    if (m_state != State::Open || !m_soundStart) {
        return std::nullopt;
    }
    // The device's own count when it has one: its clock runs at its own pace, not the program's.
    const double waiting = m_queued == 0 ? 0.0 : queued.value_or(static_cast<double>(m_queued) / Rate - Elapsed());
    if (waiting >= AheadSeconds) {
        return std::nullopt;
    }
    const Piece piece{m_queued, m_queued + static_cast<long long>(PieceSeconds * Rate)};
    m_queued = piece.Last;
    return piece;
}

std::optional<IdentResult> IdentSession::Answer(IdentSituation answer)
{
    if (m_state != State::Open) {
        return std::nullopt;
    }
    if (m_check.TooEarly(answer, Elapsed())) {
        m_tooEarly = true;
        m_said = std::string(IdentAnswer::TooEarlyText);
        return std::nullopt;
    }
    const std::optional<IdentResult> result = m_check.Answer(answer, Elapsed());
    if (!result) {
        return std::nullopt;
    }
    m_tooEarly = false;
    m_state = State::Result;
    m_soundStart.reset();
    m_status = "Enter or Next station tunes the next one.";
    m_said = SpelledIdentifiers(m_check.Feedback());
    // What the window marks under the chart, said too.
    if (const std::string letters = IdentAnswer::DifferingLetters(m_check.Round()); !letters.empty()) {
        m_said += " Differs in " + letters + ".";
    }
    return result;
}

double IdentSession::Elapsed() const
{
    // Before the sound begins nothing has been heard: 0, too early for any answer.
    return m_soundStart ? std::max(0.0, m_clock() - *m_soundStart) : 0.0;
}

void IdentSession::Close()
{
    m_state = State::Closed;
    m_silenced = false;
    m_tooEarly = false;
    m_soundStart.reset();
    m_status.clear();
    m_said.clear();
}

void IdentSession::Silence(std::string_view player)
{
    if (m_state == State::Closed) {
        return; // hidden, or silent already
    }
    m_state = State::Closed;
    m_silenced = true;
    m_tooEarly = false;
    m_soundStart.reset();
    m_status = "Silent while " + std::string(player) + " plays. Enter or Next station tunes again.";
    m_said.clear();
}

} // namespace skylark
