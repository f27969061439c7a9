#include "core/progress/ProgressReport.h"

#include "core/letters/LetterTrainer.h"
#include "core/morse/LetterTable.h"
#include "core/navaids/NavaidGenerator.h"
#include "core/navaids/NavaidQuiz.h"
#include "core/navaids/NavaidTrainer.h"
#include "core/settings/SettingsStore.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace skylark {

namespace {

constexpr int StartingZeros = static_cast<int>(keys::NoHistory.size());

// NAVAID groups: as headings and records, and as the subject of a sentence.
constexpr std::array<std::string_view, NavaidTrainer::Groups + 1> kNavaidNames{
    "", "Three letters (VOR, NDB)", "Localizers (I- and three letters)", "Compass locators (two letters)"};
constexpr std::array<std::string_view, NavaidTrainer::Groups + 1> kNavaidSubjects{
    "", "three-letter identifiers", "localizers", "compass locators"};

// rightAmongLatest(n): the trainer's own count of right answers among the n latest.
HistoryFigures Figures(const std::string& history, const std::function<int(int)>& rightAmongLatest)
{
    HistoryFigures f;
    f.right2 = rightAmongLatest(2);
    f.right3 = rightAmongLatest(3);
    f.right25 = rightAmongLatest(25);
    f.right100 = rightAmongLatest(100);
    f.recorded = AnswersRecorded(history);
    // Of all the latest places, as the tests weigh them: 51 right among the latest 100 is 51 %,
    // however many of the other 49 hold no answer.
    const auto share = [&f](int right, int latest) {
        return f.recorded > 0 ? (right * 100 + latest / 2) / latest : -1;
    };
    f.percent25 = share(f.right25, 25);
    f.percent100 = share(f.right100, 100);
    int before = 0;
    for (int place = 1; place <= HistoryFigures::StripPlaces; ++place) {
        const int upTo = rightAmongLatest(place);
        f.strip.push_back(place > f.recorded ? AnswerMark::NoAnswer
                          : upTo > before    ? AnswerMark::Right
                                             : AnswerMark::Wrong);
        before = upTo;
    }
    return f;
}

// The stage at which each group first comes into play (INT_MAX: never), and the groups in that order.
template <typename Row, std::size_t N, typename GroupsOf>
std::vector<int> GroupsInOrderOfIntroduction(const std::array<Row, N>& table, int groups, GroupsOf groupsOf,
                                             std::vector<int>& firstStage)
{
    firstStage.assign(static_cast<std::size_t>(groups) + 1, INT_MAX);
    for (std::size_t s = 0; s < N; ++s) {
        const auto inPlay = groupsOf(table[s]);
        for (int g = 1; g <= groups; ++g) {
            if (inPlay[static_cast<std::size_t>(g)]) {
                firstStage[static_cast<std::size_t>(g)] =
                    std::min(firstStage[static_cast<std::size_t>(g)], static_cast<int>(s));
            }
        }
    }
    std::vector<int> order;
    for (int g = 1; g <= groups; ++g) {
        order.push_back(g);
    }
    std::stable_sort(order.begin(), order.end(), [&firstStage](int a, int b) {
        return firstStage[static_cast<std::size_t>(a)] < firstStage[static_cast<std::size_t>(b)];
    });
    return order;
}

GroupPhase PhaseOf(bool inPlay, int firstStage, int stage)
{
    return inPlay ? GroupPhase::InPlay : firstStage <= stage ? GroupPhase::Earlier : GroupPhase::NotYet;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

// The fewest right answers in a row, put in front of the history, that make it meet the rule, counted
// the way the pass tests count.
int RightAnswersToMeet(const std::string& history, AnswerRule rule)
{
    for (int more = 0; more < rule.right; ++more) {
        if (rule.MetBy(CorrectAmongLatest(std::string(static_cast<std::size_t>(more), '1') + history, rule.latest))) {
            return more;
        }
    }
    return rule.right;
}

// A letter or NAVAID group that misses the answer rule, and the right answers in a row it needs.
struct HoldingBack {
    std::string subject;
    int more;
};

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
        parts.push_back(JoinNames(subjects) + (several || pluralSubjects ? " need " : " needs ") +
                        (more == 1 ? std::string("1 more right answer")
                                   : std::to_string(more) + " more right answers in a row") +
                        (several ? " each" : ""));
    }
    return parts;
}

struct QuestionsShort {
    std::string subject;
    int more;
};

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

struct Ladder {
    int levels;         // training stages 0..levels-1
    int completed;      // the stage that means all levels are passed
    std::int16_t stage; // the stage to be judged next
    std::int16_t painted;
};

