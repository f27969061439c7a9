#include "core/progress/ProgressSentences.h"

namespace skylark {

namespace {

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

// "K needs a right answer among its latest 2", "E and H need their latest answer right".
std::string NeedsRule(const std::vector<std::string>& subjects, bool pluralSubject, AnswerRule rule)
{
    const bool plural = pluralSubject || subjects.size() > 1;
    const std::string own = plural ? "their" : "its";
    std::string text = JoinNames(subjects) + (plural ? " need " : " needs ");
    if (rule.latest == 1 && rule.right == 1) {
        return text + own + " latest answer right";
    }
    text += rule.right == 1 ? "a right answer" : std::to_string(rule.right) + " right answers";
    return text + " among " + own + " latest " + std::to_string(rule.latest);
}

// What the records holding the level back need: those that need the whole count of the rule in the
// rule's words, then "C needs 1 more right answer", "C and K need 1 more right answer each",
// fewest first; subjects needing as many are named together, in the order given.
std::vector<std::string> NeedsAnswers(const std::vector<HoldingBack>& holding, bool pluralSubjects, AnswerRule rule)
{
    std::vector<std::string> parts;
    std::vector<std::string> whole;
    for (const HoldingBack& h : holding) {
        if (h.more >= rule.right) {
            whole.push_back(h.subject);
        }
    }
    if (!whole.empty()) {
        parts.push_back(NeedsRule(whole, pluralSubjects, rule));
    }
    for (int more = 1; more < rule.right; ++more) {
        std::vector<std::string> subjects;
        for (const HoldingBack& h : holding) {
            if (h.more == more) {
                subjects.push_back(h.subject);
            }
        }
        if (subjects.empty()) {
            continue;
        }
        const bool several = subjects.size() > 1;
        parts.push_back(
            JoinNames(subjects) + (several || pluralSubjects ? " need " : " needs ") +
            (more == 1 ? std::string("1 more right answer") : std::to_string(more) + " more right answers in a row") +
            (several ? " each" : ""));
    }
    return parts;
}

// "group 4 needs 5 more questions", "groups 1 and 5 need 16 more questions each", "localizers need
// 1 more question": groups short by the same number are named together, in the order given.
std::vector<std::string> NeedsQuestions(const std::vector<QuestionsShort>& groups, bool pluralSubjects,
                                        const std::string& onePrefix, const std::string& severalPrefix)
{
    std::vector<std::string> parts;
    std::vector<bool> done(groups.size(), false);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (done[i]) {
            continue;
        }
        std::vector<std::string> subjects;
        for (std::size_t j = i; j < groups.size(); ++j) {
            if (!done[j] && groups[j].more == groups[i].more) {
                subjects.push_back(groups[j].subject);
                done[j] = true;
            }
        }
        const bool several = subjects.size() > 1;
        const int more = groups[i].more;
        parts.push_back((several ? severalPrefix : onePrefix) + JoinNames(subjects) +
                        (several || pluralSubjects ? " need " : " needs ") + std::to_string(more) +
                        (more == 1 ? " more question" : " more questions") + (several ? " each" : ""));
    }
    return parts;
}

} // namespace

// What the level to come still needs, in words. pluralSubjects: the names are plural ("localizers");
// onePrefix and severalPrefix go before one name or a list of them in the question counts.
std::string NeedsSentence(const LadderPosition& ladder, const LevelNeeds& needs, bool pluralSubjects,
                          const std::string& onePrefix, const std::string& severalPrefix)
{
    std::string passed;
    if (ladder.painted != ladder.stage && ladder.painted >= 0 && ladder.painted < ladder.levels) {
        passed = "Level " + std::to_string(ladder.painted + 1) + " passed. ";
    } else if (ladder.painted != ladder.stage && ladder.painted == ladder.completed) {
        passed = "All " + std::to_string(ladder.levels) + " levels passed. ";
    }
    if (ladder.stage == ladder.completed) {
        return "All " + std::to_string(ladder.levels) + " levels passed.";
    }
    if (ladder.stage < 0 || ladder.stage >= ladder.levels) {
        return "No level is in force (stage " + std::to_string(ladder.stage) + "): click a level on the ladder.";
    }
    std::vector<std::string> parts;
    const std::vector<std::string> answers = NeedsAnswers(needs.holdingBack, pluralSubjects, needs.rule);
    parts.insert(parts.end(), answers.begin(), answers.end());
    const std::vector<std::string> counts = NeedsQuestions(needs.questions, pluralSubjects, onePrefix, severalPrefix);
    parts.insert(parts.end(), counts.begin(), counts.end());
    if (needs.holdingBack.empty() && !needs.questions.empty() && !needs.afterQuestions.empty()) {
        parts.push_back(needs.afterQuestions);
    }
    std::string text = passed + "Level " + std::to_string(ladder.stage + 1) + ": ";
    if (parts.empty()) {
        return text + needs.allMet + ".";
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : "; ") + parts[i];
    }
    return text + ".";
}

} // namespace skylark
