// Keyboard-only use of the window and what assistive technology finds in it: the accessibility
// tree on every page and in every dialog, the tab-strip keys, Tab and the focus ring, Space and
// Enter on the drawn controls, the announced changes and the check and cross marks.
#include "ui/widgets/Accessibility.h"
#include "ui/WindowFixture.h"
#include "ui/lessons/ReportDialog.h"
#include "ui/letters/CongratsDialog.h"
#include "ui/progress/ProgressWindow.h"
#include "ui/sounds/SoundDialog.h"
#include "ui/widgets/FocusGuard.h"
#include "ui/window/StartDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <cctype>
#include <utility>

using namespace skylark;
using namespace skylark::test;

namespace {

// A widget the user can act on: it takes the focus from the keyboard, is a button, or shows the
// pointing hand of a link.
bool Interactive(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) != 0 || qobject_cast<const QAbstractButton*>(w) != nullptr ||
           (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
}

// Walks the accessibility tree from top; lists every shown interactive widget without a name or
// with the role of a plain client area, and collects the widgets the walk met.
void Walk(QAccessibleInterface* iface, QStringList& problems, QSet<const QWidget*>& met, int depth = 0)
{
    if (iface == nullptr || !iface->isValid() || depth > 40) {
        return;
    }
    if (const auto* w = qobject_cast<const QWidget*>(iface->object()); w != nullptr && w->isVisible()) {
        met.insert(w);
        const QAccessible::Role role = iface->role();
        if (Interactive(w) && (iface->text(QAccessible::Name).trimmed().isEmpty() || role == QAccessible::Client ||
                               role == QAccessible::NoRole)) {
            problems << QStringLiteral("%1 (%2): role %3, name \"%4\"")
                            .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                            .arg(static_cast<int>(role))
                            .arg(iface->text(QAccessible::Name));
        }
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        Walk(iface->child(i), problems, met, depth + 1);
    }
}

// Problems in one window; fails too when a shown interactive widget is missing from the tree.
std::string TreeProblems(QWidget* top)
{
    QStringList problems;
    QSet<const QWidget*> met;
    Walk(QAccessible::queryAccessibleInterface(top), problems, met);
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        // A spin box stands in the tree for the line edit inside it, as Qt's own widgets do.
        const bool insideSpinBox = qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) != nullptr;
        if (w->isVisible() && w->window() == top && Interactive(w) && !met.contains(w) && !insideSpinBox) {
            problems << QStringLiteral("%1: not in the tree").arg(w->objectName());
        }
    }
    return problems.join(QLatin1Char('\n')).toStdString();
}