// The unmet needs of the level to come.
struct Needs {
    std::vector<HoldingBack> holdingBack; // what misses the answer rule shown
    AnswerRule rule{};
    std::vector<QuestionsShort> questions;
    // When everything is met: which question's end moves the level up.
    std::string allMet;
    // After the questions still to ask, when no answer is missing: when the level then moves up
    // (empty: at the end of the last of them).
    std::string afterQuestions;
};

// What the level to come still needs, in words. pluralSubjects: the names are plural ("localizers");
// onePrefix and severalPrefix go before one name or a list of them in the question counts.
std::string Sentence(const Ladder& ladder, const Needs& needs, bool pluralSubjects, const std::string& onePrefix,
                     const std::string& severalPrefix)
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

TrainerReport LetterReport(const LetterTable& table, const LetterTrainer& trainer, int openGroup)
{
    TrainerReport report;
    report.stage = trainer.LetTrainStage;
    LetterTrainer::GroupSet inPlay{};
    int needed = 0;
    const bool training = report.stage >= 0 && report.stage < LetterTrainer::Levels;
    if (training) {
        const LetterStageRow& row = LetterTrainer::StageTable[static_cast<std::size_t>(report.stage)];
        inPlay = LetterTrainer::GroupsOf(row);
        needed = row.questionsPerGroup;
        report.level = report.stage + 1;
        report.passes = trainer.PassesNumberCorrect(inPlay) && trainer.PassesTestedThreshold(inPlay, needed);
    }
    const auto playing = [&](int k) { return inPlay[static_cast<std::size_t>(table[k].Group)]; };

    // Of the rules in force, the one that fewest letters miss (on a tie the first: a single right
    // answer meets "latest right"). The test passes exactly when no letter misses it.
    const auto rules = LetterTrainer::AnswerRules(LetterTrainer::IsSingleTon(inPlay));
    AnswerRule shown = rules.front();
    int fewest = INT_MAX;
    for (const AnswerRule rule : rules) {
        int missing = 0;
        for (int k = 1; k <= LetterTable::Count; ++k) {
            missing += playing(k) && !trainer.LetterMeets(k, rule) ? 1 : 0;
        }
        if (missing < fewest) {
            fewest = missing;
            shown = rule;
        }
    }

    std::vector<int> firstStage;
    const std::vector<int> order = GroupsInOrderOfIntroduction(LetterTrainer::StageTable, LetterTrainer::Groups,
                                                               &LetterTrainer::GroupsOf, firstStage);
    Needs needs{{}, shown, {}, "all met; you move up at the end of the current question", {}};
    for (const int g : order) {
        GroupRow group;
        group.group = g;
        group.name = "Group " + std::to_string(g);
        const bool playingGroup = inPlay[static_cast<std::size_t>(g)];
        group.phase = PhaseOf(playingGroup, firstStage[static_cast<std::size_t>(g)], report.stage);
        const bool open = g == openGroup && trainer.TestedInGroup(g) > 0;
        group.asked = trainer.TestedInGroup(g) - (open ? 1 : 0);
        group.needed = needed;
        if (playingGroup) {
            group.meetsAnswers = trainer.GroupMeets(g, shown);
            group.meetsQuestions = open ? group.asked >= needed : trainer.GroupHasQuestions(g, needed);
            report.passes = report.passes && group.meetsQuestions;
        }
        for (int k = 1; k <= LetterTable::Count; ++k) {
            if (table[k].Group != g) {
                continue;
            }
            RecordRow record;
            record.name = table[k].Letter;
            record.group = g;
            record.figures = Figures(table[k].History, [&](int n) { return trainer.LastNCorrect(k, n); });
            if (playingGroup) {
                record.rule = shown;
                record.standing = trainer.LetterMeets(k, shown) ? Standing::Meets : Standing::HoldsBack;
                if (record.standing == Standing::HoldsBack) {
                    needs.holdingBack.push_back({record.name, RightAnswersToMeet(table[k].History, shown)});
                }
            }
            group.records.push_back(record);
        }
        if (playingGroup && !group.meetsQuestions) {
            needs.questions.push_back({std::to_string(g), needed - group.asked});
        }
        report.groups.push_back(std::move(group));
    }
    std::sort(needs.holdingBack.begin(), needs.holdingBack.end(),
              [](const HoldingBack& a, const HoldingBack& b) { return a.subject < b.subject; });
    report.needs = Sentence({LetterTrainer::Levels, LetterTrainer::Completed, report.stage, trainer.PaintedStage()},
                            needs, false, "group ", "groups ");
    return report;
}

