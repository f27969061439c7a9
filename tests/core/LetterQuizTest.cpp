/*
 * Drives the letter quiz through the application object, with ticks fed by hand instead of a real
 * clock. A question spans thirty ticks: the letter is drawn and coded at tick 1, the answer closes
 * and is shown at 20, and at 30 the round is evaluated and the count returns to 0. A scripted
 * letter must therefore be queued before the tick that opens its question. Results are read from
 * the quiz's fields, the letter histories and the stored settings.
 */
#include "fakes/AppFixture.h"

using namespace skylark;
using namespace skylark::test;

namespace {

class LetterQuizTest : public AppFixture {
protected:
    LetterQuizTest()
    {
        Start(); // stage 0: group 1 (E, H, I, S) in play
        app->SetTab2008(TabStrip::LetterTrainingTab);
    }
    LetterQuiz& Q() { return app->LetterQuizLoop; }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            // A stopped timer swallows the remaining ticks, so Ticks(n) may deliver fewer than n
            // and cannot move a paused quiz on.
            if (app->Command2.TimerEnabled()) {
                Q().Tick();
            }
        }
    }
    // Scripts the next letter drawn.
    void NextLetter(char letter) { random.PushDraw(IndexOf(letter), 26); }
    // Keys go through the application's handler, not straight to the quiz, so the conditions for
    // passing a key over, such as a stopped timer, are tested too.
    void Press(char32_t c) { app->KeyPreview(c); }
};

TEST_F(LetterQuizTest, AsksAtTickOneRevealsAtTwentyEvaluatesAtThirty)
{
    NextLetter('S');
    Q().Command2Click();
    EXPECT_EQ(app->Command2.Caption(), "&Pause");
    Ticks(1);
    EXPECT_EQ(Q().CorrectLetter, "S");
    EXPECT_EQ(Q().lblMorseA, "...");
    EXPECT_EQ(Q().lblLetA, "");
    EXPECT_EQ(Q().shpLetCorr, colours::White);
    EXPECT_TRUE(app->Shared.AnswerOpen);
    EXPECT_EQ(player.played, (std::vector<std::string>{"dit.wav", "dit.wav", "dit.wav"})) << "no gap after the code";
    // The question counts for its group once asked, before any answer.
    EXPECT_EQ(app->LetterTraining.TestedInGroup(1), 1);
    Ticks(18); // tick 19: still open
    EXPECT_TRUE(app->Shared.AnswerOpen);
    Ticks(1); // tick 20
    EXPECT_FALSE(app->Shared.AnswerOpen);
    EXPECT_EQ(Q().lblLetA, "S");
    EXPECT_EQ(Q().lblMorseA, "...");
    const std::string before = User("LETTRAINSTAGE");
    Ticks(10); // tick 30
    EXPECT_EQ(Q().LetTick, 0);
    EXPECT_EQ(Q().lblMorseA, "");
    EXPECT_EQ(Q().lblLetA, "");
    EXPECT_EQ(app->Letters[IndexOf('S')].History, std::string(keys::NoHistory)) << "no answer, nothing recorded";
    EXPECT_EQ(User("LETTRAINSTAGE"), "0");
}

TEST_F(LetterQuizTest, OneAnswerPerQuestionScoredCaseInsensitively)
{
    NextLetter('E');
    Q().Command2Click();
    Ticks(5);
    Press(U'e');
    EXPECT_EQ(Q().shpLetCorr, colours::Green);
    // The newest result goes in front, 1 for right and 0 for wrong.
    EXPECT_EQ(User("E"), "1" + std::string(keys::NoHistory));
    Press(U'x'); // not scored
    EXPECT_EQ(Q().shpLetCorr, colours::Green);
    EXPECT_EQ(app->Letters[IndexOf('E')].History.size(), 26u);

    Ticks(25); // to tick 30
    NextLetter('H');
    Ticks(1);
    // A digit is scored as a wrong answer, not ignored.
    Press(U'3');
    EXPECT_EQ(Q().shpLetCorr, colours::Red);
    EXPECT_EQ(User("H"), "0" + std::string(keys::NoHistory));
}

TEST_F(LetterQuizTest, KeyAfterTheRevealRecordsNothing)
{
    NextLetter('I');
    Q().Command2Click();
    Ticks(20);
    Press(U'i');
    EXPECT_EQ(app->Letters[IndexOf('I')].History, std::string(keys::NoHistory));
    EXPECT_EQ(Q().shpLetCorr, colours::White);
}

