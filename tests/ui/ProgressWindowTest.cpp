// The Progress window: opened from both training pages by mouse and keys, following the quizzes
// answer by answer and level by level, exporting CSV that reads back to the figures it shows, and
// starting again only after the learner confirms.
#include "ui/progress/ProgressWindow.h"
#include "core/progress/ProgressReport.h"
#include "core/settings/IniFile.h"
#include "ui/WindowFixture.h"
#include "ui/letters/LetterTrainingPage.h"
#include "ui/navaids/NavaidTrainingPage.h"
#include "ui/progress/RecordChart.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/TwRect.h"

#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace skylark;
using namespace skylark::test;

namespace {

const std::string Zeros(keys::NoHistory);

class ProgressWindowTest : public WindowFixture {
protected:
    ProgressWindow* Progress() { return window->findChild<ProgressWindow*>(QStringLiteral("frmProgress")); }
    ProgressWindow* Open()
    {
        window->ShowProgress();
        ProgressWindow* progress = Progress();
        EXPECT_NE(progress, nullptr);
        EXPECT_TRUE(progress->isVisible());
        return progress;
    }
    QString Shown(const char* label) { return Progress()->findChild<QLabel*>(QString::fromLatin1(label))->text(); }
    QImage Picture(const char* chart)
    {
        return Progress()->findChild<RecordChart*>(QString::fromLatin1(chart))->grab().toImage();
    }
    // A mid-course learner, loaded as at start-up.
    void LoadMidCourse()
    {
        std::string text =
            "[SKYLARKUSER]\nLETTRAINSTAGE=12\nNAVTRAINSTAGE=4\nNAV1=0110" + Zeros + "\nNAV2=1\nNAV3=x01\n";
        for (const char letter : std::string("ABCDEFGHIJLMNOPQRSTUVWXYZ")) {
            text += std::string(1, letter) + "=" + (letter % 3 == 0 ? "10" : "0111") + Zeros + "\n";
        }
        text += "K=00" + std::string(80, '1') + "\n";
        WriteFile(dir.File("skylark.ini"), text);
        window->Core().LoadUser(window->Core().Settings.UserSection());
        window->Sync();
    }
    // Answers the current letter question right, then finishes it as the page's timer would.
    void AnswerLetterRight()
    {
        auto& quiz = window->Core().LetterQuizLoop;
        quiz.Tick();
        window->Sync();
        Type(static_cast<char>(std::tolower(quiz.CorrectLetter.at(0))));
        for (int t = 0; t < LetterQuiz::EvaluateTick - 1; ++t) {
            quiz.Tick();
        }
        window->Sync();
    }
    // Presses a button of the message box that the next action opens.
    void AnswerNextMessageBox(const QString& buttonText, bool* seen)
    {
        QTimer::singleShot(0, [buttonText, seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            *seen = box != nullptr && box->objectName() == QStringLiteral("msgStartAgain");
            if (box == nullptr) {
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == buttonText) {
                    button->click();
                }
            }
        });
    }
};

