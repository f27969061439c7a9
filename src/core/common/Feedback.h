// What the pages tell a learner beside colour: the check or cross of an answer, and the words that
// assistive technology reads for the drawn controls (ladder rungs, chart letters).
#pragma once

#include "core/common/Colours.h"

#include <string>
#include <string_view>

namespace skylark {

// Missed: the right answer, which the learner did not give (the NAVAID choice shown pink); it
// carries the check of a right answer, and its own words.
enum class ResultMark { None, Right, Wrong, Missed };

// The mark that goes with a feedback colour: green is a right answer, red a wrong one, the pink of
// a NAVAID choice the right answer missed; any other colour (white, the selection's yellow) carries
// no mark by itself.
[[nodiscard]] ResultMark MarkOf(colours::Rgb colour);
// "right answer", "wrong answer", "right answer, not chosen" or "" for the accessibility tree.
[[nodiscard]] std::string_view MarkWords(ResultMark mark);
// A code read aloud: "--.-" is "dah dah dit dah"; letters of a longer code (separated by spaces)
// are separated by commas.
[[nodiscard]] std::string SpokenCode(std::string_view code);
// "Letter level 5, passed": kind is "Letter" or "NAVAID", index counts from 0.
[[nodiscard]] std::string LadderRungName(std::string_view kind, int index, bool passed);

} // namespace skylark
