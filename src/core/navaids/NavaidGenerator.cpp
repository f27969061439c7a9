/*
 * Makes up a quiz question: one correct navaid identifier, wrong choices to set beside it, and a
 * kind label for each. MakeRandomNavaids draws the correct identifier first, because similar
 * choices are built from its letters. The length of an identifier stands for its group throughout,
 * and the group switches decide which lengths may be drawn.
 */
#include "core/navaids/NavaidGenerator.h"

#include "core/morse/LetterTable.h"
#include "core/morse/RandomSource.h"

namespace skylark {

namespace {
constexpr std::array<std::string_view, 4> kThreeLetterKinds{"VOR", "VORTAC", "VOR/DME", "NDB"};
constexpr std::array<std::string_view, 2> kLocatorKinds{"LOM", "LMM"};
constexpr std::string_view kLocalizerKind = "Localizer";
constexpr std::string_view kLocalizerPrefix = "I-";
} // namespace

NavaidGenerator::NavaidGenerator(const LetterTable& table, RandomSource& random)
    : m_table(table)
    , m_random(random)
{
}

bool NavaidGenerator::GroupActive(int g) const
{
    return (g == 1 && NAVGroup1Active) || (g == 2 && NAVGroup2Active) || (g == 3 && NAVGroup3Active);
}

bool NavaidGenerator::AnyGroupActive() const
{
    return NAVGroup1Active || NAVGroup2Active || NAVGroup3Active;
}

// The length alone decides: "ABC" is group 1, "I-ABC" group 2 and "AB" group 3. Any other length
// gives 0, which GroupActive rejects.
int NavaidGenerator::GroupOf(std::string_view identifier)
{
    switch (identifier.size()) {
    case 3:
        return 1;
    case 5:
        return 2;
    case 2:
        return 3;
    default:
        return 0;
    }
}

bool NavaidGenerator::IsActiveLength(std::size_t length) const
{
    return GroupActive(GroupOf(std::string(length, 'A')));
}

std::string NavaidGenerator::LettersOf(std::string_view identifier)
{
    // Dropping the prefix turns "I-ABC" into "ABC", so callers can pick letters by position in
    // every group.
    return std::string(GroupOf(identifier) == 2 ? identifier.substr(kLocalizerPrefix.size()) : identifier);
}

std::string NavaidGenerator::RandomLetter()
{
    return m_table[m_table.Random126()].Letter;
}

std::string NavaidGenerator::RandomNAVAID(std::string_view L1, std::string_view L2, std::string_view L3)
{
    if (!AnyGroupActive()) {
        return {}; // callers never ask without an active group; never loop forever
    }
    int g = 0;
    // Drawing again until an active group comes up gives the active groups equal chances. It ends
    // only because the check above ensures that one is active.
    do {
        g = m_random.Draw(Groups);
    } while (!GroupActive(g));

    const auto pick = [this](std::string_view fixed) { return fixed.empty() ? RandomLetter() : std::string(fixed); };
    // Separate statements fix the order of the random draws. Inside one expression the order would
    // be unspecified, and a seeded sequence could give different identifiers.
    std::string first = pick(L1);
    std::string second = pick(L2);
    if (g == 3) {
        return first + second;
    }
    std::string third = pick(L3);
    const std::string letters = first + second + third;
    return g == 2 ? std::string(kLocalizerPrefix) + letters : letters;
}

// Keeps one or two letters of the correct identifier in their places and draws the rest. The group
// is drawn afresh too, so with "ABC" correct, keeping A and B may give "ABX", "I-ABX" or, in group
// 3, just "AB". CorrectNavaid must already be set, as taking the second letter of an empty string
// throws.
std::string NavaidGenerator::SimilarCandidate()
{
    const std::string c = LettersOf(CorrectNavaid);
    const std::string_view none;
    // These views point into c, which therefore has to stay alive until the return.
    const std::string_view C1 = std::string_view(c).substr(0, 1);
    const std::string_view C2 = std::string_view(c).substr(1, 1);
    if (GroupOf(CorrectNavaid) == 3) {
        return m_random.Draw(2) == 1 ? RandomNAVAID(C1, none, none) : RandomNAVAID(none, C2, none);
    }
    const std::string_view C3 = std::string_view(c).substr(2, 1);
    switch (m_random.Draw(6)) {
    case 1:
        return RandomNAVAID(C1, none, none);
    case 2:
        return RandomNAVAID(none, C2, none);
    case 3:
        return RandomNAVAID(none, none, C3);
    case 4:
        return RandomNAVAID(C1, C2, none);
    case 5:
        return RandomNAVAID(none, C2, C3);
    default:
        return RandomNAVAID(C1, none, C3);
    }
}

std::string NavaidGenerator::KindLabel(std::string_view identifier)
{
    switch (GroupOf(identifier)) {
    case 3:
        // Draw starts at 1 and the array at 0, hence the subtraction.
        return std::string(kLocatorKinds[static_cast<std::size_t>(m_random.Draw(2) - 1)]);
    case 1:
        return std::string(kThreeLetterKinds[static_cast<std::size_t>(m_random.Draw(4) - 1)]);
    case 2:
        return std::string(kLocalizerKind);
    default:
        return {};
    }
}

void NavaidGenerator::MakeRandomNavaids()
{
    // Without an active group the previous question stays unchanged.
    if (!AnyGroupActive()) {
        return;
    }
    do {
        CorrectNavaid = RandomNAVAID("", "", "");
    } while (!IsActiveLength(CorrectNavaid.size()));

    for (int i = 1; i <= Choices; ++i) {
        std::string candidate;
        // Rejecting candidates equal to the answer means that it ends up in exactly one slot once
        // it is placed below.
        do {
            candidate = NAVSimilarChoices ? SimilarCandidate() : RandomNAVAID("", "", "");
        } while (candidate == CorrectNavaid || !IsActiveLength(candidate.size()));
        NAVChoices[static_cast<std::size_t>(i)] = candidate;
    }
    NAVChoices[static_cast<std::size_t>(m_random.Draw(Choices))] = CorrectNavaid;

    // Labels are filled only after the answer has taken its slot, so they match the final choices.
    // Choices count from 1 and labels from 0: choice 1 goes to label 0.
    for (int i = 1; i <= Choices; ++i) {
        const std::string& choice = NAVChoices[static_cast<std::size_t>(i)];
        lblNID[static_cast<std::size_t>(i - 1)] = choice;
        lblNType[static_cast<std::size_t>(i - 1)] = KindLabel(choice);
    }
}

} // namespace skylark