TEST_F(ProgressWindowTest, LinkOnBothTrainingPagesOpensTheWindowByMouseAndKeys)
{
    const std::pair<int, const char*> pages[] = {{3, "Picture3_7"}, {8, "Picture3_0"}};
    for (const auto& [tab, pageName] : pages) {
        window->SetTab2008(tab);
        QWidget* page = Find(QString::fromLatin1(pageName));
        auto* link = page->findChild<QLabel*>(QStringLiteral("lblProgress"));
        ASSERT_NE(link, nullptr) << pageName;
        EXPECT_TRUE(link->isVisible());
        EXPECT_EQ(link->text(), QStringLiteral("Your progress"));
        // Clear of every other control of its page, the ladder included.
        ExpectClearOfTheOthers(page, link, pageName);

        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() - 5, link->height() / 2));
        ASSERT_NE(Progress(), nullptr);
        EXPECT_TRUE(Progress()->isVisible()) << pageName << ": a click opens it";
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            Progress()->close();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 2000));
            // Tab reaches it from the page's Start button.
            Find(QString::fromLatin1(tab == 3 ? "Command2" : "Command4"))->setFocus();
            for (int presses = 0; presses < 6 && !link->hasFocus(); ++presses) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            EXPECT_TRUE(link->hasFocus()) << pageName;
            QTest::keyClick(link, key);
            EXPECT_TRUE(Progress()->isVisible()) << pageName << ": a key opens it";
        }
        Progress()->close();
    }
    EXPECT_EQ(window->findChildren<ProgressWindow*>().size(), 1) << "one window, opened again";
    EXPECT_TRUE(Progress()->isWindow());
    EXPECT_EQ(Progress()->windowTitle(), QStringLiteral("Skylark - Your progress"));
    // Sized to its charts: nothing is cut off at the side, unless the screen leaves no room beside
    // the main window (this test's screen is 800 pixels wide): then the record scrolls sideways
    // instead of covering the quiz (the letter quiz leaves room for it even on this screen).
    window->SetTab2008(3);
    window->ShowProgress();
    QApplication::processEvents(); // the scroll area lays out its bars
    auto* scroll = Progress()->findChild<QScrollArea*>(QStringLiteral("scrProgress"));
    const int chart = Progress()->findChild<RecordChart*>(QStringLiteral("picLetterRecord"))->sizeHint().width();
    if (Progress()->width() >= chart + 40) {
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_GE(scroll->viewport()->width(), chart);
    } else {
        EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    }
    EXPECT_FALSE(Progress()->frameGeometry().intersects(window->QuizAreaOnScreen()));
}

// Opening the window pauses a running quiz first, as another tab does: no question is asked
// behind it, none loses the letter the learner types while the window has the keyboard, and the
// quiz goes on at Unpause.
TEST_F(ProgressWindowTest, ARunningQuizPausesBeforeTheWindowTakesTheKeyboard)
{
    const struct {
        int tab;
        const char* button;
    } quizzes[] = {{3, "Command2"}, {8, "Command4"}};
    for (const auto& q : quizzes) {
        window->SetTab2008(q.tab);
        auto* start = Find<QPushButton>(QString::fromLatin1(q.button));
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_EQ(start->text(), QStringLiteral("&Pause")) << q.button;
        const std::size_t played = player.played.size();
        auto* link = window->Page(q.tab == 3 ? 7 : 0)->findChild<QLabel*>(QStringLiteral("lblProgress"));
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() - 5, link->height() / 2));
        ASSERT_TRUE(Progress() != nullptr && Progress()->isVisible()) << q.button;
        EXPECT_EQ(start->text(), QStringLiteral("&Unpause")) << q.button;
        QTimer& timer = q.tab == 3 ? static_cast<LetterTrainingPage*>(window->Page(7))->Timer1()
                                   : static_cast<NavaidTrainingPage*>(window->Page(0))->Timer2();
        EXPECT_FALSE(timer.isActive()) << q.button << ": the quiz ticks behind the window";
        EXPECT_FALSE(window->Core().Command2.TimerEnabled() || window->Core().Command4.TimerEnabled()) << q.button;
        QApplication::processEvents();
        EXPECT_EQ(player.played.size(), played) << q.button << ": a question sounded behind the window";
        Progress()->close();
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_EQ(start->text(), QStringLiteral("&Pause")) << q.button << ": Unpause goes on";
        QTest::mouseClick(start, Qt::LeftButton);
    }
}

