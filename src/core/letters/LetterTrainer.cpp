/*
 * Keeps a right/wrong history for each letter, judges whether the letter groups in play are
 * mastered, and moves the learner through the stage table. An answer goes into the letter's
 * history and on to the settings at once, while questions are counted per group through
 * CountQuestion. SetLetTrainStage puts the current row's groups in force and then runs both tests,
 * on answers and on question counts, over those flags. A pass changes LetTrainStage and clears the
 * counters; the new row's groups come into force at the next call. The table's letters must be
 * filled beforehand, because each letter's text is the settings key of its history.
 */
#include "core/letters/LetterTrainer.h"

#include "core/common/Feedback.h"

#include "core/common/AnswerHistory.h"
#include "core/common/Dialogs.h"
#include "core/common/QuizButton.h"
#include "core/morse/LetterTable.h"
#include "core/settings/SettingsStore.h"

#include <algorithm>
#include <string>

namespace skylark {

// Stage: groups in play, groups by sound alone, questions per group in play, next stage on a pass.
const std::array<LetterStageRow, LetterTrainer::Levels> LetterTrainer::StageTable{{
    {"1", "", 0, 1},              // level 1
    {"2", "", 0, 2},              // level 2
    {"12", "", 20, 3},            // level 3
    {"3", "", 24, 4},             // level 4
    {"13", "1", 16, 5},           // level 5
    {"23", "2", 14, 6},           // level 6
    {"123", "123", 19, 7},        // level 7
    {"4", "", 20, 8},             // level 8
    {"34", "", 12, 9},            // level 9
    {"1234", "1234", 20, 10},     // level 10
    {"5", "", 24, 11},            // level 11
    {"35", "3", 24, 12},          // level 12
    {"145", "14", 16, 13},        // level 13
    {"235", "235", 14, 14},       // level 14
    {"12345", "12345", 24, 15},   // level 15
    {"6", "", 24, 16},            // level 16
    {"56", "", 15, 17},           // level 17
    {"456", "45", 16, 18},        // level 18
    {"356", "356", 16, 19},       // level 19
    {"2456", "2456", 18, 20},     // level 20
    {"123456", "123456", 24, 21}, // level 21
}};

LetterTrainer::LetterTrainer(LetterTable& table, const SettingsStore& settings, Dialogs& dialogs, QuizShared& shared,
                             QuizButton& command2)
    : m_table(table)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_shared(shared)
    , m_command2(command2)
{
}

void LetterTrainer::Record(int n, char result)
{
    MorseLetter& letter = m_table[n];
    PutInFront(letter.History, result == '1', MaxHistory);
    m_settings.SetUser(letter.Letter, letter.History);
}

void LetterTrainer::wasCorrect(int n)
{
    Record(n, '1');
}

void LetterTrainer::wasIncorrect(int n)
{
    Record(n, '0');
}

std::int16_t LetterTrainer::LastNCorrect(int lett, int n) const
{
    return CorrectAmongLatest(m_table[lett].History, n);
}

// The weakest letter decides for its group. If the four letters of group 1 have 3, 2, 3 and 1
// right among their latest 3, the result is 1, and a rule asking for 2 fails. A group number that
// no letter carries leaves the starting value 30000, which is above any real count.
std::int16_t LetterTrainer::MinOfLastXinGroupG(int x, int g) const
{
    std::int16_t minimum = 30000;
    for (int k = 1; k <= LetterTable::Count; ++k) {
        if (m_table[k].Group == g) {
            minimum = std::min(minimum, LastNCorrect(k, x));
        }
    }
    return minimum;
}

std::span<const AnswerRule> LetterTrainer::AnswerRules(bool singleton)
{
    // One group: two whole-group checks in turn, not one check per letter.
    static constexpr std::array<AnswerRule, 2> oneGroup{LatestRight, TwoOfLatestThree};
    static constexpr std::array<AnswerRule, 1> severalGroups{OneOfLatestTwo};
    if (singleton) {
        return oneGroup;
    }
    return severalGroups;
}

bool LetterTrainer::LetterMeets(int lett, AnswerRule rule) const
{
    return rule.MetBy(LastNCorrect(lett, rule.latest));
}

bool LetterTrainer::GroupMeets(int g, AnswerRule rule) const
{
    return rule.MetBy(MinOfLastXinGroupG(rule.latest, g));
}

bool LetterTrainer::GroupHasQuestions(int g, int x) const
{
    return TestedInGroup(g) >= x;
}

bool LetterTrainer::IsSingleTon(const GroupSet& inPlay)
{
    // Slot 0 is skipped because groups start at 1. An empty set gives false, so it falls under the
    // rule for several groups.
    return std::count(inPlay.begin() + 1, inPlay.end(), true) == 1;
}

bool LetterTrainer::IsSingleTon() const
{
    return IsSingleTon(m_groupActive);
}

bool LetterTrainer::PassesNumberCorrect(const GroupSet& inPlay) const
{
    // With no group in play every rule holds vacuously: the test passes.
    const auto everyGroupMeets = [&](AnswerRule rule) {
        return EveryGroupInPlay(inPlay, [&](int g) { return GroupMeets(g, rule); });
    };
    const auto rules = AnswerRules(IsSingleTon(inPlay));
    // One and the same rule must hold for every letter; letters cannot each pass by a different
    // one. With a single group, histories "100" and "011" fail both rules: the second letter's
    // latest answer is wrong, and the first has only 1 right among 3.
    return std::any_of(rules.begin(), rules.end(), everyGroupMeets);
}

bool LetterTrainer::PassesNumberCorrect() const
{
    return PassesNumberCorrect(m_groupActive);
}

bool LetterTrainer::PassesTestedThreshold(const GroupSet& inPlay, int x) const
{
    // The count is needed in each group, not in total: at level 3, which asks 20, counts of 25 and
    // 19 do not pass. With x = 0 even a group without questions passes.
    return EveryGroupInPlay(inPlay, [&](int g) { return GroupHasQuestions(g, x); });
}

bool LetterTrainer::PassesTestedThreshold(int x) const
{
    return PassesTestedThreshold(m_groupActive, x);
}

void LetterTrainer::ClearTestedInGroup()
{
    m_tested.fill(0);
}

void LetterTrainer::CountQuestion(int g)
{
    auto& counter = m_tested.at(static_cast<std::size_t>(g));
    // Stopping at the maximum avoids signed overflow, and a full counter still meets every
    // threshold.
    if (counter < INT32_MAX) {
        ++counter;
    }
}

void LetterTrainer::SetInivisible(std::initializer_list<int> groups)
{
    for (const int g : groups) {
        // Numbers outside 1..6 are ignored. Flags are only ever set here; clearing them is left to
        // the callers that change the stage.
        if (g >= 1 && g <= Groups) {
            m_groupInvisible[static_cast<std::size_t>(g)] = true;
        }
    }
}

void LetterTrainer::IndicateLetLevel()
{
    m_ladder.Paint(LetTrainStage);
}

LetterTrainer::GroupSet LetterTrainer::GroupsOf(const LetterStageRow& row)
{
    GroupSet groups{};
    for (const char c : row.groupsInPlay) {
        // The digit is the index, so "13" sets slots 1 and 3. Nothing checks the range here: a row
        // may hold only the digits 1 to 6.
        groups[static_cast<std::size_t>(c - '0')] = true;
    }
    return groups;
}

void LetterTrainer::SetGroupsOf(const LetterStageRow& row)
{
    // This replaces the whole active set, but the loop below only adds sound-only groups, so
    // m_groupInvisible must be cleared before the call.
    m_groupActive = GroupsOf(row);
    for (const char c : row.soundOnly) {
        SetInivisible({c - '0'});
    }
}

bool LetterTrainer::AnyGroupInPlay() const
{
    return std::any_of(m_groupActive.begin() + 1, m_groupActive.end(), [](bool b) { return b; });
}

bool LetterTrainer::PutStageInForce()
{
    // Leaving before the fills means that a stage without a row, such as Completed, keeps the
    // present flags untouched.
    if (LetTrainStage < 0 || LetTrainStage >= Levels) {
        return false;
    }
    m_groupActive.fill(false);
    m_groupInvisible.fill(false);
    SetGroupsOf(StageTable[static_cast<std::size_t>(LetTrainStage)]);
    return true;
}

void LetterTrainer::SetLetTrainStage()
{
    IndicateLetLevel();
    // The stage painted and stored is the one about to be judged. When it is passed, the next
    // stage is painted and stored only by the following call.
    m_settings.SetUser(keys::LetTrainStage, std::to_string(LetTrainStage));
    m_groupActive.fill(false);
    m_groupInvisible.fill(false);

    std::int16_t next = -1; // undecided
    if (LetTrainStage >= 0 && LetTrainStage < Levels) {
        const LetterStageRow& row = StageTable[static_cast<std::size_t>(LetTrainStage)];
        // This has to come before the tests, since both read m_groupActive. With the flags still
        // cleared they would find no group in play and pass.
        SetGroupsOf(row);
        // Both tests are always evaluated.
        const bool enough = PassesTestedThreshold(row.questionsPerGroup);
        const bool right = PassesNumberCorrect();
        if (enough && right) {
            next = row.nextStage;
        }
    } else if (LetTrainStage == Completed) {
        Congratulate(m_command2, m_shared, m_dialogs, CongratsLetters);
        LetTrainStage = 1; // level 2; stored at the next evaluation
    }

    if (next > 0 && next != LetTrainStage) {
        // Questions asked in the old stage must not count towards the new one. The flags keep the
        // old row: after level 3 is passed LetTrainStage is 3, yet groups 1 and 2 stay in force
        // until the next call.
        ClearTestedInGroup();
        LetTrainStage = next;
    }
}

void LetterTrainer::StartAgain()
{
    // A new learner's 26 histories in one write: a kill never leaves half of them reset.
    std::vector<std::pair<std::string, std::string>> histories;
    for (int k = 1; k <= LetterTable::Count; ++k) {
        m_table[k].History = std::string(keys::NoHistory);
        histories.emplace_back(m_table[k].Letter, m_table[k].History);
    }
    m_settings.SetUser(histories);
    // The histories are reset first because this call evaluates stage 0 at once. That stage
    // requires no question count, so only the wrong answers now in the histories keep the learner
    // from moving straight on.
    LadderClick(0);
}

// The chosen stage is judged immediately on the existing histories. The counters are cleared
// first, so a stage that requires questions cannot pass on those asked earlier.
void LetterTrainer::LadderClick(int index)
{
    LetTrainStage = static_cast<std::int16_t>(index);
    ClearTestedInGroup();
    IndicateLetLevel();
    SetLetTrainStage();
}

} // namespace skylark
