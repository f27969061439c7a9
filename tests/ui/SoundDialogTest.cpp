/*
 * Drives the sound settings dialog through a real window with synthetic mouse and keyboard input,
 * and checks what is heard, stored and shown. A recording sink takes the place of sound output, so
 * a sample can be compared number by number with one generated from known options. The dialog
 * blocks in its own event loop, so each dialog check runs from a zero timer queued before the
 * opening action. Files are written on another thread, so a test calls Finish before it relies on
 * what is on disk.
 */
#include "ui/sounds/SoundDialog.h"
#include "WindowFixture.h"
#include "core/sounds/SampleSink.h"
#include "ui/letters/LetterTrainingPage.h"
#include "ui/navaids/NavaidTrainingPage.h"
#include "ui/window/StartDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <fstream>

namespace skylark::test {
namespace {

// Keeps samples in memory in order of arrival. Played and queued samples share one list, so its
// size counts both, and the rate is dropped, so a comparison covers the sample values alone.
class RecordingSink final : public SampleSink {
public:
    void PlaySamples(const std::vector<std::int16_t>& samples, int /*rate*/) override { played.push_back(samples); }
    void QueueSamples(const std::vector<std::int16_t>& samples, int /*rate*/) override { played.push_back(samples); }
    void StopSamples() override { ++stops; }
    std::vector<std::vector<std::int16_t>> played;
    int stops = 0;
};

// Builds the expected sample from default options with just the speed changed. A match therefore
// also shows that pitch, volume, static and the rest stood at their defaults when the dialog made
// its sample.
std::vector<std::int16_t> SampleAt(int wpm)
{
    SoundOptions o;
    o.wpm = wpm;
    return SoundGenerator::Group(o, SoundSettings::SampleCode).Samples();
}

class SoundDialogTest : public WindowFixture {
protected:
    // The sink is a member, so it is already constructed when this body hands its address to the
    // sound core.
    SoundDialogTest() { window->Core().Sounds.SetSampleSink(&sink); }

    // Runs check on the Sound dialog once it is open (it waits in its own loop), then closes it;
    // returns whether it opened.
    bool WhileOpen(const std::function<void()>& open, const std::function<void(SoundDialog&)>& check = {})
    {
        // Stays false when no sound dialog is the active modal widget at the moment the timer
        // fires, which is how a link that opens nothing fails its test.
        bool seen = false;
        // Must be queued before open(), which does not return while the dialog is up; the dialog's
        // own loop is what fires the timer. A fatal assertion inside check leaves only check, so
        // the dialog is still closed below.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<SoundDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            seen = true;
            if (check) {
                check(*dialog);
            }
            // Ends the dialog's loop so that open() can return. It runs even if check has already
            // closed the dialog, whose object lives on until this callback is done.
            dialog->accept();
        });
        open();
        // If open() never entered a loop the timer is still pending, and its callback refers to
        // locals of this function. Running it here lets it fire while they exist.
        QApplication::processEvents();
        return seen;
    }
    // A file of the set in force.
    [[nodiscard]] std::string Learner(const std::string& name) const
    {
        // With no set in force the placeholder gives a path that does not exist, so a file check
        // fails plainly instead of reading an empty optional.
        return window->Core().Sounds.SetFolder().value_or("<no set>") + "/" + name;
    }
    [[nodiscard]] std::string Stored(const char* key) const
    {
        // The placeholder tells a key that was never written from one with a value, which the held
        // key test uses to show that nothing has been stored yet.
        return IniFile::Read(dir.File("skylark.ini"), "SETTINGS", key).value_or("<missing>");
    }

    RecordingSink sink;
};

TEST_F(SoundDialogTest, LinksOnHelpAndBothTrainingPagesOpenItByMouseAndKeys)
{
    const std::pair<int, const char*> pages[] = {{6, "Picture3_5"}, {3, "Picture3_7"}, {8, "Picture3_0"}};
    for (const auto& [tab, pageName] : pages) {
        window->SetTab2008(tab);
        QWidget* page = Find(QString::fromLatin1(pageName));
        auto* link = page->findChild<QLabel*>(QStringLiteral("lblSound"));
        ASSERT_NE(link, nullptr) << pageName;
        EXPECT_TRUE(link->isVisible());
        EXPECT_EQ(link->accessibleName(), QStringLiteral("Sound settings"));
        ExpectClearOfTheOthers(page, link, pageName);
        // The click lands 5 pixels from the left edge at mid-height; the welcome dialog's test
        // clicks near the right edge instead.
        EXPECT_TRUE(WhileOpen([link] { QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2)); }))
            << pageName << ": a click opens it";
        // Focus has to reach the link by Tab first, since the Enter that follows tests keyboard
        // use and not just the key handler.
        ASSERT_TRUE(TabTo(link)) << pageName;
        EXPECT_TRUE(WhileOpen([link] { QTest::keyClick(link, Qt::Key_Return); })) << pageName << ": Enter opens it";
    }
}

