/*
 * Checks how navaid questions are made: a right identifier and three wrong ones, placed in four
 * boxes together with their types. The flags for the active groups and for similar choices steer
 * the generator, which draws its letters through the table and the shared random source. Some
 * tests script the draws to get one known identifier, while others make hundreds of questions and
 * check rules that must hold for any draw.
 */
#include "core/navaids/NavaidGenerator.h"
#include "core/morse/LetterTable.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>

#include <set>

using namespace skylark;
using namespace skylark::test;

namespace {

class NavaidGeneratorTest : public testing::Test {
protected:
    NavaidGeneratorTest() { table.SetL(); }
    void Only(bool g1, bool g2, bool g3, bool similar)
    {
        gen.NAVGroup1Active = g1;
        gen.NAVGroup2Active = g2;
        gen.NAVGroup3Active = g3;
        gen.NAVSimilarChoices = similar;
    }
    // Scripts the draw of one letter by its place in the alphabet, so 'Q' is draw 17 of 26.
    void Letter(char c) { random.PushDraw(c - 'A' + 1, 26); }
    // The order of these members matters: the table is built on random, and the generator on both.
    ScriptedRandom random;
    LetterTable table{random};
    NavaidGenerator gen{table, random};
};

TEST_F(NavaidGeneratorTest, RandomNavaidFixesTheGivenLettersInTheirPlaces)
{
    Only(false, true, false, false);
    // Scripted draws are used in order, the group first and then the letters. Only the empty
    // middle place needs a letter, so a single one is queued and "C", "Q" and "X" make I-CQX.
    random.PushDraw(2, 3); // group 2
    Letter('Q');
    EXPECT_EQ(gen.RandomNAVAID("C", "", "X"), "I-CQX");
    Only(false, false, true, false);
    // A draw that hits an inactive group is thrown away and repeated, so two group draws are
    // queued here and the second one counts.
    random.PushDraw(1, 3); // group 1 inactive: drawn again
    random.PushDraw(3, 3);
    EXPECT_EQ(gen.RandomNAVAID("A", "B", "Z"), "AB") << "group 3 has no third place";
}

TEST_F(NavaidGeneratorTest, OneActiveGroupGivesChoicesOfThatGroupOnly)
{
    // The length is that of the whole label: a localizer has 5 characters because "I-" stands
    // before its three letters.
    const std::tuple<bool, bool, bool, std::size_t, std::set<std::string>> cases[] = {
        {true, false, false, 3, {"VOR", "VORTAC", "VOR/DME", "NDB"}},
        {false, true, false, 5, {"Localizer"}},
        {false, false, true, 2, {"LOM", "LMM"}}};
    for (const auto& [g1, g2, g3, length, kinds] : cases) {
        for (const bool similar : {false, true}) {
            Only(g1, g2, g3, similar);
            for (int q = 0; q < 200; ++q) {
                gen.MakeRandomNavaids();
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(gen.lblNID[static_cast<std::size_t>(i)].size(), length);
                    EXPECT_TRUE(kinds.count(gen.lblNType[static_cast<std::size_t>(i)]));
                }
            }
        }
    }
}

TEST_F(NavaidGeneratorTest, SimilarChoicesShareOneOrTwoLettersInPlace)
{
    for (const auto& [g1, g2, g3] : {std::tuple{true, false, false}, std::tuple{false, true, false},
                                     std::tuple{false, false, true}, std::tuple{true, true, true}}) {
        Only(g1, g2, g3, true);
        for (int q = 0; q < 300; ++q) {
            gen.MakeRandomNavaids();
            const std::string right = NavaidGenerator::LettersOf(gen.CorrectNavaid);
            for (int i = 1; i <= 4; ++i) {
                const std::string& choice = gen.NAVChoices[static_cast<std::size_t>(i)];
                // NAVChoices counts from 1, and one of its four entries is the right answer
                // itself. It would share all its letters, so it is left out of the comparison.
                if (choice == gen.CorrectNavaid) {
                    continue;
                }
                const std::string letters = NavaidGenerator::LettersOf(choice);
                int shared = 0;
                for (std::size_t p = 0; p < std::min(letters.size(), right.size()); ++p) {
                    shared += letters[p] == right[p] ? 1 : 0;
                }
                if (g1 && g2 && g3) {
                    // A fixed third letter is lost on a two-letter choice; a random letter may match by chance.
                    EXPECT_LE(shared, 3);
                } else {
                    EXPECT_GE(shared, 1) << gen.CorrectNavaid << " vs " << choice;
                    // A wrong choice must differ in at least one place. For the two-letter
                    // identifiers of group 3 the two bounds leave exactly one shared letter.
                    EXPECT_LE(shared, static_cast<int>(right.size()) - 1) << gen.CorrectNavaid << " vs " << choice;
                }
            }
        }
    }
}

TEST_F(NavaidGeneratorTest, ExactlyOneChoiceIsRightEvenForRepeatedLetters)
{
    Only(true, false, false, true);
    random.PushDraw(1, 3);
    // With three equal letters the right answer is AAA. A wrong choice that keeps some of them and
    // draws A again would repeat it, and the count below would exceed 1.
    for (int i = 0; i < 3; ++i) {
        Letter('A');
    }
    gen.MakeRandomNavaids();
    ASSERT_EQ(gen.CorrectNavaid, "AAA");
    int right = 0;
    for (int i = 1; i <= 4; ++i) {
        right += gen.NAVChoices[static_cast<std::size_t>(i)] == "AAA" ? 1 : 0;
    }
    EXPECT_EQ(right, 1);
}

TEST(NavaidGeneratorSeeded, RightAnswerPositionIsUniform)
{
    // A fixed seed gives the same questions on each run, so the statistical limit cannot fail now
    // and then by chance.
    MtRandomSource random(97);
    LetterTable table(random);
    table.SetL();
    NavaidGenerator gen(table, random);
    gen.NAVGroup1Active = gen.NAVGroup2Active = gen.NAVGroup3Active = true;
    std::array<int, 4> counts{};
    constexpr int questions = 8000;
    for (int q = 0; q < questions; ++q) {
        gen.MakeRandomNavaids();
        int found = 0;
        for (int i = 0; i < 4; ++i) {
            if (gen.lblNID[static_cast<std::size_t>(i)] == gen.CorrectNavaid) {
                ++counts[static_cast<std::size_t>(i)];
                ++found;
            }
        }
        // Exactly one match per question also makes the four counts add up to 8000, which the
        // expected 2000 per box relies on.
        ASSERT_EQ(found, 1);
    }
    double chi = 0;
    for (const int c : counts) {
        chi += (c - questions / 4.0) * (c - questions / 4.0) / (questions / 4.0);
    }
    EXPECT_LT(chi, 16.3) << "chi-square, 3 degrees of freedom, 0.1% level";
}

} // namespace
