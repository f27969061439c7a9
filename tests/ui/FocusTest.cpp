// Where the keyboard focus may be and what Enter and Space do: a mouse user's keys set off nothing
// the window did not show as focused; a running quiz's answer key is an answer only, whatever
// control has the focus; the keyboard reaches every control of every page and window, forward and
// back; the ring comes back with the window.
#include "core/common/Dialogs.h"
#include "ui/WindowFixture.h"
#include "ui/lessons/ReportDialog.h"
#include "ui/letters/CongratsDialog.h"
#include "ui/progress/ProgressWindow.h"
#include "ui/sounds/SoundDialog.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/FocusGuard.h"
#include "ui/window/StartDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <map>
#include <sstream>

using namespace skylark;
using namespace skylark::test;

namespace {

constexpr int kPicture3OfTab[] = {-1, 1, 2, 7, 3, 4, 5, 6, 0};

// What a stray key could change: the settings file, sounds, the web, the tab, the quizzes, windows.
struct Snapshot {
    std::string settings;
    std::size_t played = 0;
    int opened = 0;
    int tab = 0;
    std::string letterButton;
    std::string navaidButton;
    std::string modeButton;
    bool immediate = false;
    int windows = 0;
    bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s)
{
    return out << "tab " << s.tab << ", played " << s.played << ", opened " << s.opened << ", buttons "
               << s.letterButton << "/" << s.navaidButton << "/" << s.modeButton << ", immediate " << s.immediate
               << ", windows " << s.windows << ", settings " << s.settings.size() << " bytes";
}

class FocusTest : public WindowFixture {
protected:
    Snapshot Now()
    {
        Snapshot s;
        std::ifstream in(dir.File("skylark.ini"), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        s.settings = bytes.str();
        s.played = player.played.size();
        s.opened = static_cast<int>(opened.size());
        MorseApp& core = window->Core();
        s.tab = core.CurrentTab();
        s.letterButton = core.Command2.Caption();
        s.navaidButton = core.Command4.Caption();
        s.modeButton = core.NavaidQuizLoop.Command1Caption();
        s.immediate = core.LetterQuizLoop.chkImmediate;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            s.windows += w->isVisible() ? 1 : 0;
        }
        return s;
    }
    // Enter and Space typed as a user types them, into whatever has the focus.
    void EnterAndSpace()
    {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : window.get(), key);
        }
        QApplication::processEvents();
    }
    void Click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }
    QWidget* PageOfTab(int tab)
    {
        return tab == 0 ? Find(QStringLiteral("picIntro_0")) : window->Page(kPicture3OfTab[tab]);
    }
    // The control named on the page of tab, or else in the window's frame.
    QWidget* OnTab(int tab, const char* name)
    {
        QWidget* control = PageOfTab(tab)->findChild<QWidget*>(QString::fromLatin1(name));
        return control != nullptr ? control : Find(QString::fromLatin1(name));
    }
    // The controls Tab should reach in top: shown, enabled, taking the focus from the keyboard.
    static QSet<QWidget*> Reachable(QWidget* top)
    {
        QSet<QWidget*> controls;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (w->window() == top && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0 &&
                w->focusProxy() == nullptr) {
                controls.insert(w);
            }
        }
        return controls;
    }
    // Presses key from the current focus until the focus comes back; the controls met, in order.
    // Fails (returns what it met) after limit presses without coming back.
    static QList<QWidget*> Round(Qt::Key key, int limit = 120)
    {
        QList<QWidget*> met;
        QWidget* start = QApplication::focusWidget();
        if (start == nullptr) {
            return {nullptr};
        }
        for (int i = 0; i < limit; ++i) {
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : start->window(),
                            key);
            QWidget* now = QApplication::focusWidget();
            if (now == start) {
                return met;
            }
            met << now;
        }
        met << nullptr; // never came back
        return met;
    }
};

} // namespace

