// The progress report against hand counts: settings files seeded at the edges of the pass tests
// (exactly passing, one answer short, one question short, a group not in play, short and odd
// histories), the sentence of what the next level needs, the CSV text, and starting again.
#include "core/progress/ProgressReport.h"
#include "core/progress/ProgressCsv.h"
#include "fakes/AppFixture.h"

#include <map>

using namespace skylark;
using namespace skylark::test;

namespace {

// The history of a new learner, 25 zeros. Newer answers stand in front, so the tests write "10" +
// Zeros for a wrong answer followed by a right one. OneGroupCase keeps a bare pointer to this
// text, so it has to live as long as the test cases do.
const std::string Zeros(keys::NoHistory);

// Seeds a settings file, starts the program on it and looks things up in the report. Histories and
// stages come in through the file; question counts are set on the running trainers afterwards,
// with Ask for letters and SetTested for NAVAIDs.
class ProgressReportTest : public AppFixture {
protected:
    // Writes the user section (each letter of a key like "EHIS" gets the value), then starts the program.
    void StartWith(const std::vector<std::pair<std::string, std::string>>& user)
    {
        std::string text = "[SKYLARKUSER]\n";
        for (const auto& [keys, value] : user) {
            // Stage keys and NAV1 to NAV3 are written whole; any other key is split, so "EHIS"
            // becomes four lines with the same value. A set of letters must therefore not begin
            // with NAV, or it would be written as one key.
            if (keys.rfind("NAV", 0) == 0 || keys.find("STAGE") != std::string::npos) {
                text += keys + "=" + value + "\n";
                continue;
            }
            for (const char letter : keys) {
                text += std::string(1, letter) + "=" + value + "\n";
            }
        }
        // The file has to be complete before Start, which loads the stages and histories from it.
        WriteFile(Ini(), text);
        Start();
    }
    // Counts questions without recording answers, so a test can move the question count and leave
    // the histories as they were seeded. The tests call it after StartWith.
    void Ask(int group, int times)
    {
        for (int i = 0; i < times; ++i) {
            app->LetterTraining.CountQuestion(group);
        }
    }
    // Builds a new report from the trainers' present state at each call, with no NAVAID question
    // in progress. Tests that need one in progress call MakeProgressReport themselves and pass its
    // group as the last argument.
    [[nodiscard]] ProgressReport Report() const
    {
        return MakeProgressReport(app->Letters, app->LetterTraining, app->NavaidTraining);
    }
    // Returns a reference into r. Keep the report in a variable for as long as the row is used;
    // with a temporary Report(), copy or compare within the same statement. Letter below has the
    // same rule.
    [[nodiscard]] static const GroupRow& Group(const TrainerReport& r, int g)
    {
        for (const GroupRow& group : r.groups) {
            if (group.group == g) {
                return group;
            }
        }
        // A group missing from the report ends the test with an exception, as there is no row to
        // return.
        throw std::out_of_range("no group");
    }
    [[nodiscard]] static const RecordRow& Letter(const TrainerReport& r, char letter)
    {
        // The rows are kept by group, so all groups are searched; the caller need not know which
        // group a letter belongs to.
        for (const GroupRow& group : r.groups) {
            for (const RecordRow& record : group.records) {
                if (record.name == std::string(1, letter)) {
                    return record;
                }
            }
        }
        throw std::out_of_range("no letter");
    }
    // The letters holding the level back, alphabetically.
    [[nodiscard]] static std::string HoldingBack(const TrainerReport& r)
    {
        std::string letters;
        // Going from A to Z gives the alphabetical order the cases expect, whatever the order of
        // the groups. It also asks for all 26 letters, so a report that lacks one throws from
        // Letter.
        for (char c = 'A'; c <= 'Z'; ++c) {
            letters += Letter(r, c).standing == Standing::HoldsBack ? std::string(1, c) : "";
        }
        return letters;
    }
};

TEST(AnswersRecorded, CountsAnswersAboveTheStartingZeros)
{
    // Zeros at the old end may be a new learner's starting zeros or real wrong answers, and the
    // text cannot tell which. At most 25 of them are expected to be taken as starting zeros: a 1
    // and 99 zeros give 100 - 25 = 75, while 80 ones and 20 zeros give 80. A history shorter than
    // 25 has no starting zeros, so "0" is one answer.
    const std::tuple<const char*, std::string, int> cases[] = {
        {"empty", "", 0},
        {"one right, short", "1", 1},
        {"one wrong, short", "0", 1},
        {"short with other characters", "1x0", 3},
        {"a new learner", Zeros, 0},
        {"one right answer", "1" + Zeros, 1},
        {"two wrong answers", "00" + Zeros, 2},
        {"another character", "x" + Zeros, 1},
        {"74 answers", std::string(74, '1') + Zeros, 74},
        {"75 answers: the cut takes nothing yet", std::string(75, '1') + Zeros, 75},
        {"80 answers, five starting zeros cut", std::string(80, '1') + std::string(20, '0'), 80},
        {"oldest answers wrong, next to the starting zeros", std::string(1, '1') + std::string(99, '0'), 75},
        {"100 answers, oldest right", std::string(99, '0') + "1", 100},
        {"a long loaded history", std::string(253, '1'), 253},
    };
    for (const auto& [name, history, recorded] : cases) {
        EXPECT_EQ(AnswersRecorded(history), recorded) << name;
    }
}

TEST(RuleText, NamesEachRule)
{
    // The NAVAID rule and the letters' OneOfLatestTwo ask for the same thing and must read the
    // same.
    EXPECT_EQ(RuleText(LetterTrainer::LatestRight), "latest right");
    EXPECT_EQ(RuleText(LetterTrainer::TwoOfLatestThree), "2 right in the latest 3");
    EXPECT_EQ(RuleText(LetterTrainer::OneOfLatestTwo), "1 right in the latest 2");
    EXPECT_EQ(RuleText(NavaidTrainer::NAVAnswerRule), "1 right in the latest 2");
}

TEST_F(ProgressReportTest, NewLearnerHasNoAnswersAndNeedsGroupOne)
{
    Start();
    const ProgressReport r = Report();
    EXPECT_EQ(r.letters.level, 1);
    // Levels are shown from 1 while stages count from 0, so stage 0 is "Level 1". The sentence
    // names missing answers first and missing questions after them; for NAVAIDs both parts appear
    // here, because nothing has been asked yet.
    EXPECT_EQ(r.letters.needs, "Level 1: E, H, I and S need their latest answer right.");
    EXPECT_EQ(r.navaids.needs, "Level 1: three-letter identifiers, localizers and compass locators need a right "
                               "answer among their latest 2; three-letter identifiers, localizers and compass "
                               "locators need 4 more questions each.");
    const RecordRow& e = Letter(r.letters, 'E');
    EXPECT_EQ(e.figures.recorded, 0);
    // The starting zeros must not show as wrong answers: every place of the strip is empty for a
    // new learner.
    EXPECT_EQ(e.figures.strip, std::vector<AnswerMark>(HistoryFigures::StripPlaces, AnswerMark::NoAnswer));
    EXPECT_EQ(e.rule, LetterTrainer::LatestRight);
    // The groups in the order the levels bring them in; only group 1 has come in yet.
    std::vector<int> order;
    std::vector<GroupPhase> phases;
    for (const GroupRow& group : r.letters.groups) {
        order.push_back(group.group);
        phases.push_back(group.phase);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(phases, (std::vector<GroupPhase>{GroupPhase::InPlay, GroupPhase::NotYet, GroupPhase::NotYet,
                                               GroupPhase::NotYet, GroupPhase::NotYet, GroupPhase::NotYet}));
    // M has no right answer either, but a letter whose group has not come in cannot hold the level
    // back.
    EXPECT_EQ(Letter(r.letters, 'M').standing, Standing::NotInPlay);
}

TEST_F(ProgressReportTest, FiguresOfOneHistory)
{
    // Latest first: right, wrong, other character, right, then 3 more answers and the starting zeros.
    StartWith({{"LETTRAINSTAGE", "14"}, {"Q", "10x1110" + Zeros}});
    // The latest two are "10" and the latest three "10x", one right answer each. Within 25 and
    // within 100 places there are 4, so the shares are 4 / 25 = 16 and 4 / 100 = 4 percent. The x
    // counts as an answer given, which makes 7 recorded.
    const HistoryFigures f = Letter(Report().letters, 'Q').figures;
    EXPECT_EQ(f.right2, 1);
    EXPECT_EQ(f.right3, 1);
    EXPECT_EQ(f.right25, 4);
    EXPECT_EQ(f.right100, 4);
    EXPECT_EQ(f.percent25, 16) << "4 right of the latest 25 places";
    EXPECT_EQ(f.percent100, 4);
    EXPECT_EQ(f.recorded, 7);
    using M = AnswerMark;
    // The other character shows as a wrong answer. Behind the seven marks the starting zeros are
    // places without an answer, not wrong ones.
    std::vector<AnswerMark> strip{M::Right, M::Wrong, M::Wrong, M::Right, M::Right, M::Right, M::Wrong};
    strip.resize(HistoryFigures::StripPlaces, M::NoAnswer);
    EXPECT_EQ(f.strip, strip);
}

// Shares count as the pass tests do: right answers among all the latest 25 or 100 places, a place
// without an answer counting as wrong.
TEST_F(ProgressReportTest, SharesAreOfTheLatestPlacesAsTheTestsCountThem)
{
    // A percentage of -1 stands for no share at all, which is different from 0 percent: it is
    // expected when no answer has been recorded.
    struct Case {
        const char* name;
        std::string history;
        int recorded;
        int percent25;
        int percent100;
    };
    // The divisor stays 25 or 100 however few answers there are: "110" gives 2 / 25 = 8 and 2 /
    // 100 = 2 percent, and "10" gives 4 and 1 though it is only two characters long. With 30 right
    // answers in front, the latest 25 places are full (100 percent) and the latest 100 hold 30.
    const Case cases[] = {
        {"a new learner: no share", Zeros, 0, -1, -1},
        {"one right answer", "1" + Zeros, 1, 4, 1},
        {"2 right of 3", "110" + Zeros, 3, 8, 2},
        {"40 answers, the 30 latest right", std::string(30, '1') + std::string(10, '0') + Zeros, 40, 100, 30},
        {"a short history read as it stands", "10", 2, 4, 1},
        // The oldest 48 answers wrong cannot be told from starting zeros: 75 recorded, 51 of the latest
        // 100 right, as the pass test counts them (not 51 of 75).
        {"a full history ending in 48 wrong answers", std::string(51, '1') + "x" + std::string(48, '0'), 75, 100, 51},
        {"100 right answers", std::string(100, '1'), 100, 100, 100},
    };
    for (const Case& c : cases) {
        // Each case begins a new run, and StartWith replaces the settings file, so nothing from
        // the case before is left in the report.
        Reset();
        StartWith({{"A", c.history}});
        const HistoryFigures f = Letter(Report().letters, 'A').figures;
        EXPECT_EQ(f.recorded, c.recorded) << c.name;
        EXPECT_EQ(f.percent25, c.percent25) << c.name;
        EXPECT_EQ(f.percent100, c.percent100) << c.name;
    }
}

// Level 13: groups 1, 4 and 5 in play, 16 questions each, a right answer among every letter's latest 2.
struct SeveralGroupsCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits,
    // without spaces.
    const char* name;
    const char* k;            // K's history (group 4)
    std::array<int, 3> asked; // questions of groups 1, 4, 5
    // The letters in alphabetical order as HoldingBack returns them, empty for none. With the
    // histories seeded below it can be nothing but K or empty.
    const char* holdingBack;
    // The verdict expected of the report, and also whether the evaluation at the end of the test
    // moves the stage from 12 to 13.
    bool passes;
    const char* needs;
};

class SeveralGroups : public ProgressReportTest, public testing::WithParamInterface<SeveralGroupsCase> { };

TEST_P(SeveralGroups, AgainstLevelThirteen)
{
    const SeveralGroupsCase& c = GetParam();
    // Stage 12 is level 13. The other letters in play get "01", which passes one right in the
    // latest 2 but would fail a test of the latest answer, so a wrong choice of rule shows up as
    // extra letters holding back. M, O and T get no right answer, to show that a group not in play
    // is left out.
    StartWith({{"LETTRAINSTAGE", "12"}, {"EHISBDNXYCGQZ", "01" + Zeros}, {"MOT", Zeros}, {"K", c.k}});
    Ask(1, c.asked[0]);
    Ask(4, c.asked[1]);
    Ask(5, c.asked[2]);
    Ask(2, 3); // a group not in play: its counter does not matter
    // Taken before SetLetTrainStage runs below, since that call may move the stage and the report
    // would then describe the next level.
    const TrainerReport r = Report().letters;
    EXPECT_EQ(r.level, 13);
    EXPECT_EQ(HoldingBack(r), c.holdingBack);
    EXPECT_EQ(r.passes, c.passes);
    EXPECT_EQ(r.needs, c.needs);
    EXPECT_EQ(Group(r, 4).asked, c.asked[1]);
    EXPECT_EQ(Group(r, 4).needed, 16);
    // Answers and questions are judged apart: K may hold the level back while its group has all 16
    // questions, and the other way round.
    EXPECT_EQ(Group(r, 4).meetsQuestions, c.asked[1] >= 16);
    EXPECT_EQ(Letter(r, 'K').rule, LetterTrainer::OneOfLatestTwo);
    // Groups 2 and 3 came in at earlier levels and are not in play; group 6 is still to come.
    EXPECT_EQ(Group(r, 2).phase, GroupPhase::Earlier);
    EXPECT_EQ(Group(r, 3).phase, GroupPhase::Earlier);
    EXPECT_EQ(Group(r, 6).phase, GroupPhase::NotYet);
    EXPECT_EQ(Letter(r, 'M').standing, Standing::NotInPlay) << "M has no right answer but is not in play";

    // The report's verdict is the evaluation's: the stage moves on exactly when it says it passes.
    app->LetterTraining.SetLetTrainStage();
    EXPECT_EQ(app->LetterTraining.LetTrainStage, c.passes ? 13 : 12);
}

// The rows stand on both sides of each edge: 15, 16 and 17 questions, and a right answer second or
// third in K's history. "0011111" fails although 5 of its 7 answers are right, because the latest
// two are wrong. Groups short by the same number share one phrase: with 10, 11 and 10 asked,
// groups 1 and 5 need 16 - 10 = 6 each and group 4 needs 5.
INSTANTIATE_TEST_SUITE_P(
    ProgressReport, SeveralGroups,
    testing::Values(
        SeveralGroupsCase{"KShortAndGroupFourShort",
                          "0011111",
                          {16, 11, 16},
                          "K",
                          false,
                          "Level 13: K needs a right answer among its latest 2; group 4 needs 5 more questions."},
        SeveralGroupsCase{"ExactlyPassing",
                          "01",
                          {16, 16, 16},
                          "",
                          true,
                          "Level 13: all met; you move up at the end of the current question."},
        SeveralGroupsCase{"TwoGroupsShortByAsMany",
                          "01",
                          {0, 16, 0},
                          "",
                          false,
                          "Level 13: groups 1 and 5 need 16 more questions each."},
        SeveralGroupsCase{"ThreeGroupsShortTwoByAsMany",
                          "01",
                          {10, 11, 10},
                          "",
                          false,
                          "Level 13: groups 1 and 5 need 6 more questions each; group 4 needs 5 more questions."},
        SeveralGroupsCase{
            "OneQuestionShort", "10", {16, 15, 17}, "", false, "Level 13: group 4 needs 1 more question."},
        SeveralGroupsCase{"OneAnswerShort",
                          "00111",
                          {20, 20, 20},
                          "K",
                          false,
                          "Level 13: K needs a right answer among its latest 2."},
        SeveralGroupsCase{"HistoryOfOneRightAnswer",
                          "1",
                          {16, 16, 16},
                          "",
                          true,
                          "Level 13: all met; you move up at the end of the current question."},
        SeveralGroupsCase{"HistoryOfOneWrongAnswer",
                          "0",
                          {16, 16, 16},
                          "K",
                          false,
                          "Level 13: K needs a right answer among its latest 2."},
        SeveralGroupsCase{"OtherCharactersCountWrong",
                          "x0",
                          {0, 16, 16},
                          "K",
                          false,
                          "Level 13: K needs a right answer among its latest 2; group 1 needs 16 more questions."},
        SeveralGroupsCase{"OtherCharacterBeforeARightOne",
                          "x1",
                          {16, 16, 16},
                          "",
                          true,
                          "Level 13: all met; you move up at the end of the current question."}),
    [](const testing::TestParamInfo<SeveralGroupsCase>& info) { return info.param.name; });

// Level 4: group 3 (A, J, W) alone, 24 questions; every latest answer right, or else every letter 2 of its 3 latest.
struct OneGroupCase {
    const char* name;
    // The three histories are written to the file as they stand, latest answer first, with no
    // starting zeros unless the row adds them. Most are therefore shorter than the histories a
    // learner normally has.
    const char* a;
    const char* j;
    const char* w;
    // The one of the two rules that the report measures the group against. The whole group has to
    // meet the same rule, so the report must choose one before it can name the letters holding
    // back.
    AnswerRule shown;
    const char* holdingBack;
    bool answersPass;
    const char* needs;
    bool passesAfterOneRight; // once every letter holding back has one more right answer
};

class OneGroup : public ProgressReportTest, public testing::WithParamInterface<OneGroupCase> { };

TEST_P(OneGroup, AgainstLevelFour)
{
    const OneGroupCase& c = GetParam();
    StartWith({{"LETTRAINSTAGE", "3"}, {"A", c.a}, {"J", c.j}, {"W", c.w}});
    // All 24 questions are asked, so the answers alone decide, and the group's meetsAnswers must
    // equal the verdict for the whole level.
    Ask(3, 24);
    const TrainerReport r = Report().letters;
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(Letter(r, 'A').rule, c.shown);
    EXPECT_EQ(HoldingBack(r), c.holdingBack);
    EXPECT_EQ(Group(r, 3).meetsAnswers, c.answersPass);
    EXPECT_EQ(r.passes, c.answersPass);
    EXPECT_EQ(r.needs, c.needs);
    // "1 more right answer" means one: give each letter holding back one right answer and ask the test.
    for (const char letter : HoldingBack(r)) {
        app->LetterTraining.wasCorrect(IndexOf(letter));
    }
    // A new report is needed here, as r still describes the histories before these answers. In the
    // row WholeCountNeeded, W goes from "000" to "1000", one right among the latest 3, and the
    // level still fails; in FewerMissTwoOfThree, "100" becomes "1100" and it passes.
    EXPECT_EQ(Report().letters.passes, c.passesAfterOneRight);
    app->LetterTraining.SetLetTrainStage();
    EXPECT_EQ(app->LetterTraining.LetTrainStage, c.passesAfterOneRight ? 4 : 3);
}

// In these rows the rule shown is the one that fewer letters miss. With "011", "011" and "100",
// two letters miss the latest answer but only W misses two of three, so the report speaks of W.
// When both rules are missed by the same number, as in EachMeetsADifferentRule (J misses one, A
// the other), the latest answer is the rule shown.
INSTANTIATE_TEST_SUITE_P(
    ProgressReport, OneGroup,
    testing::Values(OneGroupCase{"EveryLatestRight", "1", "10", "100", LetterTrainer::LatestRight, "", true,
                                 "Level 4: all met; you move up at the end of the current question.", true},
                    OneGroupCase{"WLatestWrong", "1", "1", "0110", LetterTrainer::LatestRight, "W", false,
                                 "Level 4: W needs its latest answer right.", true},
                    OneGroupCase{"TwoOfThreeEverywhere", "011", "101", "110", LetterTrainer::TwoOfLatestThree, "", true,
                                 "Level 4: all met; you move up at the end of the current question.", true},
                    // W has one right answer among its latest 3: one more does it.
                    OneGroupCase{"FewerMissTwoOfThree", "011", "011", "100", LetterTrainer::TwoOfLatestThree, "W",
                                 false, "Level 4: W needs 1 more right answer.", true},
                    OneGroupCase{"OneRightAnswerInAShortHistory", "011", "011", "1", LetterTrainer::TwoOfLatestThree,
                                 "W", false, "Level 4: W needs 1 more right answer.", true},
                    OneGroupCase{"TwoNeedOneMoreEach", "011", "010", "010", LetterTrainer::TwoOfLatestThree, "JW",
                                 false, "Level 4: J and W need 1 more right answer each.", true},
                    // W's latest 3 are wrong: only 2 right answers in a row make 2 of the latest 3.
                    OneGroupCase{"WholeCountNeeded", "011", "011", "000", LetterTrainer::TwoOfLatestThree, "W", false,
                                 "Level 4: W needs 2 right answers among its latest 3.", false},
                    OneGroupCase{
                        "WholeCountAndOneMore", "000", "010", "011", LetterTrainer::TwoOfLatestThree, "AJ", false,
                        "Level 4: A needs 2 right answers among its latest 3; J needs 1 more right answer.", false},
                    // Each letter meets one of the two rules, but not the same one: the group fails both.
                    OneGroupCase{"EachMeetsADifferentRule", "100", "011", "111", LetterTrainer::LatestRight, "J", false,
                                 "Level 4: J needs its latest answer right.", true},
                    OneGroupCase{"NewLetters", Zeros.c_str(), Zeros.c_str(), "1", LetterTrainer::LatestRight, "AJ",
                                 false, "Level 4: A and J need their latest answer right.", true}),
    [](const testing::TestParamInfo<OneGroupCase>& info) { return info.param.name; });

TEST_F(ProgressReportTest, PassedLevelIsNamedUntilTheNextTakesEffect)
{
    // E, H, I and S pass level 1 at start-up; level 2 takes effect at the next evaluation.
    StartWith({{"EHIS", "1" + Zeros}});
    EXPECT_EQ(app->LetterTraining.LetTrainStage, 1);
    EXPECT_EQ(Report().letters.needs, "Level 1 passed. Level 2: M, O and T need their latest answer right.");
    // The report already treats the new level's group as in play, to match the sentence, which
    // speaks of M, O and T.
    EXPECT_EQ(Group(Report().letters, 2).phase, GroupPhase::InPlay);
    // This evaluation does not move the stage, as M, O and T have no right answers; it puts level
    // 2 into effect, and the words "Level 1 passed" go away.
    app->LetterTraining.SetLetTrainStage();
    EXPECT_EQ(Report().letters.needs, "Level 2: M, O and T need their latest answer right.");
}

TEST_F(ProgressReportTest, StagesOutsideTheLevels)
{
    // Past its last level the letter course goes on with level 2, so its sentence has a second
    // part, while the NAVAID course just stays completed. Stages 40 and 10 belong to no level, and
    // the sentence then tells the learner how to get back to one.
    const std::tuple<const char*, const char*, const char*, const char*, const char*> cases[] = {
        // letter stage, NAVAID stage, letter sentence, NAVAID sentence
        {"21", "11", "All 21 levels passed. Level 2: M, O and T need their latest answer right.",
         "All 10 levels passed.", "completed"},
        {"40", "10", "No level is in force (stage 40): click a level on the ladder.",
         "No level is in force (stage 10): click a level on the ladder.", "no level"},
    };
    for (const auto& [letterStage, navaidStage, letterNeeds, navaidNeeds, name] : cases) {
        Reset();
        StartWith({{"LETTRAINSTAGE", letterStage}, {"NAVTRAINSTAGE", navaidStage}});
        const ProgressReport r = Report();
        EXPECT_EQ(r.letters.needs, letterNeeds) << name;
        EXPECT_EQ(r.navaids.needs, navaidNeeds) << name;
        EXPECT_EQ(r.navaids.level, 0) << name;
        // With no group in play the trainer's own tests find nothing that fails and hold at stage
        // 10. The report must not turn that into a level passed, so its verdict is false and its
        // level 0.
        EXPECT_FALSE(r.navaids.passes) << name;
        for (const GroupRow& group : r.navaids.groups) {
            EXPECT_EQ(group.phase, GroupPhase::Earlier) << name;
            EXPECT_EQ(group.records.front().standing, Standing::NotInPlay) << name;
        }
    }
}

TEST_F(ProgressReportTest, NavaidGroupsAgainstTheirTests)
{
    struct Case {
        const char* name;
        const char* stage;
        const char* nav1;
        const char* nav2;
        const char* nav3;
        // Questions already counted by the trainer. The one in progress is not among them; it is
        // given by question below.
        std::array<std::int16_t, 3> asked;
        std::array<Standing, 3> standing;
        bool passes; // the evaluation at the end of the question in progress (or of a ladder click) passes
        const char* needs;
        // The report adds this question to its group's asked count, but the verdict goes by the
        // trainer's own count, because a NAVAID question is counted after the evaluation that ends
        // it.
        int question = 0; // the group of the question in progress, 0: none
    };
    using S = Standing;
    // The rows differ mainly in when the level moves up. With 9, 8 and 9 counted and a localizer
    // in progress, the report shows 9 asked, but the evaluation ending that question still sees 8;
    // the sentence says "next question" and passes is false. With 9, 9 and 9 counted passes is
    // true, and the sentence says "current" or "next" depending on whether a question is open.
    const Case cases[] = {
        {"level 5, group 1 alone, history shorter than 2",
         "4",
         "0",
         "1",
         "1",
         {6, 0, 0},
         {S::HoldsBack, S::NotInPlay, S::NotInPlay},
         false,
         "Level 5: three-letter identifiers need a right answer among their latest 2."},
        {"level 10, one question short",
         "9",
         "01",
         "1",
         "x1",
         {9, 8, 9},
         {S::Meets, S::Meets, S::Meets},
         false,
         "Level 10: localizers need 1 more question; you then move up at the end of the question after it."},
        {"level 10, one question short, another group's in progress",
         "9",
         "01",
         "1",
         "x1",
         {9, 8, 9},
         {S::Meets, S::Meets, S::Meets},
         false,
         "Level 10: localizers need 1 more question; you then move up at the end of the question after it.",
         3},
        // The evaluation at the end of this question does not see it counted yet; the next one does.
        {"level 10, the last question needed in progress",
         "9",
         "01",
         "1",
         "x1",
         {9, 8, 9},
         {S::Meets, S::Meets, S::Meets},
         false,
         "Level 10: all met; you move up at the end of the next question.",
         2},
        {"level 10, two groups short",
         "9",
         "01",
         "1",
         "x1",
         {9, 7, 8},
         {S::Meets, S::Meets, S::Meets},
         false,
         "Level 10: localizers need 2 more questions; compass locators need 1 more question; you then move up at "
         "the end of the question after the last of them."},
        {"level 10, exactly passing, between questions",
         "9",
         "01",
         "1",
         "x1",
         {9, 9, 9},
         {S::Meets, S::Meets, S::Meets},
         true,
         "Level 10: all met; you move up at the end of the next question."},
        {"level 10, exactly passing, a question in progress",
         "9",
         "01",
         "1",
         "x1",
         {9, 9, 9},
         {S::Meets, S::Meets, S::Meets},
         true,
         "Level 10: all met; you move up at the end of the current question.",
         1},
        {"level 10, answers missing as well",
         "9",
         "00",
         "1",
         "x1",
         {9, 8, 9},
         {S::HoldsBack, S::Meets, S::Meets},
         false,
         "Level 10: three-letter identifiers need a right answer among their latest 2; localizers need 1 "
         "more question."},
        {"level 2, other characters",
         "1",
         "x0",
         "",
         "10",
         {3, 0, 2},
         {S::HoldsBack, S::NotInPlay, S::Meets},
         false,
         "Level 2: three-letter identifiers need a right answer among their latest 2; compass locators "
         "need 1 more question."},
    };
    for (const Case& c : cases) {
        Reset();
        StartWith({{"NAVTRAINSTAGE", c.stage}, {"NAV1", c.nav1}, {"NAV2", c.nav2}, {"NAV3", c.nav3}});
        // Set after the start, because these counts go straight into the trainer and not through
        // the settings file.
        for (int g = 1; g <= 3; ++g) {
            app->NavaidTraining.SetTested(g, c.asked[static_cast<std::size_t>(g - 1)]);
        }
        const TrainerReport r =
            MakeProgressReport(app->Letters, app->LetterTraining, app->NavaidTraining, c.question).navaids;
        for (int g = 1; g <= 3; ++g) {
            const GroupRow& group = Group(r, g);
            EXPECT_EQ(group.records.front().standing, c.standing[static_cast<std::size_t>(g - 1)])
                << c.name << " group " << g;
            // The group of the question in progress shows one more than the trainer has counted;
            // the others show the trainer's number.
            EXPECT_EQ(group.asked, c.asked[static_cast<std::size_t>(g - 1)] + (g == c.question ? 1 : 0)) << c.name;
        }
        EXPECT_EQ(r.passes, c.passes) << c.name;
        EXPECT_EQ(r.needs, c.needs) << c.name;
        // The evaluation comes last, as it can change the stage that the report was made for. The
        // stage must move in exactly the cases where the report said it passes, so the two cannot
        // drift apart.
        const std::int16_t before = app->NavaidTraining.NAVTrainStage;
        app->NavaidTraining.SetNAVTrainStage();
        EXPECT_EQ(app->NavaidTraining.NAVTrainStage != before, c.passes) << c.name << ": the evaluation agrees";
    }
}

TEST_F(ProgressReportTest, CsvHasOneRowPerLetterAndNavaidGroup)
{
    // No NAVAID stage is given, so that course is at level 1 with all three groups in play. That
    // is why NAV2 and NAV3, with no answers, read "no" and not "not in play".
    StartWith({{"LETTRAINSTAGE", "12"}, {"K", "0011111"}, {"E", "1"}, {"NAV1", "10x1" + Zeros}});
    const std::string csv = ProgressCsv(Report());
    std::vector<std::string> lines;
    for (std::size_t at = 0, end = 0; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(csv.substr(at, end - at));
    }
    // The header, 26 letters and 3 NAVAID groups. The letters run from A to Z and not by group, so
    // lines[1] is A of group 3.
    ASSERT_EQ(lines.size(), 1U + 26 + 3);
    EXPECT_EQ(lines[0], "name,group,right in latest 2,right in latest 3,right in latest 25,right in latest 100,"
                        "answers recorded,meets current test");
    EXPECT_EQ(lines[1], "A,3,0,0,0,0,0,not in play");
    // The last column is about answers alone: E reads "yes" though none of its group's questions
    // has been asked.
    EXPECT_EQ(lines[5], "E,1,1,1,1,1,1,yes");
    // K's "0011111" has no right answer in the latest 2, one in the latest 3, and 5 of the 7
    // recorded in both longer spans.
    EXPECT_EQ(lines[11], "K,4,0,1,5,5,7,no");
    EXPECT_EQ(lines[26], "Z,5,0,0,0,0,0,no");
    // This name holds a comma, so it has to be in quotes to remain one column; the other two names
    // have none and stay bare.
    EXPECT_EQ(lines[27], "\"Three letters (VOR, NDB)\",NAVAID 1,1,1,2,2,4,yes");
    EXPECT_EQ(lines[28], "Localizers (I- and three letters),NAVAID 2,0,0,0,0,0,no");
    EXPECT_EQ(lines[29], "Compass locators (two letters),NAVAID 3,0,0,0,0,0,no");
}

// Dated, the export adds the level, the questions asked and needed in the row's group and the date
// after the columns programs already read.
// The lines of a CSV text, without their CR LF.
std::vector<std::string> CsvLines(const std::string& csv)
{
    std::vector<std::string> result;
    // A line counts only when CR LF ends it, so text after the last CR LF would be dropped and the
    // size checks would fail. The last row therefore needs its line end as well.
    for (std::size_t at = 0, end = 0; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2) {
        result.push_back(csv.substr(at, end - at));
    }
    return result;
}

TEST_F(ProgressReportTest, DatedCsvAddsLevelQuestionsAndDate)
{
    const auto lines = CsvLines;
    StartWith({{"LETTRAINSTAGE", "12"}, {"NAVTRAINSTAGE", "5"}, {"K", "0011111"}, {"E", "1"}, {"NAV3", "1"}});
    Ask(4, 5);
    Ask(1, 16);
    app->NavaidTraining.SetTested(3, 2);
    // Group 3 has 2 questions counted and one in progress, so its row must show 3 asked.
    const ProgressReport report = MakeProgressReport(app->Letters, app->LetterTraining, app->NavaidTraining, 3);
    const std::vector<std::string> dated = lines(ProgressCsv(report, "2026-12-17"));
    const std::vector<std::string> plain = lines(ProgressCsv(report));
    ASSERT_EQ(dated.size(), 1U + 26 + 3);
    ASSERT_EQ(plain.size(), dated.size());
    EXPECT_EQ(dated[0], plain[0] + ",level,questions asked in group,questions needed in group,date of export");
    for (std::size_t i = 1; i < dated.size(); ++i) {
        // rfind from position 0 is a test for "starts with". The comma added to the plain line
        // makes sure the old last column ends there and has not grown.
        EXPECT_EQ(dated[i].rfind(plain[i] + ",", 0), 0U) << "the first columns as before: " << dated[i];
    }
    // A group not in play leaves the asked and needed columns empty, where 0 would read as a
    // count. The level is still given, because it belongs to the whole course.
    EXPECT_EQ(dated[1], "A,3,0,0,0,0,0,not in play,13,,,2026-12-17") << "group 3 is not in play at level 13";
    EXPECT_EQ(dated[5], "E,1,1,1,1,1,1,yes,13,16,16,2026-12-17");
    EXPECT_EQ(dated[11], "K,4,0,1,5,5,7,no,13,5,16,2026-12-17");
    // Z's group is in play but has not been asked, so here 0 is written out.
    EXPECT_EQ(dated[26], "Z,5,0,0,0,0,0,no,13,0,16,2026-12-17");
    EXPECT_EQ(dated[28], "Localizers (I- and three letters),NAVAID 2,0,0,0,0,0,not in play,6,,,2026-12-17");
    EXPECT_EQ(dated[29], "Compass locators (two letters),NAVAID 3,1,1,1,1,1,yes,6,3,4,2026-12-17")
        << "the question in progress counted";

    // Past the last level, and with no level in force.
    Reset();
    StartWith({{"NAVTRAINSTAGE", "11"}});
    EXPECT_EQ(lines(ProgressCsv(Report(), "2027-01-02"))[27],
              "\"Three letters (VOR, NDB)\",NAVAID 1,0,0,0,0,0,not in play,all passed,,,2027-01-02");
    Reset();
    StartWith({{"NAVTRAINSTAGE", "10"}});
    EXPECT_EQ(lines(ProgressCsv(Report(), "2027-01-02"))[27],
              "\"Three letters (VOR, NDB)\",NAVAID 1,0,0,0,0,0,not in play,,,,2027-01-02");
}

// Ident check's record adds its rows and a last column only once it holds answers; the trainers'
// rows keep their columns and leave the new one empty.
TEST_F(ProgressReportTest, CsvCarriesIdentCheckOnceItHasAnswers)
{
    const auto lines = CsvLines;
    const ProgressReport report = Report();
    IdentSummary none;
    // A summary with no answers must give the very same text as no summary, without even the extra
    // header column.
    EXPECT_EQ(ProgressCsv(report, "2026-12-17", &none), ProgressCsv(report, "2026-12-17"));

    IdentSummary summary;
    // The totals agree with the four parts: 3 + 2 + 2 + 2 = 9 answers and 3 + 1 + 2 + 1 = 7 right.
    summary.Answers = 9;
    summary.Right = 7;
    summary.AnswersBy = {3, 2, 2, 2};
    summary.RightBy = {3, 1, 2, 1};
    summary.MedianSeconds = 3.44;
    summary.MedianBy = {2.0, 4.25, std::nullopt, 3.0};
    const std::vector<std::string> plain = lines(ProgressCsv(report));
    // Once without and once with a date, since the new column must come last in both layouts.
    for (const std::optional<std::string>& date :
         {std::optional<std::string>(), std::optional<std::string>("2026-12-17")}) {
        const std::vector<std::string> with = lines(ProgressCsv(report, date, &summary));
        const std::vector<std::string> without = lines(ProgressCsv(report, date));
        // Five rows more: one for all rounds and one for each of the four plain situations.
        ASSERT_EQ(with.size(), without.size() + 5);
        EXPECT_EQ(with[0], without[0] + ",median decision seconds");
        for (std::size_t i = 1; i < without.size(); ++i) {
            // The trainers' rows end in an empty field, so every row has as many columns as the
            // header.
            EXPECT_EQ(with[i], without[i] + ",") << i;
        }
        // Level, asked and needed are empty for Ident check, which makes four commas in a row
        // before the date.
        const std::string dateColumns = date ? ",,,," + *date : "";
        // The right answers stand in the column of the latest 100 and the answers in the recorded
        // one; the three shorter spans stay empty.
        EXPECT_EQ(with[without.size()], "All rounds,Ident check,,,,7,9,not in play" + dateColumns + ",3.4");
        // The median 4.25 must come out as 4.3. It is exact in binary, so a conversion that rounds
        // halves to even would write 4.2.
        EXPECT_EQ(with[without.size() + 2], "Wrong station,Ident check,,,,1,2,not in play" + dateColumns + ",4.3");
        // Without a median the last field stays empty, as 0 would read as an instant decision.
        EXPECT_EQ(with[without.size() + 3], "Under test,Ident check,,,,2,2,not in play" + dateColumns + ",");
    }
    // The traps, kinds and receiver conditions once they have rounds, after the four plain ones.
    summary.AnswersBy[static_cast<std::size_t>(IdentSituation::CoChannel) - 1] = 1;
    summary.ByKind[static_cast<std::size_t>(StationKind::Ndb) - 1] = {4, 3, 2.5};
    // The values are answers, right answers and median, while the row writes right before answers:
    // {2, 1} is read back as "1,2".
    summary.ByReceiver[static_cast<std::size_t>(Reception::Crashes) - 1] = {2, 1, std::nullopt};
    const std::vector<std::string> more = lines(ProgressCsv(report, std::nullopt, &summary));
    // The five rows from before and three new ones. A situation, kind or reception without rounds
    // gets no row.
    ASSERT_EQ(more.size(), plain.size() + 8);
    EXPECT_EQ(more[more.size() - 3], "Co-channel beacon,Ident check,,,,0,1,not in play,");
    EXPECT_EQ(more[more.size() - 2], "NDB,Ident check,,,,3,4,not in play,2.5");
    EXPECT_EQ(more[more.size() - 1], "Receiver static crashes,Ident check,,,,1,2,not in play,");
}

TEST_F(ProgressReportTest, StartingAgainWritesANewLearnersProgress)
{
    // Both courses are well under way, with counts added below, so each thing that must be cleared
    // starts from something other than a new learner's value.
    StartWith({{"LETTRAINSTAGE", "12"}, {"NAVTRAINSTAGE", "6"}, {"EHISK", "1101"}, {"NAV2", "11"}});
    Ask(1, 7);
    app->NavaidTraining.SetTested(2, 4);
    app->StartAgain(); // what the Progress window's "Start again" calls
    // Z and NAV1 were not in the seeded file; the new start has to write them too, and not just
    // the keys that held progress.
    for (const char* key : {"E", "K", "Z", "NAV1", "NAV2", "NAV3"}) {
        EXPECT_EQ(User(key), Zeros) << key;
    }
    EXPECT_EQ(User("LETTRAINSTAGE"), "0");
    EXPECT_EQ(User("NAVTRAINSTAGE"), "0");
    const ProgressReport r = Report();
    EXPECT_EQ(r.letters.level, 1);
    EXPECT_EQ(r.navaids.level, 1);
    EXPECT_EQ(Group(r.letters, 1).asked, 0);
    EXPECT_EQ(Group(r.navaids, 2).asked, 0);
    // The ladder counts from 0, so rung 1 is level 2, which was passed before and must now lie
    // ahead again.
    EXPECT_EQ(app->LetterTraining.ShownLadder().Colour(1), colours::LadderAhead) << "the ladder shows level 1";
    // The groups in play must change at once: group 1 comes back and group 5, in play at level 13,
    // goes out.
    EXPECT_TRUE(app->LetterTraining.GroupActive(1));
    EXPECT_FALSE(app->LetterTraining.GroupActive(5));
    // The next run loads it as a new learner.
    Reset();
    Start();
    // Compares the whole report, histories and counts included, not just the two levels.
    EXPECT_EQ(Report(), r);
}

} // namespace

