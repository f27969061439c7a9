/*
 * Runs the app core on fake services and checks what a start, an activation, a tab change and a
 * key press leave behind. A case writes the settings file first, then calls Start(), which loads
 * it, and looks at the app's state, the file and what the fake dialogs recorded. Cases that try
 * several files call Reset() and Start() for each one, so that every text meets a fresh start. The
 * fake platform's values may be set after Start(), because they take effect at Activated().
 */
#include "fakes/AppFixture.h"

using namespace skylark;
using namespace skylark::test;

namespace {

class AppTest : public AppFixture { };

TEST_F(AppTest, FirstRunCreatesTheFileWithBothStages)
{
    Start();
    EXPECT_EQ(app->Settings.IniPath(), dir.File("skylark.ini"));
    EXPECT_EQ(User("LETTRAINSTAGE"), "0");
    EXPECT_EQ(User("NAVTRAINSTAGE"), "0");
    EXPECT_EQ(app->CurrentTab(), 0);
    EXPECT_EQ(app->VisiblePage(), Page::Splash);
    EXPECT_FALSE(app->LetterQuizLoop.chkImmediate);
    EXPECT_FALSE(app->NavaidQuizLoop.TypeNavaids);
    // Letters are numbered from 1 by their place in the alphabet, so this is Z; the tests below
    // use 1 for A and 5 for E.
    EXPECT_EQ(app->Letters[26].History, std::string(keys::NoHistory));
    EXPECT_EQ(app->NavaidTraining.NAVHistory(3), std::string(keys::NoHistory));
    // At stage 0 the first rung already has the colour of a passed one, so the first rung painted
    // as ahead is number 1.
    EXPECT_EQ(app->LetterTraining.ShownLadder().Colour(0), colours::LadderPassed);
    EXPECT_EQ(app->LetterTraining.ShownLadder().Colour(1), colours::LadderAhead);
    EXPECT_EQ(random.seeded, 1);
    EXPECT_TRUE(dialogs.congrats.empty());
}

TEST_F(AppTest, OptionsAreOnOnlyForExactlyTrue)
{
    // The value is compared with its case but without the spaces around it: " TRUE " turns the
    // option on, while "true" and "TRUEX" leave it off.
    const std::pair<const char*, bool> cases[] = {{"TRUE", true}, {"true", false},  {"True", false},
                                                  {"", false},    {" TRUE ", true}, {"TRUEX", false}};
    for (const auto& [value, on] : cases) {
        WriteFile(Ini(), std::string("[settings]\nImmediateJump=") + value + "\nTYPENAVAIDS=" + value + "\n");
        Reset();
        Start();
        EXPECT_EQ(app->LetterQuizLoop.chkImmediate, on) << value;
        EXPECT_EQ(app->NavaidQuizLoop.TypeNavaids, on) << value;
    }
}

TEST_F(AppTest, StoredStageIsWrittenBackAsTheNumberItReads)
{
    // Start-up reads the stage as a number and saves that number: 3.5 is rounded to 4, 12abc keeps
    // its leading 12, an empty value gives 0, and 99999 becomes 0 instead of being cut to some
    // largest stage. A negative stage is kept as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"3.5", "4"}, {"12abc", "12"}, {"", "0"}, {"99999", "0"}, {"-4", "-4"}};
    for (const auto& [stored, written] : cases) {
        WriteFile(Ini(), std::string("[SKYLARKUSER]\nLETTRAINSTAGE=") + stored + "\n");
        Reset();
        Start();
        EXPECT_EQ(User("LETTRAINSTAGE"), written) << stored;
    }
}

TEST_F(AppTest, HistoriesLoadUnderTheirKeysInAnyCase)
{
    // Section and keys are written here in another case than the app's own. The 253 characters
    // must come back whole, so a limit on the length of a value below that would fail here.
    WriteFile(Ini(), "[SkylarkUser]\na=" + std::string(253, '1') + "\nnav2=10\n");
    Start();
    EXPECT_EQ(app->Letters[1].History, std::string(253, '1'));
    EXPECT_EQ(app->NavaidTraining.NAVHistory(2), "10");
}

TEST_F(AppTest, StoredCompletionShowsTheDialogsAtStartUp)
{
    // Stages 21 and 11 lie past the last level of their courses, so the start itself shows both
    // dialogs, letters first. The letter stage then begins again at 1, not at 0.
    WriteFile(Ini(), "[SKYLARKUSER]\nLETTRAINSTAGE=21\nNAVTRAINSTAGE=11\n");
    Start();
    EXPECT_EQ(dialogs.congrats, (std::vector<std::int16_t>{CongratsLetters, CongratsNavaids}));
    EXPECT_EQ(app->LetterTraining.LetTrainStage, 1);
}

TEST_F(AppTest, BadSettingsFilesStillStart)
{
    // The second text gives its length, 10, because it begins with a null byte, where a plain
    // literal would end at once. The others are an empty file, one with a byte order mark and CRLF
    // line ends, a section header that is never closed, and a megabyte of brackets.
    const std::string cases[] = {"", std::string("\x00\xff\xfe[[[==\n\x01", 10), "\xEF\xBB\xBF[SKYLARKUSER]\r\nE=1\r\n",
                                 "[SKYLARKUSER\nE=1", std::string(1 << 20, '[')};
    for (const std::string& text : cases) {
        WriteFile(Ini(), text);
        Reset();
        Start();
        EXPECT_EQ(User("LETTRAINSTAGE"), "0");
        app->LetterTraining.wasCorrect(5);
        // Every readable line that the writes did not replace is still there.
        const std::string after = ReadFile(Ini());
        // Three bytes are enough to see that the start of the old text survived; in the byte order
        // mark case they are the mark itself. The empty text has nothing to look for, and the size
        // limit leaves out the megabyte one.
        if (!text.empty() && text.size() < 100) {
            EXPECT_NE(after.find(text.substr(0, 3)), std::string::npos);
        }
    }
    // A folder in the file's place can be neither read nor written as a file. The file has to go
    // first, or the folder could not be made. The app must still start, at stage 0 and without an
    // error message.
    std::filesystem::remove(Ini());
    std::filesystem::create_directory(Ini());
    Reset();
    Start();
    EXPECT_EQ(app->LetterTraining.LetTrainStage, 0);
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(AppTest, RenamedExecutableUsesItsOwnFile)
{
    // The settings file takes its name from the program's: the .exe ending is replaced by .ini and
    // the capital S is kept.
    app = std::make_unique<MorseApp>(Services(), dir.Path().string(), "Skylark.exe");
    Start();
    EXPECT_EQ(app->Settings.IniPath(), dir.File("Skylark.ini"));
}

TEST_F(AppTest, TabsShowTheirPagesAndFaces)
{
    Start();
    // Indexed by tab number, which is not the order on the strip: NAVAID training is tab 8 but
    // stands sixth there. A new tab needs its page here too, since the loop reads one entry for
    // each number below TabStrip::Tabs.
    const Page pages[] = {Page::Splash,  Page::Introduction, Page::Chart, Page::LetterTraining, Page::Article,
                          Page::Beacons, Page::Help,         Page::About, Page::NavaidTraining};
    for (int i = 0; i < TabStrip::Tabs; ++i) {
        app->SetTab2008(i);
        EXPECT_EQ(app->VisiblePage(), pages[i]);
        for (int j = 0; j < TabStrip::Tabs; ++j) {
            EXPECT_EQ(app->Face(j), j == i ? TabFace::Active : TabFace::Normal);
        }
    }
    app->SetTab2008(2);
    app->ShowTabRollover(2);
    EXPECT_EQ(app->Face(2), TabFace::Active) << "the selected tab never shows the hover face";
    app->ShowTabRollover(5);
    EXPECT_EQ(app->Face(5), TabFace::Over);
    // Minus one stands for no tab under the pointer and takes the hover face away again.
    app->ShowTabRollover(-1);
    EXPECT_EQ(app->Face(5), TabFace::Normal);
}

TEST_F(AppTest, ActivationShowsTheFontNoticeThenTheWelcomeOncePerRun)
{
    Start();
    // Set after Start(), so the dpi must be looked at on activation. 120 brings the font notice
    // and, after Reset(), 96 brings none; the second Activated() of the same run adds nothing to
    // the list.
    platform.dpi = 120;
    platform.year = 2031;
    app->Activated();
    app->Activated();
    EXPECT_EQ(dialogs.events, (std::vector<std::string>{"notice", "welcome"}));
    EXPECT_EQ(dialogs.notices[0], MorseApp::LargeFontsText());
    EXPECT_NE(dialogs.notices[0].find(".\r\rIf this is the case"), std::string::npos);
    EXPECT_NE(app->NoticeLine().find("2031"), std::string::npos);
    Reset();
    platform.dpi = 96;
    dialogs.events.clear();
    app->Activated();
    EXPECT_EQ(dialogs.events, std::vector<std::string>{"welcome"});
}

// A system where no file can be written: a read-only install with a read-only home.
class ReadOnlySystem final : public SettingsSystem {
public:
    std::optional<std::string> Variable(const std::string& name) const override
    {
        // With HOME as the sole variable there is no XDG_CONFIG_HOME, so the settings folder falls
        // back to .config under the home, the path the notice is checked for below.
        return name == "HOME" ? std::optional<std::string>("/home/pilot") : std::nullopt;
    }
    int WriteError(const std::string&) const override { return EROFS; }
    bool IsReadableFile(const std::string&) const override { return false; }
    // Making folders reports no error, so the refusal has to come from the write check or the
    // copy.
    int MakeFolders(const std::string&) override { return 0; }
    int CopyFile(const std::string&, const std::string&) override { return EROFS; }
};

TEST_F(AppTest, NothingWritableIsToldOnceAtTheFirstActivationBeforeTheWelcome)
{
    ReadOnlySystem readOnly;
    app = std::make_unique<MorseApp>(AppServices{random, player, dialogs, platform, messages, readOnly, log},
                                     dir.Path().string(), "skylark");
    Start();
    EXPECT_EQ(app->SettingsFilePlace().kind, SettingsPlaceKind::Unsaved);
    EXPECT_EQ(app->Settings.IniPath(), dir.File("skylark.ini")) << "reads what the program folder holds";
    platform.dpi = 120;
    app->Activated();
    app->Activated();
    // Moves the learner to another level while nothing can be saved. The activation after it must
    // not bring the settings notice a second time.
    app->LetterTraining.LadderClick(4);
    app->Activated();
    EXPECT_EQ(dialogs.events, (std::vector<std::string>{"notice", "notice", "welcome"}));
    ASSERT_EQ(dialogs.notices.size(), 2U);
    EXPECT_EQ(dialogs.notices[0], MorseApp::LargeFontsText());
    EXPECT_EQ(dialogs.notices[1], app->SettingsFilePlace().notice);
    EXPECT_NE(dialogs.notices[1].find("/home/pilot/.config/skylark/skylark.ini: Read-only file system"),
              std::string::npos);
}

TEST_F(AppTest, WritableProgramFolderKeepsTheFileAndShowsNoNotice)
{
    Start();
    app->Activated();
    EXPECT_EQ(app->SettingsFilePlace().kind, SettingsPlaceKind::BesideProgram);
    EXPECT_EQ(dialogs.events, std::vector<std::string>{"welcome"});
    EXPECT_FALSE(std::filesystem::exists(dir.File("config"))) << "the config folder is not even made";
}

TEST_F(AppTest, KeyRoutingOffersKeysInOrder)
{
    Start();
    // Nothing waits for an answer: nothing happens.
    app->KeyPreview(U'E');
    // The E pressed above would be counted here, in the fifth letter's history, if it had been
    // taken as an answer.
    EXPECT_EQ(app->Letters[5].History, std::string(keys::NoHistory));
    // Typed NAVAID mode takes letters whenever its timer runs, answer open or not.
    app->SetTab2008(TabStrip::NavaidTrainingTab);
    app->NavaidQuizLoop.TypeNavaids = true;
    app->NavaidQuizLoop.Command4Click();
    // No Tick() has run since the quiz was started, so no question is open yet, and the letter is
    // still taken. It is stored as a capital.
    app->KeyPreview(U'q');
    EXPECT_EQ(app->NavaidQuizLoop.TypedNavaid, "Q");
}

} // namespace
