// The report's question counts against the trainers, question by question over whole levels: the
// level is played in the quizzes' order (a letter question is counted when asked; a NAVAID question's
// answer is recorded at the reveal, the stage evaluated, and the question counted after that), and at
// every question the sentence must name the question at whose end the level really moves up.
#include "core/progress/ProgressReport.h"
#include "fakes/AppFixture.h"

#include <algorithm>
#include <regex>

using namespace skylark;
using namespace skylark::test;

namespace {

const std::string Zeros(keys::NoHistory);

// What a sentence says about when the level moves up.
struct Reading {
    std::map<int, int> more; // group -> questions it still needs
    enum { Current, Next, AfterQuestions, Unknown } when = Unknown;
};

// Reads "Level 6: compass locators need 1 more question; you then move up at the end of the question
// after it." and its kin. subjects: the names the sentence gives the groups.
Reading Read(const std::string& sentence, const std::map<std::string, int>& subjects)
{
    Reading r;
    if (sentence.find("all met; you move up at the end of the current question.") != std::string::npos) {
        r.when = Reading::Current;
        return r;
    }
    if (sentence.find("all met; you move up at the end of the next question.") != std::string::npos) {
        r.when = Reading::Next;
        return r;
    }
    static const std::regex part("(?:groups? )?([a-z0-9][a-z0-9 ,-]*?) needs? ([0-9]+) more questions?( each)?");
    for (std::sregex_iterator it(sentence.begin(), sentence.end(), part), end; it != end; ++it) {
        std::string names = (*it)[1];
        names = std::regex_replace(names, std::regex(" and "), ", ");
        std::size_t at = 0;
        while (at <= names.size()) {
            const std::size_t comma = names.find(", ", at);
            const std::string name = names.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            r.more[subjects.at(name)] = std::stoi((*it)[2]);
            if (comma == std::string::npos) {
                break;
            }
            at = comma + 2;
        }
    }
    if (!r.more.empty()) {
        r.when = Reading::AfterQuestions;
    }
    return r;
}

// The question (1-based in script) at whose end the sentence says the level moves up. counted: the
// questions the sentence's counts include (1..counted); after: 1 when the level moves up at the end of
// the question after the last one needed (NAVAIDs), 0 at the end of that question (letters).
int PredictedEnd(const Reading& r, const std::vector<int>& script, int counted, int after)
{
    switch (r.when) {
    case Reading::Current:
        return counted;
    case Reading::Next:
        return counted + 1;
    case Reading::AfterQuestions: {
        int last = 0;
        for (const auto& [group, more] : r.more) {
            int seen = 0;
            int q = counted;
            while (seen < more && q < static_cast<int>(script.size())) {
                ++q;
                seen += script[static_cast<std::size_t>(q - 1)] == group ? 1 : 0;
            }
            last = std::max(last, seen == more ? q : 1000);
        }
        return last + after;
    }
    case Reading::Unknown:
        break;
    }
    return -1;
}

class ProgressCountsTest : public AppFixture {
protected:
    void StartWith(const std::string& text)
    {
        WriteFile(Ini(), "[SKYLARKUSER]\n" + text);
        Start();
    }
    [[nodiscard]] static const GroupRow& Group(const TrainerReport& r, int g)
    {
        for (const GroupRow& group : r.groups) {
            if (group.group == g) {
                return group;
            }
        }
        throw std::out_of_range("no group");
    }
    [[nodiscard]] static int Count(const std::vector<int>& script, int upTo, int g)
    {
        return static_cast<int>(std::count(script.begin(), script.begin() + upTo, g));
    }

