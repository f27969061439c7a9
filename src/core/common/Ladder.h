// A trainer's ladder of levels as the page last painted it: which levels are passed, the colour of
// each rung and what assistive technology reads for it. And what both trainers do when the last
// level is passed.
#pragma once

#include "core/common/Colours.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace skylark {

class Dialogs;
class QuizButton;
struct QuizShared;

class Ladder {
public:
    // kind: the word the rungs' names start with ("Letter", "NAVAID").
    explicit Ladder(std::string_view kind)
        : m_kind(kind)
    {
    }

    // The ladder now shows stage as the learner's level (its rungs below it passed).
    void Paint(std::int16_t stage) { m_painted = stage; }
    // The stage the ladder shows (-1 before the first painting: every rung ahead). It differs from
    // the trainer's stage from the evaluation that moves the stage on until the next one puts the
    // new stage in force.
    [[nodiscard]] std::int16_t Painted() const { return m_painted; }
    // Whether rung i (0 for level 1) shows a passed level.
    [[nodiscard]] bool Passed(int i) const { return m_painted >= i; }
    [[nodiscard]] colours::Rgb Colour(int i) const;
    [[nodiscard]] std::string Name(int i) const;

private:
    std::string_view m_kind;
    std::int16_t m_painted = -1;
};

// The last level passed: the quiz stops, the congratulations dialog of that kind is shown, and the
// quiz's button reads Start again.
void Congratulate(QuizButton& button, QuizShared& shared, Dialogs& dialogs, std::int16_t congratsKind);

} // namespace skylark
