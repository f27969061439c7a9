/*
 * Judges an answer to an ident round and words the outcome. RightAnswer is the hinge: it reduces
 * the trap situations to the four answers, and the scoring, the decision time, the marked letters
 * and the feedback all go through it. CountsFrom reads the round's timeline to find when an answer
 * may count, and DecisionFrom applies it to the right answer. The functions are static and keep no
 * state, so the caller passes the round, and the timeline where needed, each time.
 */
#include "core/identcheck/IdentAnswer.h"

#include "core/identcheck/IdentTransmission.h"

#include <algorithm>
#include <iterator>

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
    // The traps end here too, so a situation goes through RightAnswer before its text is asked
    // for, as in Feedback.
    default:
        return {}; // not an answer
    }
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
    case IdentSituation::VorDown:
        return "VOR down, DME identifying";
    case IdentSituation::OppositeEnd:
        return "Opposite-end localizer";
    case IdentSituation::LocatorMixup:
        return "Outer and middle locator mixed up";
    case IdentSituation::CoChannel:
        return "Co-channel beacon";
    }
    return {};
}

std::string_view IdentAnswer::ReceptionName(Reception receiver)
{
    switch (receiver) {
    case Reception::Clear:
        return "Clear";
    case Reception::Weak:
        return "Weak";
    case Reception::Fading:
        return "Fading";
    case Reception::Crashes:
        return "Static crashes";
    case Reception::SecondStation:
        return "Second station";
    }
    return {};
}

IdentSituation IdentAnswer::RightAnswer(IdentSituation situation)
{
    switch (situation) {
    case IdentSituation::VorDown:
        return IdentSituation::NoIdent;
    case IdentSituation::OppositeEnd:
    case IdentSituation::LocatorMixup:
    case IdentSituation::CoChannel:
        return IdentSituation::WrongStation;
    // The four plain situations are their own answers, so applying this function twice changes
    // nothing.
    default:
        return situation;
    }
}

std::optional<IdentSituation> IdentAnswer::OfKey(int key)
{
    if (key < 1 || key > IdentAnswers) {
        return std::nullopt;
    }
    // The key is taken as the enumerator's own value, so the four answers must keep the values 1
    // to 4 in the order of the keys.
    return static_cast<IdentSituation>(key);
}

double IdentAnswer::CountsFrom(const IdentTimeline& timeline, IdentSituation answer)
{
    // Silence is proved only by hearing the cycle out, so the first whole ident does not matter
    // here.
    if (answer == IdentSituation::NoIdent) {
        return timeline.Cycle();
    }
    // The flag is false only for "use it", the one answer that needs an ident from the station
    // itself.
    const auto whole = timeline.FirstWhole(answer != IdentSituation::Identified);
    // An ident whole at 0.9 s counts from 2.0 s, one whole at 6 s from 6 s; with none, the cycle's
    // length stands in.
    return std::max(LeastListenSeconds, whole ? whole->second : timeline.Cycle());
}

double IdentAnswer::DecisionFrom(const IdentRound& round, const IdentTimeline& timeline)
{
    // The learner's own answer plays no part, so right and wrong answers to a round are timed from
    // the same moment.
    return CountsFrom(timeline, RightAnswer(round.Situation));
}

double IdentAnswer::DecisionSeconds(const IdentRound& round, const IdentTimeline& timeline, double elapsed)
{
    // With a decision possible from 6 s, an answer at 8.5 s took 2.5 s; one at 4 s gives 0 rather
    // than a negative time.
    return std::max(0.0, elapsed - DecisionFrom(round, timeline));
}

IdentResult IdentAnswer::Score(const IdentRound& round, const IdentTimeline& timeline, IdentSituation answer,
                               double elapsed)
{
    // Nothing is refused here: an answer that comes too early is scored as well, with 0 decision
    // seconds. A caller that wants to turn it away compares the time with CountsFrom first.
    IdentResult result;
    result.Kind = round.Tuned.Kind;
    result.Situation = round.Situation;
    result.Receiver = round.Receiver;
    result.Answer = answer;
    result.Right = answer == RightAnswer(round.Situation);
    result.DecisionSeconds = DecisionSeconds(round, timeline, elapsed);
    return result;
}