QAccessibleInterface* Iface(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

std::string Name(QWidget* w)
{
    return Iface(w)->text(QAccessible::Name).toStdString();
}

class AccessibilityTest : public WindowFixture {
protected:
    // A key typed, with modifiers, into whatever has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window.get(), key, mods);
    }
    // Tab until name has the focus (at most 60 presses).
    bool TabTo(const QString& name)
    {
        for (int i = 0; i < 60; ++i) {
            Press(Qt::Key_Tab);
            if (QApplication::focusWidget() != nullptr && QApplication::focusWidget()->objectName() == name) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] int Tab() const { return window->Core().CurrentTab(); }
};

TEST_F(AccessibilityTest, EveryControlHasANameAndARoleOnEveryPageAndInEveryDialog)
{
    for (int tab = 0; tab < TabStrip::Tabs; ++tab) {
        window->SetTab2008(tab);
        EXPECT_EQ(TreeProblems(window.get()), "") << "tab " << tab;
        // The shown page is a pane named as its tab.
        QWidget* page = tab == 0 ? Find(QStringLiteral("picIntro_0")) : window->Page([tab] {
            const int picture3[] = {-1, 1, 2, 7, 3, 4, 5, 6, 0};
            return picture3[tab];
        }());
        EXPECT_EQ(Iface(page)->role(), PageRole) << tab;
        EXPECT_EQ(Name(page), std::string(TabStrip::TabText(tab)));
        // The tabs: page tabs named by their text, the shown one selected.
        for (int j = 0; j < TabStrip::Tabs; ++j) {
            QAccessibleInterface* t = Iface(Find(QStringLiteral("picTAB_%1").arg(j)));
            EXPECT_EQ(t->role(), QAccessible::PageTab);
            EXPECT_EQ(t->text(QAccessible::Name).toStdString(), std::string(TabStrip::TabText(j)));
            EXPECT_EQ(t->state().selected, j == tab) << "tab " << tab << " strip " << j;
        }
    }

    frmStart start([] {});
    frmNTSB report;
    frmCongrats congrats(1);
    SoundDialog sound(window->Core().Sounds, [] {});
    for (QWidget* dialog : std::initializer_list<QWidget*>{&start, &report, &congrats, &sound}) {
        dialog->show();
        EXPECT_EQ(TreeProblems(dialog), "") << dialog->objectName().toStdString();
        dialog->hide();
    }
    window->ShowProgress();
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(TreeProblems(progress), "");
}

TEST_F(AccessibilityTest, DrawnControlsSayWhatTheyAre)
{
    struct Case {
        const char* widget;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {"lblLetLvl_0", QAccessible::Button, "Letter level 1, your level"},
        {"lblLetLvl_4", QAccessible::Button, "Letter level 5, not passed yet"},
        {"lblNAVLvl_2", QAccessible::Button, "NAVAID level 3, not passed yet"},
        {"lblNAVLvl_0", QAccessible::Button, "NAVAID level 1, your level"},
        {"LL_17", QAccessible::Button, "Q, dah dah dit dah"},
        {"picNav_0", QAccessible::RadioButton, "Choice 1, empty"},
        {"picMarker_0", QAccessible::Button, "Outer marker"},
        {"picMarker_3", QAccessible::Button, "Back course marker"},
        {"shpMark_0", QAccessible::StaticText, "Outer marker lamp, off"},
        {"grpNavChoices", QAccessible::Grouping, "NAVAID choices"},
        {"lblProgress", QAccessible::Link, "Your progress"},
    };
    for (const Case& c : cases) {
        QWidget* w = Find(QString::fromLatin1(c.widget));
        EXPECT_EQ(Iface(w)->role(), c.role) << c.widget;
        EXPECT_EQ(Name(w), c.name) << c.widget;
    }
    // Pressing through assistive technology does what a click does.
    window->SetTab2008(TabStrip::LetterTrainingTab);
    Iface(Find(QStringLiteral("lblLetLvl_4")))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->Core().LetterTraining.LetTrainStage, 4);
    EXPECT_EQ(Name(Find(QStringLiteral("lblLetLvl_4"))), "Letter level 5, your level");
    EXPECT_EQ(Name(Find(QStringLiteral("lblLetLvl_3"))), "Letter level 4, passed");
}

TEST_F(AccessibilityTest, StripKeysChangeTabAndWrap)
{
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int tab;
    };
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 7}, // wraps to About
        {Qt::Key_Tab, Qt::ControlModifier, 0},    // and back
        {Qt::Key_6, Qt::AltModifier, 8},          // the sixth tab from the left
        {Qt::Key_9, Qt::AltModifier, 7},
        {Qt::Key_1, Qt::AltModifier, 0},
        // On the focused tab the arrows, Home and End move along the strip in the order shown,
        // without wrapping, as a tab bar does.
        {Qt::Key_Right, Qt::NoModifier, 1},
        {Qt::Key_Right, Qt::NoModifier, 2},
        {Qt::Key_Left, Qt::NoModifier, 1},
        {Qt::Key_End, Qt::NoModifier, 7},
        {Qt::Key_Right, Qt::NoModifier, 7},
        {Qt::Key_Left, Qt::NoModifier, 6},
        {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_Left, Qt::NoModifier, 0},
    };
    for (const Step& s : steps) {
        Press(s.key, s.mods);
        EXPECT_EQ(Tab(), s.tab) << "key " << s.key;
        // The new tab has the focus, with its ring.
        EXPECT_EQ(QApplication::focusWidget(), Find(QStringLiteral("picTAB_%1").arg(s.tab)));
    }
}