TEST_F(FocusTest, AMouseUsersEnterAndSpaceSetOffNothing)
{
    // After the window's first activation (the welcome dialog's place), on every page after a
    // click on its tab, and after a click on each of the page's buttons: nothing has the focus from
    // the keyboard, and Enter and Space change nothing at all.
    Snapshot before = Now();
    EnterAndSpace();
    EXPECT_EQ(Now(), before) << "after the first activation";
    for (int tab : {0, 1, 2, 3, 4, 8, 5, 6, 7, 0}) {
        Click(Find(QStringLiteral("picTAB_%1").arg(tab)));
        ASSERT_EQ(window->Core().CurrentTab(), tab);
        before = Now();
        EnterAndSpace();
        EXPECT_EQ(Now(), before) << "after a click on tab " << tab;
        EXPECT_TRUE(window->Focus().RingRect(window.get()).isEmpty()) << "a ring on tab " << tab;
        for (QAbstractButton* button : PageOfTab(tab)->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) {
                continue;
            }
            const std::string name = button->objectName().toStdString();
            Click(button);
            if (window->Core().Command2.TimerEnabled() || window->Core().Command4.TimerEnabled()) {
                Click(button); // Start, then Pause: the quiz waits and takes no key
            }
            before = Now();
            EnterAndSpace();
            EXPECT_EQ(Now(), before) << "after a click on " << name << " on tab " << tab;
            EXPECT_FALSE(KeyboardFocus(QApplication::focusWidget())) << name;
        }
    }
    // Start, Pause, then another tab by mouse: the focus Qt moves off the hidden page is no
    // keyboard focus (it used to land on the next control, ringed, and Space set it off).
    Click(Find(QStringLiteral("picTAB_3")));
    QWidget* start = Find(QStringLiteral("Command2"));
    Click(start);
    Click(start);
    for (int tab : {5, 1, 2, 8, 7}) {
        Click(Find(QStringLiteral("picTAB_%1").arg(tab)));
        before = Now();
        EnterAndSpace();
        EXPECT_EQ(Now(), before) << "after Start, Pause and tab " << tab;
    }
}

TEST_F(FocusTest, FocusLeftOnAControlOfAPageTheMouseHidGoesToThePageShown)
{
    Click(Find(QStringLiteral("picTAB_5")));
    ASSERT_TRUE(TabTo(Find(QStringLiteral("picMarker_0"))));
    EXPECT_TRUE(ShowsFocusRing(Find(QStringLiteral("picMarker_0"))));
    Click(Find(QStringLiteral("picTAB_1")));
    EXPECT_EQ(QApplication::focusWidget(), PageOfTab(1));
    const Snapshot before = Now();
    EnterAndSpace();
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(opened.empty());
}

