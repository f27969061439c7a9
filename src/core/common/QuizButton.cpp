/*
 * Keeps the quiz's timer flag and its button's caption in step, on clicks and on tab changes.
 */
#include "core/common/QuizButton.h"

namespace skylark {

void QuizButton::Click()
{
    if (m_caption == captions::Start || m_caption == captions::Unpause) {
        m_timerEnabled = true;
        m_caption = captions::Pause;
    } else {
        m_timerEnabled = false;
        m_caption = captions::Unpause;
    }
}

void QuizButton::PauseForOtherTab()
{
    m_timerEnabled = false;
    // A quiz not yet started keeps Start, having nothing to resume.
    if (m_caption != captions::Start) {
        m_caption = captions::Unpause;
    }
}

} // namespace skylark
