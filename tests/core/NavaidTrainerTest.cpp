/*
 * Drives the NAVAID trainer by hand, without a quiz: the tests set a stage and the histories,
 * count questions, and call SetNAVTrainStage, which both puts the stage's groups in play and
 * evaluates whether to move on. A stage moves up when the histories pass the answer test and the
 * groups in play have had enough questions. The fixture points the settings at its own file first,
 * so what the trainer stores can be read back with User.
 */
#include "fakes/AppFixture.h"

using namespace skylark;
using namespace skylark::test;

namespace {

class NavaidTrainerTest : public AppFixture {
protected:
    NavaidTrainerTest() { app->Settings.SetIniPath(Ini()); }
    NavaidTrainer& T() { return app->NavaidTraining; }
    void Count(int g, int n)
    {
        for (int i = 0; i < n; ++i) {
            T().CountQuestion(g);
        }
    }
};

// x is the number of questions each group in play needs, next the stage that follows. Stage 9
// leads to 11, so 10 is skipped on the way to completion.
struct NavStageCase {
    int stage;
    bool code;
    const char* groups;
    bool similar;
    int x;
    int next;
};

class NavStageRows : public NavaidTrainerTest, public testing::WithParamInterface<NavStageCase> { };

TEST_P(NavStageRows, ConfiguresAndAdvances)
{
    const NavStageCase& c = GetParam();
    const std::string groups = c.groups;
    T().NAVTrainStage = static_cast<std::int16_t>(c.stage);
    T().SetNAVTrainStage();
    EXPECT_EQ(app->Navaids.NAVGroup1Active, groups.find('1') != std::string::npos);
    EXPECT_EQ(app->Navaids.NAVGroup2Active, groups.find('2') != std::string::npos);
    EXPECT_EQ(app->Navaids.NAVGroup3Active, groups.find('3') != std::string::npos);
    EXPECT_EQ(app->Navaids.NAVSimilarChoices, c.similar);
    EXPECT_EQ(T().lblNAVMorseVisible, c.code);
    EXPECT_EQ(T().NAVTrainStage, c.stage) << "new users fail the correctness test";
    // "01" is the latest answer wrong and the one before it right, which just meets the answer
    // test. From here on the question counts alone decide.
    for (int g = 1; g <= 3; ++g) {
        T().NAVHistory(g) = "01";
    }
    // The last group gets one question less than the others: stage 0 with x = 4 counts 4, 4 and 3
    // and stays, and the single question added below moves it to 1.
    for (const char d : groups) {
        Count(d - '0', d == groups.back() ? c.x - 1 : c.x);
    }
    T().SetNAVTrainStage();
    EXPECT_EQ(T().NAVTrainStage, c.stage) << "one question short";
    Count(groups.back() - '0', 1);
    T().SetNAVTrainStage();
    EXPECT_EQ(T().NAVTrainStage, c.next);
    // Moving up starts the counts again, while the settings still hold the stage just passed.
    EXPECT_EQ(T().NAVTestedInGroup(groups.front() - '0'), 0);
    EXPECT_EQ(User("NAVTRAINSTAGE"), std::to_string(c.stage));
}

INSTANTIATE_TEST_SUITE_P(
    AllStages, NavStageRows,
    testing::Values(NavStageCase{0, true, "123", false, 4, 1}, NavStageCase{1, true, "13", true, 3, 2},
                    NavStageCase{2, true, "2", true, 5, 3}, NavStageCase{3, true, "12", true, 5, 4},
                    NavStageCase{4, false, "1", false, 6, 5}, NavStageCase{5, false, "13", false, 4, 6},
                    NavStageCase{6, false, "2", false, 6, 7}, NavStageCase{7, false, "2", true, 5, 8},
                    NavStageCase{8, false, "13", true, 6, 9}, NavStageCase{9, false, "123", true, 9, 11}),
    [](const testing::TestParamInfo<NavStageCase>& info) { return "stage" + std::to_string(info.param.stage); });

TEST_F(NavaidTrainerTest, PassTests)
{
    T().NAVTrainStage = 1; // groups 1 and 3
    T().SetNAVTrainStage();
    T().NAVHistory(1) = "10";
    T().NAVHistory(3) = "0";
    T().NAVHistory(2) = "";
    EXPECT_FALSE(T().NAVPassesNumberCorrect()) << "group 3 lacks a right answer among its two latest";
    T().NAVHistory(3) = "01";
    EXPECT_TRUE(T().NAVPassesNumberCorrect()) << "group 2 is not looked at";
    EXPECT_EQ(T().NAVLastNCorrect(1, 2), 1);
    EXPECT_EQ(T().NAVLastNCorrect(2, 5), 0);
    // Stage 10 puts no group in play. The minimum over no groups is 30000, so both tests pass with
    // nothing to check.
    T().NAVTrainStage = 10;
    T().SetNAVTrainStage();
    EXPECT_EQ(T().NAVMinOfLastXinActiveGroup(2), 30000);
    EXPECT_TRUE(T().NAVPassesNumberCorrect());
    EXPECT_TRUE(T().NAVPassesTestedThreshold(9));
}

TEST_F(NavaidTrainerTest, LadderClickNeverPassesAtOnce)
{
    // The answers would pass, but no question has been counted, so every rung clicked fails the
    // question test and is kept.
    for (int g = 1; g <= 3; ++g) {
        T().NAVHistory(g) = "1";
    }
    for (int stage = 0; stage <= 9; ++stage) {
        T().LadderClick(stage);
        EXPECT_EQ(T().NAVTrainStage, stage);
        EXPECT_EQ(User("NAVTRAINSTAGE"), std::to_string(stage));
    }
}

TEST_F(NavaidTrainerTest, CompletionShowsTheNavaidTextAndStaysAtEleven)
{
    // Started first, so that completion has a running quiz to stop.
    app->Command4.Click();
    T().NAVTrainStage = 11;
    T().SetNAVTrainStage();
    EXPECT_EQ(dialogs.congrats, std::vector<std::int16_t>{CongratsNavaids});
    EXPECT_EQ(app->Command4.Caption(), "&Start");
    EXPECT_FALSE(app->Command4.TimerEnabled());
    EXPECT_EQ(T().NAVTrainStage, 11);
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(T().ShownLadder().Colour(i), colours::LadderPassed);
    }
    T().LadderClick(0);
    EXPECT_EQ(T().NAVTrainStage, 0);
    EXPECT_TRUE(app->Navaids.NAVGroup1Active);
}

TEST_F(NavaidTrainerTest, HistoriesAreCutAndWrittenTogether)
{
    // The history is already at its limit of 100 and has the newest answer in front, so the new 0
    // pushes out the oldest 1. NAV2 is stored too, though group 1 alone was answered.
    T().NAVHistory(1) = std::string(100, '1');
    T().NAVHistory(2) = "0";
    T().NAVHistory(3) = "";
    T().RecordResult(1, false);
    EXPECT_EQ(T().NAVHistory(1), "0" + std::string(99, '1'));
    EXPECT_EQ(User("NAV1"), "0" + std::string(99, '1'));
    EXPECT_EQ(User("NAV2"), "0");
    EXPECT_EQ(User("NAV3"), "");
}

TEST_F(NavaidTrainerTest, QuestionCounterSaturates)
{
    // Three more questions would make 32769, beyond a signed 16-bit count. It stops at 32767,
    // since a wrapped, negative count would fail the question test.
    T().SetTested(2, 32766);
    Count(2, 3);
    EXPECT_EQ(T().NAVTestedInGroup(2), 32767);
}

} // namespace