TEST_F(FocusTest, ARunningQuizsAnswerKeyIsAnAnswerOnlyWhateverHasTheFocus)
{
    MorseApp& core = window->Core();
    // The letter quiz takes any character while its question is open.
    const char* letterControls[] = {"picTAB_3",    "Image3_0", "Command2",    "chkImmediate",
                                    "lblProgress", "lblSound", "lblLetLvl_0", "lblLetLvl_7"};
    Click(Find(QStringLiteral("picTAB_3")));
    for (const char* name : letterControls) {
        QWidget* control = OnTab(3, name);
        ASSERT_TRUE(TabTo(control)) << name;
        if (core.Command2.Caption() == "&Start" || core.Command2.Caption() == "&Unpause") {
            core.LetterQuizLoop.Command2Click();
        }
        do {
            core.LetterQuizLoop.Tick();
        } while (core.LetterQuizLoop.LetTick != LetterQuiz::AskTick);
        window->Sync();
        ASSERT_TRUE(core.LetterQuizLoop.TakesKeys());
        const int stage = core.LetterTraining.LetTrainStage;
        const bool immediate = core.LetterQuizLoop.chkImmediate;
        QTest::keyClick(control, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(core.LetterQuizLoop.Mark(), ResultMark::Wrong) << name << ": Space was no answer";
        EXPECT_EQ(core.CurrentTab(), TabStrip::LetterTrainingTab) << name;
        EXPECT_EQ(core.LetterTraining.LetTrainStage, stage) << name;
        EXPECT_EQ(core.LetterQuizLoop.chkImmediate, immediate) << name;
        EXPECT_EQ(core.Command2.Caption(), "&Pause") << name << ": the quiz was paused";
        EXPECT_TRUE(opened.empty()) << name;
        EXPECT_EQ(window->findChild<ProgressWindow*>(), nullptr) << name << ": the Progress window opened";
        EXPECT_EQ(QApplication::focusWidget(), control) << name;
    }

    // The NAVAID quiz takes 1 to 4 while its answer is open.
    const char* navaidControls[] = {"picTAB_8", "Command4", "Command1", "picNav_2", "lblProgress", "lblNAVLvl_3"};
    Click(Find(QStringLiteral("picTAB_8")));
    for (const char* name : navaidControls) {
        QWidget* control = OnTab(8, name);
        if (core.Command4.Caption() != "&Pause") {
            core.NavaidQuizLoop.Command4Click();
        }
        do {
            core.NavaidQuizLoop.Tick();
        } while (!core.NavaidQuizLoop.TakesChoiceKeys());
        window->Sync();
        if (QString::fromLatin1(name).startsWith(QLatin1String("picNav_"))) {
            // The choices are one stop: Tab to it, then the arrows.
            ASSERT_TRUE(TabTo(Find(QStringLiteral("picNav_0")))) << name;
            for (int i = 0; i < 4 && !control->hasFocus(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            }
        }
        ASSERT_TRUE(TabTo(control)) << name;
        const int stage = core.NavaidTraining.NAVTrainStage;
        QTest::keyClick(control, Qt::Key_3);
        QApplication::processEvents();
        EXPECT_TRUE(core.NavaidQuizLoop.ChoiceSelected(2)) << name << ": 3 was no answer";
        EXPECT_EQ(core.CurrentTab(), TabStrip::NavaidTrainingTab) << name;
        EXPECT_EQ(core.NavaidTraining.NAVTrainStage, stage) << name;
        EXPECT_EQ(core.Command4.Caption(), "&Pause") << name;
        EXPECT_EQ(window->findChild<ProgressWindow*>(), nullptr) << name;
        // Let the question end before the next one.
        while (core.NavaidQuizLoop.TakesChoiceKeys()) {
            core.NavaidQuizLoop.Tick();
        }
    }
}

TEST_F(FocusTest, TabAndShiftTabReachEveryControlOfEveryPageAndComeRound)
{
    for (int tab : {0, 1, 2, 3, 4, 8, 5, 6, 7}) {
        window->SetTab2008(tab);
        QWidget* stop = Find(QStringLiteral("picTAB_%1").arg(tab));
        ASSERT_TRUE(TabTo(stop)) << "tab " << tab;
        const QList<QWidget*> forward = Round(Qt::Key_Tab);
        ASSERT_FALSE(forward.contains(nullptr)) << "Tab never came back on tab " << tab;
        const QList<QWidget*> backward = Round(Qt::Key_Backtab);
        ASSERT_FALSE(backward.contains(nullptr)) << "Shift+Tab never came back on tab " << tab;
        QSet<QWidget*> expected = Reachable(window.get());
        expected.remove(stop);
        const QSet<QWidget*> metForward(forward.begin(), forward.end());
        EXPECT_EQ(metForward, expected) << "tab " << tab;
        // Backward visits the same stops in the opposite order.
        QList<QWidget*> reversed(backward.rbegin(), backward.rend());
        EXPECT_EQ(reversed, forward) << "tab " << tab;
        // One stop for the strip, nothing hidden: every stop lies on the page shown or is the tab.
        for (QWidget* w : forward) {
            EXPECT_TRUE(PageOfTab(tab)->isAncestorOf(w) || w->objectName() == QStringLiteral("Image3_0"))
                << w->objectName().toStdString() << " on tab " << tab;
        }
    }
}

TEST_F(FocusTest, TheProgressWindowAndTheSoundDialogGoRoundBothWays)
{
    window->ShowProgress();
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(TabTo(Find(QStringLiteral("cmdClose"))));
    const QList<QWidget*> forward = Round(Qt::Key_Tab);
    ASSERT_FALSE(forward.contains(nullptr));
    QList<QWidget*> backward = Round(Qt::Key_Backtab);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
    QSet<QWidget*> expected = Reachable(progress);
    expected.remove(Find(QStringLiteral("cmdClose")));
    EXPECT_EQ(QSet<QWidget*>(forward.begin(), forward.end()), expected);
    // Enter presses the focused push button, as Space does: Close.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([progress] { return !progress->isVisible(); })) << "Enter did not press Close";

    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            return;
        }
        QApplication::setActiveWindow(dialog);
        if (!WaitUntil([dialog] { return dialog->isActiveWindow() && QApplication::focusWidget() != nullptr; })) {
            ADD_FAILURE() << "the Sound dialog has no focus";
            dialog->close();
            return;
        }
        QList<QWidget*> forwardRound = Round(Qt::Key_Tab);
        QList<QWidget*> backwardRound = Round(Qt::Key_Backtab);
        std::reverse(backwardRound.begin(), backwardRound.end());
        EXPECT_FALSE(forwardRound.contains(nullptr)) << "Tab never came back in the Sound dialog";
        EXPECT_EQ(backwardRound, forwardRound);
        QSet<QWidget*> reach = Reachable(dialog);
        reach.remove(QApplication::focusWidget());
        EXPECT_EQ(QSet<QWidget*>(forwardRound.begin(), forwardRound.end()), reach);
        checked = true;
        dialog->close();
    });
    window->ShowSound();
    EXPECT_TRUE(checked);
}