TEST_F(LetterQuizTest, ImmediateJumpRevealsOnTheTickAfterTheAnswer)
{
    Q().ImmediateClick(true);
    EXPECT_EQ(Stored("SETTINGS", "IMMEDIATEJUMP"), "TRUE");
    NextLetter('E');
    Q().Command2Click();
    Ticks(1);
    Press(U'E');
    Ticks(1);
    // The count jumps from 1 straight to 20, not to 2; the ten ticks that show the answer still
    // follow.
    EXPECT_EQ(Q().LetTick, 20);
    EXPECT_EQ(Q().lblLetA, "E");
    Ticks(10);
    EXPECT_EQ(Q().LetTick, 0);
    // Without an answer the option changes nothing.
    Ticks(2);
    EXPECT_EQ(Q().LetTick, 2);
    Q().ImmediateClick(false);
    EXPECT_EQ(Stored("SETTINGS", "IMMEDIATEJUMP"), "FALSE");
}

TEST_F(LetterQuizTest, PauseAtTenResumesAtEleven)
{
    NextLetter('S');
    Q().Command2Click();
    Ticks(10);
    Q().Command2Click();
    EXPECT_EQ(app->Command2.Caption(), "&Unpause");
    EXPECT_FALSE(app->Command2.TimerEnabled());
    Press(U's'); // the timer is off: not scored
    EXPECT_EQ(app->Letters[IndexOf('S')].History, std::string(keys::NoHistory));
    Q().Command2Click();
    Ticks(1);
    EXPECT_EQ(Q().LetTick, 11);
    EXPECT_EQ(Q().CorrectLetter, "S");
    // Tick 11 and these nine make 20, the usual reveal: the pause neither restarted the question
    // nor drew another letter.
    Ticks(9);
    EXPECT_EQ(Q().lblLetA, "S") << "shown at the tenth tick after resuming";
}

TEST_F(LetterQuizTest, ChoosingAnotherTabPausesAndComingBackDoesNotResume)
{
    NextLetter('S');
    Q().Command2Click();
    Ticks(3);
    app->SetTab2008(5);
    EXPECT_FALSE(app->Command2.TimerEnabled());
    EXPECT_EQ(app->Command2.Caption(), "&Unpause");
    app->SetTab2008(TabStrip::LetterTrainingTab);
    EXPECT_FALSE(app->Command2.TimerEnabled());
    EXPECT_EQ(Q().LetTick, 3);
    // The tab that is already selected never pauses its own quiz.
    Q().Command2Click();
    app->SetTab2008(TabStrip::LetterTrainingTab);
    EXPECT_TRUE(app->Command2.TimerEnabled());
}

TEST_F(LetterQuizTest, StoppedQuizKeepsStartOnATabChange)
{
    app->SetTab2008(2);
    EXPECT_EQ(app->Command2.Caption(), "&Start");
}

TEST_F(LetterQuizTest, SoundOnlyGroupsHideTheirCode)
{
    app->LetterTraining.LadderClick(4); // groups 1 (by sound) and 3
    Q().Command2Click();
    NextLetter('E');
    Ticks(1);
    // E belongs to group 1, asked by sound alone at this level, so its code stays blank even while
    // the question is open.
    EXPECT_EQ(Q().lblMorseA, "");
    Ticks(29);
    NextLetter('A');
    Ticks(1);
    EXPECT_EQ(Q().lblMorseA, ".-");
}

TEST_F(LetterQuizTest, DrawsOnlyFromGroupsInPlay)
{
    // The draws are used up in order within one tick: A and T are discarded and H becomes the
    // question.
    random.PushDraw(IndexOf('A'), 26); // group 3: drawn again
    random.PushDraw(IndexOf('T'), 26); // group 2: drawn again
    random.PushDraw(IndexOf('H'), 26);
    Q().Command2Click();
    Ticks(1);
    EXPECT_EQ(Q().CorrectLetter, "H");
}

TEST_F(LetterQuizTest, KeyBeforeTheFirstQuestionOfTheRunRecordsNothing)
{
    // A NAVAID question left the shared flag open; the letter quiz has asked nothing yet.
    app->Shared.AnswerOpen = true;
    // Starting does not tick, so no letter has been drawn when the key arrives; the open flag
    // alone must not get it scored.
    Q().Command2Click();
    Press(U'e');
    for (int k = 1; k <= 26; ++k) {
        EXPECT_EQ(app->Letters[k].History, std::string(keys::NoHistory));
    }
}

