// The letter trainer's judgement and levels: the answer history of every letter with the pass
// tests over it, and the 21 stages that decide which letter groups are asked, which of them by
// sound alone, and when the learner moves on.
#pragma once

#include "core/common/AnswerHistory.h"
#include "core/common/Ladder.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace skylark {

class Dialogs;
class LetterTable;
class QuizButton;
class SettingsStore;
struct QuizShared;

// One row of the stage table. Groups are written as their digits, e.g. "123".
struct LetterStageRow {
    std::string_view groupsInPlay;
    std::string_view soundOnly; // groups whose dots and dashes are hidden
    int questionsPerGroup;      // 0: no question count required
    std::int16_t nextStage;
};

class LetterTrainer {
public:
    static constexpr int Groups = 6;
    static constexpr int Levels = 21; // stages 0..20; 21 means all passed
    static constexpr std::int16_t Completed = 21;
    static constexpr std::size_t MaxHistory = 100;
    static const std::array<LetterStageRow, Levels> StageTable;
    using GroupSet = std::array<bool, Groups + 1>; // indexed 1..6; [0] unused

    // The answer test's rules. The test passes when, for one rule of the list in force, every letter
    // of every group in play meets it: with one group in play every latest answer right, or else
    // every letter 2 right among its 3 latest; with any other number 1 right among the 2 latest.
    static constexpr AnswerRule LatestRight{1, 1};
    static constexpr AnswerRule TwoOfLatestThree{3, 2};
    static constexpr AnswerRule OneOfLatestTwo{2, 1};
    [[nodiscard]] static std::span<const AnswerRule> AnswerRules(bool singleton);

    LetterTrainer(LetterTable& table, const SettingsStore& settings, Dialogs& dialogs, QuizShared& shared,
                  QuizButton& command2);

    // Answer history.
    void wasCorrect(int n);
    void wasIncorrect(int n);
    [[nodiscard]] std::int16_t LastNCorrect(int lett, int n) const;
    [[nodiscard]] std::int16_t MinOfLastXinGroupG(int x, int g) const;
    [[nodiscard]] bool IsSingleTon() const;
    [[nodiscard]] bool PassesNumberCorrect() const;
    [[nodiscard]] bool PassesTestedThreshold(int x) const;

    // The parts the two tests are made of, for any set of groups in play (the tests above use the
    // groups in force); the progress report asks them about the stage to come.
    [[nodiscard]] bool LetterMeets(int lett, AnswerRule rule) const;
    [[nodiscard]] bool GroupMeets(int g, AnswerRule rule) const;
    [[nodiscard]] bool GroupHasQuestions(int g, int x) const;
    [[nodiscard]] static bool IsSingleTon(const GroupSet& inPlay);
    [[nodiscard]] bool PassesNumberCorrect(const GroupSet& inPlay) const;
    [[nodiscard]] bool PassesTestedThreshold(const GroupSet& inPlay, int x) const;
    [[nodiscard]] static GroupSet GroupsOf(const LetterStageRow& row);
    void ClearTestedInGroup();

    // Stages.
    void SetLetTrainStage();
    void SetInivisible(std::initializer_list<int> groups);
    void IndicateLetLevel();
    void LadderClick(int index); // a click on lblLetLvl(index)

    // Puts the current stage's groups in force without evaluating it (used before a draw when none
    // is in play, i.e. right after the completion steps). False when the stage has no groups.
    bool PutStageInForce();
    [[nodiscard]] bool AnyGroupInPlay() const;

    // Groups are indexed 1..6.
    [[nodiscard]] bool GroupActive(int g) const { return m_groupActive.at(static_cast<std::size_t>(g)); }
    [[nodiscard]] bool GroupInvisible(int g) const { return m_groupInvisible.at(static_cast<std::size_t>(g)); }
    [[nodiscard]] std::int32_t TestedInGroup(int g) const { return m_tested.at(static_cast<std::size_t>(g)); }
    void CountQuestion(int g);

    std::int16_t LetTrainStage = 0;

    // The ladder of the 21 levels (labels 0..20), as last painted.
    [[nodiscard]] const Ladder& ShownLadder() const { return m_ladder; }

    // A new learner's progress: every history back to 25 wrong answers and stage 0, written to the
    // settings file, and stage 0 put in force.
    void StartAgain();

private:
    void Record(int n, char result);
    void SetGroupsOf(const LetterStageRow& row);

    LetterTable& m_table;
    const SettingsStore& m_settings;
    Dialogs& m_dialogs;
    QuizShared& m_shared;
    QuizButton& m_command2;
    GroupSet m_groupActive{};
    GroupSet m_groupInvisible{};
    std::array<std::int32_t, Groups + 1> m_tested{};
    Ladder m_ladder{"Letter"};
};

} // namespace skylark
