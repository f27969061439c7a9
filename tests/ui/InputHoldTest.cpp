// Input that comes while a sound the window waits for plays: it waits, and once the sound has ended
// it is handled in the order it came, as the window system would have handed it over then (a key to
// the control that has the focus at that moment, a click to what lies under it).
#include "ui/widgets/InputHold.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

using namespace skylark;

namespace {

class InputHoldTest : public ::testing::Test {
protected:
    InputHoldTest()
    {
        auto* layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        second = new QLineEdit(&window);
        button = new QPushButton(QStringLiteral("Start"), &window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { log += "click "; });
        QObject::connect(first, &QLineEdit::textEdited,
                         [this](const QString& t) { log += "first:" + t.toStdString() + " "; });
        QObject::connect(second, &QLineEdit::textEdited,
                         [this](const QString& t) { log += "second:" + t.toStdString() + " "; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
        first->setFocus();
    }
    // As the window system hands them over: to the window, which passes them on.
    void Key(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }
    void Click(QWidget* w)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, w->mapTo(&window, w->rect().center()));
    }

    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QPushButton* button = nullptr;
    // Lets the event loop run until the log reads `expected` (or two seconds have passed).
    void LogBecomes(const std::string& expected)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return log == expected; }, 2000))
            << "the log reads \"" << log << "\", not \"" << expected << '"';
    }

    std::string log;
    bool sounding = false;
    InputHold hold{[this] { return sounding; }, [this] { log += "ended "; }, [this] { log += "released "; },
                   [this](const QWidget* target) { return target != &ownTime; }};
    QWidget ownTime; // a window whose input never waits
};

TEST_F(InputHoldTest, InputDuringASoundWaitsAndComesInOrderWhereTheFocusIsThen)
{
    sounding = true;
    hold.SoundStarted();
    Key(Qt::Key_A);
    Key(Qt::Key_Tab); // moves the focus once it is handled: the next key follows it
    Key(Qt::Key_B);
    Click(button);
    QApplication::processEvents();
    EXPECT_EQ(log, "") << "input was handled during the sound";
    EXPECT_GT(hold.Waiting(), 0U);
    QTest::qWait(3 * InputHold::WatchMs);
    EXPECT_EQ(log, "") << "input was handled during the sound";

    sounding = false;
    LogBecomes("ended first:a second:b click released ");
    EXPECT_EQ(first->text(), QStringLiteral("a"));
    EXPECT_EQ(second->text(), QStringLiteral("b"));
    EXPECT_EQ(hold.Waiting(), 0U);

    // No sound: input goes straight through.
    log.clear();
    first->setFocus(); // the click gave the button the focus
    Key(Qt::Key_C);
    QApplication::processEvents();
    EXPECT_EQ(log, "first:ac ");
}

// Clicks at different places during a sound: each lands where it was made, and a click on a field
// gives it the focus before the keys that came after it.
TEST_F(InputHoldTest, EachClickDuringASoundLandsWhereItWasMade)
{
    sounding = true;
    hold.SoundStarted();
    Click(button);
    Click(second);
    Key(Qt::Key_B);
    Click(button);
    QApplication::processEvents();
    EXPECT_EQ(log, "");
    sounding = false;
    LogBecomes("ended click second:b click released ");
    EXPECT_EQ(first->text(), QString());
}

// A double click during a sound counts as it would after it: two clicks, not three.
TEST_F(InputHoldTest, ADoubleClickDuringASoundCountsAsItWouldAfterIt)
{
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
    QApplication::processEvents();
    const std::string free = log;
    ASSERT_NE(free, "");
    log.clear();
    sounding = true;
    hold.SoundStarted();
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
    QApplication::processEvents();
    EXPECT_EQ(log, "");
    sounding = false;
    LogBecomes("ended " + free + "released ");
}

// A window that keeps its own time (its own sound, its own clock) takes its input during a sound.
TEST_F(InputHoldTest, InputToAWindowThatKeepsItsOwnTimeNeverWaits)
{
    auto* field = new QLineEdit(&ownTime);
    QObject::connect(field, &QLineEdit::textEdited,
                     [this](const QString& t) { log += "own:" + t.toStdString() + " "; });
    ownTime.show();
    ownTime.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ownTime, 2000));
    field->setFocus();
    sounding = true;
    hold.SoundStarted();
    QTest::keyClick(ownTime.windowHandle(), Qt::Key_X);
    QTest::mouseClick(ownTime.windowHandle(), Qt::LeftButton, {}, field->mapTo(&ownTime, field->rect().center()));
    QApplication::processEvents();
    EXPECT_EQ(log, "own:x ");
    EXPECT_EQ(hold.Waiting(), 0U);
    sounding = false;
    LogBecomes("own:x ended released ");
}

// A piece of input that starts another sound: what came after it waits for that sound's end too.
TEST_F(InputHoldTest, InputThatStartsASoundHoldsWhatCameAfterIt)
{
    QObject::connect(first, &QLineEdit::textEdited, [this] {
        sounding = true;
        hold.SoundStarted();
    });
    sounding = true;
    hold.SoundStarted();
    Key(Qt::Key_A);
    Key(Qt::Key_Tab);
    Key(Qt::Key_B);
    sounding = false;
    LogBecomes("ended first:a ");
    QTest::qWait(3 * InputHold::WatchMs);
    EXPECT_EQ(log, "ended first:a ") << "input after the one that started a sound did not wait for it";
    EXPECT_EQ(second->text(), QString());
    sounding = false;
    LogBecomes("ended first:a ended second:b released ");
}

// The window closes during a sound: what was typed before the close still counts, in order.
TEST_F(InputHoldTest, AFlushHandlesWhatWaitsInOrderWhileTheSoundStillPlays)
{
    sounding = true;
    hold.SoundStarted();
    Key(Qt::Key_A);
    Key(Qt::Key_Tab);
    Key(Qt::Key_B);
    QApplication::processEvents();
    EXPECT_EQ(log, "");
    hold.Flush();
    EXPECT_EQ(log, "first:a second:b ");
    EXPECT_EQ(hold.Waiting(), 0U);
}

} // namespace
