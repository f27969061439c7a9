/*
 * Checks the letter table: its fixed contents, the Morse text it builds and its random letter
 * numbers. The fixture calls SetL before each test and hands the table a scripted random source,
 * so a test can decide what the next draw gives. The uniformity test builds its own table on a
 * seeded generator and leaves SetL out, because it looks at the drawn numbers alone. Letters are
 * addressed from 1 to 26 and groups from 1 to 6.
 */
#include "core/morse/LetterTable.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>

#include <map>

using namespace skylark;
using namespace skylark::test;

namespace {

class LetterTableTest : public testing::Test {
protected:
    LetterTableTest() { table.SetL(); }
    ScriptedRandom random;
    // The table is built on the random source, so random must stay declared above it: members are
    // constructed in order of declaration.
    LetterTable table{random};
};

TEST_F(LetterTableTest, HoldsTheAlphabetInOrder)
{
    const std::map<char, std::pair<const char*, int>> expected{
        {'A', {".-", 3}},   {'B', {"-...", 4}}, {'C', {"-.-.", 5}}, {'D', {"-..", 4}},  {'E', {".", 1}},
        {'F', {"..-.", 6}}, {'G', {"--.", 5}},  {'H', {"....", 1}}, {'I', {"..", 1}},   {'J', {".---", 3}},
        {'K', {"-.-", 4}},  {'L', {".-..", 6}}, {'M', {"--", 2}},   {'N', {"-.", 4}},   {'O', {"---", 2}},
        {'P', {".--.", 6}}, {'Q', {"--.-", 5}}, {'R', {".-.", 6}},  {'S', {"...", 1}},  {'T', {"-", 2}},
        {'U', {"..-", 6}},  {'V', {"...-", 6}}, {'W', {".--", 3}},  {'X', {"-..-", 4}}, {'Y', {"-.--", 4}},
        {'Z', {"--..", 5}}};
    for (int k = 1; k <= 26; ++k) {
        const char letter = static_cast<char>('A' + k - 1);
        EXPECT_EQ(table[k].Letter, std::string(1, letter));
        EXPECT_EQ(table[k].Code, expected.at(letter).first) << letter;
        EXPECT_EQ(table[k].Group, expected.at(letter).second) << letter;
    }
    // The sizes follow from the groups above and add up to 26. Group 2, for instance, holds M, O
    // and T, and group 3 holds A, J and W. Moving a letter to another group changes two of these
    // numbers.
    const int sizes[] = {4, 3, 3, 6, 4, 6};
    for (int g = 1; g <= 6; ++g) {
        EXPECT_EQ(table.GroupSize(g), sizes[g - 1]) << "group " << g;
    }
}

TEST_F(LetterTableTest, SetLLeavesHistoriesAlone)
{
    // SetL may run again on a table that already carries a learner's answers, so it must not reset
    // the History of a letter.
    table[3].History = "101";
    table.SetL();
    EXPECT_EQ(table[3].History, "101");
}

TEST_F(LetterTableTest, MorseOf)
{
    // Characters other than letters vanish without leaving a gap, so "A B" gives the same code as
    // "AB", and the two bytes of an accented letter give nothing. One space separates the letters,
    // with none at either end.
    const std::pair<const char*, const char*> cases[] = {{"VOR", "...- --- .-."},
                                                         {"ab", ".- -..."},
                                                         {"I-ABC", ".. .- -... -.-."},
                                                         {"E", "."},
                                                         {"e", "."},
                                                         {"A B", ".- -..."},
                                                         {"AB", ".- -..."},
                                                         {"", ""},
                                                         {"123", ""},
                                                         {"-", ""},
                                                         {" a ", ".-"},
                                                         {"\xC3\xA9", ""}};
    for (const auto& [text, code] : cases) {
        EXPECT_EQ(table.MorseOf(text), code) << '"' << text << '"';
    }
    // A station's identifier keys its digits too.
    const std::pair<const char*, const char*> identifiers[] = {
        {"1A", ".---- .-"}, {"I-BOS", ".. -... --- ..."}, {"K09", "-.- ----- ----."}, {"", ""}};
    for (const auto& [text, code] : identifiers) {
        EXPECT_EQ(table.IdentifierCode(text), code) << '"' << text << '"';
    }
}

TEST_F(LetterTableTest, Random126StaysInRangeAtTheEdges)
{
    random.Push(0.0);
    random.Push(0.99999999999);
    // A draw of exactly 1/26 already belongs to the second letter: each letter's interval includes
    // its lower end and excludes its upper end.
    random.Push(1.0 / 26.0);
    EXPECT_EQ(table.Random126(), 1);
    EXPECT_EQ(table.Random126(), 26);
    EXPECT_EQ(table.Random126(), 2);
}

TEST(LetterTableRandom, Random126IsUniform)
{
    MtRandomSource random(2026);
    LetterTable table(random);
    // Indexed directly by letter number, so slots 0 and 27 stay at zero. The range assertions
    // below must come before the increment, since they stop the test before a bad index is used.
    std::array<int, 28> counts{};
    constexpr int draws = 260000;
    for (int i = 0; i < draws; ++i) {
        const int k = table.Random126();
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 26);
        ++counts[static_cast<std::size_t>(k)];
    }
    // Chi-square with 25 degrees of freedom; 52.6 is the 0.1% critical value.
    double chi = 0;
    // 260000 draws over 26 letters give 10000 expected hits for each.
    const double expected = draws / 26.0;
    for (int k = 1; k <= 26; ++k) {
        chi += (counts[static_cast<std::size_t>(k)] - expected) * (counts[static_cast<std::size_t>(k)] - expected) /
               expected;
    }
    EXPECT_LT(chi, 52.6);
}

} // namespace