    // Plays the script's NAVAID questions (all answered right) until the stage changes; checks at every
    // question, and between questions, what the report says. Returns the question whose end moved the stage.
    int PlayNavaidLevel(const std::vector<int>& script, const std::vector<int>& groups, int needed)
    {
        const std::map<std::string, int> subjects{
            {"three-letter identifiers", 1}, {"localizers", 2}, {"compass locators", 3}};
        NavaidTrainer& trainer = app->NavaidTraining;
        const std::int16_t stage = trainer.NAVTrainStage;
        std::vector<std::pair<int, std::string>> inProgress; // (predicted end, sentence) during question q
        std::vector<std::pair<int, std::string>> between;    // the same after question q, none in progress
        int moved = 0;
        for (int q = 1; q <= static_cast<int>(script.size()) && moved == 0; ++q) {
            const int g = script[static_cast<std::size_t>(q - 1)];
            const TrainerReport r = MakeProgressReport(app->Letters, app->LetterTraining, trainer, g).navaids;
            for (const int each : groups) {
                EXPECT_EQ(Group(r, each).asked, Count(script, q, each)) << "question " << q << " group " << each;
                EXPECT_EQ(Group(r, each).meetsQuestions, Count(script, q, each) >= needed) << "question " << q;
            }
            inProgress.emplace_back(PredictedEnd(Read(r.needs, subjects), script, q, 1), r.needs);
            trainer.RecordResult(g, true);
            trainer.SetNAVTrainStage();
            moved = trainer.NAVTrainStage != stage ? q : 0;
            trainer.CountQuestion(g);
            if (moved == 0) {
                const std::string none = MakeProgressReport(app->Letters, app->LetterTraining, trainer).navaids.needs;
                between.emplace_back(PredictedEnd(Read(none, subjects), script, q, 1), none);
            }
        }
        EXPECT_NE(moved, 0) << "the script ends before the level is passed";
        for (std::size_t i = 0; i < inProgress.size(); ++i) {
            EXPECT_EQ(inProgress[i].first, moved) << "during question " << i + 1 << ": " << inProgress[i].second;
        }
        for (std::size_t i = 0; i < between.size(); ++i) {
            EXPECT_EQ(between[i].first, moved) << "after question " << i + 1 << ": " << between[i].second;
        }
        return moved;
    }
};

TEST(ReadingSentences, ReadsWhatTheReportWrites)
{
    const std::map<std::string, int> subjects{{"localizers", 2}, {"compass locators", 3}, {"1", 1}, {"4", 4}};
    const std::vector<int> script{3, 2, 3, 3, 2};
    const std::tuple<std::string, int, int> cases[] = {
        {"Level 6: all met; you move up at the end of the current question.", 0, 0},
        {"Level 6: all met; you move up at the end of the next question.", 0, 1},
        {"Level 6: compass locators need 1 more question; you then move up at the end of the question after it.", 0, 2},
        {"Level 10: localizers and compass locators need 2 more questions each; you then move up at the end of "
         "the question after the last of them.",
         0, 6},
        {"Level 13: group 4 needs 2 more questions; group 1 needs 1 more question.", 1, 5},
    };
    for (const auto& [sentence, counted, end] : cases) {
        const bool letters = sentence.find("group") != std::string::npos;
        EXPECT_EQ(PredictedEnd(Read(sentence, subjects), letters ? std::vector<int>{4, 1, 4, 1, 4} : script, counted,
                               letters ? 0 : 1),
                  end)
            << sentence;
    }
}

TEST_F(ProgressCountsTest, NavaidLevelSixIsExactAtEveryQuestion)
{
    // Compass locators reach their 4 questions last, with question 10: the level moves up at the end of 11.
    StartWith("NAVTRAINSTAGE=5\nNAV1=11\nNAV2=11\nNAV3=11\n");
    EXPECT_EQ(PlayNavaidLevel({1, 3, 1, 1, 3, 1, 3, 1, 1, 3, 3, 1}, {1, 3}, 4), 11);
}

TEST_F(ProgressCountsTest, NavaidLevelSixWhenTheLastQuestionNeededIsTheOtherGroups)
{
    StartWith("NAVTRAINSTAGE=5\nNAV1=11\nNAV2=11\nNAV3=11\n");
    EXPECT_EQ(PlayNavaidLevel({3, 3, 3, 3, 1, 1, 1, 1, 3, 1}, {1, 3}, 4), 9);
}

TEST_F(ProgressCountsTest, NavaidLevelTenIsExactAtEveryQuestionToTheEndOfTheCourse)
{
    // Localizers come up seldom and lag the others; the last of them decides.
    std::vector<int> script;
    for (int i = 0; i < 8; ++i) {
        script.insert(script.end(), {1, 3, 1, 2, 3});
    }
    script.insert(script.end(), {1, 3, 2, 1});
    StartWith("NAVTRAINSTAGE=9\nNAV1=11\nNAV2=11\nNAV3=11\n");
    EXPECT_EQ(PlayNavaidLevel(script, {1, 2, 3}, 9), 44);
    EXPECT_EQ(app->NavaidTraining.NAVTrainStage, NavaidTrainer::Completed);
}

TEST_F(ProgressCountsTest, LetterLevelNineIsExactAtEveryQuestion)
{
    // Level 9: groups 3 (A, J, W) and 4 (K ...), 12 questions each; the letter quiz counts a question
    // when it asks it, so the evaluation at the end of the last one needed moves the level up.
    std::string text = "LETTRAINSTAGE=8\n";
    for (char c = 'A'; c <= 'Z'; ++c) {
        text += std::string(1, c) + "=11\n";
    }
    StartWith(text);
    std::vector<int> script;
    for (int i = 0; i < 7; ++i) {
        script.insert(script.end(), {3, 4, 3});
    }
    script.insert(script.end(), {4, 4, 4, 4, 4, 4, 3});
    const std::map<std::string, int> subjects{{"3", 3}, {"4", 4}};
    LetterTrainer& trainer = app->LetterTraining;
    std::vector<std::pair<int, std::string>> said;
    std::vector<std::pair<int, std::string>> between; // after question q, before the next is asked
    int moved = 0;
    for (int q = 1; q <= static_cast<int>(script.size()) && moved == 0; ++q) {
        const int g = script[static_cast<std::size_t>(q - 1)];
        int letter = 1;
        while (app->Letters[letter].Group != g) {
            ++letter;
        }
        trainer.CountQuestion(g);
        const TrainerReport r = MakeProgressReport(app->Letters, trainer, app->NavaidTraining).letters;
        for (const int each : {3, 4}) {
            EXPECT_EQ(Group(r, each).asked, Count(script, q, each)) << "question " << q;
        }
        said.emplace_back(PredictedEnd(Read(r.needs, subjects), script, q, 0), r.needs);
        trainer.wasCorrect(letter);
        trainer.SetLetTrainStage();
        moved = trainer.LetTrainStage != 8 ? q : 0;
        if (moved == 0) {
            const std::string none = MakeProgressReport(app->Letters, trainer, app->NavaidTraining).letters.needs;
            between.emplace_back(PredictedEnd(Read(none, subjects), script, q, 0), none);
        }
    }
    EXPECT_EQ(moved, 26);
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ(said[i].first, moved) << "during question " << i + 1 << ": " << said[i].second;
    }
    for (std::size_t i = 0; i < between.size(); ++i) {
        EXPECT_EQ(between[i].first, moved) << "after question " << i + 1 << ": " << between[i].second;
    }
}