TEST_F(FocusTest, EnterPressesTheFocusedPushButtonAndTheRingComesBackWithTheWindow)
{
    Click(Find(QStringLiteral("picTAB_3")));
    auto* start = Find<QPushButton>(QStringLiteral("Command2"));
    ASSERT_TRUE(TabTo(start));
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([this] { return window->Core().Command2.Caption() == "&Pause"; }))
        << "Enter did not press Start";
    window->Core().LetterQuizLoop.Command2Click(); // pause again
    window->Sync();

    QApplication::processEvents();
    const QRect ring = window->Focus().RingRect(window.get());
    EXPECT_FALSE(ring.isEmpty());
    // Another window comes to the front and goes: the button has its ring again.
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 2000));
    QApplication::processEvents();
    EXPECT_TRUE(window->Focus().RingRect(window.get()).isEmpty());
    other.close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 2000));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), start);
    EXPECT_EQ(window->Focus().RingRect(window.get()), ring);
}

TEST_F(FocusTest, TabLeavesTheReportText)
{
    frmNTSB report;
    report.show();
    report.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&report, 2000));
    auto* text = report.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(TabTo(text));
    const QString before = text->toPlainText();
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), text);
    EXPECT_EQ(text->toPlainText(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), text);
}

TEST_F(FocusTest, TakingTheFocusMovesNoTextOfADrawnControl)
{
    // A label that accepts the focus is drawn exactly as a label that never did (QLabel lays its
    // text out a pixel lower once a label accepts the focus): ladder rungs of both trainers, a
    // chart letter, a link.
    window->Sync();
    for (const char* name : {"lblLetLvl_0", "lblLetLvl_20", "lblNAVLvl_9", "LL_17", "lblProgress", "Label5"}) {
        auto* label = Find<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(label->focusPolicy(), Qt::NoFocus) << name;
        QLabel twin(label->text(), label->parentWidget());
        twin.setFont(label->font());
        twin.setFrameShape(label->frameShape());
        twin.setAlignment(label->alignment());
        twin.setTextFormat(label->textFormat());
        twin.setWordWrap(label->wordWrap());
        twin.setPalette(label->palette());
        twin.setAutoFillBackground(label->autoFillBackground());
        twin.setGeometry(label->geometry());
        EXPECT_EQ(label->grab().toImage(), twin.grab().toImage()) << name;
    }
}

namespace {

// Shows a dialog as the program does and waits until it has the keyboard.
bool ShowActive(QWidget* dialog)
{
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    return QTest::qWaitForWindowActive(dialog, 2000) && QApplication::focusWidget() != nullptr;
}

} // namespace

