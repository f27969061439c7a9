/*
 * Turns the trainers' counts and answer histories into one report holding, for letters and for
 * NAVAIDs, the figures, the standing of every group and a sentence on what the level still needs.
 * Pass or fail is asked of the trainers wherever a count needs no correction for a question in
 * progress. For both trainers the path is the same: read the stage row, order the groups, build
 * their rows, gather the unmet needs on the way and hand them to NeedsSentence. The free functions
 * change nothing they are given. ShownRecord alone keeps state: it remembers the last report and
 * holds back a new one while a question is open.
 */
#include "core/progress/ProgressReport.h"

#include "core/letters/LetterQuiz.h"
#include "core/letters/LetterTrainer.h"
#include "core/morse/LetterTable.h"
#include "core/navaids/NavaidGenerator.h"
#include "core/navaids/NavaidQuiz.h"
#include "core/navaids/NavaidTrainer.h"
#include "core/progress/ProgressSentences.h"
#include "core/settings/SettingsStore.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace skylark {

namespace {

// The longest tail of zeros that AnswersRecorded leaves uncounted, tied to the history a new
// learner starts with so that the two cannot drift apart.
constexpr int StartingZeros = static_cast<int>(keys::NoHistory.size());

// NAVAID groups: as headings and records, and as the subject of a sentence.
constexpr std::array<std::string_view, NavaidTrainer::Groups + 1> kNavaidNames{
    "", "Three letters (VOR, NDB)", "Localizers (I- and three letters)", "Compass locators (two letters)"};
// Both name tables are indexed by group number, which starts at 1, so entry 0 is a filler. The
// subjects are plural because NavaidReport tells NeedsSentence that its names are plural.
constexpr std::array<std::string_view, NavaidTrainer::Groups + 1> kNavaidSubjects{"", "three-letter identifiers",
                                                                                  "localizers", "compass locators"};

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
        // Adding half the divisor before the integer division rounds to nearest: 13 right of 25
        // gives (1300 + 12) / 25 = 52. The -1 keeps "no answer yet" apart from a true 0 %.
        return f.recorded > 0 ? (right * 100 + latest / 2) / latest : -1;
    };
    f.percent25 = share(f.right25, 25);
    f.percent100 = share(f.right100, 100);
    // The trainer gives running totals, so a place was right when the total grows on reaching it:
    // totals 1, 1, 2 for places 1 to 3 mean right, wrong, right. Recorded answers lie in front, so
    // places past f.recorded are marked as empty, whatever the total says.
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
    // Slot 0 stays unused, so that group numbers index the vector directly. INT_MAX survives for a
    // group that no row brings in.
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
    // The sort must be stable: groups that enter at the same stage keep their number order. First
    // stages 2, 0, 2 for groups 1, 2, 3 give the order 2, 1, 3. Groups never introduced come last.
    std::stable_sort(order.begin(), order.end(), [&firstStage](int a, int b) {
        return firstStage[static_cast<std::size_t>(a)] < firstStage[static_cast<std::size_t>(b)];
    });
    return order;
}

// Being in play wins over the first stage. A group that has been introduced but is absent from the
// current row is Earlier, which also holds at a stage past the table's end. At a negative stage
// every group outside play is NotYet.
GroupPhase PhaseOf(bool inPlay, int firstStage, int stage)
{
    return inPlay ? GroupPhase::InPlay : firstStage <= stage ? GroupPhase::Earlier : GroupPhase::NotYet;
}

// The fewest right answers in a row, put in front of the history, that make it meet the rule, counted
// the way the pass tests count.
int RightAnswersToMeet(const std::string& history, AnswerRule rule)
{
    // With 2 right needed in the latest 3, history 0100 shows one right answer in its window 010.
    // One more in front makes the window 101, so the result is 1. The result is never above
    // rule.right, and NeedsAnswers words that value as the whole rule instead of as "more"
    // answers.
    for (int more = 0; more < rule.right; ++more) {
        if (rule.MetBy(CorrectAmongLatest(std::string(static_cast<std::size_t>(more), '1') + history, rule.latest))) {
            return more;
        }
    }
    return rule.right;
}