std::string IdentAnswer::Reason(const IdentRound& round)
{
    const std::string& tuned = round.Tuned.Identifier;
    // Each reason is a fragment without capital or full stop, because Feedback sets it between
    // "Right: " or "Wrong: " and a full stop.
    switch (round.Situation) {
    case IdentSituation::Identified:
        return "that was " + tuned + ", the station tuned";
    case IdentSituation::WrongStation:
    case IdentSituation::UnderTest:
        // A real neighbour is named as the chart names it: "that was PVD, Providence 115.60, not BOS".
        return "that was " + round.Heard + (round.HeardName.empty() ? "" : ", " + round.HeardName) + ", not " + tuned;
    case IdentSituation::NoIdent:
        return "there was no ident, only the carrier";
    case IdentSituation::VorDown:
        return "only the DME keyed " + tuned + ", on 1350 Hz once in 40 s; the VOR sent no ident";
    case IdentSituation::OppositeEnd:
        return "that was " + round.Heard + ", the localizer of the opposite end, runway " +
               (round.OtherRunwayName.empty() ? IdentRoundMaker::RunwayText(round.OtherRunway)
                                              : round.OtherRunwayName) +
               ", not " + tuned;
    case IdentSituation::LocatorMixup:
        // The locator heard is the other one of the pair, so a tuned outer locator is answered
        // with "middle".
        return "that was " + round.Heard + ", the " + (round.Tuned.Role == LocatorRole::Outer ? "middle" : "outer") +
               " locator of " + round.Tuned.Localizer + ", not " + tuned;
    case IdentSituation::CoChannel:
        return "that was " + round.Heard + (round.HeardName.empty() ? "" : ", " + round.HeardName) +
               ", a distant beacon on the same frequency, not " + tuned;
    }
    return {};
}

std::vector<bool> IdentAnswer::Differing(const IdentRound& round)
{
    // Without the hyphen "I-BOS" is four letters, IBOS, and positions count letters only.
    const auto letters = [](const std::string& identifier) {
        std::string out;
        std::copy_if(identifier.begin(), identifier.end(), std::back_inserter(out), [](char c) { return c != '-'; });
        return out;
    };
    const std::string heard = letters(round.Heard);
    const std::string tuned = letters(round.Tuned.Identifier);
    std::vector<bool> differing(heard.size(), false);
    if (RightAnswer(round.Situation) == IdentSituation::WrongStation) {
        for (std::size_t i = 0; i < heard.size(); ++i) {
            // Heard BGS against tuned BOS marks only the G. Letters heard beyond the tuned
            // identifier's length all differ; tuned letters beyond what was heard have no place in
            // the result.
            differing[i] = i >= tuned.size() || tuned[i] != heard[i];
        }
    }
    return differing;
}

std::string IdentAnswer::DifferingLetters(const IdentRound& round)
{
    std::string heard;
    // The hyphen must go here just as in Differing, or the flags would point at the wrong letters:
    // in I-BGS the G's flag is at index 2, where the raw text has the B.
    std::copy_if(round.Heard.begin(), round.Heard.end(), std::back_inserter(heard), [](char c) { return c != '-'; });
    const std::vector<bool> differing = Differing(round);
    std::string letters;
    for (std::size_t i = 0; i < differing.size(); ++i) {
        if (differing[i]) {
            letters += (letters.empty() ? "" : ", ") + std::string(1, heard[i]);
        }
    }
    return letters;
}

std::string IdentAnswer::Feedback(const IdentRound& round, IdentSituation answer)
{
    const std::string reason = Reason(round);
    const IdentSituation right = RightAnswer(round.Situation);
    // The reason depends on the round alone, so both outcomes explain it alike; only a wrong
    // answer needs "The answer is" before the right one.
    std::string text = answer == right ? "Right: " + reason + ". " + std::string(Text(right)) + "."
                                       : "Wrong: " + reason + ". The answer is " + std::string(Text(right)) + ".";
    if (round.Receiver != Reception::Clear) {
        std::string name(ReceptionName(round.Receiver));
        // The name now stands inside a sentence, so its capital is lowered: "Static crashes"
        // becomes "static crashes". The arithmetic relies on each reception name starting with a
        // capital from A to Z.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        text += " Receiver: " + name + ".";
    }
    return text;
}

} // namespace skylark