// In every dialog the focus is the keyboard's and shows its ring: a click gives no button the
// focus (the mouse user's next Space or Enter would press a button they never saw focused), and
// Enter, like Space, presses the ringed button, not the dialog's default one.
TEST_F(FocusTest, InEveryDialogAClickMovesNoFocusAndEnterPressesTheRingedButton)
{
    int dahs = 0;
    int soundLinks = 0;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        {"welcome", [&] { return std::make_unique<frmStart>([&dahs] { ++dahs; }, [&soundLinks] { ++soundLinks; }); }},
        {"congratulations", [] { return std::make_unique<frmCongrats>(CongratsLetters); }},
        {"report", [] { return std::make_unique<frmNTSB>(); }},
        {"sound",
         [this] {
             return std::make_unique<SoundDialog>(
                 window->Core().Sounds, [] {}, window.get());
         }},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QDialog> dialog = c.make();
        ASSERT_TRUE(ShowActive(dialog.get())) << c.name;
        QApplication::processEvents();
        QWidget* first = QApplication::focusWidget();
        EXPECT_TRUE(ShowsFocusRing(first)) << c.name << ": the focus it opens with shows no ring";
        EXPECT_FALSE(window->Focus().RingRect(dialog.get()).isEmpty()) << c.name;

        QList<QPushButton*> buttons;
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->isVisible()) {
                buttons << b;
            }
        }
        ASSERT_FALSE(buttons.isEmpty()) << c.name;
        std::map<QPushButton*, int> pressed;
        for (QPushButton* b : buttons) {
            QObject::connect(b, &QPushButton::clicked, dialog.get(), [&pressed, b] { ++pressed[b]; });
        }
        // Clicks: a button that leaves the dialog open leaves the focus where it was.
        for (QPushButton* b : buttons) {
            if (!dialog->isVisible()) {
                ASSERT_TRUE(ShowActive(dialog.get())) << c.name;
            }
            QWidget* before = QApplication::focusWidget();
            Click(b);
            if (dialog->isVisible()) {
                EXPECT_EQ(QApplication::focusWidget(), before) << c.name << ": a click on " << b->text().toStdString();
            }
        }
        // Keys: each ringed button, and only it, is pressed by Enter, by Return and by Space.
        for (QPushButton* b : buttons) {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                if (!dialog->isVisible()) {
                    ASSERT_TRUE(ShowActive(dialog.get())) << c.name;
                }
                ASSERT_TRUE(TabTo(b)) << c.name << ": " << b->text().toStdString();
                EXPECT_TRUE(ShowsFocusRing(b)) << c.name << ": " << b->text().toStdString();
                pressed.clear();
                QTest::keyClick(b, key);
                EXPECT_TRUE(WaitUntil([&] { return pressed[b] == 1; }))
                    << c.name << ": key " << key << " did not press the ringed " << b->text().toStdString();
                QApplication::processEvents();
                int others = 0;
                for (const auto& [button, times] : pressed) {
                    others += button != b ? times : 0;
                }
                EXPECT_EQ(others, 0) << c.name << ": key " << key << " on " << b->text().toStdString()
                                     << " pressed another button too";
            }
        }
        dialog->hide();
    }
    EXPECT_GT(dahs, 0);
    EXPECT_EQ(soundLinks, 0) << "no button press opened the Sound dialog";
}

// The two presses a keyboard user meets first: the welcome dialog's Sound Check plays and the
// dialog stays; the Sound dialog's Defaults put the built-in sounds back and the dialog stays.
// Enter in a box presses the default button.
TEST_F(FocusTest, EnterOnARingedButtonDoesWhatItSays)
{
    int dahs = 0;
    frmStart welcome([&dahs] { ++dahs; });
    ASSERT_TRUE(ShowActive(&welcome));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), welcome.findChild<QWidget*>(QStringLiteral("Command1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&dahs] { return dahs == 1; })) << "Enter on the ringed Sound Check played nothing";
    EXPECT_TRUE(welcome.isVisible());
    welcome.findChild<QWidget*>(QStringLiteral("Command2"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&welcome] { return !welcome.isVisible(); }));
    EXPECT_EQ(welcome.result(), QDialog::Accepted);

    SoundSettings& sounds = window->Core().Sounds;
    SoundDialog dialog(
        sounds, [] {}, window.get());
    ASSERT_TRUE(ShowActive(&dialog));
    auto* wpm = dialog.findChild<QSpinBox*>(QStringLiteral("spnWpm"));
    ASSERT_EQ(QApplication::focusWidget(), wpm);
    wpm->setValue(16);
    ASSERT_EQ(sounds.Current().wpm, 16);
    ASSERT_TRUE(TabTo(dialog.findChild<QWidget*>(QStringLiteral("cmdDefaults"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&sounds] { return sounds.Current().wpm == SoundChoice{}.wpm; }))
        << "Enter on the ringed Defaults left " << sounds.Current().wpm << " WPM";
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_TRUE(TabTo(wpm));
    QTest::keyClick(wpm, Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&dialog] { return !dialog.isVisible(); })) << "Enter in a box did not press Close";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// When a dialog or window closes, the keyboard goes back to the window that opened it and to the
