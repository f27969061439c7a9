/*
 * Turns the quiz's visible state into words for a screen reader by comparing it with what was last
 * announced. Follow is meant to be called repeatedly while the quiz changes: the question number,
 * the last pick and a result flag keep each event from being spoken twice. It has to run between
 * the reveal and the quiz's evaluation, which clears the box colours that a multiple choice result
 * is read from.
 */
#include "core/navaids/NavaidQuizSpeech.h"

#include "core/navaids/NavaidGenerator.h"
#include "core/navaids/NavaidQuiz.h"

namespace skylark {

std::string NavaidQuizSpeech::Follow(const NavaidQuiz& quiz, const NavaidGenerator& navaids,
                                     const NavaidTrainer& trainer, bool running)
{
    std::string said;
    const std::string level = m_level.Follow(trainer.ShownLadder().Painted(), running);
    if (quiz.Questions != m_question) {
        // A new question (its sound has just played).
        m_question = quiz.Questions;
        // Forget the old pick and result, or the same box picked again, and the new result, would
        // go unspoken.
        m_choice = -1;
        m_result = false;
        AddWords(said, m_level.Release());
        if (trainer.lblNAVMorseVisible && !quiz.lblNAVMorse.empty()) {
            AddWords(said, "Code: " + SpokenCode(quiz.lblNAVMorse) + ".");
        }
        if (!quiz.TypeNavaids) {
            std::string choices;
            for (std::size_t i = 0; i < navaids.lblNID.size(); ++i) {
                if (!navaids.lblNID[i].empty()) {
                    // An empty box is left out but the others keep their numbers, which match the
                    // keys 1 to 4.
                    choices += (choices.empty() ? "" : ", ") + std::to_string(i + 1) + ": " +
                               SpelledIdentifier(navaids.lblNID[i]);
                }
            }
            if (!choices.empty()) {
                AddWords(said, "Choices " + choices + ".");
            }
        }
    }
    // The answer text stays filled from the reveal until the next question, so picks are not
    // followed in between.
    const bool revealed = !quiz.lblTypeNAVAID.empty();
    if (!quiz.TypeNavaids && !revealed) {
        int chosen = -1;
        for (int i = 0; i < NavaidGenerator::Choices; ++i) {
            chosen = quiz.ChoiceSelected(i) ? i : chosen;
        }
        // A selection that was cleared gives -1, which is remembered but not spoken.
        if (chosen != m_choice && chosen >= 0) {
            AddWords(said, "Chosen: " + std::to_string(chosen + 1) + ", " +
                               SpelledIdentifier(navaids.lblNID[static_cast<std::size_t>(chosen)]) + ".");
        }
        m_choice = chosen;
    }
    if (!m_result && quiz.Questions != 0 && revealed) {
        m_result = true;
        // Typed mode judges by the panel alone and skips the loop; multiple choice needs one box
        // marked right.
        bool right = quiz.TypeNavaids && quiz.TypedMark() == ResultMark::Right;
        for (int i = 0; i < NavaidGenerator::Choices && !quiz.TypeNavaids; ++i) {
            right = right || quiz.ChoiceMark(i) == ResultMark::Right;
        }
        const std::string correct = SpelledIdentifier(navaids.CorrectNavaid);
        AddWords(said, right ? "Right: " + correct + "." : "Wrong: it was " + correct + ".");
    }
    AddWords(said, level);
    return said;
}

} // namespace skylark