// question: the group of the question in progress, 0 when none is. The evaluation at the end of a
// question judges the questions counted before it; that question is counted after it.
TrainerReport NavaidReport(const NavaidTrainer& trainer, int question)
{
    TrainerReport report;
    report.stage = trainer.NAVTrainStage;
    NavaidTrainer::GroupSet active{};
    int needed = 0;
    if (report.stage >= 0 && report.stage < NavaidTrainer::Levels) {
        const NavaidStageRow& row = NavaidTrainer::StageTable[static_cast<std::size_t>(report.stage)];
        active = NavaidTrainer::GroupsOf(row);
        needed = row.questionsPerGroup;
        report.level = report.stage + 1;
        report.passes = trainer.NAVPassesNumberCorrect(active) && trainer.NAVPassesTestedThreshold(active, needed);
    }
    std::vector<int> firstStage;
    const std::vector<int> order = GroupsInOrderOfIntroduction(NavaidTrainer::StageTable, NavaidTrainer::Groups,
                                                               &NavaidTrainer::GroupsOf, firstStage);
    Needs needs{{}, NavaidTrainer::NAVAnswerRule, {}, {}, {}};
    bool countedMeet = true; // the counts without the question in progress meet the level's
    for (const int g : order) {
        const auto index = static_cast<std::size_t>(g);
        GroupRow group;
        group.group = g;
        group.name = std::string(kNavaidNames[index]);
        group.phase = PhaseOf(active[index], firstStage[index], report.stage);
        const int counted = trainer.NAVTestedInGroup(g);
        group.asked = counted + (g == question && counted < INT16_MAX ? 1 : 0);
        group.needed = needed;
        RecordRow record;
        record.name = group.name;
        record.group = g;
        record.figures = Figures(trainer.NAVHistory(g), [&](int n) { return trainer.NAVLastNCorrect(g, n); });
        if (active[index]) {
            group.meetsAnswers = trainer.NAVGroupMeets(g);
            group.meetsQuestions = group.asked >= needed;
            countedMeet = countedMeet && trainer.NAVGroupHasQuestions(g, needed);
            record.rule = NavaidTrainer::NAVAnswerRule;
            record.standing = group.meetsAnswers ? Standing::Meets : Standing::HoldsBack;
            if (!group.meetsAnswers) {
                needs.holdingBack.push_back({std::string(kNavaidSubjects[index]),
                                             RightAnswersToMeet(trainer.NAVHistory(g), NavaidTrainer::NAVAnswerRule)});
            }
            if (!group.meetsQuestions) {
                needs.questions.push_back({std::string(kNavaidSubjects[index]), needed - group.asked});
            }
        }
        group.records.push_back(std::move(record));
        report.groups.push_back(std::move(group));
    }
    // The evaluation after the last question still needed is the first to see it counted.
    needs.allMet = std::string("all met; you move up at the end of the ") +
                   (question != 0 && countedMeet ? "current" : "next") + " question";
    const bool oneQuestionLeft = needs.questions.size() == 1 && needs.questions.front().more == 1;
    needs.afterQuestions = std::string("you then move up at the end of the question after ") +
                           (oneQuestionLeft ? "it" : "the last of them");
    report.needs = Sentence({NavaidTrainer::Levels, NavaidTrainer::Completed, report.stage, trainer.PaintedStage()},
                            needs, true, "", "");
    return report;
}

} // namespace

int AnswersRecorded(const std::string& history)
{
    const int length = static_cast<int>(history.size());
    if (length < StartingZeros) {
        return length;
    }
    const std::size_t lastOther = history.find_last_not_of('0');
    const int trailingZeros = lastOther == std::string::npos ? length : length - static_cast<int>(lastOther) - 1;
    return length - std::min(trailingZeros, StartingZeros);
}

std::string RuleText(AnswerRule rule)
{
    if (rule.latest == 1 && rule.right == 1) {
        return "latest right";
    }
    return std::to_string(rule.right) + " right in the latest " + std::to_string(rule.latest);
}

ProgressReport MakeProgressReport(const LetterTable& table, const LetterTrainer& letters, const NavaidTrainer& navaids,
                                  int navaidQuestion, int letterQuestionOpen)
{
    return {LetterReport(table, letters, letterQuestionOpen), NavaidReport(navaids, navaidQuestion)};
}

int NavaidQuestionInProgress(const NavaidQuiz& quiz, const NavaidGenerator& generator)
{
    return quiz.NAVTick != 0 ? NavaidGenerator::GroupOf(generator.CorrectNavaid) : 0;
}

} // namespace skylark
