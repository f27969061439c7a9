// The main window's decisions: start-up, the tab strip, activation and the routing of typed keys,
// with the parts of the program it owns (letter table, both trainers and both quizzes).
#pragma once

#include "core/app/Dialogs.h"
#include "core/app/GeneralFunctions.h"
#include "core/app/QuizButton.h"
#include "core/lessons/NavaidArticle.h"
#include "core/letters/LetterQuiz.h"
#include "core/letters/LetterTrainer.h"
#include "core/morse/LetterTable.h"
#include "core/morse/MarkerBeacons.h"
#include "core/morse/MorsePlayer.h"
#include "core/navaids/NavaidGenerator.h"
#include "core/navaids/NavaidQuiz.h"
#include "core/navaids/NavaidTrainer.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsStore.h"
#include "core/sounds/SoundSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace skylark {

class RandomSource;
class SoundPlayer;

struct AppServices {
    RandomSource& random;
    SoundPlayer& sound;
    Dialogs& dialogs;
    Platform& platform;
    MessageSink& messages;
    SettingsSystem& settingsSystem; // where the settings file can live
};

enum class TabFace { Normal, Active, Over };

// The nine tabs, by index: what each is called and which page it shows.
enum class Page { Splash, Introduction, Chart, LetterTraining, Article, NavaidTraining, Beacons, Help, About };

class MorseApp {
public:
    static constexpr int Tabs = 9;
    static constexpr int LetterTrainingTab = 3;
    static constexpr int NavaidTrainingTab = 8;
    static constexpr std::string_view NoticeText = "\xC2\xA9 2001-";
    static constexpr std::string_view NoticeSuffix = " Skylark";
    static constexpr std::string_view LargeFontsParagraph1 =
        "Note:  It appears as if you are running Windows in a nonstandard font mode.  This may cause this and "
        "other programs to look and act oddly.";
    static constexpr std::string_view LargeFontsParagraph2 =
        "If this is the case, exit the program and click (under Win95/98--the WinNT/2000 procedure is similar), "
        "click on START -> SETTINGS -> CONTROL PANEL -> DISPLAY to bring up the display properties dialog box.  "
        "In this dialog box, click on the SETTINGS tab and then the ADVANCED button.  This will take you to a "
        "screen where you can select 'font size.'.  Select 'small fonts.' from this list.";

    // programDir: the directory of the executable; exeFileName: its file name.
    MorseApp(const AppServices& services, std::string programDir, std::string exeFileName);
    MorseApp(const MorseApp&) = delete;
    MorseApp& operator=(const MorseApp&) = delete;

    // The core's part of start-up, in order: settings path, tab 0, options, letter table, seed,
    // progress. May show the congratulations dialog.
    void StartUp();
    // The window became the program's active window. The first time: the large-fonts notice, the
    // notice that progress cannot be saved (when no place for the file can be written), the welcome.
    void Activated();
    // Loads every history and both stages from section un, then applies the stages.
    void LoadUser(std::string_view un);

    void SetTab2008(int i);
    void ShowTabRollover(int i);
    // One typed character, seen before the focused control; never consumed.
    void KeyPreview(char32_t character);

    [[nodiscard]] static bool IsSmallFonts(int logicalDpiX) { return logicalDpiX == 96; }
    void WarnIfLargeFonts();
    [[nodiscard]] static std::string LargeFontsText();
    [[nodiscard]] static std::string NoticeLineFor(int year);
    // The page tab i shows, and its tab's text.
    [[nodiscard]] static Page PageOfTab(int i);
    [[nodiscard]] static std::string_view TabText(int i);

    [[nodiscard]] TabFace Face(int j) const { return m_faces.at(static_cast<std::size_t>(j)); }
    [[nodiscard]] Page VisiblePage() const { return PageOfTab(CurrentTab); }
    [[nodiscard]] const std::string& ProgramDir() const { return m_programDir; }
    // Where start-up put the settings file, and why.
    [[nodiscard]] const SettingsPlace& SettingsFilePlace() const { return m_settingsPlace; }

    std::int16_t CurrentTab = 0;
    bool WelcomeShown = false;
    std::string NoticeLine; // Label4(1) of the About page

private:
    AppServices m_services;
    std::string m_programDir;
    std::string m_exeFileName;
    std::array<TabFace, Tabs> m_faces{};
    SettingsPlace m_settingsPlace;

public:
    GeneralFunctions General;
    SettingsStore Settings;
    QuizShared Shared;
    QuizButton Command2; // letter quiz
    QuizButton Command4; // NAVAID quiz
    LetterTable Letters;
    MorsePlayer Player;
    SoundSettings Sounds; // the learner's choice of speed, spacing, pitch, volume and static
    MarkerBeacons Markers;
    NavaidArticle Article; // the scrolling NAVAID article
    LetterTrainer LetterTraining;
    LetterQuiz LetterQuizLoop;
    NavaidGenerator Navaids;
    NavaidTrainer NavaidTraining;
    NavaidQuiz NavaidQuizLoop;
};

} // namespace skylark