TEST_F(ProgressWindowTest, FollowsEveryAnswerAndLevelChange)
{
    window->SetTab2008(3);
    ProgressWindow* progress = Open();
    EXPECT_EQ(Shown("lblLetterNeeds"), QStringLiteral("Level 1: E, H, I and S need their latest answer right."));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);

    // Answers right until the letter level moves on; the view follows each answer.
    auto& quiz = window->Core().LetterQuizLoop;
    std::set<char> answered;
    for (int q = 0; q < 60 && window->Core().LetterTraining.LetTrainStage == 0; ++q) {
        const QImage before = Picture("picLetterRecord");
        const ProgressReport was = progress->Report();
        quiz.Tick();
        window->Sync();
        const char letter = quiz.CorrectLetter.at(0);
        Type(static_cast<char>(std::tolower(letter)));
        // Until the letter shows, the view tells nothing of it: not even the learner's answer moves it.
        EXPECT_EQ(progress->Report(), was) << letter;
        EXPECT_EQ(Picture("picLetterRecord"), before) << letter;
        for (int t = LetterQuiz::AskTick; t < LetterQuiz::RevealTick; ++t) {
            quiz.Tick();
        }
        window->Sync();
        // Shown, the letter and its answer are in the view.
        const auto recorded = [&](const ProgressReport& r) {
            for (const GroupRow& group : r.letters.groups) {
                for (const RecordRow& record : group.records) {
                    if (record.name == std::string(1, letter)) {
                        return record.figures.recorded;
                    }
                }
            }
            return -1;
        };
        EXPECT_EQ(recorded(progress->Report()), recorded(was) + 1) << letter;
        EXPECT_NE(Picture("picLetterRecord"), before) << "the chart is drawn afresh after answering " << letter;
        answered.insert(letter);
        std::string missing;
        for (const char c : std::string("EHIS")) {
            missing += answered.count(c) == 0U ? std::string(1, c) : "";
        }
        if (!missing.empty()) {
            EXPECT_NE(Shown("lblLetterNeeds").indexOf(QChar::fromLatin1(missing.front())), -1);
            EXPECT_EQ(Shown("lblLetterNeeds").indexOf(QChar::fromLatin1(letter), 8), -1)
                << letter << " no longer holds the level back";
        }
        for (int t = LetterQuiz::RevealTick; t < LetterQuiz::EvaluateTick; ++t) {
            quiz.Tick();
        }
        window->Sync();
    }
    ASSERT_EQ(window->Core().LetterTraining.LetTrainStage, 1);
    EXPECT_EQ(Shown("lblLetterNeeds"),
              QStringLiteral("Level 1 passed. Level 2: M, O and T need their latest answer right."));
    // The next evaluation puts level 2 in force: the ladder and the view agree.
    AnswerLetterRight();
    EXPECT_EQ(window->Core().LetterTraining.ShownLadder().Painted(), 1);
    EXPECT_TRUE(Shown("lblLetterNeeds").startsWith(QStringLiteral("Level 2: ")))
        << Shown("lblLetterNeeds").toStdString();

    // A NAVAID answer by key changes the NAVAID chart.
    window->SetTab2008(8);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
    auto& navaids = window->Core().NavaidQuizLoop;
    auto& gen = window->Core().Navaids;
    navaids.Tick();
    window->Sync();
    const QImage before = Picture("picNavaidRecord");
    const int g = NavaidGenerator::GroupOf(gen.CorrectNavaid);
    int right = 0;
    while (right < 4 && gen.lblNID[static_cast<std::size_t>(right)] != gen.CorrectNavaid) {
        ++right;
    }
    Type(static_cast<char>('1' + right));
    for (int t = 0; t < 39; ++t) {
        navaids.Tick();
    }
    window->Sync();
    EXPECT_EQ(progress->Report().navaids.groups[static_cast<std::size_t>(g - 1)].records.front().figures.recorded, 1);
    EXPECT_NE(Picture("picNavaidRecord"), before);
}

