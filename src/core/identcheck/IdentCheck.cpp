/*
 * Holds one round and everything derived from it. NewRound reads the settings and the stations,
 * draws the round, lays out its timeline and picks a noise seed. Sound, Replay, TooEarly and
 * Answer then work from that stored state, so NewRound must come before them. Answer closes the
 * round to further answers and passes the result to the record.
 */
#include "core/identcheck/IdentCheck.h"

#include "core/morse/RandomSource.h"

#include <cmath>

namespace skylark {

IdentCheck::IdentCheck(const SettingsStore& settings, const LetterTable& table, RandomSource& random)
    : m_store(settings)
    , m_record(settings)
    , m_maker(table, random)
    , m_real(table, random)
    , m_random(random)
{
}

void IdentCheck::ReadStations()
{
    m_choice = StationChoice::Read(m_store);
    m_stationNote.clear();
    if (!m_choice.FromFile) {
        return;
    }
    // Read once, and again only when the choice or the file changes.
    if (!m_stations.Use(m_choice)) {
        // A failed read can leave earlier stations in place: Ready() is then still true and
        // NewRound goes on drawing from them.
        const std::string& why = m_stations.Message();
        m_stationNote = why + (why.ends_with('.') ? " " : ". ") +
                        (m_stations.Ready() ? "The stations read before are used." : "Made-up stations are used.");
    }
}

const IdentRound& IdentCheck::NewRound()
{
    m_settings = m_record.ReadSettings();
    ReadStations();
    std::optional<IdentRound> real;
    if (m_choice.FromFile && m_stations.Ready()) {
        real = m_real.Make(m_stations.List(), m_stations.Selection(), m_settings);
        // A note already set by ReadStations is kept, because it holds the file's error.
        if (!real && m_stationNote.empty()) {
            m_stationNote = "No station of the kinds chosen is within the radius: made-up stations are used.";
        }
    }
    m_round = real ? std::move(*real) : m_maker.Make(m_settings.Kinds, m_settings.Situations, m_settings.Receivers);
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
    // An ident from 2.0 to 5.0 s at 44100 samples a second gives samples 74970 to 233730.
    return Sound(std::llround((whole->first - around) * rate), std::llround((whole->second + around) * rate), rate,
                 volume);
}

bool IdentCheck::TooEarly(IdentSituation answer, double elapsed) const
{
    return elapsed < IdentAnswer::CountsFrom(m_timeline, answer);
}

std::optional<IdentResult> IdentCheck::Answer(IdentSituation answer, double elapsed)
{
    // An early answer returns before the round is closed, so a later one can still score.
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
