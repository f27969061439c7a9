// The timed NAVAID quiz: one question every 40 ticks of 100 ms. Tick 1 builds four choices and
// plays the identifier; answers (a choice, or typed letters) are open until tick 30, which reveals
// and records the result; tick 40 evaluates the stage and clears the choices.
#pragma once

#include "core/common/Colours.h"
#include "core/common/Feedback.h"

#include <array>
#include <cstdint>
#include <string>

namespace skylark {

class LetterTable;
class MorsePlayer;
class NavaidGenerator;
class NavaidTrainer;
class QuizButton;
class SettingsStore;
struct QuizShared;

namespace captions {
inline constexpr std::string_view MultipleChoice = "Multiple Choice NAVAIDs";
inline constexpr std::string_view TypeIdentifiers = "type identifiers rather than multiple choice (this is harder!)";
} // namespace captions

class NavaidQuiz {
public:
    static constexpr int AskTick = 1;
    static constexpr int RevealTick = 30;
    static constexpr int EvaluateTick = 40;

    NavaidQuiz(const LetterTable& table, NavaidGenerator& generator, NavaidTrainer& trainer, MorsePlayer& player,
               const SettingsStore& settings, QuizShared& shared, QuizButton& command4);

    void Tick();
    void SelectNavChoice(int index);
    [[nodiscard]] static bool IsLetterKey(char32_t key);
    [[nodiscard]] static bool IsChoiceKey(char32_t key) { return key >= U'1' && key <= U'4'; }
    // Key routing: typed mode takes every key while the timer runs; multiple choice takes 1..4.
    [[nodiscard]] bool TakesTypedKeys() const;
    [[nodiscard]] bool TakesChoiceKeys() const;
    void TypedKey(char32_t key);
    void ChoiceKey(char32_t key);
    void Command4Click();
    void Command1Click();
    void ReadOption();

    [[nodiscard]] std::string Command1Caption() const;
    // Choice box i: whether it is the one picked, the check or cross beside its colour, and what
    // assistive technology reads for it (number, identifier, kind, code read aloud, result).
    [[nodiscard]] bool ChoiceSelected(int i) const { return picNav.at(static_cast<std::size_t>(i)) == colours::Yellow; }
    // Once the answer is shown: a check on the right choice (green when chosen, pink when missed) and a
    // cross on a wrong choice, which stays the selection's yellow.
    [[nodiscard]] ResultMark ChoiceMark(int i) const;
    [[nodiscard]] std::string ChoiceName(int i) const;
    // The typed-mode panel's check or cross; none in multiple choice, where the panel is hidden.
    [[nodiscard]] ResultMark TypedMark() const { return TypeNavaids ? MarkOf(picTypeNAVAID) : ResultMark::None; }
    // Drops the question in progress as if the quiz had never started (starting again as a new
    // learner): nothing more is recorded or counted, the choices, code and typed panel are cleared,
    // the quiz stops.
    void Abandon();

    std::int16_t NAVTick = 0;
    // A question is asked and its answer not shown yet.
    [[nodiscard]] bool QuestionOpen() const { return NAVTick >= AskTick && NAVTick < RevealTick; }
    std::uint32_t Questions = 0; // questions asked in this run: a new number is a new question
    bool TypeNavaids = false;
    std::string TypedNavaid;
    std::array<colours::Rgb, 4> picNav{colours::White, colours::SystemWindow, colours::SystemWindow,
                                       colours::SystemWindow};
    colours::Rgb picTypeNAVAID = colours::White;
    std::string lblTypeNAVAID;
    bool lblTypeNAVAIDVisible = false;
    std::string lblNAVMorse;

private:
    void Ask();
    void Reveal();
    void Evaluate();

    const LetterTable& m_table;
    NavaidGenerator& m_generator;
    NavaidTrainer& m_trainer;
    MorsePlayer& m_player;
    const SettingsStore& m_settings;
    QuizShared& m_shared;
    QuizButton& m_command4;
};

} // namespace skylark
