// What the Progress window and the CSV say the level to come still needs, in English: which letters
// or groups hold it back and how many right answers each needs, which groups need more questions,
// and when the level moves up.
#pragma once

#include "core/common/AnswerHistory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skylark {

// A letter or NAVAID group that misses the answer rule, and the right answers in a row it needs.
struct HoldingBack {
    std::string subject;
    int more;
};

// A group that needs more questions at this level, and how many.
struct QuestionsShort {
    std::string subject;
    int more;
};

// Where a trainer stands on its ladder.
struct LadderPosition {
    int levels;           // training stages 0..levels-1
    int completed;        // the stage that means all levels are passed
    std::int16_t stage;   // the stage to be judged next
    std::int16_t painted; // the stage the ladder shows: when it is not stage, that level was just passed
};

// The unmet needs of the level to come.
struct LevelNeeds {
    std::vector<HoldingBack> holdingBack; // what misses the answer rule shown
    AnswerRule rule{};
    std::vector<QuestionsShort> questions;
    // When everything is met: which question's end moves the level up.
    std::string allMet;
    // After the questions still to ask, when no answer is missing: when the level then moves up
    // (empty: at the end of the last of them).
    std::string afterQuestions;
};

// What the level to come still needs, in words. pluralSubjects: the names are plural ("localizers");
// onePrefix and severalPrefix go before one name or a list of them in the question counts.
[[nodiscard]] std::string NeedsSentence(const LadderPosition& ladder, const LevelNeeds& needs, bool pluralSubjects,
                                        const std::string& onePrefix, const std::string& severalPrefix);

} // namespace skylark
