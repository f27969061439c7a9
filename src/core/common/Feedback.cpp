/*
 * Turns feedback colours, Morse code, ladder levels and identifiers into words to be read out.
 * Most functions here depend on their arguments alone; LevelWatch also remembers the last stage it
 * took in and holds back its words while a sound is coming.
 */
#include "core/common/Feedback.h"

#include <cctype>

namespace skylark {

ResultMark MarkOf(colours::Rgb colour)
{
    switch (colour) {
    case colours::Green:
        return ResultMark::Right;
    case colours::Red:
        return ResultMark::Wrong;
    case colours::Pink:
        return ResultMark::Missed;
    default:
        return ResultMark::None;
    }
}

std::string_view MarkWords(ResultMark mark)
{
    switch (mark) {
    case ResultMark::Right:
        return "right answer";
    case ResultMark::Wrong:
        return "wrong answer";
    case ResultMark::Missed:
        return "right answer, not chosen";
    default:
        return {};
    }
}

// ".- -..." becomes "dit dah, dah dit dit dit". Several spaces in a row still give one comma,
// spaces at either end give none, and other characters are skipped.
std::string SpokenCode(std::string_view code)
{
    std::string spoken;
    bool letterStart = true;
    for (const char c : code) {
        if (c == ' ') {
            letterStart = true;
            continue;
        }
        if (c != '.' && c != '-') {
            continue;
        }
        if (!spoken.empty()) {
            spoken += letterStart ? ", " : " ";
        }
        spoken += c == '.' ? "dit" : "dah";
        letterStart = false;
    }
    return spoken;
}

std::string LadderRungName(std::string_view kind, int index, RungState state)
{
    const char* words = state == RungState::Passed    ? ", passed"
                        : state == RungState::Current ? ", your level"
                                                      : ", not passed yet";
    return std::string(kind) + " level " + std::to_string(index + 1) + words;
}

// painted is the index of the current rung: with 3, rungs 0 to 2 are passed, 3 is current and 4 is
// ahead.
RungState RungStateOf(int index, int painted)
{
    return index < painted ? RungState::Passed : index == painted ? RungState::Current : RungState::Ahead;
}

// Levels count from 0 here and from 1 in the words: "Letter" from 4 to 5 gives "Letter level 5
// passed. Now on level 6." A level the learner chose, or a step back, is not called passed.
std::string LevelChangeWords(std::string_view kind, int from, int to, int levels, bool chosen)
{
    const std::string name(kind);
    std::string lower = name;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // An acronym keeps its capitals in mid-sentence.
    if (kind == "NAVAID") {
        lower = name;
    }
    if (to >= levels) {
        return from < levels
                   ? name + " level " + std::to_string(from + 1) + " passed: the " + lower + " course is complete."
                   : "The " + lower + " course is complete.";
    }
    if (chosen || to < from || from >= levels) {
        return "Now on " + lower + " level " + std::to_string(to + 1) + ".";
    }
    return name + " level " + std::to_string(from + 1) + " passed. Now on level " + std::to_string(to + 1) + ".";
}

std::string LevelWatch::Follow(int stage, bool soundComing)
{
    if (stage != m_spoken) {
        // A negative m_spoken means no stage is known yet, so the first one is taken in silently.
        if (m_spoken >= 0 && stage >= 0) {
            AddWords(m_held, LevelChangeWords(m_kind, m_spoken, stage, m_levels, m_chosen));
        }
        m_spoken = stage;
    }
    // Cleared on every call, even when the stage is unchanged, so a choice affects one Follow at
    // most.
    m_chosen = false;
    return soundComing ? std::string() : Release();
}

// Spaces between the characters have them read one by one: "I-ABC" becomes "I A B C".
std::string SpelledIdentifier(std::string_view identifier)
{
    std::string spelled;
    for (const char c : identifier) {
        if (c == '-' || c == ' ') {
            continue;
        }
        if (!spelled.empty()) {
            spelled += ' ';
        }
        spelled += c;
    }
    return spelled;
}

} // namespace skylark