TEST_F(AccessibilityTest, TabReachesTheDrawnControlsWhichShowARingAndAnswerSpaceAndEnter)
{
    // The window, once active, keeps the focus on the page shown: no control has it, no ring shows.
    EXPECT_EQ(QApplication::focusWidget(), Find(QStringLiteral("picIntro_0")));
    EXPECT_TRUE(window->Focus().RingRect(window.get()).isEmpty());
    // Tab goes from the page to its first control; the strip is one Tab stop, the selected tab;
    // the splash covers the frame's logo, which then takes no focus.
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Find(QStringLiteral("Image3_1")));
    EXPECT_TRUE(ShowsFocusRing(Find(QStringLiteral("Image3_1"))));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Find(QStringLiteral("picTAB_0")));
    EXPECT_TRUE(ShowsFocusRing(Find(QStringLiteral("picTAB_0"))));
    // Right moves to the next tab and shows its page; Space on a focused tab is no change.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(Tab(), 2);
    Press(Qt::Key_Space);
    EXPECT_EQ(Tab(), 2);

    // A chart letter: the ring is drawn round it, never over it, and Enter plays it.
    QWidget* q = Find(QStringLiteral("LL_17"));
    const QRect box(q->mapTo(window.get(), QPoint(0, 0)), q->size());
    const QImage before = window->grab().toImage();
    ASSERT_TRUE(TabTo(QStringLiteral("LL_17")));
    QApplication::processEvents();
    const QRect ring = window->Focus().RingRect(window.get());
    EXPECT_EQ(ring, box.adjusted(-FocusGuard::RingWidth, -FocusGuard::RingWidth, FocusGuard::RingWidth,
                                 FocusGuard::RingWidth));
    const QImage after = window->grab().toImage();
    EXPECT_EQ(after.copy(box), before.copy(box)) << "the ring covers the letter";
    EXPECT_NE(after.copy(ring), before.copy(ring)) << "no ring";
    Press(Qt::Key_Return);
    EXPECT_EQ(player.played, (std::vector<std::string>{"dah.wav", "dah.wav", "dit.wav", "dah.wav", "pause.wav"}));

    // A marker button plays on Space; a ladder rung jumps on Enter.
    Press(Qt::Key_7, Qt::AltModifier);
    ASSERT_TRUE(TabTo(QStringLiteral("picMarker_1")));
    player.played.clear();
    Press(Qt::Key_Space);
    EXPECT_EQ(player.played, std::vector<std::string>{"mm.wav"});
    Press(Qt::Key_4, Qt::AltModifier);
    ASSERT_TRUE(TabTo(QStringLiteral("lblLetLvl_2")));
    Press(Qt::Key_Enter);
    EXPECT_EQ(window->Core().LetterTraining.LetTrainStage, 2);
    // A mouse click gives a drawn control no focus: its look does not change for a mouse user.
    QTest::mouseClick(Find(QStringLiteral("lblLetLvl_5")), Qt::LeftButton);
    EXPECT_FALSE(Find(QStringLiteral("lblLetLvl_5"))->hasFocus());
}

