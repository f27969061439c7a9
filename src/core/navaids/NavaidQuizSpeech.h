// What a screen reader is told of the NAVAID quiz as it runs: each change the page shows, once.
#pragma once

#include "core/common/Feedback.h"
#include "core/navaids/NavaidTrainer.h"

#include <cstdint>
#include <string>

namespace skylark {

class NavaidGenerator;
class NavaidQuiz;

class NavaidQuizSpeech {
public:
    // The words for what changed since the last call; empty when nothing did. A new question: its
    // code where the page shows it, and in multiple choice the four choices spelled ("Choices 1:
    // B O S, 2: ..."). A pick while the question is open ("Chosen: 2, B O T."). The reveal ("Right:
    // B O S." or "Wrong: it was B O S."). A new level (see LevelChangeWords): while the quiz runs,
    // with its next question, before the code ("NAVAID level 1 passed. Now on level 2. Code: ..."),
    // once that question's sound is over.
    [[nodiscard]] std::string Follow(const NavaidQuiz& quiz, const NavaidGenerator& navaids,
                                     const NavaidTrainer& trainer, bool running);
    // The learner picked the next level on the ladder.
    void LevelChosen() { m_level.Chosen(); }

private:
    std::uint32_t m_question = 0;
    int m_choice = -1;
    bool m_result = false;
    LevelWatch m_level{"NAVAID", NavaidTrainer::Levels};
};

} // namespace skylark