// Opened over a running quiz, the dialog pauses it as another tab would: no question is asked
// behind it, and the quiz goes on only when the learner presses Unpause.
TEST_F(SoundDialogTest, ARunningQuizPausesWhileItIsOpen)
{
    const struct {
        int tab;
        const char* page;
        const char* button;
    } quizzes[] = {{3, "Picture3_7", "Command2"}, {8, "Picture3_0", "Command4"}};
    for (const auto& q : quizzes) {
        window->SetTab2008(q.tab);
        auto* start = Find<QPushButton>(QString::fromLatin1(q.button));
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_EQ(start->text(), QStringLiteral("&Pause")) << q.button;
        // Each page has its own timer, so the tab picks which one to watch: Timer1 for tab 3,
        // Timer2 for tab 8. The reference stays bound to the live timer through pause and resume.
        QTimer& timer = q.tab == 3 ? Find<LetterTrainingPage>(QString::fromLatin1(q.page))->Timer1()
                                   : Find<NavaidTrainingPage>(QString::fromLatin1(q.page))->Timer2();
        ASSERT_TRUE(timer.isActive()) << q.button;
        auto* link = Find(QString::fromLatin1(q.page))->findChild<QLabel*>(QStringLiteral("lblSound"));
        ASSERT_NE(link, nullptr) << q.page;
        // Set inside the callback, so that the pause checks cannot be skipped unnoticed.
        bool checked = false;
        EXPECT_TRUE(WhileOpen([link] { QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2)); },
                              [&](SoundDialog&) {
                                  checked = true;
                                  EXPECT_EQ(start->text(), QStringLiteral("&Unpause")) << q.button;
                                  EXPECT_FALSE(timer.isActive()) << q.button << ": the quiz ticks behind the dialog";
                              }))
            << q.page;
        EXPECT_TRUE(checked) << q.page;
        EXPECT_EQ(start->text(), QStringLiteral("&Unpause")) << q.button << ": closing the dialog starts nothing";
        EXPECT_FALSE(timer.isActive()) << q.button;
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_EQ(start->text(), QStringLiteral("&Pause")) << q.button << ": Unpause goes on";
        EXPECT_TRUE(timer.isActive()) << q.button;
        // Pauses the quiz again, so it does not tick on while the next page is tested.
        QTest::mouseClick(start, Qt::LeftButton);
    }
}

TEST_F(SoundDialogTest, WelcomeDialogLinkOpensItClearOfTheOtherControls)
{
    // Counts calls of the callback given to the welcome dialog. No sound dialog opens here, so
    // WhileOpen is not needed; one click and one Space make 2.
    int opened = 0;
    frmStart welcome({}, [&opened] { ++opened; });
    welcome.show();
    auto* link = welcome.findChild<QLabel*>(QStringLiteral("lblSound"));
    ASSERT_NE(link, nullptr);
    ExpectClearOfTheOthers(&welcome, link, "welcome");
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() - 5, link->height() / 2));
    ASSERT_TRUE(TabTo(link));
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(opened, 2);
}