TEST_F(ProgressWindowTest, ExportReadsBackToTheFiguresShown)
{
    LoadMidCourse();
    ProgressWindow* progress = Open();
    const QString path = QString::fromStdString(dir.File("progress.csv"));
    ASSERT_TRUE(progress->ExportTo(path));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::istringstream csv(ReadFile(path.toStdString()));
    while (std::getline(csv, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (const char c : line) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        fields.push_back(field);
        rows.push_back(fields);
    }
    ASSERT_EQ(rows.size(), 1U + 26 + 3);

    // Every record the charts draw, by name, with its group as the CSV names it.
    std::map<std::string, std::pair<std::string, RecordRow>> drawn;
    const auto collect = [&drawn](const TrainerReport& r, bool navaids) {
        for (const GroupRow& group : r.groups) {
            for (const RecordRow& record : group.records) {
                drawn[record.name] = {(navaids ? "NAVAID " : "") + std::to_string(group.group), record};
            }
        }
    };
    collect(progress->findChild<RecordChart*>(QStringLiteral("picLetterRecord"))->Report(), false);
    collect(progress->findChild<RecordChart*>(QStringLiteral("picNavaidRecord"))->Report(), true);
    ASSERT_EQ(drawn.size(), 29U);
    const std::map<Standing, std::string> standing{
        {Standing::Meets, "yes"}, {Standing::HoldsBack, "no"}, {Standing::NotInPlay, "not in play"}};
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        // The eight figures, then the level, the group's questions asked and needed, and the date.
        ASSERT_EQ(row.size(), 12U) << i;
        EXPECT_EQ(row[11], QDate::currentDate().toString(Qt::ISODate).toStdString()) << row[0];
        ASSERT_EQ(drawn.count(row[0]), 1U) << row[0];
        const auto& [group, record] = drawn[row[0]];
        const HistoryFigures& f = record.figures;
        EXPECT_EQ(row[1], group) << row[0];
        EXPECT_EQ(row[2], std::to_string(f.right2)) << row[0];
        EXPECT_EQ(row[3], std::to_string(f.right3)) << row[0];
        EXPECT_EQ(row[4], std::to_string(f.right25)) << row[0];
        EXPECT_EQ(row[5], std::to_string(f.right100)) << row[0];
        EXPECT_EQ(row[6], std::to_string(f.recorded)) << row[0];
        EXPECT_EQ(row[7], standing.at(record.standing)) << row[0];
    }
    // K (group 4, in play at level 13) by hand: 0, 0, then 80 right answers.
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(rows[11], (std::vector<std::string>{"K", "4", "0", "1", "23", "80", "82", "no", "13", "0", "16", today}));
    EXPECT_EQ(Shown("lblLetterNeeds"), QStringLiteral("Level 13: K needs a right answer among its latest 2; groups "
                                                      "1, 4 and 5 need 16 more questions each."));

    EXPECT_FALSE(progress->ExportTo(QString::fromStdString(dir.File("no-such-folder/progress.csv"))));
}

TEST_F(ProgressWindowTest, StartingAgainAsksFirstThenClearsTheProgress)
{
    LoadMidCourse();
    ProgressWindow* progress = Open();
    const std::string before = ReadFile(dir.File("skylark.ini"));
    bool asked = false;
    AnswerNextMessageBox(QStringLiteral("Cancel"), &asked);
    QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("cmdStartAgain")), Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadFile(dir.File("skylark.ini")), before) << "cancelled: nothing changes";
    EXPECT_EQ(progress->Report().letters.level, 13);

    AnswerNextMessageBox(QStringLiteral("Start again"), &asked);
    QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("cmdStartAgain")), Qt::LeftButton);
    EXPECT_TRUE(asked);
    for (const char* key : {"A", "K", "Z", "NAV1", "NAV3"}) {
        EXPECT_EQ(User(key), Zeros) << key;
    }
    EXPECT_EQ(User("LETTRAINSTAGE"), "0");
    EXPECT_EQ(User("NAVTRAINSTAGE"), "0");
    EXPECT_EQ(Shown("lblLetterNeeds"), QStringLiteral("Level 1: E, H, I and S need their latest answer right."));
    EXPECT_EQ(progress->Report().navaids.level, 1);
    // Both ladders show level 1.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblLetLvl_0"))->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblLetLvl_1"))->palette().color(QPalette::Window), QColor(0x80, 0x00, 0x00));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblNAVLvl_1"))->palette().color(QPalette::Window), QColor(0x80, 0x00, 0x00));
}

} // namespace

