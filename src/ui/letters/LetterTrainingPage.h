// The Letter Training page: the code and letter of the question in very large type, the feedback
// box, the Start button, the immediate-jump option, the explanations and the level ladder.
#pragma once

#include "core/common/Feedback.h"
#include "core/common/QuizTimer.h"
#include "core/letters/LetterQuizSpeech.h"
#include "ui/widgets/PageWidgets.h"

#include <QTimer>
#include <array>
#include <functional>

class QCheckBox;
class QPushButton;

namespace skylark {

class LetterQuiz;
class LetterTrainer;
class QuizButton;
class SoundWait;

// What the page shows and drives: the quiz, its trainer and ladder, its Start button, and the wait
// for the sounds the window plays, which its timer asks.
struct LetterPageParts {
    LetterQuiz& quiz;
    LetterTrainer& trainer;
    QuizButton& button;
    SoundWait& wait;
};

class LetterTrainingPage final : public PictureBox {
    Q_OBJECT
public:
    static constexpr int LadderLabels = 21;

    LetterTrainingPage(QWidget* parent, LetterPageParts parts, std::function<void()> changed);
    void Sync();
    [[nodiscard]] QTimer& Timer1() { return m_timer1; }
    // The tick that fell due while a sound played, once it has ended.
    void RunDueTick();
    // The part of the page a running quiz uses (its code, its letter, its feedback, Start and the
    // check box), in the page's coordinates: other windows keep clear of it.
    [[nodiscard]] QRect QuizArea() const;

signals:
    void progressRequested(); // the "Your progress" link
    void soundRequested();    // the "Sound settings" link

private:
    void PlaceElements();
    // Tells a screen reader what just changed on the page, in one announcement.
    void Announce();

    LetterPageParts m_parts;
    QuizTimer m_quizTimer; // what the page's timer does at each tick
    std::function<void()> m_changed;
    QTimer m_timer1;
    QLabel* m_lblMorseA = nullptr;
    QLabel* m_lblLetA = nullptr;
    PictureBox* m_shpLetCorr = nullptr;
    ResultMark m_mark = ResultMark::None; // the mark m_shpLetCorr shows
    QPushButton* m_command2 = nullptr;
    QCheckBox* m_chkImmediate = nullptr;
    std::array<ClickLabel*, LadderLabels> m_ladder{};
    LetterQuizSpeech m_speech; // what a screen reader has been told
};

} // namespace skylark
