// What the keyboard and assistive technology get from the core: the tab-strip keys and their
// yielding to a running quiz, the marks beside the feedback colours, and the spoken names.
#include "core/app/PlatformAdvice.h"
#include "core/common/Feedback.h"
#include "fakes/AppFixture.h"

using namespace skylark;
using namespace skylark::test;

namespace {

class AccessTest : public AppFixture {
protected:
    AccessTest() { Start(); }
    void NavaidTicks(int n)
    {
        for (int i = 0; i < n; ++i) {
            app->NavaidQuizLoop.Tick();
        }
    }
    [[nodiscard]] int RightBox() const
    {
        for (int i = 0; i < 4; ++i) {
            if (app->Navaids.lblNID[static_cast<std::size_t>(i)] == app->Navaids.CorrectNavaid) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(AccessTest, StripKeysWalkTheTabsAsShownAndWrap)
{
    // The strip from the left: Skylark, Introduction, Letters, Train Letters, NAVAIDs, Train NAVAIDs,
    // Beacons, Help, About.
    struct Case {
        int from;
        StripKey key;
        int position;
        int to;
    };
    const Case cases[] = {
        {0, StripKey::Next, 0, 1},
        {4, StripKey::Next, 0, 8},
        {8, StripKey::Next, 0, 5},
        {7, StripKey::Next, 0, 0},
        {0, StripKey::Previous, 0, 7},
        {5, StripKey::Previous, 0, 8},
        {8, StripKey::Previous, 0, 4},
        {0, StripKey::Jump, 5, 8},
        {3, StripKey::Jump, 8, 7},
        {3, StripKey::Jump, 0, 0},
        // Left and Right stop at the strip's ends; First and Last (Home, End) go there.
        {1, StripKey::Right, 0, 2},
        {8, StripKey::Right, 0, 5},
        {7, StripKey::Right, 0, 7},
        {8, StripKey::Left, 0, 4},
        {0, StripKey::Left, 0, 0},
        {4, StripKey::First, 0, 0},
        {2, StripKey::Last, 0, 7},
    };
    for (const Case& c : cases) {
        app->SetTab2008(c.from);
        EXPECT_EQ(app->KeyDown(0, c.key, c.position), KeyUse::TabChange) << c.from;
        EXPECT_EQ(app->CurrentTab(), c.to) << "from " << c.from << " position " << c.position;
        EXPECT_EQ(app->Face(c.to), TabFace::Active);
    }
    // A place beyond the strip and a key that asks for no move leave the tab alone.
    app->SetTab2008(2);
    EXPECT_EQ(app->KeyDown(0, StripKey::Jump, 9), KeyUse::None);
    EXPECT_EQ(app->KeyDown(U'x', StripKey::None), KeyUse::None);
    EXPECT_EQ(app->CurrentTab(), 2);
}

TEST_F(AccessTest, AKeyARunningQuizTakesIsItsAnswerAndNeverAShortcut)
{
    // Multiple-choice NAVAID quiz, answer open: Alt+2 is choice 2, not a jump to the second tab.
    app->SetTab2008(TabStrip::NavaidTrainingTab);
    app->NavaidQuizLoop.Command4Click();
    NavaidTicks(1);
    EXPECT_EQ(app->KeyDown(U'2', StripKey::Jump, 1), KeyUse::Answer);
    EXPECT_EQ(app->CurrentTab(), TabStrip::NavaidTrainingTab);
    EXPECT_TRUE(app->NavaidQuizLoop.ChoiceSelected(1));
    // Keys that are no answer there (5, a space, letters) are free for the tabs and the focused control.
    for (const char32_t key : {U'5', U' ', U'q'}) {
        EXPECT_FALSE(app->TakesAsAnswer(key)) << static_cast<int>(key);
    }
    app->NavaidQuizLoop.Command1Click(); // typed mode takes letters only
    EXPECT_TRUE(app->TakesAsAnswer(U'q'));
    EXPECT_FALSE(app->TakesAsAnswer(U'2'));
    app->NavaidQuizLoop.Command1Click();
    // A key with no character (Ctrl+PgDown) still moves, and leaving pauses the quiz.
    EXPECT_EQ(app->KeyDown(0, StripKey::Next), KeyUse::TabChange);
    EXPECT_EQ(app->CurrentTab(), 5);
    EXPECT_FALSE(app->TakesAsAnswer(U'2'));
    // With the quiz paused, the same key jumps.
    EXPECT_EQ(app->KeyDown(U'2', StripKey::Jump, 1), KeyUse::TabChange);
    EXPECT_EQ(app->CurrentTab(), 1);

    // The letter quiz takes every character while its answer is open.
    app->SetTab2008(TabStrip::LetterTrainingTab);
    app->LetterQuizLoop.Command2Click();
    app->LetterQuizLoop.Tick();
    ASSERT_TRUE(app->TakesAsAnswer(U'9'));
    EXPECT_EQ(app->KeyDown(U'9', StripKey::Jump, 8), KeyUse::Answer);
    EXPECT_EQ(app->CurrentTab(), TabStrip::LetterTrainingTab);
    EXPECT_EQ(app->LetterQuizLoop.Mark(), ResultMark::Wrong);
}

TEST_F(AccessTest, MarksFollowTheFeedbackColours)
{
    const std::pair<colours::Rgb, ResultMark> cases[] = {
        {colours::Green, ResultMark::Right}, {colours::Red, ResultMark::Wrong},
        {colours::Pink, ResultMark::Missed}, {colours::White, ResultMark::None},
        {colours::Yellow, ResultMark::None}, {colours::SystemWindow, ResultMark::None}};
    for (const auto& [colour, mark] : cases) {
        EXPECT_EQ(MarkOf(colour), mark) << std::hex << colour;
    }
    // The letter box is red before the first question, but nothing has been answered.
    EXPECT_EQ(app->LetterQuizLoop.shpLetCorr, colours::Red);
    EXPECT_EQ(app->LetterQuizLoop.Mark(), ResultMark::None);
    app->SetTab2008(TabStrip::LetterTrainingTab);
    app->LetterQuizLoop.Command2Click();
    app->LetterQuizLoop.Tick();
    EXPECT_EQ(app->LetterQuizLoop.Mark(), ResultMark::None); // white while the question is open
    app->KeyDown(static_cast<char32_t>(app->LetterQuizLoop.CorrectLetter[0]), StripKey::None);
    EXPECT_EQ(app->LetterQuizLoop.Mark(), ResultMark::Right);
}

TEST_F(AccessTest, NavaidChoicesNameWhatTheyShowAndTheirResult)
{
    app->SetTab2008(TabStrip::NavaidTrainingTab);
    EXPECT_EQ(app->NavaidQuizLoop.ChoiceName(2), "Choice 3, empty");
    app->NavaidQuizLoop.Command1Click(); // typed mode: the panel gets the marks too
    app->NavaidQuizLoop.Command4Click();
    NavaidTicks(1);
    const int right = RightBox();
    ASSERT_GE(right, 0);
    const auto k = static_cast<std::size_t>(right);
    const std::string id = app->Navaids.lblNID[k];
    const std::string name = app->NavaidQuizLoop.ChoiceName(right);
    // A choice shows no dots and dashes, and its name spells none.
    EXPECT_EQ(name, "Choice " + std::to_string(right + 1) + ": " + id + " " + app->Navaids.lblNType[k]);
    EXPECT_EQ(app->NavaidQuizLoop.TypedMark(), ResultMark::None);
    // Nothing typed: at the reveal the right box turns pink, with the check of the right answer not
    // given, and the typed panel gets the cross.
    NavaidTicks(29);
    EXPECT_EQ(app->NavaidQuizLoop.ChoiceMark(right), ResultMark::Missed);
    EXPECT_EQ(app->NavaidQuizLoop.TypedMark(), ResultMark::Wrong);
    EXPECT_NE(app->NavaidQuizLoop.ChoiceName(right).find(", right answer, not chosen"), std::string::npos);
    for (int i = 0; i < 4; ++i) {
        if (i != right) {
            EXPECT_EQ(app->NavaidQuizLoop.ChoiceMark(i), ResultMark::None) << i;
        }
    }
}

// A wrong pick: the cross on the learner's choice, the check on the right one, nothing on the others;
// no mark while the question is open.
TEST_F(AccessTest, WrongChoiceGetsTheCrossAndTheRightOneTheCheck)
{
    app->SetTab2008(TabStrip::NavaidTrainingTab);
    app->NavaidQuizLoop.Command4Click();
    NavaidTicks(1);
    const int right = RightBox();
    ASSERT_GE(right, 0);
    const int wrong = (right + 1) % 4;
    app->KeyPreview(static_cast<char32_t>(U'1' + wrong));
    EXPECT_EQ(app->NavaidQuizLoop.ChoiceMark(wrong), ResultMark::None) << "marked before the reveal";
    NavaidTicks(29);
    for (int i = 0; i < 4; ++i) {
        const ResultMark expected = i == wrong ? ResultMark::Wrong : i == right ? ResultMark::Missed : ResultMark::None;
        EXPECT_EQ(app->NavaidQuizLoop.ChoiceMark(i), expected) << i;
    }
    EXPECT_NE(app->NavaidQuizLoop.ChoiceName(wrong).find(", wrong answer"), std::string::npos);
}

TEST_F(AccessTest, SpokenNames)
{
    EXPECT_EQ(SpokenCode("--.-"), "dah dah dit dah");
    EXPECT_EQ(SpokenCode("."), "dit");
    EXPECT_EQ(SpokenCode("-.- .-.."), "dah dit dah, dit dah dit dit");
    EXPECT_EQ(SpokenCode(""), "");
    EXPECT_EQ(LadderRungName("Letter", 4, RungState::Passed), "Letter level 5, passed");
    EXPECT_EQ(LadderRungName("NAVAID", 9, RungState::Ahead), "NAVAID level 10, not passed yet");
    EXPECT_EQ(SpelledIdentifier("I-BOS"), "I B O S");
    EXPECT_EQ(SpelledIdentifier("KL"), "K L");
    // A new learner is on the first level: the ladder paints it as the others passed, but its name
    // says it is the learner's level, not passed; past the last level every rung is passed.
    EXPECT_EQ(app->LetterTraining.ShownLadder().Name(0), "Letter level 1, your level");
    EXPECT_EQ(app->LetterTraining.ShownLadder().Name(1), "Letter level 2, not passed yet");
    app->LetterTraining.LadderClick(4);
    EXPECT_EQ(app->LetterTraining.ShownLadder().Name(3), "Letter level 4, passed");
    EXPECT_EQ(app->LetterTraining.ShownLadder().Name(4), "Letter level 5, your level");
    EXPECT_EQ(RungStateOf(20, 21), RungState::Passed);
    EXPECT_EQ(RungStateOf(0, -1), RungState::Ahead);
    EXPECT_EQ(MarkerBeacons::NameOf(0), "Outer marker");
    EXPECT_EQ(MarkerBeacons::NameOf(3), "Back course marker");
    EXPECT_EQ(app->Markers.LampName(1), "Middle marker lamp, off");
    app->Markers.BeginPlay(3); // the back course lights the inner marker's lamp
    EXPECT_EQ(app->Markers.LampName(2), "Inner marker lamp, lit");
}

TEST_F(AccessTest, TextSizeAdviceNamesThisPlatformsSetting)
{
    for (const std::string& text : {LargeFontsText(OsFamily::Windows), DistortedHelpText(OsFamily::Windows)}) {
        EXPECT_NE(text.find("Windows"), std::string::npos) << text;
        EXPECT_EQ(text.find("QT_FONT_DPI"), std::string::npos) << text;
    }
    for (const std::string& text : {LargeFontsText(OsFamily::Other), DistortedHelpText(OsFamily::Other)}) {
        EXPECT_EQ(text.find("CONTROL PANEL"), std::string::npos) << text;
        EXPECT_EQ(text.find("Windows"), std::string::npos) << text;
        EXPECT_NE(text.find("text scaling"), std::string::npos) << text;
        EXPECT_NE(text.find("QT_SCALE_FACTOR=1"), std::string::npos) << text;
        EXPECT_NE(text.find("QT_FONT_DPI=96"), std::string::npos) << text;
    }
    // The notice keeps its two paragraphs, and the running program gives its own platform's text.
    EXPECT_NE(LargeFontsText(OsFamily::Other).find("\r\r"), std::string::npos);
    EXPECT_EQ(MorseApp::LargeFontsText(), LargeFontsText(ThisOs));
}

} // namespace
