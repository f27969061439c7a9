/*
 * Runs the navaid quiz tick by tick through selection, typing, pausing, grading and the end of
 * training. A question lasts 40 ticks: it is made on the first, graded on tick 30 and cleared on
 * tick 40. Each answer goes to the front of the history of the question's group and is written to
 * the user's settings. The tests advance the clock by hand with Ticks, so their tick counts must
 * add up to these marks.
 */
#include "fakes/AppFixture.h"

using namespace skylark;
using namespace skylark::test;

namespace {

class NavaidQuizTest : public AppFixture {
protected:
    NavaidQuizTest()
    {
        Start(); // stage 0: all three groups, code shown
        app->SetTab2008(TabStrip::NavaidTrainingTab);
    }
    NavaidQuiz& Q() { return app->NavaidQuizLoop; }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Like a real timer, this delivers nothing while the quiz is paused or stopped. The
            // check is made before each tick, because a tick can itself stop the quiz.
            if (app->Command4.TimerEnabled()) {
                Q().Tick();
            }
        }
    }
    [[nodiscard]] int RightBox() const
    {
        for (int i = 0; i < 4; ++i) {
            if (app->Navaids.lblNID[static_cast<std::size_t>(i)] == app->Navaids.CorrectNavaid) {
                return i;
            }
        }
        // No box matches. The tests ask for the box only after the first tick has made a question,
        // so they do not use this value as an index.
        return -1;
    }
    [[nodiscard]] int Group() const { return NavaidGenerator::GroupOf(app->Navaids.CorrectNavaid); }
    void Type(const std::string& text)
    {
        for (const char c : text) {
            app->KeyPreview(static_cast<char32_t>(c));
        }
    }
    // Forces the next question's identifier: group g (1..3) and its letters.
    void Next(int g, const std::string& letters)
    {
        // Must be queued before the tick that makes the question, group first and then letters,
        // because the scripted draws are consumed in that order.
        random.PushDraw(g, 3);
        for (const char c : letters) {
            random.PushDraw(c - 'A' + 1, 26);
        }
    }
};

TEST_F(NavaidQuizTest, NoSelectionRecordsWrong)
{
    Q().Command4Click();
    Ticks(1);
    const int g = Group();
    const int box = RightBox();
    EXPECT_EQ(Q().lblNAVMorse, app->Letters.MorseOf(app->Navaids.CorrectNavaid));
    // The 29 ticks bring the question to tick 30, where a missing answer is graded as wrong.
    Ticks(29);
    EXPECT_EQ(Q().picNav[static_cast<std::size_t>(box)], colours::Pink);
    EXPECT_EQ(User("NAV" + std::to_string(g)), "0" + std::string(keys::NoHistory));
    EXPECT_EQ(Q().picTypeNAVAID, colours::Red);
}

TEST_F(NavaidQuizTest, WrongSelectionStaysYellowLastSelectionCounts)
{
    Q().Command4Click();
    Ticks(5);
    const int box = RightBox();
    const int wrong = (box + 1) % 4;
    // Key '1' belongs to box 0, so the box index is added to the character. Taking the next box
    // modulo 4 gives one that is surely wrong.
    app->KeyPreview(static_cast<char32_t>(U'1' + wrong));
    EXPECT_EQ(Q().picNav[static_cast<std::size_t>(wrong)], colours::Yellow);
    Ticks(25);
    EXPECT_EQ(Q().picNav[static_cast<std::size_t>(wrong)], colours::Yellow);
    EXPECT_EQ(Q().picNav[static_cast<std::size_t>(box)], colours::Pink);
    Ticks(10); // tick 40: cleared
    EXPECT_EQ(Q().picNav[0], colours::White);
    EXPECT_EQ(app->Navaids.lblNID[0], "");

    Ticks(3);
    const int right = RightBox();
    Q().SelectNavChoice((right + 2) % 4);
    // The second selection replaces the first, so the right box counts although a wrong one was
    // chosen before it. With the 3 ticks above, the 27 below reach tick 30.
    Q().SelectNavChoice(right);
    const int g = Group();
    Ticks(27);
    EXPECT_EQ(Q().picNav[static_cast<std::size_t>(right)], colours::Green);
    EXPECT_EQ(User("NAV" + std::to_string(g)).front(), '1');
}