TEST_F(AccessibilityTest, AnswersGoToTheQuizNotToShortcutsOrTheFocusedChoice)
{
    MorseApp& core = window->Core();
    Press(Qt::Key_6, Qt::AltModifier);
    ASSERT_EQ(Tab(), TabStrip::NavaidTrainingTab);
    ASSERT_TRUE(TabTo(QStringLiteral("Command4")));
    Press(Qt::Key_Space); // Start
    core.NavaidQuizLoop.Tick();
    window->Sync();
    // Alt+2 is choice 2, not the second tab.
    Press(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(Tab(), TabStrip::NavaidTrainingTab);
    EXPECT_TRUE(Iface(Find(QStringLiteral("picNav_1")))->state().checked);
    // The choices are one Tab stop; the arrows move among them; Space on a focused choice picks it
    // (a space is no answer in multiple choice).
    ASSERT_TRUE(TabTo(QStringLiteral("picNav_0")));
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), Find(QStringLiteral("picNav_2")));
    Press(Qt::Key_Space);
    EXPECT_TRUE(Iface(Find(QStringLiteral("picNav_2")))->state().checked);
    EXPECT_FALSE(Iface(Find(QStringLiteral("picNav_1")))->state().checked);
    // Ctrl+PgDown has no character: it still leaves (and pauses the quiz).
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Tab(), 5);

    // The letter quiz takes any character while the question is open: Alt+1 and Space on a
    // focused ladder rung are answers only.
    Press(Qt::Key_4, Qt::AltModifier);
    ASSERT_TRUE(TabTo(QStringLiteral("lblLetLvl_3")));
    core.LetterQuizLoop.Command2Click();
    const auto ask = [&] {
        do {
            core.LetterQuizLoop.Tick();
        } while (core.LetterQuizLoop.LetTick != LetterQuiz::AskTick);
        window->Sync();
    };
    ask();
    Press(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Tab(), TabStrip::LetterTrainingTab) << "the quiz took the 1 as its answer";
    EXPECT_EQ(core.LetterQuizLoop.Mark(), ResultMark::Wrong);
    ask();
    const int stage = core.LetterTraining.LetTrainStage;
    EXPECT_EQ(core.LetterQuizLoop.Mark(), ResultMark::None);
    Press(Qt::Key_Space);
    EXPECT_EQ(core.LetterTraining.LetTrainStage, stage);
    EXPECT_EQ(core.LetterQuizLoop.Mark(), ResultMark::Wrong);
}

// The code and answer labels and the feedback box carry what they show in their names, which
// change (with a name-change event) as the quiz runs; the box shows a check or a cross.
TEST_F(AccessibilityTest, CodeAnswerAndFeedbackNamesFollowTheQuizAndMarksAreDrawn)
{
    MorseApp& core = window->Core();
    window->SetTab2008(TabStrip::LetterTrainingTab);
    QWidget* box = Find(QStringLiteral("shpLetCorr"));
    QWidget* code = Find(QStringLiteral("lblMorseA"));
    QWidget* letter = Find(QStringLiteral("lblLetA"));
    EXPECT_EQ(Name(box), "Answer feedback");
    core.LetterQuizLoop.Command2Click();
    core.LetterQuizLoop.Tick();
    window->Sync();
    const QImage open = box->grab().toImage();
    EXPECT_EQ(Name(code), "Code: " + SpokenCode(core.Letters[core.LetterQuizLoop.CorrectLetterIndex].Code));
    Type(core.LetterQuizLoop.CorrectLetter[0]);
    EXPECT_EQ(Name(box), "Answer feedback: right answer");
    // The check: the green box is no longer plain green where the mark's stroke runs.
    const QImage right = box->grab().toImage();
    EXPECT_NE(right, open);
    EXPECT_NE(right.pixelColor(right.width() * 2 / 5, right.height() * 3 / 4), QColor(0x00, 0xFF, 0x00));
    for (int t = 1; t < LetterQuiz::RevealTick; ++t) {
        core.LetterQuizLoop.Tick();
    }
    window->Sync();
    EXPECT_EQ(Name(letter), "Answer: " + core.LetterQuizLoop.CorrectLetter);
    // The next question: white again, without a mark; a wrong key gives the cross.
    while (core.LetterQuizLoop.LetTick != LetterQuiz::AskTick) {
        core.LetterQuizLoop.Tick();
    }
    window->Sync();
    EXPECT_EQ(box->grab().toImage(), open);
    Type(core.LetterQuizLoop.CorrectLetter[0] == 'E' ? 'T' : 'E');
    EXPECT_EQ(Name(box), "Answer feedback: wrong answer");
    const QImage wrong = box->grab().toImage();
    EXPECT_NE(wrong.pixelColor(wrong.width() / 2, wrong.height() / 2), QColor(0xFF, 0x00, 0x00));
}

} // namespace

