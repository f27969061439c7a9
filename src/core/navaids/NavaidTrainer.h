// The NAVAID trainer's levels: per-group answer histories, the two pass tests, and the ten
// stages that configure the identifier generator and decide when the user moves on.
#pragma once

#include "core/common/AnswerHistory.h"
#include "core/common/Ladder.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skylark {

class Dialogs;
class NavaidGenerator;
class QuizButton;
class SettingsStore;
struct QuizShared;

struct NavaidStageRow {
    bool showCode;           // dots and dashes shown
    std::string_view groups; // active groups as digits
    bool similarChoices;
    int questionsPerGroup;
    std::int16_t nextStage;
};

class NavaidTrainer {
public:
    static constexpr int Groups = 3;
    static constexpr int Levels = 10; // stages 0..9
    static constexpr std::int16_t Completed = 11;
    static constexpr std::size_t MaxHistory = 100;
    static const std::array<NavaidStageRow, Levels> StageTable;
    using GroupSet = std::array<bool, Groups + 1>; // indexed 1..3; [0] unused
    // The correctness test: every active group has a right answer among its 2 latest.
    static constexpr AnswerRule NAVAnswerRule{2, 1};

    NavaidTrainer(NavaidGenerator& generator, const SettingsStore& settings, Dialogs& dialogs, QuizShared& shared,
                  QuizButton& command4);

    [[nodiscard]] std::int16_t NAVLastNCorrect(int lett, int n) const;
    [[nodiscard]] std::int16_t NAVMinOfLastXinActiveGroup(int x) const;
    [[nodiscard]] bool NAVPassesNumberCorrect() const;
    [[nodiscard]] bool NAVPassesTestedThreshold(int x) const;
    void ClearNAVTestedInGroup();

    // The parts the two tests are made of, for any set of active groups (the tests above use the
    // groups in force); the progress report asks them about the stage to come.
    [[nodiscard]] bool NAVGroupMeets(int g) const;
    [[nodiscard]] bool NAVGroupHasQuestions(int g, int x) const;
    [[nodiscard]] bool NAVPassesNumberCorrect(const GroupSet& active) const;
    [[nodiscard]] bool NAVPassesTestedThreshold(const GroupSet& active, int x) const;
    [[nodiscard]] static GroupSet GroupsOf(const NavaidStageRow& row);

    void IndicateNAVLevel();
    void SetNAVTrainStage();
    void LadderClick(int index); // a click on lblNAVLvl(index)

    // Puts a result in front of group g's history and writes all three histories.
    void RecordResult(int g, bool correct);
    // Counts a finished question of group g (saturates at 32767).
    void CountQuestion(int g);
    void LoadHistories();

    // Groups are indexed 1..3.
    [[nodiscard]] std::string& NAVHistory(int g) { return m_history.at(static_cast<std::size_t>(g)); }
    [[nodiscard]] const std::string& NAVHistory(int g) const { return m_history.at(static_cast<std::size_t>(g)); }
    [[nodiscard]] std::int16_t NAVTestedInGroup(int g) const { return m_tested.at(static_cast<std::size_t>(g)); }
    void SetTested(int g, std::int16_t n) { m_tested.at(static_cast<std::size_t>(g)) = n; }

    std::int16_t NAVTrainStage = 0;
    bool lblNAVMorseVisible = false;

    // The ladder of the 10 levels (labels 0..9), as last painted.
    [[nodiscard]] const Ladder& ShownLadder() const { return m_ladder; }

    // A new learner's progress: the three histories back to 25 wrong answers and stage 0, written to
    // the settings file, and stage 0 put in force.
    void StartAgain();

private:
    [[nodiscard]] bool GroupActive(int g) const;
    [[nodiscard]] GroupSet ActiveGroups() const;

    NavaidGenerator& m_generator;
    const SettingsStore& m_settings;
    Dialogs& m_dialogs;
    QuizShared& m_shared;
    QuizButton& m_command4;
    std::array<std::string, Groups + 1> m_history;
    std::array<std::int16_t, Groups + 1> m_tested{};
    Ladder m_ladder{"NAVAID"};
};

} // namespace skylark
