// The timed letter quiz: one question every 30 ticks of 100 ms. Tick 1 draws a letter of the
// groups in play, shows its code (unless asked by sound alone) and plays it; answers are taken
// until tick 20, which shows the letter; tick 30 evaluates the stage.
#pragma once

#include "core/common/Colours.h"
#include "core/common/Feedback.h"

#include <cstdint>
#include <string>

namespace skylark {

class LetterTable;
class LetterTrainer;
class MorsePlayer;
class QuizButton;
class SettingsStore;
struct QuizShared;

class LetterQuiz {
public:
    static constexpr int AskTick = 1;
    static constexpr int RevealTick = 20;
    static constexpr int EvaluateTick = 30;

    LetterQuiz(LetterTable& table, LetterTrainer& trainer, MorsePlayer& player, const SettingsStore& settings,
               QuizShared& shared, QuizButton& command2);

    // One tick of Timer1.
    void Tick();
    // Whether the letter branch of the key routing takes a typed character now.
    [[nodiscard]] bool TakesKeys() const;
    // The letter branch: one typed character is the answer to the question.
    void KeyAnswer(char32_t character);
    // Start, Pause, Unpause.
    void Command2Click();
    // The immediate-jump box was clicked and is now ticked or clear.
    void ImmediateClick(bool ticked);
    // Start-up: the stored option.
    void ReadOption();
    // Drops the question in progress as if the quiz had never started (starting again as a new
    // learner): nothing more is scored, the code, letter and feedback are cleared, the quiz stops.
    void Abandon();

    std::int16_t LetTick = 0;
    std::uint32_t Questions = 0;         // questions asked in this run: a new number is a new question
    std::int16_t CorrectLetterIndex = 0; // 0 until the first question of the run
    std::string CorrectLetter;
    bool chkImmediate = false;
    std::string lblMorseA; // caption: the code asked
    std::string lblLetA;   // caption: the answer letter
    colours::Rgb shpLetCorr = colours::Red;
    // A question is asked and its letter not shown yet (answered or not): what is shown elsewhere
    // must not tell which letter it is.
    [[nodiscard]] bool QuestionOpen() const
    {
        return CorrectLetterIndex != 0 && LetTick >= AskTick && LetTick < RevealTick && lblLetA.empty();
    }
    // The check or cross beside the feedback box's colour; none before the first question.
    [[nodiscard]] ResultMark Mark() const { return CorrectLetterIndex == 0 ? ResultMark::None : MarkOf(shpLetCorr); }

private:
    void Ask();

    LetterTable& m_table;
    LetterTrainer& m_trainer;
    MorsePlayer& m_player;
    const SettingsStore& m_settings;
    QuizShared& m_shared;
    QuizButton& m_command2;
};

} // namespace skylark
