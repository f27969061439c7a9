// What a training page's 100 ms timer does at each tick: the quiz ticks while its Start button has
// the timer on, and a tick that falls inside a sound waits for the sound's end (SoundWait), when
// it runs and the page's timer counts its next interval from there.
#pragma once

#include "core/common/QuizButton.h"
#include "core/common/SoundWait.h"

#include <functional>
#include <utility>

namespace skylark {

class QuizTimer {
public:
    // tick: the quiz's tick.
    QuizTimer(const QuizButton& button, SoundWait& wait, SoundWait::Timer timer, std::function<void()> tick)
        : m_button(button)
        , m_wait(wait)
        , m_timer(timer)
        , m_tick(std::move(tick))
    {
    }

    // A tick of the page's timer.
    void Tick()
    {
        if (m_button.TimerEnabled() && m_wait.TickRuns(m_timer)) {
            m_tick();
        }
    }
    // The tick kept for a sound's end, now that it has been handled: whether it ran (the page then
    // starts its timer again, so that the next interval counts from now).
    bool RunDue()
    {
        if (!m_button.TimerEnabled()) {
            return false;
        }
        m_tick();
        return true;
    }

private:
    const QuizButton& m_button;
    SoundWait& m_wait;
    SoundWait::Timer m_timer;
    std::function<void()> m_tick;
};

} // namespace skylark
