#include "core/identcheck/IdentCheck.h"

#include "core/morse/RandomSource.h"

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
    m_round = m_maker.Make(m_settings.Kinds);
    const double slot = IdentTransmission::Slot(m_round.Tuned.Kind, m_settings.Wpm);
    m_timeline = IdentTransmission::Timeline(m_round, m_settings.Wpm, m_round.Lead + RoundSlots * slot);
    // A new noise for every round.
    m_seed = static_cast<std::uint32_t>(m_random.Next() * 4294967296.0);
    m_answerOpen = true;
    return m_round;
}

Track IdentCheck::Sound(double from, double to, int rate, double volume) const
{
    IdentSound sound;
    sound.Rate = rate;
    sound.Volume = volume;
    sound.Noise = m_settings.Noise / 100.0;
    sound.Seed = m_seed;
    return IdentTransmission::Render(m_timeline, sound, from, to);
}

std::optional<IdentResult> IdentCheck::Answer(IdentSituation answer, double elapsed)
{
    if (!m_answerOpen) {
        return std::nullopt;
    }
    m_answerOpen = false;
    m_last = IdentAnswer::Score(m_round, m_timeline, answer, elapsed);
    m_feedback = IdentAnswer::Feedback(m_round, answer);
    m_record.Put(*m_last);
    return m_last;
}

} // namespace skylark
