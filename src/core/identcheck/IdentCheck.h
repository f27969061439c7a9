// Ident check, one round after another, as a window drives it:
//
//   IdentCheck check(settings, table, random);
//   const IdentRound& round = check.NewRound();      // shows round.Tuned: name, kind, frequency, ident, code
//   sink.PlaySamples(check.Sound(0, check.Timeline().Length).Samples(), rate);  // or piece by piece,
//                                                                             // cut at SlotStart(k)
//   clock.start();                                   // the window's clock, started with the sound
//   ... key 1..4 or a button:
//   if (auto result = check.Answer(*IdentAnswer::OfKey(key), clock.elapsed() / 1000.0)) {
//       sink.StopSamples();
//       show and speak check.Feedback();             // the record is already written
//   }
//   ... Enter or a pause: NewRound() again. The Progress window reads IdentRecord(settings).Summary().
#pragma once

#include "core/identcheck/IdentAnswer.h"
#include "core/identcheck/IdentRecord.h"
#include "core/identcheck/IdentRound.h"
#include "core/identcheck/IdentTransmission.h"

#include <optional>
#include <string>

namespace skylark {

class LetterTable;
class RandomSource;
class SettingsStore;

class IdentCheck {
public:
    // How long a round's sound is described: the lead and two VOR-DME cycles (about 84 s at 7 WPM).
    static constexpr int RoundSlots = 2 * IdentTransmission::SlotsPerCycle;

    IdentCheck(const SettingsStore& settings, const LetterTable& table, RandomSource& random);

    // Reads the settings, makes a round of a chosen kind and its timeline, and opens the answer.
    const IdentRound& NewRound();
    [[nodiscard]] const IdentRound& Round() const { return m_round; }
    [[nodiscard]] const IdentTimeline& Timeline() const { return m_timeline; }
    [[nodiscard]] const IdentSettings& Settings() const { return m_settings; }
    // The round's sound from `from` to `to` seconds at the settings' noise level.
    [[nodiscard]] Track Sound(double from, double to, int rate = 44100, double volume = 1.0) const;

    [[nodiscard]] bool AnswerOpen() const { return m_answerOpen; }
    // Scores an answer given `elapsed` seconds after the round's sound began, writes it to the record
    // and closes the answer; nothing when no answer is open (a second key press of the same round).
    std::optional<IdentResult> Answer(IdentSituation answer, double elapsed);
    // The last answer's feedback text; empty before the first.
    [[nodiscard]] const std::string& Feedback() const { return m_feedback; }
    [[nodiscard]] const std::optional<IdentResult>& LastResult() const { return m_last; }

private:
    IdentRecord m_record;
    IdentRoundMaker m_maker;
    RandomSource& m_random;
    IdentSettings m_settings;
    IdentRound m_round;
    IdentTimeline m_timeline;
    std::uint32_t m_seed = 1;
    bool m_answerOpen = false;
    std::string m_feedback;
    std::optional<IdentResult> m_last;
};

} // namespace skylark
