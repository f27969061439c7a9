// Ident check, one round after another, as a window drives it:
//
//   IdentCheck check(settings, table, random);
//   const IdentRound& round = check.NewRound();      // shows round.Tuned: name, kind, frequency, ident, code
//   sink.PlaySamples(check.Sound(0, n), rate);       // the station as it is tuned, then piece after
//   sink.QueueSamples(check.Sound(n, m), rate);      // piece behind it, for as long as the round is open
//   clock.start();                                   // the window's clock, started with the sound
//   ... key 1..4 or a button:
//   if (check.TooEarly(answer, elapsed)) { say IdentAnswer::TooEarlyText; the round goes on }
//   else if (auto result = check.Answer(answer, elapsed)) {
//       sink.StopSamples();
//       show and speak check.Feedback();             // the record is already written
//   }
//   ... Enter or a pause: NewRound() again. The Progress window reads IdentRecord(settings).Summary().
#pragma once

#include "core/identcheck/IdentAnswer.h"
#include "core/identcheck/IdentRecord.h"
#include "core/identcheck/IdentRound.h"
#include "core/identcheck/IdentTransmission.h"
#include "core/identcheck/RealStations.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skylark {

class LetterTable;
class RandomSource;
class SettingsStore;

class IdentCheck {
public:
    IdentCheck(const SettingsStore& settings, const LetterTable& table, RandomSource& random);

    // Reads the settings, makes a round of a chosen kind and its timeline, and opens the answer.
    const IdentRound& NewRound();
    [[nodiscard]] const IdentRound& Round() const { return m_round; }
    [[nodiscard]] const IdentTimeline& Timeline() const { return m_timeline; }
    [[nodiscard]] const IdentSettings& Settings() const { return m_settings; }
    // The stations chosen (made up, or from a file) as NewRound last read them, the file's stations
    // held, and what the window says of them when they cannot be used as chosen: the file's error
    // and what is used instead ("... Made-up stations are used."); empty when all is as chosen.
    [[nodiscard]] const StationChoice& Choice() const { return m_choice; }
    [[nodiscard]] const StationSource& Stations() const { return m_stations; }
    // The same, for the window's Stations box: one file read serves both.
    [[nodiscard]] StationSource& Stations() { return m_stations; }
    [[nodiscard]] const std::string& StationNote() const { return m_stationNote; }
    // Reads the choice from the settings and the file it names, as NewRound does, without a round.
    void ReadStations();
    // The round's sound from sample first to sample last (not included) at the settings' noise
    // level; any stretch of it, minutes on.
    [[nodiscard]] std::vector<std::int16_t> Sound(long long first, long long last, int rate = 44100,
                                                  double volume = 1.0) const;
    // The first whole ident of the round alone, with a little of the receiver before and after it;
    // nothing when the station keys none.
    [[nodiscard]] std::vector<std::int16_t> Replay(int rate = 44100, double volume = 1.0) const;

    [[nodiscard]] bool AnswerOpen() const { return m_answerOpen; }
    // Whether an answer given `elapsed` seconds after the round's sound began comes before the
    // round could tell it (IdentAnswer::CountsFrom): it is not scored, and the round goes on.
    [[nodiscard]] bool TooEarly(IdentSituation answer, double elapsed) const;
    // Scores an answer given `elapsed` seconds after the round's sound began, writes it to the record
    // and closes the answer; nothing when no answer is open (a second key press of the same round) or
    // when it comes too early (TooEarly).
    std::optional<IdentResult> Answer(IdentSituation answer, double elapsed);
    // The last answer's feedback text; empty before the first.
    [[nodiscard]] const std::string& Feedback() const { return m_feedback; }
    [[nodiscard]] const std::optional<IdentResult>& LastResult() const { return m_last; }

private:
    const SettingsStore& m_store;
    IdentRecord m_record;
    IdentRoundMaker m_maker;
    RealRounds m_real;
    StationSource m_stations;
    StationChoice m_choice;
    std::string m_stationNote;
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
