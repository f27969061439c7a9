// What a screen reader is told of the letter quiz as it runs: each change the page shows, once.
#pragma once

#include "core/common/Feedback.h"
#include "core/letters/LetterTrainer.h"

#include <cstdint>
#include <string>

namespace skylark {

class LetterQuiz;

class LetterQuizSpeech {
public:
    // The words for what changed since the last call, in one sentence or more; empty when nothing
    // did. A new question: its code where the page shows it. The result the moment the box shows it
    // ("Right: K.", "Wrong: it was K."), or the letter let pass when it shows ("It was K."). A new
    // level (see LevelChangeWords): while the quiz runs, with its next question, before the code
    // ("Letter level 1 passed. Now on level 2. Code: ..."), once that question's sound is over.
    [[nodiscard]] std::string Follow(const LetterQuiz& quiz, const LetterTrainer& trainer, bool running);
    // The learner picked the next level on the ladder.
    void LevelChosen() { m_level.Chosen(); }

private:
    std::uint32_t m_question = 0;
    bool m_result = false;
    LevelWatch m_level{"Letter", LetterTrainer::Levels};
};

} // namespace skylark