// control that opened it, with its ring: the Sound dialog, the report, the Progress window and
// the "Start again" box, and Ident check, each opened by keys and closed by Escape.
TEST_F(FocusTest, TheKeyboardComesBackToWhatOpenedADialogOrWindow)
{
    const auto expectBack = [this](QWidget* opener, const std::string& what) {
        EXPECT_TRUE(WaitUntil([opener] {
            return opener->window()->isActiveWindow() && QApplication::focusWidget() == opener &&
                   ShowsFocusRing(opener);
        })) << what
            << ": the keyboard is on "
            << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString()
                                                       : std::string("nothing"));
        QApplication::processEvents();
        EXPECT_FALSE(window->Focus().RingRect(opener->window()).isEmpty()) << what;
    };
    // Escape on whatever has the keyboard in the modal dialog once it is open (Enter presses a
    // button a moment after the key, so the dialog may open later).
    std::function<void(bool&, int)> escapeModal = [&escapeModal](bool& seen, int tries) {
        QTimer::singleShot(20, [&seen, &escapeModal, tries] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isActiveWindow()) {
                if (tries > 0) {
                    escapeModal(seen, tries - 1);
                }
                return;
            }
            seen = true;
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : modal,
                            Qt::Key_Escape);
        });
    };

    struct Case {
        int tab;
        const char* link;
        bool modal;
    };
    const Case cases[] = {{3, "lblSound", true},     {6, "lblSound", true},     {1, "Label5", true},
                          {3, "lblProgress", false}, {8, "lblProgress", false}, {8, "lblIdentCheck", false}};
    for (const Case& c : cases) {
        const std::string what = std::string(c.link) + " on tab " + std::to_string(c.tab);
        window->SetTab2008(c.tab);
        QWidget* link = OnTab(c.tab, c.link);
        ASSERT_TRUE(TabTo(link)) << what << ", active window "
                                 << (QApplication::activeWindow()
                                         ? QApplication::activeWindow()->objectName().toStdString()
                                         : "none");
        bool seen = false;
        if (c.modal) {
            escapeModal(seen, 100);
            QTest::keyClick(link, Qt::Key_Return);
        } else {
            QTest::keyClick(link, Qt::Key_Return);
            seen = WaitUntil([this] {
                return QApplication::activeWindow() != nullptr && QApplication::activeWindow() != window.get();
            });
            if (QWidget* opened = QApplication::activeWindow(); seen) {
                QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : opened,
                                Qt::Key_Escape);
                EXPECT_TRUE(WaitUntil([opened] { return !opened->isVisible(); })) << what << ": Escape left it open";
            }
        }
        EXPECT_TRUE(seen) << what << ": nothing opened";
        expectBack(link, what);
    }

    // The "Start again" box gives the keyboard back to the Progress window's button.
    window->SetTab2008(3);
    window->ShowProgress();
    auto* progress = window->findChild<ProgressWindow*>();
    QWidget* startAgain = progress->findChild<QWidget*>(QStringLiteral("cmdStartAgain"));
    ASSERT_TRUE(TabTo(startAgain));
    bool seen = false;
    escapeModal(seen, 100);
    QTest::keyClick(startAgain, Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&seen] { return seen && QApplication::activeModalWidget() == nullptr; }));
    expectBack(startAgain, "Start again");
    progress->close();
}

// A click on a window of the program that does not have the keyboard gives it the keyboard: with
// no window manager nothing else would, and the learner's next keys would go to the other window.
TEST_F(FocusTest, AClickOnAWindowGivesItTheKeyboard)
{
    window->SetTab2008(3);
    window->ShowProgress();
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_TRUE(WaitUntil([progress] { return progress->isActiveWindow(); }));
    Click(PageOfTab(3));
    EXPECT_TRUE(WaitUntil([this] { return window->isActiveWindow(); })) << "the main window did not get the keyboard";
    Click(progress);
    EXPECT_TRUE(WaitUntil([progress] { return progress->isActiveWindow(); }))
        << "the Progress window did not get it back";
    progress->close();
}
