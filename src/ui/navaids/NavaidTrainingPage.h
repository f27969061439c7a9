// The NAVAID training page: the identifier's code, four choice boxes (or the typed-answer panel in
// front of them), the Start and mode buttons, the instructions and the level ladder.
#pragma once

#include "core/common/Feedback.h"
#include "core/navaids/NavaidQuizSpeech.h"
#include "ui/widgets/TrainingPage.h"

#include <array>
#include <functional>
#include <optional>

class QPushButton;

namespace skylark {

class NavaidGenerator;
class NavaidQuiz;
class NavaidTrainer;
class QuizButton;
class SoundWait;

// What the page shows and drives: the quiz, its trainer and ladder, the identifiers drawn, its Start
// button, and the wait for the sounds the window plays, which its timer asks.
struct NavaidPageParts {
    NavaidQuiz& quiz;
    NavaidTrainer& trainer;
    NavaidGenerator& navaids;
    QuizButton& button;
    SoundWait& wait;
};
class RovingFocus;

class NavaidTrainingPage final : public TrainingPage {
    Q_OBJECT
public:
    static constexpr int LadderLabels = 10;

    NavaidTrainingPage(QWidget* parent, NavaidPageParts parts, std::function<void()> changed);
    void Sync();
    [[nodiscard]] QTimer& Timer2() { return m_timer.Timer(); }
    // The part of the page a running quiz uses (its code, the choices or the typed answer, and its
    // two buttons), in the page's coordinates: other windows keep clear of it.
    [[nodiscard]] QRect QuizArea() const;

signals:
    void identCheckRequested(); // the "Ident check" link

private:
    // Tells a screen reader what just changed on the page, in one announcement.
    void Announce();

    NavaidPageParts m_parts;
    QLabel* m_lblNAVMorse = nullptr;
    std::array<PictureBox*, 4> m_picNav{};
    std::array<ResultMark, 4> m_marks{}; // the marks the choices show
    ResultMark m_typedMark = ResultMark::None;
    std::array<ClickLabel*, 4> m_lblNID{};
    std::array<ClickLabel*, 4> m_lblNType{};
    PictureBox* m_picTypeNAVAID = nullptr;
    QLabel* m_lblTypeNAVAID = nullptr;
    QPushButton* m_command4 = nullptr;
    QPushButton* m_command1 = nullptr;
    ClickLabel* m_howToAnswer = nullptr; // the paragraph on answering, by choice or by typing
    RovingFocus* m_choiceKeys = nullptr; // the four choices: one Tab stop, arrow keys among them
    QWidget* m_choices = nullptr;        // the group that holds them
    NavaidQuizSpeech m_speech;           // what a screen reader has been told
};

} // namespace skylark
