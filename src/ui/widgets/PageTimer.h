// A training page's quiz timer: a precise 100 ms QTimer that runs while the quiz's Start button has
// the timer on, and ticks the quiz by the QuizTimer rule (a tick inside a sound waits for its end).
#pragma once

#include "core/common/QuizTimer.h"

#include <QTimer>
#include <functional>

namespace skylark {

class PageTimer {
public:
    // name: the timer's objectName; tick: the quiz's tick; ticked: after each tick the timer ran.
    PageTimer(QObject* page, const QString& name, QuizButton& button, SoundWait& wait, SoundWait::Timer which,
              std::function<void()> tick, std::function<void()> ticked);
    PageTimer(const PageTimer&) = delete;
    PageTimer& operator=(const PageTimer&) = delete;

    [[nodiscard]] QTimer& Timer() { return m_timer; }
    // The tick that fell due while a sound played, once it has ended: the next interval counts from
    // now.
    void RunDueTick();
    // Starts or stops the timer with the Start button.
    void Follow();

private:
    const QuizButton& m_button;
    QuizTimer m_quizTimer;
    std::function<void()> m_ticked;
    QTimer m_timer;
};

} // namespace skylark
