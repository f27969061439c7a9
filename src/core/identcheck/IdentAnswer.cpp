#include "core/identcheck/IdentAnswer.h"

#include "core/identcheck/IdentTransmission.h"

#include <algorithm>

namespace skylark {

std::string_view IdentAnswer::Text(IdentSituation answer)
{
    switch (answer) {
    case IdentSituation::Identified:
        return "Identified: use it";
    case IdentSituation::WrongStation:
        return "Wrong station";
    case IdentSituation::UnderTest:
        return "Under test: do not use";
    case IdentSituation::NoIdent:
        return "No ident: do not use";
    }
    return {};
}

std::string_view IdentAnswer::SituationName(IdentSituation situation)
{
    switch (situation) {
    case IdentSituation::Identified:
        return "Identified";
    case IdentSituation::WrongStation:
        return "Wrong station";
    case IdentSituation::UnderTest:
        return "Under test";
    case IdentSituation::NoIdent:
        return "No ident";
    }
    return {};
}

std::optional<IdentSituation> IdentAnswer::OfKey(int key)
{
    if (key < 1 || key > IdentSituations) {
        return std::nullopt;
    }
    return static_cast<IdentSituation>(key);
}

double IdentAnswer::DecisionSeconds(const IdentTimeline& timeline, double elapsed)
{
    return std::max(0.0, elapsed - timeline.FirstIdent.value_or(0.0));
}

IdentResult IdentAnswer::Score(const IdentRound& round, const IdentTimeline& timeline, IdentSituation answer,
                               double elapsed)
{
    IdentResult result;
    result.Situation = round.Situation;
    result.Answer = answer;
    result.Right = answer == round.Situation;
    result.DecisionSeconds = DecisionSeconds(timeline, elapsed);
    return result;
}

std::string IdentAnswer::Reason(const IdentRound& round)
{
    const std::string& tuned = round.Tuned.Identifier;
    switch (round.Situation) {
    case IdentSituation::Identified:
        return "that was " + tuned + ", the station tuned";
    case IdentSituation::WrongStation:
    case IdentSituation::UnderTest:
        return "that was " + round.Heard + ", not " + tuned;
    case IdentSituation::NoIdent:
        return "there was no ident, only the carrier";
    }
    return {};
}

std::string IdentAnswer::Feedback(const IdentRound& round, IdentSituation answer)
{
    const std::string reason = Reason(round);
    if (answer == round.Situation) {
        return "Right: " + reason + ". " + std::string(Text(round.Situation)) + ".";
    }
    return "Wrong: " + reason + ". The answer is " + std::string(Text(round.Situation)) + ".";
}

} // namespace skylark
