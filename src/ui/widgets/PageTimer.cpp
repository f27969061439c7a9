/*
 * Drives a quiz tick from a 100 ms timer, or from RunDueTick when a tick was put off, and calls
 * m_ticked after both.
 */
#include "ui/widgets/PageTimer.h"

namespace skylark {

PageTimer::PageTimer(QObject* page, const QString& name, QuizButton& button, SoundWait& wait, SoundWait::Timer which,
                     std::function<void()> tick, std::function<void()> ticked)
    : m_button(button)
    , m_quizTimer(button, wait, which, std::move(tick))
    , m_ticked(std::move(ticked))
{
    m_timer.setObjectName(name);
    m_timer.setInterval(100);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, page, [this] {
        m_quizTimer.Tick();
        m_ticked();
    });
}

void PageTimer::RunDueTick()
{
    // Starting a running QTimer restarts its interval, so the next timeout is a full 100 ms away.
    if (m_quizTimer.RunDue()) {
        m_timer.start();
    }
    m_ticked();
}

void PageTimer::Follow()
{
    // Acts on a difference only: restarting a running timer at each call would keep pushing its
    // tick back.
    if (m_button.TimerEnabled() != m_timer.isActive()) {
        if (m_button.TimerEnabled()) {
            m_timer.start();
        } else {
            m_timer.stop();
        }
    }
}

} // namespace skylark