TrainerReport LetterReport(const LetterTable& table, const LetterTrainer& trainer, int openGroup)
{
    TrainerReport report;
    report.stage = trainer.LetTrainStage;
    LetterTrainer::GroupSet inPlay{};
    int needed = 0;
    // Guards the index into StageTable. Outside the training stages inPlay stays empty, needed and
    // level stay 0 and passes stays false, while the groups and their figures are still reported.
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
    // Needs at least one rule in the list. With no group in play nothing is missed, so this first
    // rule stays.
    AnswerRule shown = rules.front();
    int fewest = INT_MAX;
    for (const AnswerRule rule : rules) {
        int missing = 0;
        for (int k = 1; k <= LetterTable::Count; ++k) {
            // The conditional applies to the whole && expression: 1 is added for a letter that is
            // in play and misses the rule, otherwise 0.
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
    // The last field, afterQuestions, stays empty: a letter question is already counted when
    // asked, so the level can move up at the end of the last one needed and no extra clause is
    // due.
    LevelNeeds needs{{}, shown, {}, "all met; you move up at the end of the current question", {}};
    for (const int g : order) {
        GroupRow group;
        group.group = g;
        group.name = "Group " + std::to_string(g);
        const bool playingGroup = inPlay[static_cast<std::size_t>(g)];
        group.phase = PhaseOf(playingGroup, firstStage[static_cast<std::size_t>(g)], report.stage);
        // Requiring a count above 0 keeps the subtraction below from going negative.
        const bool open = g == openGroup && trainer.TestedInGroup(g) > 0;
        group.asked = trainer.TestedInGroup(g) - (open ? 1 : 0);
        group.needed = needed;
        if (playingGroup) {
            group.meetsAnswers = trainer.GroupMeets(g, shown);
            // The trainer's own test would include the open question, so the reduced count is
            // compared here instead.
            group.meetsQuestions = open ? group.asked >= needed : trainer.GroupHasQuestions(g, needed);
            // The trainer's tests above saw the open question too. With 5 needed and a count of 5,
            // one of them open, asked is 4 and passes must fall back to false.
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
            // Letters outside play keep the default standing NotInPlay and an empty rule, though
            // their figures are filled in.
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
    // Letters were gathered group by group in order of introduction. NeedsSentence names subjects
    // in the order given, so they are put in alphabetical order first.
    std::sort(needs.holdingBack.begin(), needs.holdingBack.end(),
              [](const HoldingBack& a, const HoldingBack& b) { return a.subject < b.subject; });
    report.needs =
        NeedsSentence({LetterTrainer::Levels, LetterTrainer::Completed, report.stage, trainer.ShownLadder().Painted()},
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
        // These tests see the counts without the question in progress, so passes can be false
        // while every row below shows its questions as met.
        report.passes = trainer.NAVPassesNumberCorrect(active) && trainer.NAVPassesTestedThreshold(active, needed);
    }
    std::vector<int> firstStage;
    const std::vector<int> order = GroupsInOrderOfIntroduction(NavaidTrainer::StageTable, NavaidTrainer::Groups,
                                                               &NavaidTrainer::GroupsOf, firstStage);
    LevelNeeds needs{{}, NavaidTrainer::NAVAnswerRule, {}, {}, {}};
    bool countedMeet = true; // the counts without the question in progress meet the level's
    for (const int g : order) {
        const auto index = static_cast<std::size_t>(g);
        GroupRow group;
        group.group = g;
        group.name = std::string(kNavaidNames[index]);
        group.phase = PhaseOf(active[index], firstStage[index], report.stage);
        const int counted = trainer.NAVTestedInGroup(g);
        // Adds the question in progress to its own group; a count already at INT16_MAX stays
        // there.
        group.asked = counted + (g == question && counted < INT16_MAX ? 1 : 0);
        group.needed = needed;
        RecordRow record;
        record.name = group.name;
        record.group = g;
        record.figures = Figures(trainer.NAVHistory(g), [&](int n) { return trainer.NAVLastNCorrect(g, n); });
        if (active[index]) {
            group.meetsAnswers = trainer.NAVGroupMeets(g);
            group.meetsQuestions = group.asked >= needed;
            // Kept apart from meetsQuestions: with 10 needed, 9 counted and the tenth in progress,
            // the row is met but countedMeet is false, so the sentence names the next question's
            // end, not the current one's.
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
    // Two groups short by one question each make two entries, so the wording is then "the last of
    // them". The size test comes first because front() needs a non-empty list.
    const bool oneQuestionLeft = needs.questions.size() == 1 && needs.questions.front().more == 1;
    needs.afterQuestions = std::string("you then move up at the end of the question after ") +
                           (oneQuestionLeft ? "it" : "the last of them");
    report.needs =
        NeedsSentence({NavaidTrainer::Levels, NavaidTrainer::Completed, report.stage, trainer.ShownLadder().Painted()},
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
    // npos means the history is nothing but zeros, so its whole length is the tail.
    const std::size_t lastOther = history.find_last_not_of('0');
    const int trailingZeros = lastOther == std::string::npos ? length : length - static_cast<int>(lastOther) - 1;
    // The cap lets wrong answers above the starting zeros count: 1, 0 and then 25 zeros are 27
    // places with a tail of 26, of which 25 are taken off, leaving 2 answers.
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
    // CorrectNavaid is read only while NAVTick is non-zero; 0 is free to mean "none" because
    // groups start at 1.
    return quiz.NAVTick != 0 ? NavaidGenerator::GroupOf(generator.CorrectNavaid) : 0;
}

std::optional<ProgressReport> ShownRecord::Next(const LetterQuiz& letterQuiz, const NavaidQuiz& navaidQuiz,
                                                const LetterTable& table, const LetterTrainer& letters,
                                                const NavaidTrainer& navaids, const NavaidGenerator& generator)
{
    const bool letterOpen = letterQuiz.QuestionOpen();
    const bool navaidOpen = navaidQuiz.QuestionOpen();
    // The very first call goes on even with a question open, since there is no earlier report to
    // leave standing.
    if (m_shown && (letterOpen || navaidOpen)) {
        return std::nullopt;
    }
    // An open question matters here on that first call alone, and is hidden in opposite ways: a
    // NAVAID question is not yet in the count, so 0 is passed to leave it out, while a letter
    // question is, so its group is passed to have it taken off. A NAVAID question whose answer is
    // shown but which is still in progress is included.
    ProgressReport report =
        MakeProgressReport(table, letters, navaids, navaidOpen ? 0 : NavaidQuestionInProgress(navaidQuiz, generator),
                           letterOpen ? table[letterQuiz.CorrectLetterIndex].Group : 0);
    // Compares every field, the sentence included. Testing m_shown first lets the first report out
    // even if it equals the empty one.
    if (m_shown && report == m_report) {
        return std::nullopt;
    }
    m_shown = true;
    m_report = report;
    return report;
}

} // namespace skylark
