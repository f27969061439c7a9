/*
 * Holds the alphabet as 26 records and turns text into Morse by looking letters up in them. SetL
 * must run first, since the lookups and group counts read the records and not the constant table.
 * IdentifierCode adds digits on top of MorseOf, and Random126 gives an index that fits the
 * subscript operator directly.
 */
#include "core/morse/LetterTable.h"

#include "core/morse/RandomSource.h"

#include <cassert>
#include <cctype>

namespace skylark {

namespace {

struct LetterDef {
    const char* code;
    std::int16_t group;
};

// A..Z in order. Groups: 1 dots only, 2 dashes only, then in the order the trainer introduces them.
constexpr std::array<LetterDef, LetterTable::Count> kAlphabet{{
    {".-", 3},   {"-...", 4}, {"-.-.", 5}, {"-..", 4},  {".", 1},   {"..-.", 6}, {"--.", 5},  {"....", 1}, {"..", 1},
    {".---", 3}, {"-.-", 4},  {".-..", 6}, {"--", 2},   {"-.", 4},  {"---", 2},  {".--.", 6}, {"--.-", 5}, {".-.", 6},
    {"...", 1},  {"-", 2},    {"..-", 6},  {"...-", 6}, {".--", 3}, {"-..-", 4}, {"-.--", 4}, {"--..", 5},
}};

} // namespace

LetterTable::LetterTable(RandomSource& random)
    : m_random(random)
{
}

void LetterTable::SetL()
{
    for (int k = 0; k < Count; ++k) {
        m_letters[k].Letter = std::string(1, static_cast<char>('A' + k));
        m_letters[k].Code = kAlphabet[k].code;
        m_letters[k].Group = kAlphabet[k].group;
    }
}

MorseLetter& LetterTable::operator[](int index)
{
    // The caller must keep to 1..26; with NDEBUG defined the assert is gone and the array access
    // itself is unchecked.
    assert(index >= 1 && index <= Count);
    return m_letters[static_cast<std::size_t>(index - 1)];
}

const MorseLetter& LetterTable::operator[](int index) const
{
    assert(index >= 1 && index <= Count);
    return m_letters[static_cast<std::size_t>(index - 1)];
}

std::string LetterTable::MorseOf(std::string_view text) const
{
    std::string result;
    for (const char raw : text) {
        // The cast to unsigned char matters because toupper is undefined for negative values,
        // which a plain char can hold.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        for (const MorseLetter& letter : m_letters) {
            // Before SetL the letters are empty strings, and this test passes over them.
            if (!letter.Letter.empty() && letter.Letter[0] == c) {
                if (!result.empty()) {
                    result += ' ';
                }
                result += letter.Code;
                break;
            }
        }
    }
    return result;
}

std::string LetterTable::IdentifierCode(std::string_view identifier) const
{
    static constexpr std::array<std::string_view, 10> kDigits{"-----", ".----", "..---", "...--", "....-",
                                                              ".....", "-....", "--...", "---..", "----."};
    std::string result;
    for (const char c : identifier) {
        std::string code;
        if (c >= '0' && c <= '9') {
            code = kDigits[static_cast<std::size_t>(c - '0')];
        } else {
            // One character at a time gives a code without spaces, so the spacing is decided
            // below.
            code = MorseOf(std::string_view(&c, 1));
        }
        // A character without a code adds no space either: "I-AB" becomes ".. .- -...", with the
        // hyphen leaving no double gap.
        if (!code.empty()) {
            result += (result.empty() ? "" : " ") + code;
        }
    }
    return result;
}

std::int16_t LetterTable::Random126() const
{
    return static_cast<std::int16_t>(m_random.Draw(Count));
}

int LetterTable::GroupSize(int g) const
{
    int n = 0;
    for (const MorseLetter& letter : m_letters) {
        n += letter.Group == g ? 1 : 0;
    }
    return n;
}

} // namespace skylark