TEST_F(SoundDialogTest, EveryChangeIsKeptInRangeStoredAndSoundedAndDefaultsBringBackTheProgramsFiles)
{
    window->SetTab2008(7);
    const bool opened = WhileOpen(
        [this] { window->ShowSound(); },
        [this](SoundDialog& dialog) {
            // Every control is named for tests and for screen readers.
            for (QWidget* w : dialog.findChildren<QWidget*>()) {
                if (qobject_cast<QSpinBox*>(w) != nullptr || qobject_cast<QAbstractButton*>(w) != nullptr) {
                    EXPECT_FALSE(w->objectName().isEmpty());
                    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
                }
            }
            auto* wpm = dialog.findChild<QSpinBox*>(QStringLiteral("spnWpm"));
            auto* overall = dialog.findChild<QSpinBox*>(QStringLiteral("spnOverallWpm"));
            auto* pitch = dialog.findChild<QSpinBox*>(QStringLiteral("spnPitch"));
            auto* noise = dialog.findChild<QSpinBox*>(QStringLiteral("spnStatic"));
            ASSERT_TRUE(wpm && overall && pitch && noise && dialog.findChild<QSpinBox*>(QStringLiteral("spnVolume")));
            EXPECT_EQ(dialog.focusWidget(), wpm) << "the keyboard starts at the first control";
            EXPECT_EQ(std::make_pair(wpm->minimum(), wpm->maximum()), std::make_pair(5, 40));
            EXPECT_EQ(std::make_pair(pitch->minimum(), pitch->maximum()), std::make_pair(300, 1500));
            EXPECT_EQ(overall->minimum(), 3);

            // Typed, then Enter: one change, one sample from memory; Enter also closes the dialog, which
            // writes the files.
            player.paths.clear();
            // Selecting the old value makes the typed digits replace it. The 2 alone is below the
            // minimum of 5, so a sample at each digit would come from an unfinished number.
            wpm->selectAll();
            QTest::keyClicks(wpm, QStringLiteral("20"));
            EXPECT_TRUE(sink.played.empty()) << "nothing happens at each digit";
            // Enter commits 20 and closes the dialog. The controls can still be driven below,
            // because the dialog object remains until the callback returns; the later accept()
            // calls write those further changes.
            QTest::keyClick(wpm, Qt::Key_Return);
            EXPECT_EQ(window->Core().Sounds.Current().wpm, 20);
            ASSERT_EQ(sink.played.size(), 1u);
            EXPECT_EQ(sink.played[0], SampleAt(20));
            EXPECT_TRUE(player.paths.empty()) << "no file is played";
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(sink.stops, 0) << "Close lets the sample finish";
            window->Core().Sounds.Finish(); // stored and written off the window's thread
            EXPECT_EQ(Stored("SOUNDWPM"), "20");
            EXPECT_TRUE(std::filesystem::exists(Learner("dit.wav")));

            // The overall speed can never pass the character speed.
            overall->setValue(12);
            // Lowering the character speed pulls the limit of the overall speed down with it: 12
            // was allowed under 20, but at 8 the maximum becomes 8 and the value is cut to 8.
            wpm->setValue(8);
            EXPECT_EQ(overall->maximum(), 8);
            EXPECT_EQ(overall->value(), 8);
            EXPECT_EQ(window->Core().Sounds.Current().overallWpm, 8);
            // Out of range on purpose: the spin box holds it to its maximum, so 1500 is what
            // reaches the settings.
            pitch->setValue(9000);
            EXPECT_EQ(window->Core().Sounds.Current().pitch, 1500);

            dialog.findChild<QPushButton*>(QStringLiteral("cmdIdentifier"))->click();
            EXPECT_EQ(std::make_tuple(wpm->value(), overall->value(), pitch->value()), std::make_tuple(10, 7, 1020));
            EXPECT_GT(noise->value(), 0) << "with static";
            dialog.accept();
            window->Core().Sounds.Finish();
            EXPECT_EQ(Stored("SOUNDWPM"), "10");

            // Emptied so that the count below covers the Defaults button alone. Speed, overall
            // speed and static all change, from 10, 7 and some static to 15, 15 and 0, yet one
            // sample is expected.
            sink.played.clear();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdDefaults"))->click();
            EXPECT_EQ(std::make_tuple(wpm->value(), overall->value(), pitch->value(), noise->value()),
                      std::make_tuple(15, 15, 1020, 0));
            ASSERT_EQ(sink.played.size(), 1u);
            EXPECT_EQ(sink.played[0], SampleAt(15));
            dialog.accept();
            window->Core().Sounds.Finish();
            // Back at the defaults no generated set is in force, so the lookup of dit.wav below
            // falls to the program's own folder.
            EXPECT_FALSE(window->Core().Sounds.SetFolder());
            EXPECT_EQ(window->Core().Player.PathOf("dit.wav"), dir.File("dit.wav")) << "the program's own files again";
        });
    EXPECT_TRUE(opened);
}

