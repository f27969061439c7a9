// The Letter Training page: the code and letter of the question in very large type, the feedback
// box, the Start button, the immediate-jump option, the explanations and the level ladder.
#pragma once

#include "core/common/Feedback.h"
#include "core/letters/LetterQuizSpeech.h"
#include "ui/widgets/TrainingPage.h"

#include <functional>
#include <optional>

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

class LetterTrainingPage final : public TrainingPage {
    Q_OBJECT
public:
    static constexpr int LadderLabels = 21;

    LetterTrainingPage(QWidget* parent, LetterPageParts parts, std::function<void()> changed);
    void Sync();
    [[nodiscard]] QTimer& Timer1() { return m_timer.Timer(); }
    // The part of the page a running quiz uses (its code, its letter, its feedback, Start and the
    // check box), in the page's coordinates: other windows keep clear of it.
    [[nodiscard]] QRect QuizArea() const;

private:
    // Tells a screen reader what just changed on the page, in one announcement.
    void Announce();

    LetterPageParts m_parts;
    QLabel* m_lblMorseA = nullptr;
    QLabel* m_lblLetA = nullptr;
    PictureBox* m_shpLetCorr = nullptr;
    ResultMark m_mark = ResultMark::None; // the mark m_shpLetCorr shows
    QPushButton* m_command2 = nullptr;
    QCheckBox* m_chkImmediate = nullptr;
    LetterQuizSpeech m_speech; // what a screen reader has been told
};

} // namespace skylark
