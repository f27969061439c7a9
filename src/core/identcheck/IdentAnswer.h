// Ident check's four answers, the scoring of an answer, its feedback text and the decision time.
// Times come from the caller (the window's clock); nothing here reads a clock.
#pragma once

#include "core/identcheck/IdentRound.h"

#include <optional>
#include <string>
#include <string_view>

namespace skylark {

struct IdentTimeline;

struct IdentResult {
    IdentSituation Situation = IdentSituation::Identified;
    IdentSituation Answer = IdentSituation::Identified;
    bool Right = false;
    double DecisionSeconds = 0; // from the first ident's start (the round's, without an ident) to the answer
};

class IdentAnswer {
public:
    // The answers' texts, 1 to 4: "Identified: use it", "Wrong station", "Under test: do not use",
    // "No ident: do not use".
    [[nodiscard]] static std::string_view Text(IdentSituation answer);
    // The situation's name in the record: "Identified", "Wrong station", "Under test", "No ident".
    [[nodiscard]] static std::string_view SituationName(IdentSituation situation);
    // The answer of key 1..4; none for any other number.
    [[nodiscard]] static std::optional<IdentSituation> OfKey(int key);
    // Seconds from the first ident's start to an answer given `elapsed` seconds after the round's
    // sound began; from the round's start when it has no ident. An answer before the first ident
    // counts 0.
    [[nodiscard]] static double DecisionSeconds(const IdentTimeline& timeline, double elapsed);
    [[nodiscard]] static IdentResult Score(const IdentRound& round, const IdentTimeline& timeline,
                                           IdentSituation answer, double elapsed);
    // Why the right answer is right: "that was BOT, not BOS", "that was TEST, not BOS",
    // "that was BOS, the station tuned", "there was no ident, only the carrier".
    [[nodiscard]] static std::string Reason(const IdentRound& round);
    // Shown and spoken after an answer: "Right: that was BOT, not BOS. Wrong station." or
    // "Wrong: that was BOT, not BOS. The answer is Wrong station."
    [[nodiscard]] static std::string Feedback(const IdentRound& round, IdentSituation answer);
};

} // namespace skylark
