// The Morse alphabet: 26 letters with their codes and training groups, and the encoding of text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skylark {

class RandomSource;

struct MorseLetter {
    std::string Letter;     // "A".."Z"
    std::string Code;       // dots and dashes, no spaces
    std::int16_t Group = 0; // training group 1..6
    std::string History;    // answer history, most recent first ("1" right, "0" wrong)
};

class LetterTable {
public:
    static constexpr int Count = 26;

    explicit LetterTable(RandomSource& random);

    // Fills Letter, Code and Group of all 26 records; leaves History alone.
    void SetL();

    // Records are indexed 1..26 (1 = A).
    [[nodiscard]] MorseLetter& operator[](int index);
    [[nodiscard]] const MorseLetter& operator[](int index) const;

    // Code of every letter A-Z in the text (either case), one space between letters; other characters vanish.
    [[nodiscard]] std::string MorseOf(std::string_view text) const;
    // The same for a station's identifier, whose digits are keyed too ("1A": ".---- .-").
    [[nodiscard]] std::string IdentifierCode(std::string_view identifier) const;

    // A uniformly random index 1..26.
    [[nodiscard]] std::int16_t Random126() const;

    // Number of letters in group g.
    [[nodiscard]] int GroupSize(int g) const;

private:
    std::array<MorseLetter, Count> m_letters{};
    RandomSource& m_random;
};

} // namespace skylark
