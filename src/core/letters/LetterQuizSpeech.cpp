/*
 * Compares the quiz with what was last spoken and returns words for the differences. It has to be
 * called between changes, since it sees only the present state.
 */
#include "core/letters/LetterQuizSpeech.h"

#include "core/letters/LetterQuiz.h"
#include "core/letters/LetterTrainer.h"

namespace skylark {

std::string LetterQuizSpeech::Follow(const LetterQuiz& quiz, const LetterTrainer& trainer, bool running)
{
    std::string said;
    // Taken on every call and before Release, though its words are added last.
    const std::string level = m_level.Follow(trainer.ShownLadder().Painted(), running);
    if (quiz.Questions != m_question) {
        // A new question (its sound has just played).
        m_question = quiz.Questions;
        m_result = false;
        AddWords(said, m_level.Release());
        if (!quiz.lblMorseA.empty()) {
            AddWords(said, "Code: " + SpokenCode(quiz.lblMorseA) + ".");
        }
    }
    if (!m_result && quiz.CorrectLetterIndex != 0) {
        const ResultMark mark = quiz.Mark();
        // Set first, so a wrong answer is not followed by "It was K." at the reveal. With no
        // result to tell yet, it is cleared again below and the next call looks once more.
        m_result = true;
        if (mark == ResultMark::Right) {
            AddWords(said, "Right: " + quiz.CorrectLetter + ".");
        } else if (mark == ResultMark::Wrong) {
            AddWords(said, "Wrong: it was " + quiz.CorrectLetter + ".");
        } else if (!quiz.lblLetA.empty()) {
            AddWords(said, "It was " + quiz.CorrectLetter + ".");
        } else {
            m_result = false;
        }
    }
    AddWords(said, level);
    return said;
}

} // namespace skylark