namespace {

// Collects what the window announces to screen readers.
class Announcements {
public:
    Announcements()
    {
        SetAnnouncementObserver(
            [this](QWidget* /*window*/, const QString& text) { said.push_back(text.toStdString()); });
    }
    ~Announcements() { SetAnnouncementObserver(nullptr); }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;
    // What was said since the last call.
    std::vector<std::string> Take() { return std::exchange(said, {}); }

private:
    std::vector<std::string> said;
};

// Every shown widget's accessible name and description in window (and the window's own).
std::vector<std::string> ShownTexts(QWidget* window)
{
    std::vector<std::string> texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisible()) {
            continue;
        }
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w)) {
            texts.push_back(w->objectName().toStdString() + " = " + iface->text(QAccessible::Name).toStdString() +
                            " / " + iface->text(QAccessible::Description).toStdString());
        }
    }
    return texts;
}

// The shown texts that name needle as a whole word (an identifier) or contain it (a spoken code).
std::vector<std::string> Leaks(QWidget* window, const std::string& needle, bool word)
{
    std::vector<std::string> found;
    for (const std::string& text : ShownTexts(window)) {
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
            const auto letter = [&](std::size_t i) {
                return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
            };
            if (!word || ((at == 0 || !letter(at - 1)) && !letter(at + needle.size()))) {
                found.push_back(text);
                break;
            }
        }
    }
    return found;
}

} // namespace

// A screen reader hears each result once, as it shows: the code where it is shown, right or wrong
// with the letter, a letter let pass when it shows, a new level; nothing from a page behind another.
TEST_F(AccessibilityTest, TheLetterPageAnnouncesEachChangeOnce)
{
    MorseApp& core = window->Core();
    LetterQuiz& quiz = core.LetterQuizLoop;
    window->SetTab2008(TabStrip::LetterTrainingTab);
    Announcements heard;
    quiz.Command2Click();
    const auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) {
            quiz.Tick();
            window->Sync();
        }
    };
    tick(1);
    ASSERT_EQ(quiz.LetTick, LetterQuiz::AskTick);
    const std::string first = quiz.CorrectLetter;
    EXPECT_EQ(heard.Take(),
              std::vector<std::string>{"Code: " + SpokenCode(core.Letters[quiz.CorrectLetterIndex].Code) + "."});
    Type(first[0]);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Right: " + first + "."});
    tick(LetterQuiz::EvaluateTick - 1); // the reveal shows what was said already
    EXPECT_EQ(heard.Take(), std::vector<std::string>{});
    window->Sync();
    EXPECT_EQ(heard.Take(), std::vector<std::string>{}) << "a Sync without change says nothing";

    tick(1);
    const std::string second = quiz.CorrectLetter;
    heard.Take();
    Type(second == "E" ? 'T' : 'E');
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Wrong: it was " + second + "."});
    tick(LetterQuiz::EvaluateTick - 1);
    heard.Take();

    // Let pass: the letter is said when it shows.
    tick(1);
    const std::string third = quiz.CorrectLetter;
    heard.Take();
    tick(LetterQuiz::RevealTick - LetterQuiz::AskTick - 1);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{});
    tick(1);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"It was " + third + "."});
    tick(LetterQuiz::EvaluateTick - LetterQuiz::RevealTick);
    heard.Take();

    // A level passed while the quiz runs is told with the next question, after its sound (told
    // just before a sound that holds up the window, it went unheard); so is one the learner chose.
    const auto code = [&] { return "Code: " + SpokenCode(core.Letters[quiz.CorrectLetterIndex].Code) + "."; };
    core.LetterTraining.LetTrainStage = 1;
    core.LetterTraining.SetLetTrainStage();
    window->Sync();
    EXPECT_EQ(heard.Take(), std::vector<std::string>{}) << "told just before the next question's sound";
    tick(1);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Letter level 1 passed. Now on level 2. " + code()});
    tick(LetterQuiz::EvaluateTick - 1);
    heard.Take();
    QTest::mouseClick(Find(QStringLiteral("lblLetLvl_6")), Qt::LeftButton);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{});
    tick(1);
    // (From level 7 on the code is not shown, so not said.)
    ASSERT_TRUE(quiz.lblMorseA.empty());
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Now on letter level 7."});
    // Paused, no sound is coming: a change is told at once.
    QTest::mouseClick(Find(QStringLiteral("Command2")), Qt::LeftButton);
    ASSERT_FALSE(core.Command2.TimerEnabled());
    heard.Take();
    QTest::mouseClick(Find(QStringLiteral("lblLetLvl_2")), Qt::LeftButton);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Now on letter level 3."});
    QTest::mouseClick(Find(QStringLiteral("Command2")), Qt::LeftButton);

    // Behind another page nothing is said, whatever changes there.
    window->SetTab2008(2);
    heard.Take();
    tick(LetterQuiz::EvaluateTick);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{});
}

