// Ident check's four answers, the scoring of an answer, its feedback text and the decision time.
// Times come from the caller (the window's clock); nothing here reads a clock.
#pragma once

#include "core/identcheck/IdentRound.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

struct IdentTimeline;

struct IdentResult {
    StationKind Kind = StationKind::Vor;
    IdentSituation Situation = IdentSituation::Identified;
    Reception Receiver = Reception::Clear;
    IdentSituation Answer = IdentSituation::Identified;
    bool Right = false;
    // From the moment the right answer could first be known (DecisionFrom) to the answer.
    double DecisionSeconds = 0;
};

class IdentAnswer {
public:
    // The answers' texts, 1 to 4: "Identified: use it", "Wrong station", "Under test: do not use",
    // "No ident: do not use".
    [[nodiscard]] static std::string_view Text(IdentSituation answer);
    // The situation's name in the record: "Identified", "Wrong station", "Under test", "No ident",
    // "VOR down, DME identifying", "Opposite-end localizer", "Outer and middle locator mixed up",
    // "Co-channel beacon".
    [[nodiscard]] static std::string_view SituationName(IdentSituation situation);
    // The receiver condition's name: "Clear", "Weak", "Fading", "Static crashes", "Second station".
    [[nodiscard]] static std::string_view ReceptionName(Reception receiver);
    // The right answer to a situation: itself for the first four; "No ident" for a VOR whose DME
    // alone identifies; "Wrong station" for the other traps.
    [[nodiscard]] static IdentSituation RightAnswer(IdentSituation situation);
    // Said when an answer comes before the round could tell it.
    static constexpr std::string_view TooEarlyText = "Too early: listen to one whole ident first";
    // The answer of key 1..4; none for any other number.
    [[nodiscard]] static std::optional<IdentSituation> OfKey(int key);
    // Seconds after the round's start from which an answer counts: one that says what was keyed
    // (use it, wrong station, under test) once one whole ident has been heard, for "use it" one of
    // the station itself (a VOR-DME's VOR, not its DME); "No ident" once the whole cycle has gone by
    // (10 s; 40 s for a VOR-DME, whose DME alone may key). Without such an ident, the whole cycle.
    // Never before LeastListenSeconds (the shortest identifier, EE, is whole in under a second).
    // The time depends on what was keyed, never on the answer being right.
    [[nodiscard]] static double CountsFrom(const IdentTimeline& timeline, IdentSituation answer);
    static constexpr double LeastListenSeconds = 2.0;
    // When the right answer could first be known: CountsFrom of the right answer.
    [[nodiscard]] static double DecisionFrom(const IdentRound& round, const IdentTimeline& timeline);
    // Seconds from DecisionFrom to an answer given `elapsed` seconds after the round's sound began;
    // 0 for an answer before it.
    [[nodiscard]] static double DecisionSeconds(const IdentRound& round, const IdentTimeline& timeline, double elapsed);
    [[nodiscard]] static IdentResult Score(const IdentRound& round, const IdentTimeline& timeline,
                                           IdentSituation answer, double elapsed);
    // Why the right answer is right: "that was BOT, not BOS", "that was TEST, not BOS",
    // "that was BOS, the station tuned", "there was no ident, only the carrier", and for the traps
    // what was keyed and why it does not do.
    [[nodiscard]] static std::string Reason(const IdentRound& round);
    // Per letter of what was keyed (the "I-" of a localizer is one letter, I): whether it differs
    // from the tuned identifier's letter in its place, for a round whose answer is "Wrong station";
    // all false otherwise.
    [[nodiscard]] static std::vector<bool> Differing(const IdentRound& round);
    // Those letters, for speech and labels: "G", "B, S"; empty when none differs.
    [[nodiscard]] static std::string DifferingLetters(const IdentRound& round);
    // Shown and spoken after an answer: "Right: that was BOT, not BOS. Wrong station." or
    // "Wrong: that was BOT, not BOS. The answer is Wrong station.", and unless the receiver was
    // clear, what it was: " Receiver: fading."
    [[nodiscard]] static std::string Feedback(const IdentRound& round, IdentSituation answer);
};

} // namespace skylark
