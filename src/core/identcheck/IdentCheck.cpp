#include "core/identcheck/IdentCheck.h"

#include "core/morse/RandomSource.h"

#include <cmath>

namespace skylark {

IdentCheck::IdentCheck(const SettingsStore& settings, const LetterTable& table, RandomSource& random)
    : m_record(settings)
    , m_maker(table, random)
    , m_random(random)
{
}

const IdentRound& IdentCheck::NewRound()
{
    m_settings = m_record.ReadSettings();
    m_round = m_maker.Make(m_settings.Kinds, m_settings.Situations, m_settings.Receivers);
    m_timeline = IdentTransmission::Timeline(m_round, m_settings.Wpm);
    // A new noise for every round.
    m_seed = static_cast<std::uint32_t>(m_random.Next() * 4294967296.0);
    m_answerOpen = true;
    return m_round;
}

std::vector<std::int16_t> IdentCheck::Sound(long long first, long long last, int rate, double volume) const
{
    IdentSound sound;
    sound.Rate = rate;
    sound.Volume = volume;
    sound.Noise = m_settings.Noise / 100.0;
    sound.Seed = m_seed;
    return IdentTransmission::Render(m_timeline, sound, first, last);
}

std::vector<std::int16_t> IdentCheck::Replay(int rate, double volume) const
{
    const auto whole = m_timeline.FirstWhole(true);
    if (!whole) {
        return {};
    }
    constexpr double around = 0.3;
    return Sound(std::llround((whole->first - around) * rate), std::llround((whole->second + around) * rate), rate,
                 volume);
}

bool IdentCheck::TooEarly(IdentSituation answer, double elapsed) const
{
    return elapsed < IdentAnswer::CountsFrom(m_timeline, answer);
}

std::optional<IdentResult> IdentCheck::Answer(IdentSituation answer, double elapsed)
{
    if (!m_answerOpen || TooEarly(answer, elapsed)) {
        return std::nullopt;
    }
    m_answerOpen = false;
    m_last = IdentAnswer::Score(m_round, m_timeline, answer, elapsed);
    m_feedback = IdentAnswer::Feedback(m_round, answer);
    m_record.Put(*m_last);
    return m_last;
}

} // namespace skylark