namespace {

TEST_F(ProgressWindowTest, NoSingleKeyConfirmsStartingAgainAndEnterCancels)
{
    LoadMidCourse();
    ProgressWindow* progress = Open();
    const std::string before = ReadFile(dir.File("skylark.ini"));
    bool openAfterKeys = false;
    QTimer::singleShot(0, [&openAfterKeys] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        // A learner still typing answers: s, S, Alt+S and a of "Start again" confirm nothing.
        QTest::keyClick(box, Qt::Key_S);
        QTest::keyClick(box, Qt::Key_S, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_A);
        openAfterKeys = box->isVisible();
        // Enter goes to Cancel, the default.
        QTest::keyClick(box, Qt::Key_Return);
        if (box->isVisible()) {
            ADD_FAILURE() << "Enter did not close the box";
            box->reject();
        }
    });
    QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("cmdStartAgain")), Qt::LeftButton);
    EXPECT_TRUE(openAfterKeys);
    EXPECT_EQ(ReadFile(dir.File("skylark.ini")), before);
    EXPECT_EQ(progress->Report().letters.level, 13);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Enter presses the button the keyboard rings in the box, as everywhere: Tab to "Start again",
// then Enter, starts again; the box's buttons take no focus from a click.
TEST_F(ProgressWindowTest, EnterOnTheRingedStartAgainStartsAgain)
{
    LoadMidCourse();
    ProgressWindow* progress = Open();
    bool ringed = false;
    QTimer::singleShot(0, [&ringed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !WaitUntil([box] { return box->isActiveWindow(); })) {
            return;
        }
        QPushButton* yes = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            EXPECT_EQ(b->focusPolicy() & Qt::ClickFocus, 0)
                << b->text().toStdString() << " takes the focus from a click";
            yes = b->text() == QStringLiteral("Start again") ? qobject_cast<QPushButton*>(b) : yes;
        }
        ASSERT_NE(yes, nullptr);
        ringed = TabTo(yes) && ShowsFocusRing(yes);
        QTest::keyClick(yes, Qt::Key_Return);
        if (!WaitUntil([box] { return !box->isVisible(); })) {
            ADD_FAILURE() << "Enter on the ringed Start again did not close the box";
            box->reject();
        }
    });
    QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("cmdStartAgain")), Qt::LeftButton);
    EXPECT_TRUE(ringed);
    EXPECT_EQ(progress->Report().letters.level, 1) << "Enter did not press the ringed Start again";
}

TEST_F(ProgressWindowTest, StartingAgainDropsTheQuestionInProgress)
{
    MorseApp& core = window->Core();
    window->SetTab2008(TabStrip::NavaidTrainingTab);
    core.NavaidQuizLoop.Command4Click();
    while (core.NavaidQuizLoop.NAVTick < NavaidQuiz::RevealTick + 2) {
        core.NavaidQuizLoop.Tick();
    }
    core.NavaidQuizLoop.Command4Click(); // paused on the revealed question
    window->Sync();
    ASSERT_FALSE(core.NavaidQuizLoop.lblNAVMorse.empty());
    ProgressWindow* progress = Open();
    bool asked = false;
    AnswerNextMessageBox(QStringLiteral("Start again"), &asked);
    QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("cmdStartAgain")), Qt::LeftButton);
    ASSERT_TRUE(asked);
    // Nothing of the old question shows, and the quiz waits for Start as at the first run.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblNAVMorse"))->text(), QString());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Find<QLabel>(QStringLiteral("lblNID_%1").arg(i))->text(), QString()) << i;
    }
    EXPECT_EQ(core.Command4.Caption(), "&Start");
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("lblTypeNAVAID"))->isVisible());
    // Starting again counts and records nothing of the dropped question.
    core.NavaidQuizLoop.Command4Click();
    core.NavaidQuizLoop.Tick();
    for (int g = 1; g <= NavaidTrainer::Groups; ++g) {
        EXPECT_EQ(core.NavaidTraining.NAVTestedInGroup(g), 0) << g;
        EXPECT_EQ(User("NAV" + std::to_string(g)), std::string(keys::NoHistory)) << g;
    }
}

