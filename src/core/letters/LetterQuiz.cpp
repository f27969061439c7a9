/*
 * Runs the letter quiz as a counter that Tick advances, with a question asked, its letter revealed
 * and the stage evaluated at fixed counts. The shared AnswerOpen flag ties the parts together: Ask
 * opens it, an answer or the reveal closes it, and TakesKeys reads it. Scores and the choice of
 * groups are left to the trainer, while the button holds the running state.
 */
#include "core/letters/LetterQuiz.h"

#include "core/common/Dialogs.h"
#include "core/common/QuizButton.h"
#include "core/letters/LetterTrainer.h"
#include "core/morse/LetterTable.h"
#include "core/morse/MorsePlayer.h"
#include "core/settings/SettingsStore.h"

namespace skylark {

LetterQuiz::LetterQuiz(LetterTable& table, LetterTrainer& trainer, MorsePlayer& player, const SettingsStore& settings,
                       QuizShared& shared, QuizButton& command2)
    : m_table(table)
    , m_trainer(trainer)
    , m_player(player)
    , m_settings(settings)
    , m_shared(shared)
    , m_command2(command2)
{
}

void LetterQuiz::Tick()
{
    ++LetTick;
    // With the immediate jump on, an answer given at tick 5 makes the next tick 20 instead of 6,
    // so the letter shows at once.
    if (chkImmediate && LetTick > AskTick && LetTick < RevealTick && !m_shared.AnswerOpen) {
        LetTick = RevealTick;
    }
    switch (LetTick) {
    case AskTick:
        Ask();
        break;
    case RevealTick:
        m_shared.AnswerOpen = false;
        lblLetA = CorrectLetter;
        break;
    case EvaluateTick:
        m_trainer.SetLetTrainStage();
        lblMorseA.clear();
        lblLetA.clear();
        // Back to 0, so that the next tick is 1 and asks again.
        LetTick = 0;
        break;
    default:
        break;
    }
}

void LetterQuiz::Ask()
{
    shpLetCorr = colours::White;
    m_shared.AnswerOpen = true;
    // Start refuses to run without a group in play; this guards the draw against any other way in.
    if (!m_trainer.AnyGroupInPlay() && !m_trainer.PutStageInForce()) {
        m_shared.AnswerOpen = false;
        m_command2.StopTimer();
        m_command2.ResetCaption();
        LetTick = 0;
        return;
    }
    std::int16_t index = 0;
    // Draws again until the letter's group is active. Without an active group this would never
    // end, hence the check above.
    do {
        index = m_table.Random126();
    } while (!m_trainer.GroupActive(m_table[index].Group));
    const MorseLetter& letter = m_table[index];
    m_trainer.CountQuestion(letter.Group);
    CorrectLetterIndex = index;
    CorrectLetter = letter.Letter;
    // Goes up even when the same letter is drawn twice running, which is how a listener tells the
    // questions apart.
    ++Questions;
    lblMorseA = m_trainer.GroupInvisible(letter.Group) ? std::string() : letter.Code;
    m_player.PlayMorse(letter.Code);
    lblLetA.clear();
}

bool LetterQuiz::TakesKeys() const
{
    return m_command2.TimerEnabled() && m_shared.AnswerOpen;
}

// Does not test AnswerOpen itself, so TakesKeys has to be asked first. Closing the flag here is
// what limits a question to one scored answer.
void LetterQuiz::KeyAnswer(char32_t character)
{
    if (CorrectLetterIndex == 0) {
        // No letter has been asked in this run: there is nothing to score against.
        return;
    }
    m_shared.AnswerOpen = false;
    char32_t upper = character;
    if (upper >= U'a' && upper <= U'z') {
        upper -= U'a' - U'A';
    }
    // Only a one-character letter can be matched; any other counts as incorrect.
    if (CorrectLetter.size() == 1 && upper == static_cast<char32_t>(CorrectLetter[0])) {
        shpLetCorr = colours::Green;
        m_trainer.wasCorrect(CorrectLetterIndex);
    } else {
        shpLetCorr = colours::Red;
        m_trainer.wasIncorrect(CorrectLetterIndex);
    }
}

// Questions is not reset, so the next question still gets a new number. The zero index makes Mark
// return None although the box is red.
void LetterQuiz::Abandon()
{
    LetTick = 0;
    CorrectLetterIndex = 0;
    CorrectLetter.clear();
    m_shared.AnswerOpen = false;
    lblMorseA.clear();
    lblLetA.clear();
    shpLetCorr = colours::Red;
    m_command2.StopTimer();
    m_command2.ResetCaption();
}

void LetterQuiz::Command2Click()
{
    // Only a click on Start is checked; pausing and unpausing go straight to the button.
    if (m_command2.Caption() == captions::Start && !m_trainer.AnyGroupInPlay() && !m_trainer.PutStageInForce()) {
        // A stored stage outside the table: there is nothing to ask until a level is chosen.
        return;
    }
    m_command2.Click();
}

void LetterQuiz::ImmediateClick(bool ticked)
{
    chkImmediate = ticked;
    m_settings.SetOn(keys::ImmediateJump, ticked);
}

void LetterQuiz::ReadOption()
{
    chkImmediate = m_settings.IsOn(keys::ImmediateJump);
}

} // namespace skylark