TEST_F(AccessibilityTest, TheNavaidPageAnnouncesTheQuestionThePickAndTheResult)
{
    MorseApp& core = window->Core();
    NavaidQuiz& quiz = core.NavaidQuizLoop;
    NavaidGenerator& gen = core.Navaids;
    window->SetTab2008(TabStrip::NavaidTrainingTab);
    Announcements heard;
    const auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) {
            quiz.Tick();
            window->Sync();
        }
    };
    const auto spelled = [&](std::size_t i) { return SpelledIdentifier(gen.lblNID[i]); };
    quiz.Command4Click();
    tick(1);
    // Level 1 shows the code; multiple choice shows four choices.
    ASSERT_TRUE(core.NavaidTraining.lblNAVMorseVisible);
    EXPECT_EQ(heard.Take(),
              std::vector<std::string>{"Code: " + SpokenCode(quiz.lblNAVMorse) + ". Choices 1: " + spelled(0) +
                                       ", 2: " + spelled(1) + ", 3: " + spelled(2) + ", 4: " + spelled(3) + "."});
    std::size_t right = 0;
    while (gen.lblNID[right] != gen.CorrectNavaid) {
        ++right;
    }
    const std::size_t wrong = (right + 1) % 4;
    Type(static_cast<char>('1' + wrong));
    EXPECT_EQ(heard.Take(),
              std::vector<std::string>{"Chosen: " + std::to_string(wrong + 1) + ", " + spelled(wrong) + "."});
    Type(static_cast<char>('1' + wrong));
    EXPECT_EQ(heard.Take(), std::vector<std::string>{}) << "the same pick again changes nothing";
    Type(static_cast<char>('1' + right));
    heard.Take();
    tick(NavaidQuiz::RevealTick - NavaidQuiz::AskTick);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Right: " + SpelledIdentifier(gen.CorrectNavaid) + "."});
    tick(NavaidQuiz::EvaluateTick - NavaidQuiz::RevealTick);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{});

    // Typed, at level 10: no code shown, no choices; nothing typed is wrong, with the answer. The
    // level chosen while the quiz runs is told with the next question, after its sound.
    QTest::mouseClick(Find(QStringLiteral("lblNAVLvl_9")), Qt::LeftButton);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{});
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_TRUE(quiz.TypeNavaids);
    tick(1);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Now on NAVAID level 10."});
    tick(NavaidQuiz::RevealTick - NavaidQuiz::AskTick);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Wrong: it was " + SpelledIdentifier(gen.CorrectNavaid) + "."});
}

TEST_F(AccessibilityTest, AMarkerLampLightingIsAnnounced)
{
    window->SetTab2008(5);
    Announcements heard;
    QTest::mouseClick(Find(QStringLiteral("picMarker_3")), Qt::LeftButton); // back course: the inner lamp
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Inner marker lamp, lit."});
}