TEST_F(ProgressWindowTest, TheNavaidPageSaysHowToAnswerInTheModeInForce)
{
    MorseApp& core = window->Core();
    window->SetTab2008(TabStrip::NavaidTrainingTab);
    auto* how = Find<QLabel>(QStringLiteral("Label2_18"));
    EXPECT_TRUE(how->text().contains(QStringLiteral("press 1, 2, 3 or 4")));
    // A multiple-choice question revealed: the hidden typed panel reports no result.
    core.NavaidQuizLoop.Command4Click();
    while (core.NavaidQuizLoop.NAVTick < NavaidQuiz::RevealTick) {
        core.NavaidQuizLoop.Tick();
    }
    window->Sync();
    EXPECT_EQ(Find(QStringLiteral("picTypeNAVAID"))->accessibleName(), QStringLiteral("Typed answer"));
    Find<QPushButton>(QStringLiteral("Command1"))->click();
    window->Sync();
    EXPECT_FALSE(how->text().contains(QStringLiteral("1, 2, 3 or 4")));
    EXPECT_TRUE(how->text().startsWith(QStringLiteral("Type the identifier")));
    EXPECT_GE(how->height(), how->heightForWidth(how->width()));
}

// The Progress window never covers the quiz of the page it was opened from, on any screen from
// 1024 x 768 up: beside the main window when it fits there whole, else the largest place clear of
// the quiz, narrower or lower if it must be, never off the screen.
TEST_F(ProgressWindowTest, KeepsClearOfTheQuizOnEveryScreen)
{
    const QSize screens[] = {{1024, 768}, {1280, 800},  {1366, 768},  {1280, 1024},
                             {1440, 900}, {1920, 1080}, {2200, 1200}, {2560, 1440}};
    const QSize wanted(739, 760);
    window->SetTab2008(3);
    auto* letters = qobject_cast<LetterTrainingPage*>(window->Page(7));
    window->SetTab2008(8);
    auto* navaids = qobject_cast<NavaidTrainingPage*>(window->Page(0));
    ASSERT_NE(letters, nullptr);
    ASSERT_NE(navaids, nullptr);
    // Each quiz in the main window's coordinates.
    const std::pair<const char*, QRect> quizzes[] = {
        {"letters", QRect(letters->mapTo(window.get(), letters->QuizArea().topLeft()), letters->QuizArea().size())},
        {"NAVAIDs", QRect(navaids->mapTo(window.get(), navaids->QuizArea().topLeft()), navaids->QuizArea().size())},
    };
    for (const QSize& size : screens) {
        const QRect screen(QPoint(0, 0), size);
        // The main window centred, with a thin frame and a title bar, as the window manager puts it.
        const QRect client(QPoint((size.width() - 700) / 2, (size.height() - 500) / 2), QSize(700, 500));
        const QRect frame = client.adjusted(-1, -20, 1, 1);
        const int room = std::max(screen.right() - frame.right(), frame.left() - screen.left()) - 8;
        for (const auto& [name, inWindow] : quizzes) {
            const QRect quiz = inWindow.translated(client.topLeft());
            const QSize asked(wanted.width(), std::min(wanted.height(), size.height() - ProgressWindow::TitleBar));
            const QRect place = ProgressWindow::Placement(frame, quiz, screen, asked);
            const QRect outer(place.topLeft(), place.size() + QSize(0, ProgressWindow::TitleBar));
            const std::string what = std::to_string(size.width()) + " x " + std::to_string(size.height()) + ", " + name;
            EXPECT_TRUE(screen.contains(outer)) << what;
            EXPECT_FALSE(outer.intersects(quiz)) << what << ": covers the quiz";
            EXPECT_GE(place.width(), ProgressWindow::MinimumWidth) << what;
            EXPECT_GE(place.height(), ProgressWindow::MinimumHeight) << what;
            if (room >= asked.width()) {
                EXPECT_FALSE(outer.intersects(frame)) << what << ": not beside the main window";
                EXPECT_EQ(place.size(), asked) << what;
            }
        }
    }
}

} // namespace

