// Fictitious NAVAID identifiers and the four choices of a NAVAID question. Group 1: three letters
// (VOR, VORTAC, VOR/DME, NDB); group 2: "I-" and three letters (localizer); group 3: two letters
// (compass locator LOM or LMM). Wrong choices may be made to resemble the right one.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace skylark {

class LetterTable;
class RandomSource;

class NavaidGenerator {
public:
    static constexpr int Groups = 3;
    static constexpr int Choices = 4;

    NavaidGenerator(const LetterTable& table, RandomSource& random);

    // A new identifier of a random active group; a non-empty L1, L2 or L3 fixes that letter
    // (counted after "I-"; group 3 has no third place). Needs at least one active group.
    [[nodiscard]] std::string RandomNAVAID(std::string_view L1, std::string_view L2, std::string_view L3);
    // Builds a question: CorrectNavaid, NAVChoices(1..4) and the choice captions.
    void MakeRandomNavaids();

    [[nodiscard]] bool AnyGroupActive() const;
    [[nodiscard]] bool IsActiveLength(std::size_t length) const;
    // 1, 2 or 3 by the identifier's length; 0 for any other length.
    [[nodiscard]] static int GroupOf(std::string_view identifier);
    // The letters of an identifier that the similar choices copy: those after "I-" for group 2.
    [[nodiscard]] static std::string LettersOf(std::string_view identifier);

    bool NAVGroup1Active = false;
    bool NAVGroup2Active = false;
    bool NAVGroup3Active = false;
    bool NAVSimilarChoices = false;

    std::string CorrectNavaid;
    std::array<std::string, Choices + 1> NAVChoices; // 1..4; [0] unused
    std::array<std::string, Choices> lblNID;         // identifier captions of the boxes 0..3
    std::array<std::string, Choices> lblNType;       // kind captions of the boxes 0..3

private:
    [[nodiscard]] bool GroupActive(int g) const;
    [[nodiscard]] std::string RandomLetter();
    [[nodiscard]] std::string SimilarCandidate();
    [[nodiscard]] std::string KindLabel(std::string_view identifier);

    const LetterTable& m_table;
    RandomSource& m_random;
};

} // namespace skylark