TEST_F(ProgressCountsTest, TheQuestionInProgressIsTheQuizs)
{
    StartWith("NAVTRAINSTAGE=0\n");
    NavaidQuiz& quiz = app->NavaidQuizLoop;
    EXPECT_EQ(NavaidQuestionInProgress(quiz, app->Navaids), 0) << "before the first question";
    quiz.Tick();
    const int g = NavaidGenerator::GroupOf(app->Navaids.CorrectNavaid);
    ASSERT_NE(g, 0);
    EXPECT_EQ(NavaidQuestionInProgress(quiz, app->Navaids), g);
    for (int t = 1; t < NavaidQuiz::EvaluateTick - 1; ++t) {
        quiz.Tick();
    }
    EXPECT_EQ(NavaidQuestionInProgress(quiz, app->Navaids), g) << "answered and shown, not yet evaluated";
    EXPECT_EQ(Group(MakeProgressReport(app->Letters, app->LetterTraining, app->NavaidTraining, g).navaids, g).asked, 1);
    quiz.Tick();
    EXPECT_EQ(NavaidQuestionInProgress(quiz, app->Navaids), 0) << "evaluated";
    EXPECT_EQ(app->NavaidTraining.NAVTestedInGroup(g), 1) << "and counted: the report's count goes on unbroken";
}

} // namespace
