// The main window's decisions: start-up, the tab strip, activation and the routing of typed keys,
// with the parts of the program it owns (letter table, both trainers and both quizzes).
#pragma once

#include "core/common/Dialogs.h"
#include "core/common/QuizButton.h"
#include "core/common/SoundWait.h"
#include "core/common/TabStrip.h"
#include "core/lessons/NavaidArticle.h"
#include "core/letters/LetterQuiz.h"
#include "core/letters/LetterTrainer.h"
#include "core/morse/LetterTable.h"
#include "core/morse/MarkerBeacons.h"
#include "core/morse/MorsePlayer.h"
#include "core/navaids/NavaidGenerator.h"
#include "core/navaids/NavaidQuiz.h"
#include "core/navaids/NavaidTrainer.h"
#include "core/settings/GeneralFunctions.h"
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
    LogSink& log;                   // failures, and with --verbose what the program did
};

// Moves along the tab strip that the window maps keys to (Ctrl+Tab, Ctrl+PgDown: Next; with Shift,
// Ctrl+PgUp: Previous; Alt+1 to Alt+9: Jump).
// Next and Previous wrap round the strip; Left and Right (on a focused tab) stop at its ends.
enum class StripKey { None, Next, Previous, Jump, Left, Right, First, Last };
// What a key press was used for.
enum class KeyUse { None, Answer, TabChange };

class MorseApp {
public:
    static constexpr std::string_view NoticeText = "\xC2\xA9 2001-";
    static constexpr std::string_view NoticeSuffix = " Skylark";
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
    // Both quizzes stop where they are, as when their tab is left (Unpause carries on).
    void PauseQuizzes();
    void ShowTabRollover(int i);
    // One typed character, seen before the focused control; never consumed.
    void KeyPreview(char32_t character);
    // Whether a running quiz takes a typed character as an answer now (the letter quiz any
    // character, typed NAVAIDs a letter, multiple choice 1 to 4).
    [[nodiscard]] bool TakesAsAnswer(char32_t character) const;
    // A key press: the character it types (0 for none) and the strip move it asks for (position
    // 0..8 from the left for Jump). A character a running quiz takes is its answer, and the move is
    // not made; otherwise the move changes the tab (wrapping at either end).
    // Starts again as a new learner: drops any question in progress in both quizzes (stopped, as
    // before the first Start), then clears every history and puts both trainers back to level 1.
    void StartAgain();
    KeyUse KeyDown(char32_t character, StripKey key, int position = 0);

    [[nodiscard]] static bool IsSmallFonts(int logicalDpiX) { return logicalDpiX == 96; }
    void WarnIfLargeFonts();
    [[nodiscard]] static std::string LargeFontsText();
    [[nodiscard]] static std::string NoticeLineFor(int year);

    [[nodiscard]] TabFace Face(int j) const { return m_faces.at(static_cast<std::size_t>(j)); }
    [[nodiscard]] Page VisiblePage() const { return TabStrip::PageOfTab(m_currentTab); }
    [[nodiscard]] const std::string& ProgramDir() const { return m_programDir; }
    // The manual installed with the program (ProgramFiles.h), where the links lead when the build
    // names no home page; its place even when it is missing.
    [[nodiscard]] const std::string& ManualPath() const { return m_manualPath; }
    // Where start-up put the settings file, and why.
    [[nodiscard]] const SettingsPlace& SettingsFilePlace() const { return m_settingsPlace; }

    // The tab in front (SetTab2008 and the strip keys change it).
    [[nodiscard]] std::int16_t CurrentTab() const { return m_currentTab; }
    // Whether the welcome has been shown since the start.
    [[nodiscard]] bool WelcomeShown() const { return m_welcomeShown; }
    // Label4(1) of the About page.
    [[nodiscard]] const std::string& NoticeLine() const { return m_noticeLine; }

private:
    std::int16_t m_currentTab = 0;
    bool m_welcomeShown = false;
    std::string m_noticeLine;
    AppServices m_services;
    std::string m_programDir;
    std::string m_manualPath;
    std::string m_exeFileName;
    std::array<TabFace, TabStrip::Tabs> m_faces{};
    SettingsPlace m_settingsPlace;
    SetFollowingPlayer m_followingSound; // the Morse player's sounds, from the set in force

public:
    GeneralFunctions General;
    SettingsStore Settings;
    QuizShared Shared;
    QuizButton Command2; // letter quiz
    QuizButton Command4; // NAVAID quiz
    LetterTable Letters;
    MorsePlayer Player;
    SoundWait Wait;       // how the window waits for the sounds it plays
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