TEST_F(NavaidQuizTest, TypedLocalizerTakesTheFourLettersInAnyCase)
{
    Q().Command1Click();
    EXPECT_EQ(Stored("SETTINGS", "TYPENAVAIDS"), "TRUE");
    EXPECT_EQ(Q().Command1Caption(), "Multiple Choice NAVAIDs");
    Q().Command4Click();
    Next(2, "ABC");
    Ticks(1);
    ASSERT_EQ(app->Navaids.CorrectNavaid, "I-ABC");
    // The hyphen is not typed: the letters IABC are enough for I-ABC.
    Type("i1aBc"); // the digit does nothing
    Ticks(29);
    EXPECT_EQ(Q().picTypeNAVAID, colours::Green);
    EXPECT_EQ(Q().lblTypeNAVAID, "I-ABC");
    EXPECT_TRUE(Q().lblTypeNAVAIDVisible);
    EXPECT_EQ(User("NAV2"), "1" + std::string(keys::NoHistory));
    EXPECT_EQ(User("NAV1"), std::string(keys::NoHistory)) << "written back unchanged";

    // Finishes the first question at tick 40, so that the letters queued next go to a new one.
    Ticks(10);
    Next(2, "XYZ");
    Ticks(1);
    // The four right letters are followed by a fifth. It is not ignored, so the answer is graded
    // as wrong.
    Type("IXYZQ");
    Ticks(29);
    EXPECT_EQ(Q().picTypeNAVAID, colours::Red);
    EXPECT_EQ(User("NAV2"), "01" + std::string(keys::NoHistory));
}

TEST_F(NavaidQuizTest, LettersDoNothingInMultipleChoice)
{
    Q().Command4Click();
    Ticks(2);
    const auto before = Q().picNav;
    Type("abcd");
    EXPECT_EQ(Q().picNav, before);
    EXPECT_EQ(Q().TypedNavaid, "");
}

TEST_F(NavaidQuizTest, PauseAtTwentyResumesAtTwentyOne)
{
    Q().Command4Click();
    Ticks(20);
    const std::string question = app->Navaids.CorrectNavaid;
    Q().Command4Click();
    EXPECT_EQ(app->Command4.Caption(), "&Unpause");
    // These ticks fall in the pause and are not delivered, so the one after resuming is tick 21 of
    // the same question.
    Ticks(5);
    Q().Command4Click();
    Ticks(1);
    EXPECT_EQ(Q().NAVTick, 21);
    EXPECT_EQ(app->Navaids.CorrectNavaid, question);
}

TEST_F(NavaidQuizTest, HistoryOfHundredStaysHundred)
{
    // All three histories are filled because the group of the coming question is left to chance.
    // The new answer must push out the oldest one, not lengthen the string to 101.
    app->NavaidTraining.NAVHistory(1) = std::string(100, '0');
    app->NavaidTraining.NAVHistory(2) = std::string(100, '0');
    app->NavaidTraining.NAVHistory(3) = std::string(100, '0');
    Q().Command4Click();
    Ticks(30);
    EXPECT_EQ(User("NAV" + std::to_string(Group())).size(), 100u);
}

TEST_F(NavaidQuizTest, AlwaysRightUserReachesTheCongratulations)
{
    int questions = 0;
    Q().Command4Click();
    // The limit ends the loop if the training never completes, and the check after it then fails
    // instead of hanging. Each pass plays one full question: 1 tick to make it, the right key, and
    // 39 more ticks.
    while (dialogs.congrats.empty() && questions < 5000) {
        Ticks(1);
        app->KeyPreview(static_cast<char32_t>(U'1' + RightBox()));
        Ticks(39);
        ++questions;
    }
    EXPECT_EQ(dialogs.congrats, std::vector<std::int16_t>{CongratsNavaids});
    EXPECT_EQ(app->NavaidTraining.NAVTrainStage, 11);
    EXPECT_EQ(app->Command4.Caption(), "&Start");
    std::cout << "[ navaids ] an always-right user needed " << questions << " NAVAID questions\n";
    // Stage 11 has no group: Start does not start.
    Q().Command4Click();
    EXPECT_FALSE(app->Command4.TimerEnabled());
    EXPECT_EQ(app->Command4.Caption(), "&Start");
}

} // namespace