TEST_F(LetterQuizTest, LearnerReachesLevelTwoOneQuestionAfterTheEvaluationThatFindsIt)
{
    Q().Command2Click();
    std::set<std::string> seen;
    int questions = 0;
    // The limit of 200 ends the loop if the stage never advances; the stored stage checked below
    // would then be wrong.
    while (app->LetterTraining.LetTrainStage == 0 && questions < 200) {
        Ticks(1);
        seen.insert(Q().CorrectLetter);
        Press(static_cast<char32_t>(Q().CorrectLetter[0]));
        Ticks(29);
        ++questions;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"E", "H", "I", "S"}));
    // LetTrainStage has moved on, but the stored stage and the ladder's colour lag behind until
    // the next question has run.
    EXPECT_EQ(User("LETTRAINSTAGE"), "0");
    EXPECT_EQ(app->LetterTraining.ShownLadder().Colour(1), colours::LadderAhead);
    Ticks(1);
    EXPECT_EQ(app->Letters[IndexOf(Q().CorrectLetter[0])].Group, 1) << "still drawn from group 1";
    Ticks(29);
    EXPECT_EQ(User("LETTRAINSTAGE"), "1");
    EXPECT_EQ(app->LetterTraining.ShownLadder().Colour(1), colours::LadderPassed);
    // The last question was left unanswered and added nothing, so the right answers are still in
    // front.
    for (const char c : std::string("EHIS")) {
        EXPECT_EQ(User(std::string(1, c)).front(), '1');
    }
}

TEST_F(LetterQuizTest, AlwaysRightLearnerWalksThroughEveryLevel)
{
    Q().Command2Click();
    std::map<int, int> questionsAtStage;
    int total = 0;
    while (dialogs.congrats.empty() && total < 20000) {
        // Read before the question runs, so the question is counted under the stage stored at its
        // start, even if its evaluation moves the stage on.
        const int stage = User("LETTRAINSTAGE") == "<missing>" ? 0 : std::stoi(User("LETTRAINSTAGE"));
        Ticks(1);
        Press(static_cast<char32_t>(Q().CorrectLetter[0]));
        Ticks(29);
        ++questionsAtStage[stage];
        ++total;
    }
    ASSERT_EQ(dialogs.congrats, std::vector<std::int16_t>{CongratsLetters});
    // Completing the ladder stops the quiz and puts the stage at 1, from which the next start
    // draws group 2.
    EXPECT_EQ(app->LetterTraining.LetTrainStage, 1);
    EXPECT_EQ(app->Command2.Caption(), "&Start");
    // Each stage with a question count needs at least x questions of every group in play.
    for (int stage = 2; stage <= 20; ++stage) {
        const LetterStageRow& row = LetterTrainer::StageTable[static_cast<std::size_t>(stage)];
        // A lower bound, since one group can be drawn beyond its quota while another lags: two
        // groups at ten questions each would need 20 or more.
        EXPECT_GE(questionsAtStage[stage], row.questionsPerGroup * static_cast<int>(row.groupsInPlay.size()))
            << "stage " << stage;
    }
    std::cout << "[ learner ] an always-right learner needed " << total << " letter questions\n";
    // Start after the completion puts level 2 in force before drawing.
    Q().Command2Click();
    Ticks(1);
    EXPECT_EQ(app->Letters[IndexOf(Q().CorrectLetter[0])].Group, 2);
}

TEST_F(LetterQuizTest, StoredStageOutsideTheTableCannotStart)
{
    // Stage 99 has no row in the table, so the click leaves the quiz stopped; choosing a level on
    // the ladder gives a usable stage and the same click then starts it.
    app->LetterTraining.LetTrainStage = 99;
    app->LetterTraining.SetLetTrainStage();
    Q().Command2Click();
    EXPECT_EQ(app->Command2.Caption(), "&Start");
    EXPECT_FALSE(app->Command2.TimerEnabled());
    app->LetterTraining.LadderClick(3);
    Q().Command2Click();
    EXPECT_TRUE(app->Command2.TimerEnabled());
}

} // namespace