TEST_F(SoundDialogTest, AHeldKeyIsHeardStepByStepWrittenOnceSettledAndEscapeSilencesIt)
{
    const bool opened =
        WhileOpen([this] { window->ShowSound(); },
                  [this](SoundDialog& dialog) {
                      auto* wpm = dialog.findChild<QSpinBox*>(QStringLiteral("spnWpm"));
                      auto* settle = dialog.findChild<QTimer*>(QStringLiteral("tmrSettle"));
                      ASSERT_TRUE(wpm && settle);
                      // Ten steps up from the default speed of 15 give the 25 expected below, with
                      // a sample for each step.
                      for (int k = 0; k < 10; ++k) {
                          QTest::keyPress(wpm, Qt::Key_Up, {}, -1);
                      }
                      QTest::keyRelease(wpm, Qt::Key_Up);
                      ASSERT_EQ(sink.played.size(), 10u) << "one sample a step, made at once";
                      EXPECT_EQ(sink.played.back(), SampleAt(25)) << "the value shown is the value heard";
                      EXPECT_EQ(Stored("SOUNDWPM"), "<missing>") << "nothing written while the key is held";
                      EXPECT_FALSE(window->Core().Sounds.SetFolder());
                      EXPECT_TRUE(settle->isActive());
                      EXPECT_EQ(settle->interval(), SoundDialog::SettleMs);

                      // Once the value has settled the files are written, without closing the dialog.
                      EXPECT_TRUE(QTest::qWaitFor([this] { return Stored("SOUNDWPM") == "25"; }, 2000));
                      EXPECT_TRUE(dialog.isVisible());
                      // The poll above proves only that the setting is stored; the sound files are
                      // certain to be done only after this.
                      window->Core().Sounds.Finish();
                      EXPECT_TRUE(std::filesystem::exists(Learner("dah.wav")));

                      // Another step, then Escape: the dialog goes, the sample stops, the value is written.
                      QTest::keyClick(wpm, Qt::Key_Up);
                      // Escape does not undo the step: 25 plus 1 is stored as 26. Unlike closing
                      // with Enter, which leaves stops at 0, it cuts the sample off.
                      QTest::keyClick(wpm, Qt::Key_Escape);
                      EXPECT_FALSE(dialog.isVisible());
                      EXPECT_EQ(sink.stops, 1);
                      EXPECT_EQ(sink.played.size(), 11u) << "no sample after Escape";
                      window->Core().Sounds.Finish();
                      EXPECT_EQ(Stored("SOUNDWPM"), "26");
                      EXPECT_EQ(window->Core().Sounds.Current().wpm, 26);
                  });
    EXPECT_TRUE(opened);
}

// The files are written off the window's thread, after the dialog has moved on: a problem with
// them still shows in the open dialog, once they have been tried.
TEST_F(SoundDialogTest, AProblemWithTheFilesShowsInTheOpenDialogOnceTheyHaveBeenTried)
{
    { // a file where the sound folder should be
        // The plain file takes the folder's name, so the sound folder cannot be created there. The
        // inner block closes the stream, so the file is complete before the dialog opens.
        std::ofstream f(dir.File("skylark-sounds"));
        f << "not a folder";
    }
    const bool opened =
        WhileOpen([this] { window->ShowSound(); },
                  [this](SoundDialog& dialog) {
                      auto* wpm = dialog.findChild<QSpinBox*>(QStringLiteral("spnWpm"));
                      auto* settle = dialog.findChild<QTimer*>(QStringLiteral("tmrSettle"));
                      auto* problem = dialog.findChild<QLabel*>(QStringLiteral("lblSoundProblem"));
                      ASSERT_TRUE(wpm && settle && problem);
                      wpm->setValue(20);
                      settle->start(0); // settled now rather than in SettleMs
                      // The timer turning inactive shows that it has fired, so the write has been
                      // requested before Finish waits for it.
                      ASSERT_TRUE(QTest::qWaitFor([settle] { return !settle->isActive(); }, 2000));
                      window->Core().Sounds.Finish(); // the writer has tried, and told the dialog
                      // The writer's report has to reach the window's thread, so pending events
                      // are handled before the label is read.
                      QApplication::processEvents();
                      EXPECT_TRUE(dialog.isVisible());
                      EXPECT_FALSE(problem->isHidden());
                      // The message must name the path that failed; indexOf gives -1 when the path
                      // is absent.
                      EXPECT_NE(problem->text().indexOf(QString::fromStdString(dir.File("skylark-sounds"))), -1)
                          << problem->text().toStdString();
                      EXPECT_EQ(problem->accessibleName(), problem->text());
                  });
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace skylark::test
