/*
 * Decides which NAVAID level the learner is on and sets up the generator for it. Results go into
 * per-group histories, finished questions into per-group counters, and SetNAVTrainStage tests both
 * against the current row of StageTable. The flags of the active groups live in the generator, not
 * here, so the tests without a group argument depend on what was last put in force. Stage and
 * histories are written to the settings as they change, while the counters are kept in memory
 * only.
 */
#include "core/navaids/NavaidTrainer.h"

#include "core/common/Feedback.h"

#include "core/common/AnswerHistory.h"
#include "core/common/Dialogs.h"
#include "core/common/QuizButton.h"
#include "core/navaids/NavaidGenerator.h"
#include "core/settings/SettingsStore.h"

#include <algorithm>

namespace skylark {

// Code shown, active groups, similar choices, questions per active group, next stage on a pass.
const std::array<NavaidStageRow, NavaidTrainer::Levels> NavaidTrainer::StageTable{{
    {true, "123", false, 4, 1},  // level 1
    {true, "13", true, 3, 2},    // level 2
    {true, "2", true, 5, 3},     // level 3
    {true, "12", true, 5, 4},    // level 4
    {false, "1", false, 6, 5},   // level 5
    {false, "13", false, 4, 6},  // level 6
    {false, "2", false, 6, 7},   // level 7
    {false, "2", true, 5, 8},    // level 8
    {false, "13", true, 6, 9},   // level 9
    {false, "123", true, 9, 11}, // level 10; then all done (stage 11, never 10)
}};

NavaidTrainer::NavaidTrainer(NavaidGenerator& generator, const SettingsStore& settings, Dialogs& dialogs,
                             QuizShared& shared, QuizButton& command4)
    : m_generator(generator)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_shared(shared)
    , m_command4(command4)
{
    // Groups count from 1; slot 0 of the array stays empty.
    for (int g = 1; g <= Groups; ++g) {
        NAVHistory(g) = std::string(keys::NoHistory);
    }
}

bool NavaidTrainer::GroupActive(int g) const
{
    return (g == 1 && m_generator.NAVGroup1Active) || (g == 2 && m_generator.NAVGroup2Active) ||
           (g == 3 && m_generator.NAVGroup3Active);
}

std::int16_t NavaidTrainer::NAVLastNCorrect(int lett, int n) const
{
    return CorrectAmongLatest(NAVHistory(lett), n);
}

// The weakest active group's number of right answers among its latest x. With groups 1 and 3
// active at 2 and 1 right, the result is 1; with no active group it stays at 30000.
std::int16_t NavaidTrainer::NAVMinOfLastXinActiveGroup(int x) const
{
    std::int16_t minimum = 30000;
    for (int g = 1; g <= Groups; ++g) {
        if (GroupActive(g)) {
            minimum = std::min(minimum, NAVLastNCorrect(g, x));
        }
    }
    return minimum;
}

NavaidTrainer::GroupSet NavaidTrainer::ActiveGroups() const
{
    GroupSet active{};
    for (int g = 1; g <= Groups; ++g) {
        active[static_cast<std::size_t>(g)] = GroupActive(g);
    }
    return active;
}

// Turns digits into flags: "13" sets entries 1 and 3. The digits index the array unchecked, so a
// row may hold only 1 to 3.
NavaidTrainer::GroupSet NavaidTrainer::GroupsOf(const NavaidStageRow& row)
{
    GroupSet groups{};
    for (const char c : row.groups) {
        groups[static_cast<std::size_t>(c - '0')] = true;
    }
    return groups;
}

bool NavaidTrainer::NAVGroupMeets(int g) const
{
    return NAVAnswerRule.MetBy(NAVLastNCorrect(g, NAVAnswerRule.latest));
}

bool NavaidTrainer::NAVGroupHasQuestions(int g, int x) const
{
    return NAVTestedInGroup(g) >= x;
}

// Both tests pass with no active group.
bool NavaidTrainer::NAVPassesNumberCorrect(const GroupSet& active) const
{
    return EveryGroupInPlay(active, [&](int g) { return NAVGroupMeets(g); });
}

bool NavaidTrainer::NAVPassesNumberCorrect() const
{
    return NAVPassesNumberCorrect(ActiveGroups());
}

bool NavaidTrainer::NAVPassesTestedThreshold(const GroupSet& active, int x) const
{
    return EveryGroupInPlay(active, [&](int g) { return NAVGroupHasQuestions(g, x); });
}

bool NavaidTrainer::NAVPassesTestedThreshold(int x) const
{
    return NAVPassesTestedThreshold(ActiveGroups(), x);
}

void NavaidTrainer::ClearNAVTestedInGroup()
{
    m_tested.fill(0);
}

// A group outside 1..3, such as the 0 GroupOf gives for an unknown length, is not counted.
void NavaidTrainer::CountQuestion(int g)
{
    if (g < 1 || g > Groups) {
        return;
    }
    auto& counter = m_tested[static_cast<std::size_t>(g)];
    // One step past 32767 would turn the count negative and fail the threshold test.
    if (counter < INT16_MAX) {
        ++counter;
    }
}

void NavaidTrainer::IndicateNAVLevel()
{
    m_ladder.Paint(NAVTrainStage);
}

// Puts the current stage in force, then tests whether it is passed. A pass moves only
// NAVTrainStage and clears the counters; the ladder, the stored stage and the generator keep the
// old row until the next call, which the quiz makes after one more question. The histories stay,
// so earlier answers still count towards the new stage's correctness test.
void NavaidTrainer::SetNAVTrainStage()
{
    IndicateNAVLevel();
    m_settings.SetUser(keys::NavTrainStage, std::to_string(NAVTrainStage));
    // Everything is switched off first, so a stage outside the table leaves no group active and
    // the quiz cannot ask.
    m_generator.NAVGroup1Active = false;
    m_generator.NAVGroup2Active = false;
    m_generator.NAVGroup3Active = false;
    m_generator.NAVSimilarChoices = false;
    lblNAVMorseVisible = false;

    if (NAVTrainStage >= 0 && NAVTrainStage < Levels) {
        const NavaidStageRow& row = StageTable[static_cast<std::size_t>(NAVTrainStage)];
        lblNAVMorseVisible = row.showCode;
        const GroupSet active = GroupsOf(row);
        m_generator.NAVGroup1Active = active[1];
        m_generator.NAVGroup2Active = active[2];
        m_generator.NAVGroup3Active = active[3];
        m_generator.NAVSimilarChoices = row.similarChoices;
        // Must follow the flag assignments above: these tests read the active groups from the
        // generator, and with none active both would pass and skip the stage.
        const bool right = NAVPassesNumberCorrect();
        const bool enough = NAVPassesTestedThreshold(row.questionsPerGroup);
        if (right && enough) {
            ClearNAVTestedInGroup();
            // Usually one stage on, but the last row leads from stage 9 to 11, which the next call
            // meets as Completed.
            NAVTrainStage = row.nextStage;
        }
    } else if (NAVTrainStage == Completed) {
        Congratulate(m_command4, m_shared, m_dialogs, CongratsNavaids);
    }
}

void NavaidTrainer::StartAgain()
{
    std::vector<std::pair<std::string, std::string>> histories;
    for (int g = 1; g <= Groups; ++g) {
        NAVHistory(g) = std::string(keys::NoHistory);
        histories.emplace_back(keys::NavHistoryKey(g), NAVHistory(g));
    }
    // The histories are stored before LadderClick stores stage 0 and puts it in force.
    m_settings.SetUser(histories);
    LadderClick(0);
}

// The counters are cleared before the stage is tested. Every row has at least one group and needs
// at least 3 questions in each, so a click cannot pass the chosen stage by itself.
void NavaidTrainer::LadderClick(int index)
{
    NAVTrainStage = static_cast<std::int16_t>(index);
    ClearNAVTestedInGroup();
    IndicateNAVLevel();
    SetNAVTrainStage();
}

// New results go to the front, so the latest n are the first n. A group outside 1..3 adds nothing,
// but the three histories are still written.
void NavaidTrainer::RecordResult(int g, bool correct)
{
    if (g >= 1 && g <= Groups) {
        PutInFront(NAVHistory(g), correct, MaxHistory);
    }
    std::vector<std::pair<std::string, std::string>> histories;
    for (int k = 1; k <= Groups; ++k) {
        // Cuts the oldest answers off the end. All groups are checked because LoadHistories takes
        // stored text at whatever length it has.
        if (NAVHistory(k).size() > MaxHistory) {
            NAVHistory(k).resize(MaxHistory);
        }
        histories.emplace_back(keys::NavHistoryKey(k), NAVHistory(k));
    }
    m_settings.SetUser(histories); // the three groups' histories as one write
}

void NavaidTrainer::LoadHistories()
{
    for (int g = 1; g <= Groups; ++g) {
        NAVHistory(g) = m_settings.GetUser(keys::NavHistoryKey(g), keys::NoHistory);
    }
}

} // namespace skylark
