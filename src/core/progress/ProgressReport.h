// The learner's record as the Progress window shows it and the CSV export keeps it: every letter's
// and NAVAID group's latest answers, set against the pass tests of the level to come, with the
// trainers' own test functions answering every question of pass or fail.
#pragma once

#include "core/common/AnswerHistory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skylark {

class LetterQuiz;
class LetterTable;
class LetterTrainer;
class NavaidGenerator;
class NavaidQuiz;
class NavaidTrainer;

// One place of the strip of latest answers. A place that holds no answer (beyond the history's
// end, or one of a new learner's 25 starting zeros) counts as wrong in the tests all the same.
enum class AnswerMark { Right, Wrong, NoAnswer };

// Figures of one answer history, as the pass tests read it.
struct HistoryFigures {
    static constexpr int StripPlaces = 20;

    std::vector<AnswerMark> strip; // the latest StripPlaces places, newest first
    int right2 = 0;                // right answers among the latest 2, 3, 25 and 100
    int right3 = 0;
    int right25 = 0;
    int right100 = 0;
    int recorded = 0; // see AnswersRecorded
    // Share right of the latest 25 and 100 places, as the pass tests count them (a place with no
    // answer counts as wrong), in whole percent rounded to nearest; -1 when no answer is recorded.
    int percent25 = -1;
    int percent100 = -1;

    friend bool operator==(const HistoryFigures&, const HistoryFigures&) = default;
};

// How a letter or NAVAID group stands against the answer test of the level to come.
enum class Standing { NotInPlay, Meets, HoldsBack };

// A letter, or a NAVAID group's history.
struct RecordRow {
    std::string name; // "A".."Z", or the NAVAID group's name
    int group = 0;
    HistoryFigures figures;
    Standing standing = Standing::NotInPlay;
    AnswerRule rule{}; // its part of the answer test, when in play

    friend bool operator==(const RecordRow&, const RecordRow&) = default;
};

// Whether a group has come into the training yet, by the stage table.
enum class GroupPhase { NotYet, Earlier, InPlay };

struct GroupRow {
    int group = 0; // 1..6 for letters, 1..3 for NAVAIDs
    std::string name;
    GroupPhase phase = GroupPhase::NotYet;
    int asked = 0;                  // questions asked since the stage began, the question in progress included
    int needed = 0;                 // questions each group in play needs at this level; 0: no count
    bool meetsAnswers = false;      // every record of the group meets the rule shown (in play only)
    bool meetsQuestions = false;    // asked >= needed (in play only)
    std::vector<RecordRow> records; // the group's letters in alphabetical order, or its one history

    friend bool operator==(const GroupRow&, const GroupRow&) = default;
};

struct TrainerReport {
    std::int16_t stage = 0;       // the stage the next evaluation judges
    int level = 0;                // its level on the ladder, 0 when it is no training level
    bool passes = false;          // both pass tests hold now: the next evaluation moves the level up
    std::vector<GroupRow> groups; // in the order the levels bring them in
    std::string needs;            // in words, what the level still needs

    friend bool operator==(const TrainerReport&, const TrainerReport&) = default;
};

struct ProgressReport {
    TrainerReport letters;
    TrainerReport navaids;

    friend bool operator==(const ProgressReport&, const ProgressReport&) = default;
};

// Answers recorded in a history. The file does not mark a new learner's 25 starting zeros, but
// every history the program writes grows from them by putting answers in front: while they are
// the history's tail they are not counted (a history of exactly those zeros holds no answer, one
// answer more makes 1). Once the cut at 100 has taken some of them, wrong answers lying directly
// on the rest cannot be told from them and are not counted either. A history shorter than 25
// characters holds none of them: every character counts.
[[nodiscard]] int AnswersRecorded(const std::string& history);

// "latest right", "1 right in the latest 2", "2 right in the latest 3".
[[nodiscard]] std::string RuleText(AnswerRule rule);

// navaidQuestion: the group (1..3) of the NAVAID question in progress, 0 when none is (see
// NavaidQuestionInProgress). A letter question is counted when it is asked, a NAVAID question only
// after the evaluation at its end; with this group the NAVAID counts include the question in
// progress as the letter counts do, and the sentence names the question whose end moves the level up.
// letterQuestionOpen: the group of a letter question asked and not yet answered and shown, 0 when
// none is; the report then counts it as not asked yet, so that it tells nothing of the letter.
[[nodiscard]] ProgressReport MakeProgressReport(const LetterTable& table, const LetterTrainer& letters,
                                                const NavaidTrainer& navaids, int navaidQuestion = 0,
                                                int letterQuestionOpen = 0);

// The group of the NAVAID question in progress (asked, not yet evaluated, possibly paused), 0 when none is.
[[nodiscard]] int NavaidQuestionInProgress(const NavaidQuiz& quiz, const NavaidGenerator& generator);

// The record as the Progress window shows it. While a question is open (asked, its answer not shown
// yet) it stays as it was before the question: a count, share or sentence that moved then would
// tell which letter or NAVAID group is being asked.
class ShownRecord {
public:
    // The report to show now; nothing when what is shown stays (a question is open, or nothing
    // changed since it was shown).
    [[nodiscard]] std::optional<ProgressReport> Next(const LetterQuiz& letterQuiz, const NavaidQuiz& navaidQuiz,
                                                     const LetterTable& table, const LetterTrainer& letters,
                                                     const NavaidTrainer& navaids, const NavaidGenerator& generator);
    // What was last shown (empty before the first).
    [[nodiscard]] const ProgressReport& Shown() const { return m_report; }

private:
    bool m_shown = false;
    ProgressReport m_report;
};

} // namespace skylark
