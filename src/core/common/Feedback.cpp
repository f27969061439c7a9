#include "core/common/Feedback.h"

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

std::string LadderRungName(std::string_view kind, int index, bool passed)
{
    return std::string(kind) + " level " + std::to_string(index + 1) + (passed ? ", passed" : ", not passed yet");
}

} // namespace skylark