// A screen reader reads the record row by row: a list of named items, one per heading, letter and
// NAVAID group, in the order drawn, and the legend in words.
TEST_F(ProgressWindowTest, TheRecordReadsRowByRow)
{
    LoadMidCourse();
    ProgressWindow* progress = Open();
    auto* chart = progress->findChild<RecordChart*>(QStringLiteral("picLetterRecord"));
    ASSERT_NE(chart, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(chart);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Letter record"));
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        EXPECT_EQ(item->role(), QAccessible::ListItem) << i;
        names << item->text(QAccessible::Name);
    }
    EXPECT_EQ(names, chart->RowTexts());
    std::size_t rows = 1;
    for (const GroupRow& group : progress->Report().letters.groups) {
        rows += 1 + group.records.size();
    }
    EXPECT_EQ(static_cast<std::size_t>(names.size()), rows);
    const QStringList k = names.filter(QRegularExpression(QStringLiteral("^K: ")));
    ASSERT_EQ(k.size(), 1);
    EXPECT_TRUE(k.front().startsWith(QStringLiteral("K: 92 percent right in the latest 25, 80 percent right in the "
                                                    "latest 100, 82 answers, holds the level back: needs ")))
        << k.front().toStdString();
    auto* navaids = progress->findChild<RecordChart*>(QStringLiteral("picNavaidRecord"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(navaids)->childCount(), 1 + 2 * 3);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(progress->findChild<QWidget*>(QStringLiteral("picLegend")))
                    ->text(QAccessible::Name)
                    .contains(QStringLiteral("holds the level back")));
}

// Ident check's part: absent for a learner who never answered there, its figures once they did.
TEST_F(ProgressWindowTest, IdentCheckHasItsOwnPartOnceItHasAnswers)
{
    ProgressWindow* progress = Open();
    EXPECT_FALSE(Find(QStringLiteral("lblIdentTitle"))->isVisible());
    EXPECT_FALSE(Find(QStringLiteral("lblIdentRecord"))->isVisible());
    WriteFile(
        dir.File("skylark.ini"),
        ReadFile(dir.File("skylark.ini")) +
            "\n[IDENTCHECK]\nHISTORY=1110\nSITUATIONS=5123\nDECISIONS=41 34 22 50\nKINDS=214\nRECEIVERS=32\nTIMES=7\n");
    progress->SyncIdentCheck();
    EXPECT_TRUE(Find(QStringLiteral("lblIdentTitle"))->isVisible());
    EXPECT_EQ(Shown("lblIdentRecord"), QStringLiteral("All rounds: 3 of 4 right (75%), median decision 3.8 s\n"
                                                      "Identified: 1 of 1 right (100%), median 3.4 s\n"
                                                      "Wrong station: 1 of 1 right (100%), median 2.2 s\n"
                                                      "Under test: 0 of 1 right (0%), median 5.0 s\n"
                                                      "No ident: no rounds yet\n"
                                                      "VOR down, DME identifying: 1 of 1 right (100%), median 4.1 s\n"
                                                      "VOR: 1 of 1 right (100%), median 3.4 s\n"
                                                      "VOR-DME: 1 of 1 right (100%), median 4.1 s\n"
                                                      "NDB: 1 of 1 right (100%), median 2.2 s\n"
                                                      "Receiver weak: 1 of 1 right (100%), median 3.4 s\n"
                                                      "Receiver fading: 1 of 1 right (100%), median 4.1 s\n"
                                                      "Earlier times, from the ident's start: 1, median 0.7 s"));
}
