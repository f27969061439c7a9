/*
 * Ties the program's parts together and decides what start-up, window activation and key presses
 * do with them. StartUp settles the settings file first, since the options and the progress that
 * LoadUser reads come from it. Tab changes go through SetTab2008, which also pauses a quiz whose
 * tab is not in front. KeyDown offers a character to the running quiz before it considers a move
 * along the strip, so TakesAsAnswer and KeyPreview must test the quizzes in the same order.
 */
#include "core/app/MorseApp.h"

#include <algorithm>

#include "core/app/PlatformAdvice.h"
#include "core/app/ProgramFiles.h"
#include "core/morse/RandomSource.h"
#include "core/settings/NumberRead.h"

namespace skylark {

namespace {

// Cuts at the last dot only: "a.b.exe" gives "a.b". A name whose only dot comes first, such as
// ".tool", stays whole, as cutting it would leave nothing.
std::string WithoutExtension(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    return (dot == std::string::npos || dot == 0) ? fileName : fileName.substr(0, dot);
}

} // namespace

// Members are built in the order the class declares them, whatever the order here. m_manualPath
// therefore reads the member m_programDir, already built, and not the parameter, which has been
// moved from. Sounds is built after m_followingSound, whose constructor may bind to it but not use
// it.
MorseApp::MorseApp(const AppServices& services, std::string programDir, std::string exeFileName)
    : m_services(services)
    , m_programDir(std::move(programDir))
    , m_manualPath(ProgramFilesFolder(m_programDir, ManualFile, services.settingsSystem) + "/" +
                   std::string(ManualFile))
    , m_exeFileName(std::move(exeFileName))
    , m_followingSound(services.sound, Sounds)
    , General(services.messages, services.log)
    , Settings(General, std::string())
    , Letters(services.random)
    , Player(m_followingSound, General, Letters,
             ProgramFilesFolder(m_programDir, MorsePlayer::DitFile, services.settingsSystem))
    , Wait(services.sound)
    , Sounds(Settings, services.settingsSystem, Player, services.log)
    , LetterTraining(Letters, Settings, services.dialogs, Shared, Command2)
    , LetterQuizLoop(Letters, LetterTraining, Player, Settings, Shared, Command2)
    , Navaids(Letters, services.random)
    , NavaidTraining(Navaids, Settings, services.dialogs, Shared, Command4)
    , NavaidQuizLoop(Letters, Navaids, NavaidTraining, Player, Settings, Shared, Command4)
{
}

void MorseApp::StartUp()
{
    const std::string fileName = WithoutExtension(m_exeFileName) + ".ini";
    m_settingsPlace =
        SettingsLocation::Choose(General.CatPathA(m_programDir, fileName), fileName, m_services.settingsSystem);
    // Has to come before the options and the progress are read below.
    Settings.SetIniPath(m_settingsPlace.iniPath);
    Sounds.StartUp(m_settingsPlace);
    Markers.PlayingMarker = -1;
    SetTab2008(0);
    LetterQuizLoop.ReadOption();
    NavaidQuizLoop.ReadOption();
    Article.SetMax(NavaidArticle::ScrollMaximum());
    Article.SetNavaidStuff();
    // LoadUser uses each entry's Letter as a settings key, so the table is set before it runs.
    Letters.SetL();
    m_services.random.SeedFromClock();
    LetterQuizLoop.lblLetA.clear();
    LetterQuizLoop.lblMorseA.clear();
    Settings.SetUserSection(std::string(keys::UserSection));
    LoadUser(Settings.UserSection());
}

void MorseApp::LoadUser(std::string_view un)
{
    // Copied first, because un may view the store's own section name, as in the call from StartUp,
    // and the next line sets that name.
    const std::string section(un);
    Settings.SetUserSection(section);
    // The table is indexed from 1 to Count. A letter without a saved history gets NoHistory.
    for (int k = 1; k <= LetterTable::Count; ++k) {
        Letters[k].History = Settings.GetUser(Letters[k].Letter, keys::NoHistory);
    }
    NavaidTraining.LoadHistories();
    LetterTraining.LetTrainStage = NumberRead(Settings.GetUser(keys::LetTrainStage, "0"));
    NavaidTraining.NAVTrainStage = NumberRead(Settings.GetUser(keys::NavTrainStage, "0"));
    LetterTraining.SetLetTrainStage();
    NavaidTraining.SetNAVTrainStage();
}

void MorseApp::Activated()
{
    // Read at every activation, so a window left open over New Year shows the new year when it is
    // next activated.
    m_noticeLine = NoticeLineFor(m_services.platform.CurrentYear());
    if (!m_welcomeShown) {
        // Set before the dialogs open: closing a modal dialog can activate the window again, and
        // that call must not start the notices over.
        m_welcomeShown = true;
        WarnIfLargeFonts();
        if (m_settingsPlace.kind == SettingsPlaceKind::Unsaved) {
            m_services.dialogs.ShowNotice(m_settingsPlace.notice);
        }
        m_services.dialogs.ShowWelcome();
    }
}

std::string MorseApp::NoticeLineFor(int year)
{
    // Pads the year to four digits with leading zeros: 987 becomes "0987".
    std::string year4 = std::to_string(year);
    if (year4.size() < 4) {
        year4.insert(0, 4 - year4.size(), '0');
    }
    return std::string(NoticeText) + year4 + std::string(NoticeSuffix);
}

std::string MorseApp::LargeFontsText()
{
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide.
    return skylark::LargeFontsText(ThisOs);
}

void MorseApp::WarnIfLargeFonts()
{
    if (!IsSmallFonts(m_services.platform.LogicalDpiX())) {
        m_services.dialogs.ShowNotice(LargeFontsText());
    }
}

void MorseApp::PauseQuizzes()
{
    Command2.PauseForOtherTab();
    Command4.PauseForOtherTab();
}

void MorseApp::SetTab2008(int i)
{
    // A tab out of range changes nothing: no quiz is paused and the faces stay. It also keeps the
    // narrowing cast below within range.
    if (i < 0 || i >= TabStrip::Tabs) {
        return;
    }
    // Selecting the tab already in front does not pause its own quiz; a tab without a quiz pauses
    // both.
    if (i != TabStrip::LetterTrainingTab) {
        Command2.PauseForOtherTab();
    }
    if (i != TabStrip::NavaidTrainingTab) {
        Command4.PauseForOtherTab();
    }
    m_currentTab = static_cast<std::int16_t>(i);
    for (int j = 0; j < TabStrip::Tabs; ++j) {
        m_faces[static_cast<std::size_t>(j)] = j == i ? TabFace::Active : TabFace::Normal;
    }
}

void MorseApp::ShowTabRollover(int i)
{
    for (int j = 0; j < TabStrip::Tabs; ++j) {
        // The active face wins over the rollover, so hovering over the current tab changes
        // nothing. An index outside the strip, such as -1, clears the rollover.
        m_faces[static_cast<std::size_t>(j)] = j == m_currentTab ? TabFace::Active
                                               : j == i          ? TabFace::Over
                                                                 : TabFace::Normal;
    }
}

bool MorseApp::TakesAsAnswer(char32_t character) const
{
    if (LetterQuizLoop.TakesKeys()) {
        return true;
    }
    // Returns here even for a character that is no letter, so a typed question never falls through
    // to the choice test.
    if (NavaidQuizLoop.TakesTypedKeys()) {
        return NavaidQuiz::IsLetterKey(character);
    }
    return NavaidQuizLoop.TakesChoiceKeys() && NavaidQuiz::IsChoiceKey(character);
}

void MorseApp::StartAgain()
{
    // The quizzes let go of their questions first, so none is still open when the trainers clear
    // the histories.
    LetterQuizLoop.Abandon();
    NavaidQuizLoop.Abandon();
    LetterTraining.StartAgain();
    NavaidTraining.StartAgain();
}

KeyUse MorseApp::KeyDown(char32_t character, StripKey key, int position)
{
    // With a choice question open, Alt+1 therefore answers 1 and does not jump to the first tab.
    if (character != 0 && TakesAsAnswer(character)) {
        KeyPreview(character);
        return KeyUse::Answer;
    }
    // Moves are reckoned in places from the left, not tab numbers: StripPosition converts to a
    // place and StripOrder, at the end, back to a tab.
    int target = TabStrip::StripPosition(m_currentTab);
    switch (key) {
    case StripKey::None:
        if (character != 0) {
            KeyPreview(character);
        }
        return KeyUse::None;
    case StripKey::Next:
        target = (target + 1) % TabStrip::Tabs;
        break;
    case StripKey::Previous:
        target = (target + TabStrip::Tabs - 1) % TabStrip::Tabs;
        // Adding Tabs keeps the remainder from going negative: with 9 tabs, place 0 gives (0 + 9 -
        // 1) % 9 = 8.
        break;
    case StripKey::Jump:
        if (position < 0 || position >= TabStrip::Tabs) {
            return KeyUse::None;
        }
        target = position;
        break;
    case StripKey::Left:
        target = std::max(target - 1, 0);
        break;
    case StripKey::Right:
        target = std::min(target + 1, TabStrip::Tabs - 1);
        break;
    case StripKey::First:
        target = 0;
        break;
    case StripKey::Last:
        target = TabStrip::Tabs - 1;
        break;
    }
    // Left at the first place or Right at the last selects the same tab again and still reports
    // TabChange.
    SetTab2008(TabStrip::StripOrder[static_cast<std::size_t>(target)]);
    return KeyUse::TabChange;
}

void MorseApp::KeyPreview(char32_t character)
{
    if (LetterQuizLoop.TakesKeys()) {
        LetterQuizLoop.KeyAnswer(character);
    } else if (NavaidQuizLoop.TakesTypedKeys()) {
        NavaidQuizLoop.TypedKey(character);
    } else if (NavaidQuizLoop.TakesChoiceKeys()) {
        NavaidQuizLoop.ChoiceKey(character);
    }
}

} // namespace skylark
