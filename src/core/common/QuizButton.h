// The start/pause/resume button of a quiz together with the quiz's timer, whose state it decides.
// Both quizzes use one each; the tab strip pauses the quiz whose page is hidden.
#pragma once

#include <string>
#include <string_view>

namespace skylark {

namespace captions {
inline constexpr std::string_view Start = "&Start";
inline constexpr std::string_view Pause = "&Pause";
inline constexpr std::string_view Unpause = "&Unpause";
} // namespace captions

class QuizButton {
public:
    [[nodiscard]] bool TimerEnabled() const { return m_timerEnabled; }
    [[nodiscard]] const std::string& Caption() const { return m_caption; }

    // "&Start" or "&Unpause": run; "&Pause": pause.
    void Click();
    // Another tab was chosen: the timer stops and a started quiz reads "&Unpause".
    void PauseForOtherTab();
    // The quiz stops (training completed); the caption is reset separately, after the dialog.
    void StopTimer() { m_timerEnabled = false; }
    void ResetCaption() { m_caption = captions::Start; }

private:
    bool m_timerEnabled = false;
    std::string m_caption{captions::Start};
};

} // namespace skylark
