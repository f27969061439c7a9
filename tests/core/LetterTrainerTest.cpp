/*
 * Drives the letter trainer through its answer histories, question counters and stage table. An
 * evaluation, SetLetTrainStage, first puts the current stage's groups in force and stores that
 * stage, then moves LetTrainStage on if both the answers and the question counts suffice. The new
 * stage therefore shows in the groups, the ladder and the settings only at the next evaluation.
 * The fixture gives each letter the history of a new learner, so a test must supply right answers
 * before a stage can be passed.
 */
#include "fakes/AppFixture.h"

using namespace skylark;
using namespace skylark::test;

namespace {

class LetterTrainerTest : public AppFixture {
protected:
    LetterTrainerTest()
    {
        // The settings need their file before a test runs, because answers and stages are written
        // through and read back with User.
        app->Settings.SetIniPath(Ini());
        app->Letters.SetL();
        for (int k = 1; k <= 26; ++k) {
            app->Letters[k].History = std::string(keys::NoHistory);
        }
    }
    LetterTrainer& T() { return app->LetterTraining; }
    // Puts exactly the listed groups in play (through the stage table: a stage with those groups).
    void InPlay(int stage)
    {
        // The stage has to be set first, since PutStageInForce takes the groups from it. Stage 1
        // puts group 2 in play alone, and stage 2 puts groups 1 and 2 in play.
        T().LetTrainStage = static_cast<std::int16_t>(stage);
        T().PutStageInForce();
    }
};

TEST_F(LetterTrainerTest, HistoryRecordsMostRecentFirstAndWritesThrough)
{
    const int e = IndexOf('E');
    // Starting from an empty history leaves only this test's answers in the string: right, then
    // wrong, reads "01" because the newest answer goes in front.
    app->Letters[e].History = "";
    T().wasCorrect(e);
    T().wasIncorrect(e);
    EXPECT_EQ(app->Letters[e].History, "01");
    EXPECT_EQ(User("E"), "01");
    // With the two answers above this makes 103, three more than are kept. The oldest fall off the
    // end, among them the single '0', so 100 ones remain.
    for (int i = 0; i < 101; ++i) {
        T().wasCorrect(e);
    }
    EXPECT_EQ(app->Letters[e].History, std::string(100, '1'));
    EXPECT_EQ(User("E"), std::string(100, '1'));
}

TEST_F(LetterTrainerTest, LongLoadedHistoryIsCutAtTheNextAnswer)
{
    const int a = IndexOf('A');
    // A history longer than 100 can be present before any answer is given. Recording one answer
    // puts it in front and cuts the whole string to 100, here one '1' and 99 of the 253 zeros.
    app->Letters[a].History = std::string(253, '0');
    T().wasCorrect(a);
    EXPECT_EQ(app->Letters[a].History, "1" + std::string(99, '0'));
}

TEST_F(LetterTrainerTest, LastNCorrect)
{
    const int a = IndexOf('A');
    // Only '1' counts as right, so the 'x' in "1x1" takes up a place without adding to the count.
    // An n beyond the end counts what is there, and zero or a negative n gives 0.
    const std::tuple<const char*, int, int> cases[] = {{"", 1, 0},    {"", 5, 0},     {"110", 3, 2},
                                                       {"011", 3, 2}, {"1", 3, 1},    {"1x1", 3, 2},
                                                       {"111", 0, 0}, {"111", -4, 0}, {"1111", 200, 4}};
    for (const auto& [history, n, expected] : cases) {
        app->Letters[a].History = history;
        EXPECT_EQ(T().LastNCorrect(a, n), expected) << history << " n=" << n;
    }
}

TEST_F(LetterTrainerTest, MinOfLastXinGroupG)
{
    SetGroupHistory(2, "11");
    // M and T keep two right answers while O has one, so O decides the minimum.
    app->Letters[IndexOf('O')].History = "10";
    // The first argument is the number of answers and the second is the group. The last call
    // therefore asks for group 7, where no letter lowers the starting value of 30000.
    EXPECT_EQ(T().MinOfLastXinGroupG(2, 2), 1);
    EXPECT_EQ(T().MinOfLastXinGroupG(1, 2), 1);
    EXPECT_EQ(T().MinOfLastXinGroupG(2, 7), 30000) << "a group without letters";
}

// The histories of M, O and T, the whole of group 2, with the newest answer first.
struct SingleGroupCase {
    const char* name;
    const char* m;
    const char* o;
    const char* t;
    bool passes;
};

class SingleGroupPass : public LetterTrainerTest, public testing::WithParamInterface<SingleGroupCase> { };

// A single group passes if the newest answer of each letter is right, or if each letter has at
// least two right among its newest three. The checks are not mixed between letters: in
// mixedLettersFailBoth, M ("100") meets only the first and O ("011") only the second, so the group
// fails.
TEST_P(SingleGroupPass, TwoWholeGroupChecks)
{
    // The stage goes in force before the histories are set, because IsSingleTon and
    // PassesNumberCorrect both depend on which groups are in play.
    InPlay(1); // group 2 alone
    ASSERT_TRUE(T().IsSingleTon());
    app->Letters[IndexOf('M')].History = GetParam().m;
    app->Letters[IndexOf('O')].History = GetParam().o;
    app->Letters[IndexOf('T')].History = GetParam().t;
    EXPECT_EQ(T().PassesNumberCorrect(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleGroupPass,
    testing::Values(SingleGroupCase{"latestAllRight", "1000", "1000", "1000", true},
                    SingleGroupCase{"oneLatestWrongOnlyOneOfThree", "01000", "1000", "1000", false},
                    SingleGroupCase{"twoOfThreeEach", "011", "101", "110", true},
                    SingleGroupCase{"mixedLettersFailBoth", "100", "011", "111", false},
                    SingleGroupCase{"newLearner", "0000000000000000000000000", "0000000000000000000000000",
                                    "0000000000000000000000000", false}),
    [](const testing::TestParamInfo<SingleGroupCase>& info) { return info.param.name; });

TEST_F(LetterTrainerTest, SeveralGroupsNeedOneRightAmongTheTwoLatest)
{
    InPlay(2); // groups 1 and 2
    ASSERT_FALSE(T().IsSingleTon());
    SetGroupHistory(1, "10");
    SetGroupHistory(2, "01");
    EXPECT_TRUE(T().PassesNumberCorrect());
    // S now has two wrong answers in front. The five right ones behind them cannot help, and this
    // one letter holds back both groups.
    app->Letters[IndexOf('S')].History = "0011111";
    EXPECT_FALSE(T().PassesNumberCorrect()) << "answers older than the second latest are ignored";
    // A group not in play does not matter.
    app->Letters[IndexOf('S')].History = "1";
    SetGroupHistory(6, "000");
    EXPECT_TRUE(T().PassesNumberCorrect());
}

TEST_F(LetterTrainerTest, NoGroupInPlayPassesAndIsNotSingle)
{
    // Stage 40 is not in the table, so the evaluation leaves no group in play. Both tests then
    // pass for want of anything to fail, which means a pass alone does not show that a quiz is
    // running.
    T().LetTrainStage = 40;
    T().SetLetTrainStage();
    EXPECT_FALSE(T().IsSingleTon());
    EXPECT_TRUE(T().PassesNumberCorrect());
    EXPECT_TRUE(T().PassesTestedThreshold(5));
}

TEST_F(LetterTrainerTest, TestedThresholdLooksAtGroupsInPlayOnly)
{
    InPlay(2); // groups 1 and 2
    for (int i = 0; i < 25; ++i) {
        T().CountQuestion(1);
    }
    // Each group in play must reach the threshold by itself: 25 questions on group 1 do not make
    // up for 19 on group 2, although the sum is well above 20.
    for (int i = 0; i < 19; ++i) {
        T().CountQuestion(2);
    }
    EXPECT_FALSE(T().PassesTestedThreshold(20));
    T().CountQuestion(2);
    EXPECT_TRUE(T().PassesTestedThreshold(20)) << "group 3 (0 questions) is not in play";
    T().ClearTestedInGroup();
    EXPECT_EQ(T().TestedInGroup(1), 0);
}

// Every row of the stage table: groups in play, groups by sound alone, questions needed, next stage.
struct StageCase {
    // The digits in groups and soundOnly are group numbers. The groups string must not be empty
    // and is in rising order, as the test takes its first and last digit. An x of 0 means that
    // right answers alone are enough.
    int stage;
    const char* groups;
    const char* soundOnly;
    int x;
    int next;
};

class StageTableRows : public LetterTrainerTest, public testing::WithParamInterface<StageCase> { };

TEST_P(StageTableRows, PutsGroupsInForceAndAdvancesOnBothTests)
{
    const StageCase& c = GetParam();
    const std::string groups = c.groups;
    const std::string sound = c.soundOnly;
    T().LetTrainStage = static_cast<std::int16_t>(c.stage);
    // This evaluation puts the row's groups in force. It cannot advance, because the fixture's
    // histories hold no right answers.
    T().SetLetTrainStage();
    for (int g = 1; g <= 6; ++g) {
        const char digit = static_cast<char>('0' + g);
        EXPECT_EQ(T().GroupActive(g), groups.find(digit) != std::string::npos) << "group " << g;
        EXPECT_EQ(T().GroupInvisible(g), sound.find(digit) != std::string::npos) << "group " << g;
    }
    EXPECT_EQ(T().LetTrainStage, c.stage) << "new learners fail the answer test";

    // Right answers everywhere, but one question short of x in the last group in play.
    for (int g = 1; g <= 6; ++g) {
        SetGroupHistory(g, "1");
    }
    if (c.x > 0) {
        for (const char digit : groups) {
            // Only the last group is left one short. At stage 4, with groups "13" and x of 16,
            // group 1 gets 16 questions and group 3 gets 15; the single question after the check
            // completes it.
            for (int i = 0; i < (digit == groups.back() ? c.x - 1 : c.x); ++i) {
                T().CountQuestion(digit - '0');
            }
        }
        T().SetLetTrainStage();
        EXPECT_EQ(T().LetTrainStage, c.stage) << "one question short";
        T().CountQuestion(groups.back() - '0');
    }
    // The histories are right and the counts complete, so this evaluation advances. The groups it
    // put in force are still those of the row's own stage.
    T().SetLetTrainStage();
    EXPECT_EQ(T().LetTrainStage, c.next);
    EXPECT_EQ(T().TestedInGroup(groups.front() - '0'), 0) << "counters cleared on the advance";
    EXPECT_EQ(User("LETTRAINSTAGE"), std::to_string(c.stage)) << "the stage on entry is stored";
}

// Each row's next stage is one higher. The last row leads to 21, which has no row of its own: the
// evaluation after it shows the congratulations.
INSTANTIATE_TEST_SUITE_P(
    AllStages, StageTableRows,
    testing::Values(StageCase{0, "1", "", 0, 1}, StageCase{1, "2", "", 0, 2}, StageCase{2, "12", "", 20, 3},
                    StageCase{3, "3", "", 24, 4}, StageCase{4, "13", "1", 16, 5}, StageCase{5, "23", "2", 14, 6},
                    StageCase{6, "123", "123", 19, 7}, StageCase{7, "4", "", 20, 8}, StageCase{8, "34", "", 12, 9},
                    StageCase{9, "1234", "1234", 20, 10}, StageCase{10, "5", "", 24, 11},
                    StageCase{11, "35", "3", 24, 12}, StageCase{12, "145", "14", 16, 13},
                    StageCase{13, "235", "235", 14, 14}, StageCase{14, "12345", "12345", 24, 15},
                    StageCase{15, "6", "", 24, 16}, StageCase{16, "56", "", 15, 17}, StageCase{17, "456", "45", 16, 18},
                    StageCase{18, "356", "356", 16, 19}, StageCase{19, "2456", "2456", 18, 20},
                    StageCase{20, "123456", "123456", 24, 21}),
    [](const testing::TestParamInfo<StageCase>& info) { return "stage" + std::to_string(info.param.stage); });

TEST_F(LetterTrainerTest, AdvanceTakesEffectOneEvaluationLater)
{
    SetGroupHistory(1, "1");
    // Stage 0 needs no counted questions, so one right answer per letter of group 1 is enough to
    // advance.
    T().SetLetTrainStage(); // stage 0 passes
    EXPECT_EQ(T().LetTrainStage, 1);
    EXPECT_TRUE(T().GroupActive(1)) << "the next question is still drawn from group 1";
    EXPECT_FALSE(T().GroupActive(2));
    EXPECT_EQ(T().ShownLadder().Colour(1), colours::LadderAhead) << "the ladder still shows level 1";
    EXPECT_EQ(User("LETTRAINSTAGE"), "0");
    T().SetLetTrainStage();
    EXPECT_TRUE(T().GroupActive(2));
    // A rung takes the passed colour when its stage comes into force, not when LetTrainStage
    // reaches it.
    EXPECT_EQ(T().ShownLadder().Colour(1), colours::LadderPassed);
    EXPECT_EQ(User("LETTRAINSTAGE"), "1");
}

TEST_F(LetterTrainerTest, CompletionShowsTheDialogOnceAndRestartsAtLevelTwo)
{
    // The quiz must be running first, otherwise the check inside the dialog callback would hold
    // without anything having been stopped.
    app->Command2.Click(); // running
    T().LetTrainStage = 21;
    // The callback runs while the dialog is being shown, so it sees the state at that moment
    // rather than after the evaluation has returned.
    dialogs.onCongrats = [this] {
        EXPECT_FALSE(app->Command2.TimerEnabled()) << "the quiz is stopped before the dialog";
        EXPECT_EQ(app->Shared.CongratsKind, CongratsLetters);
    };
    T().SetLetTrainStage();
    EXPECT_EQ(dialogs.congrats, std::vector<std::int16_t>{CongratsLetters});
    EXPECT_EQ(app->Command2.Caption(), "&Start");
    // Numbering starts at 0, so stage 1 is the second level. Only the number has changed so far:
    // no group is in play, and the ladder keeps its passed colours until another evaluation.
    EXPECT_EQ(T().LetTrainStage, 1);
    EXPECT_FALSE(T().AnyGroupInPlay());
    EXPECT_EQ(User("LETTRAINSTAGE"), "21") << "stored until the next evaluation";
    for (int i = 0; i <= 20; ++i) {
        EXPECT_EQ(T().ShownLadder().Colour(i), colours::LadderPassed);
    }
}

TEST_F(LetterTrainerTest, LadderClickStoresAndAppliesAtOnce)
{
    for (int i = 0; i < 5; ++i) {
        T().CountQuestion(1);
    }
    // A click selects the stage, clears the counters and puts the groups in force without waiting
    // for the next question. Stage 14 covers groups 1 to 5, each by sound alone, and stays put
    // because the learner has no right answers.
    T().LadderClick(14);
    EXPECT_EQ(User("LETTRAINSTAGE"), "14");
    for (int g = 1; g <= 5; ++g) {
        EXPECT_TRUE(T().GroupActive(g));
        EXPECT_TRUE(T().GroupInvisible(g));
    }
    EXPECT_EQ(T().TestedInGroup(1), 0);
    EXPECT_EQ(T().LetTrainStage, 14);
}

TEST_F(LetterTrainerTest, LadderClickOnLevelOneCanAdvanceInTheSameClick)
{
    SetGroupHistory(1, "1");
    // The click also evaluates the stage it has just selected. Stage 0 passes on the histories
    // alone, so LetTrainStage is already 1 while the settings and the ladder still show 0.
    T().LadderClick(0);
    EXPECT_EQ(T().LetTrainStage, 1);
    EXPECT_EQ(User("LETTRAINSTAGE"), "0");
    EXPECT_EQ(T().ShownLadder().Colour(1), colours::LadderAhead);
}

TEST_F(LetterTrainerTest, StageOutsideTheTableStaysAndPaintsItsColours)
{
    // The values lie below the table, just above the finishing stage 21, and at the top of the
    // 16-bit range. None may advance or bring up the dialog, even with right answers in group 1.
    for (const std::int16_t stage : {std::int16_t{-3}, std::int16_t{22}, std::int16_t{32767}}) {
        T().LetTrainStage = stage;
        SetGroupHistory(1, "1");
        T().SetLetTrainStage();
        EXPECT_EQ(T().LetTrainStage, stage);
        EXPECT_FALSE(T().AnyGroupInPlay());
        EXPECT_EQ(T().ShownLadder().Colour(0), stage < 0 ? colours::LadderAhead : colours::LadderPassed);
        EXPECT_EQ(T().ShownLadder().Colour(20), stage < 0 ? colours::LadderAhead : colours::LadderPassed);
        EXPECT_FALSE(T().PutStageInForce());
    }
    EXPECT_TRUE(dialogs.congrats.empty());
}

} // namespace