namespace {

// The shown record: a new report when something changed, none while a letter question is open
// (whatever its answer did to the histories), and the change once the answer is shown.
TEST_F(ProgressReportTest, TheShownRecordStaysWhileAQuestionIsOpen)
{
    Start();
    app->SetTab2008(TabStrip::LetterTrainingTab);
    ShownRecord shown;
    // Each call offers the present state to the same ShownRecord. The result is empty when the
    // window should keep what it shows, and otherwise holds the new report.
    const auto next = [&] {
        return shown.Next(app->LetterQuizLoop, app->NavaidQuizLoop, app->Letters, app->LetterTraining,
                          app->NavaidTraining, app->Navaids);
    };
    ASSERT_TRUE(next()) << "the first is always shown";
    // A copy, since the shown record moves on later in the test and the old one is needed for
    // comparison.
    const ProgressReport before = shown.Shown();
    EXPECT_FALSE(next()) << "nothing changed";

    // Queued before the quiz asks anything, so that the first question is S. S is in group 1, the
    // group in play for a new learner.
    random.PushDraw(IndexOf('S'), 26);
    app->LetterQuizLoop.Command2Click();
    app->LetterQuizLoop.Tick(); // S is asked
    ASSERT_TRUE(app->LetterQuizLoop.QuestionOpen());
    app->KeyPreview(U's'); // answered: the history has its answer, the answer is not shown yet
    int ticks = 0;
    // The record is checked before each tick, so every state with the question open is covered.
    // The limit of 100 ticks keeps a question that does not close from hanging the test; the
    // assertion after the loop then reports it.
    while (app->LetterQuizLoop.QuestionOpen() && ticks++ < 100) {
        EXPECT_FALSE(next()) << "the record moved while S was asked, at tick " << ticks;
        app->LetterQuizLoop.Tick();
    }
    ASSERT_FALSE(app->LetterQuizLoop.QuestionOpen());
    const auto after = next();
    ASSERT_TRUE(after) << "the answer shown: the record follows";
    EXPECT_NE(*after, before);
    // What Next hands out and what it keeps must be the same report, or the following call would
    // compare against the wrong one.
    EXPECT_EQ(shown.Shown(), *after);
}

} // namespace
