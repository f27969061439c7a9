// What the pages tell a learner beside colour: the check or cross of an answer, and the words that
// assistive technology reads for the drawn controls (ladder rungs, chart letters).
#pragma once

#include "core/app/Colours.h"

#include <string>
#include <string_view>

namespace skylark {

enum class ResultMark { None, Right, Wrong };

// The mark that goes with a feedback colour: green is a right answer; red, and the pink of a missed
// NAVAID, a wrong one; any other colour (white, the selection's yellow) carries no mark.
[[nodiscard]] ResultMark MarkOf(colours::Rgb colour);
// "right answer", "wrong answer" or "" for the accessibility tree.
[[nodiscard]] std::string_view MarkWords(ResultMark mark);
// A code read aloud: "--.-" is "dah dah dit dah"; letters of a longer code (separated by spaces)
// are separated by commas.
[[nodiscard]] std::string SpokenCode(std::string_view code);
// "Letter level 5, passed": kind is "Letter" or "NAVAID", index counts from 0.
[[nodiscard]] std::string LadderRungName(std::string_view kind, int index, bool passed);

} // namespace skylark