// Nothing shown to assistive technology tells an answer before the page shows it: typed NAVAIDs
// (no choices), levels without dots and dashes, the letter asked by sound alone, the Progress window.
TEST_F(AccessibilityTest, NoAnswerLeaksBeforeItIsShown)
{
    MorseApp& core = window->Core();
    NavaidQuiz& quiz = core.NavaidQuizLoop;
    NavaidGenerator& gen = core.Navaids;
    window->SetTab2008(TabStrip::NavaidTrainingTab);
    window->ShowProgress();
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    QTest::mouseClick(Find(QStringLiteral("lblNAVLvl_9")), Qt::LeftButton);
    ASSERT_FALSE(core.NavaidTraining.lblNAVMorseVisible);
    for (const bool typed : {false, true}) {
        if (quiz.TypeNavaids != typed) {
            quiz.Command1Click();
        }
        quiz.Command4Click();
        quiz.Tick();
        window->Sync();
        ASSERT_EQ(quiz.NAVTick, NavaidQuiz::AskTick);
        const std::string code = SpokenCode(quiz.lblNAVMorse);
        EXPECT_EQ(Leaks(window.get(), code, false), std::vector<std::string>{}) << "typed " << typed;
        if (typed) {
            EXPECT_FALSE(Find(QStringLiteral("grpNavChoices"))->isVisible());
            EXPECT_EQ(Leaks(window.get(), gen.CorrectNavaid, true), std::vector<std::string>{});
        }
        EXPECT_EQ(Leaks(progress, gen.CorrectNavaid, true), std::vector<std::string>{});
        quiz.Command4Click(); // pause
        core.NavaidQuizLoop.Abandon();
    }

    // A letter asked by sound alone: neither its code nor the letter anywhere shown.
    LetterQuiz& letters = core.LetterQuizLoop;
    window->SetTab2008(TabStrip::LetterTrainingTab);
    QTest::mouseClick(Find(QStringLiteral("lblLetLvl_20")), Qt::LeftButton);
    const QString before = progress->findChild<QLabel*>(QStringLiteral("lblLetterNeeds"))->text();
    letters.Command2Click();
    letters.Tick();
    window->Sync();
    ASSERT_TRUE(letters.lblMorseA.empty());
    const std::string code = SpokenCode(core.Letters[letters.CorrectLetterIndex].Code);
    EXPECT_EQ(Leaks(window.get(), code, false), std::vector<std::string>{});
    EXPECT_EQ(Leaks(window.get(), "Answer: " + letters.CorrectLetter, false), std::vector<std::string>{});
    EXPECT_EQ(progress->findChild<QLabel*>(QStringLiteral("lblLetterNeeds"))->text(), before);
}

// The tabs stand in one page tab list in the order shown; the dialogs carry their first line as
// their name; the links press; the splash's drawn heading is text; no shown object has a role that
// AT-SPI calls "unknown".
TEST_F(AccessibilityTest, TheTreeHasTheRightShape)
{
    QWidget* strip = Find(QStringLiteral("tabStrip"));
    QAccessibleInterface* list = Iface(strip);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), TabStrip::Tabs);
    for (int k = 0; k < TabStrip::Tabs; ++k) {
        QAccessibleInterface* tab = list->child(k);
        EXPECT_EQ(tab->object()->objectName(), QStringLiteral("picTAB_%1").arg(TabStrip::StripOrder[k])) << k;
        if (k > 0) {
            EXPECT_GT(tab->rect().left(), list->child(k - 1)->rect().left()) << k;
        }
    }
    frmStart start([] {});
    frmNTSB report;
    frmCongrats congrats(1);
    EXPECT_EQ(Iface(&start)->text(QAccessible::Name), QStringLiteral("Welcome to Skylark!"));
    EXPECT_EQ(Iface(&congrats)->text(QAccessible::Name), QStringLiteral("Congratulations!"));
    EXPECT_FALSE(Iface(&report)->text(QAccessible::Name).isEmpty());
    for (const char* link : {"lblProgress", "lblSound"}) {
        window->SetTab2008(TabStrip::LetterTrainingTab);
        QAccessibleInterface* iface = Iface(Find(QString::fromLatin1(link)));
        ASSERT_NE(iface->actionInterface(), nullptr) << link;
        EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << link;
    }
    window->SetTab2008(0);
    EXPECT_EQ(Iface(Find(QStringLiteral("lblSplashHeading")))->role(), QAccessible::Heading);
    EXPECT_EQ(Name(Find(QStringLiteral("lblSplashHeading"))), "Skylark");
    for (int tab = 0; tab < TabStrip::Tabs; ++tab) {
        window->SetTab2008(tab);
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisible() && QAccessible::queryAccessibleInterface(w) != nullptr) {
                const QAccessible::Role role = Iface(w)->role();
                EXPECT_NE(role, QAccessible::Indicator) << w->objectName().toStdString();
                EXPECT_NE(role, QAccessible::NoRole) << w->objectName().toStdString();
            }
        }
    }
}
