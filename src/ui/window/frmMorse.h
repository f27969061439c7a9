// The main window: a picture frame with nine picture tabs along the bottom, one page shown at a
// time. It renders the core's state and forwards clicks, pointer moves, keys and timer ticks.
#pragma once

#include "core/app/MorseApp.h"
#include "core/common/SoundPlayer.h"
#include "ui/lessons/LessonPages.h"
#include "ui/window/PageTable.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace skylark {

class ArticlePage;
class ChartPage;
class FocusGuard;
class InputHold;
class IdentCheckWindow;
class RandomSource;
class SampleSink;
class BeaconPage;
class LetterTrainingPage;
class NavaidTrainingPage;
class PictureBox;
class ProgressWindow;
class TabButton;

class frmMorse final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Skylark - Morse Code tutor for Aviation";

    // services.sound is wrapped so that the window is painted before each synchronous play.
    // openLink: opens what every link leads to (the home page, or the manual installed with the
    // program), in the program OpenInBrowser.
    frmMorse(const AppServices& services, const QString& programDir, const QString& exeFileName,
             std::function<void(const QUrl&)> openLink, QWidget* parent = nullptr);
    ~frmMorse() override;

    // Runs the start-up sequence; may show the congratulations dialog before the window is shown.
    void StartUp();
    [[nodiscard]] MorseApp& Core() { return *m_core; }
    // Where every link leads, and what the links show of it.
    [[nodiscard]] const HomeLink& Home() const { return m_home; }
    // Shows the core's state.
    void Sync();

    void SetTab2008(int i);
    void ShowTabRollover(int i);
    void ResetMarkerRollover();

    // The pages under the tab strip, Picture3(0) to Picture3(Pages - 1).
    static constexpr int Pages = Pictures;
    // Picture3(k), built first if it was not yet.
    [[nodiscard]] QWidget* Page(int k);
    // Whether every page has been built (each is built when first shown).
    [[nodiscard]] bool AllPagesBuilt() const;
    // Opens the Progress window (once made, the same window) beside this one, or clear of the quiz
    // of the page shown; a running quiz pauses first.
    void ShowProgress();
    // The part of the screen the quiz of the page shown uses (the letter quiz's on other pages).
    [[nodiscard]] QRect QuizAreaOnScreen();
    // Where the keyboard focus is allowed, and its ring.
    [[nodiscard]] FocusGuard& Focus() { return *m_focus; }
    // Keys and clicks that wait for a sound's end.
    [[nodiscard]] InputHold& Hold() { return *m_hold; }
    // Opens the Sound dialog over parent (none: this window) and waits until it is closed; a
    // running quiz pauses first.
    void ShowSound(QWidget* parent = nullptr);
    // Opens the Ident check window (once made, the same window); a running quiz pauses first.
    void ShowIdentCheck();
    // Where in-memory sounds play: the Sound dialog's samples and Ident check's stations.
    void SetSampleSink(SampleSink* sink);

protected:
    void changeEvent(QEvent* event) override;
    // Input that waited for a sound came before the close: it is handled first (an answer typed
    // during the sound still counts), then the window closes and the sound stops with the program.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PaintingPlayer final : public SoundPlayer {
    public:
        PaintingPlayer(SoundPlayer& inner, frmMorse& window)
            : m_inner(inner)
            , m_window(window)
        {
        }
        void PlaySoundFile(const std::string& path) override;
        bool Sounding() const override { return m_inner.Sounding(); }

    private:
        SoundPlayer& m_inner;
        frmMorse& m_window;
    };

    void BuildFrame();
    void BuildPages();
    void BuildPage(std::size_t k);
    void WatchRollover(QWidget* widget);
    // The page shown (the splash on tab 0): where the focus rests when no control has it from the keyboard.
    [[nodiscard]] QWidget* ShownPage() const;

    PaintingPlayer m_player;
    std::function<void(const QUrl&)> m_openLink;
    std::unique_ptr<MorseApp> m_core;
    HomeLink m_home;
    PictureBox* m_picOuter = nullptr;
    PictureBox* m_picIntro = nullptr;
    PictureBox* m_logo = nullptr; // the frame's logo link, under the splash on tab 0
    std::array<TabButton*, TabStrip::Tabs> m_tabs{};
    std::array<QWidget*, Pages> m_pages{};
    LetterTrainingPage* m_letterPage = nullptr;
    NavaidTrainingPage* m_navaidPage = nullptr;
    ChartPage* m_chartPage = nullptr;
    BeaconPage* m_beaconPage = nullptr;
    ArticlePage* m_articlePage = nullptr;
    QLabel* m_notice = nullptr;
    ProgressWindow* m_progress = nullptr;     // made at its first opening
    IdentCheckWindow* m_identCheck = nullptr; // made at its first opening
    RandomSource& m_random;
    SampleSink* m_samples = nullptr;
    bool m_syncing = false;
    bool m_started = false; // StartUp has run
    std::unique_ptr<FocusGuard> m_focus;
    std::unique_ptr<InputHold> m_hold; // input waits while a sound plays
};

} // namespace skylark
