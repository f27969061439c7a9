// The quiz timers' part of the rule for a sound the window waits for: a tick inside the sound, or
// after it but before the window has handled its end, waits; at the end each timer that fell due
// runs once.
#include "core/common/SoundWait.h"
#include "core/common/QuizTimer.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>

using namespace skylark;
using namespace skylark::test;

namespace {

class SoundWaitTest : public ::testing::Test {
protected:
    SoundWaitTest()
    {
        player.sounding = [this] { return sounding; };
    }
    RecordingPlayer player;
    bool sounding = false;
    SoundWait wait{player};
};

TEST_F(SoundWaitTest, TicksInsideASoundRunOnceEachAtItsHandledEnd)
{
    EXPECT_TRUE(wait.TickRuns(SoundWait::LetterTimer)) << "no sound: a tick runs";
    wait.Began();
    sounding = true;
    EXPECT_TRUE(wait.Holding());
    EXPECT_FALSE(wait.TickRuns(SoundWait::LetterTimer));
    EXPECT_FALSE(wait.TickRuns(SoundWait::LetterTimer));
    sounding = false;
    // Over, but its end not yet handled: the input that waited must come before any tick.
    EXPECT_FALSE(wait.Holding());
    EXPECT_FALSE(wait.TickRuns(SoundWait::LetterTimer)) << "a tick ran before the input that waited";
    EXPECT_EQ(wait.TakeDueTicks(), std::vector<SoundWait::Timer>{SoundWait::LetterTimer}) << "one tick for all";
    EXPECT_TRUE(wait.TakeDueTicks().empty());
    EXPECT_TRUE(wait.TickRuns(SoundWait::LetterTimer));
}

TEST_F(SoundWaitTest, OnlyTheTimersThatFellDueRun)
{
    wait.Began();
    sounding = true;
    EXPECT_FALSE(wait.TickRuns(SoundWait::NavaidTimer));
    sounding = false;
    EXPECT_EQ(wait.TakeDueTicks(), std::vector<SoundWait::Timer>{SoundWait::NavaidTimer});
    // A sound with no tick inside it: nothing runs at its end.
    wait.Began();
    EXPECT_TRUE(wait.TakeDueTicks().empty());
}

// A sound the window did not start (the welcome dialog's sound check) is never handled as ended: a
// tick kept during it gives way to the first tick that runs after it, instead of running later as
// an extra one.
TEST_F(SoundWaitTest, ATickKeptForASoundWhoseEndIsNotHandledGivesWayToTheNextTick)
{
    sounding = true;
    EXPECT_FALSE(wait.TickRuns(SoundWait::LetterTimer));
    sounding = false;
    EXPECT_TRUE(wait.TickRuns(SoundWait::LetterTimer));
    EXPECT_TRUE(wait.TakeDueTicks().empty()) << "the kept tick would run again";
}

} // namespace

namespace {

// A training page's timer: the quiz ticks only while its button has the timer on; a tick inside a
// sound waits for the sound's handled end, and runs then only if the timer is still on.
TEST_F(SoundWaitTest, AQuizTimerTicksOnlyWhileOnAndKeepsATickInsideASound)
{
    QuizButton button;
    int ticks = 0;
    QuizTimer timer(button, wait, SoundWait::NavaidTimer, [&ticks] { ++ticks; });
    timer.Tick();
    EXPECT_EQ(ticks, 0) << "the timer is off before Start";
    EXPECT_FALSE(timer.RunDue());
    button.Click(); // Start
    timer.Tick();
    EXPECT_EQ(ticks, 1);
    wait.Began();
    sounding = true;
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(ticks, 1) << "a tick ran inside the sound";
    sounding = false;
    EXPECT_EQ(wait.TakeDueTicks(), std::vector<SoundWait::Timer>{SoundWait::NavaidTimer});
    EXPECT_TRUE(timer.RunDue());
    EXPECT_EQ(ticks, 2) << "one tick for those that fell inside the sound";
    button.Click(); // Pause
    EXPECT_FALSE(timer.RunDue()) << "paused during the sound: its kept tick does not run";
    EXPECT_EQ(ticks, 2);
}

} // namespace
