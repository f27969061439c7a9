// What the pages tell a learner beside colour: the check or cross of an answer, and the words that
// assistive technology reads for the drawn controls (ladder rungs, chart letters).
#pragma once

#include "core/common/Colours.h"

#include <string>
#include <string_view>
#include <utility>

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
// Where a ladder's level stands: below the learner's level, the learner's level, above it.
enum class RungState { Passed, Current, Ahead };
// "Letter level 5, passed", "Letter level 6, your level", "Letter level 7, not passed yet": kind is
// "Letter" or "NAVAID", index counts from 0.
[[nodiscard]] std::string LadderRungName(std::string_view kind, int index, RungState state);
// The rung index's state on a ladder that shows painted (the stage in force; a stage past the last
// rung: all passed).
[[nodiscard]] RungState RungStateOf(int index, int painted);
// What a screen reader says when a ladder's level changes from one stage to another: "Letter level 5
// passed. Now on level 6.", "Now on NAVAID level 3." (the learner chose it, or started again), or
// the course complete once to reaches levels.
[[nodiscard]] std::string LevelChangeWords(std::string_view kind, int from, int to, int levels, bool chosen);
// Puts words after what is said already, a space between; empty words add nothing.
inline void AddWords(std::string& said, const std::string& words)
{
    if (!words.empty()) {
        said += (said.empty() ? "" : " ") + words;
    }
}
// Follows a ladder's stage for a screen reader: the words for each change, none the first time.
class LevelWatch {
public:
    LevelWatch(std::string_view kind, int levels)
        : m_kind(kind)
        , m_levels(levels)
    {
    }
    // The learner picked the next change on the ladder.
    void Chosen() { m_chosen = true; }
    // The words for a change to stage since the last call (see LevelChangeWords); empty when it did
    // not change, or on the first call. While soundComing (a running quiz's next question is about
    // to sound) they wait, and Release gives them: a screen reader that is told something just
    // before a sound that holds up the window may never speak it.
    [[nodiscard]] std::string Follow(int stage, bool soundComing);
    // The words that wait, once (empty when none do).
    [[nodiscard]] std::string Release() { return std::exchange(m_held, {}); }

private:
    std::string m_kind;
    int m_levels;
    int m_spoken = -2; // -2: not followed yet
    bool m_chosen = false;
    std::string m_held;
};
// An identifier spelled for speech: "I-BOS" is "I B O S".
[[nodiscard]] std::string SpelledIdentifier(std::string_view identifier);

} // namespace skylark
