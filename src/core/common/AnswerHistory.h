// Answer histories: "1" (right) and "0" (wrong), one character per answer, most recent first.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace skylark {

// Right answers among the n most recent; places beyond the end count as wrong, n <= 0 gives 0.
[[nodiscard]] inline std::int16_t CorrectAmongLatest(const std::string& history, int n)
{
    const std::size_t places = n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), history.size()) : 0;
    return static_cast<std::int16_t>(
        std::count(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(places), '1'));
}

// One rule of an answer test: at least `right` right answers among the `latest` most recent.
struct AnswerRule {
    int latest;
    int right;
    [[nodiscard]] constexpr bool MetBy(int rightAmongLatest) const { return rightAmongLatest >= right; }
    friend constexpr bool operator==(const AnswerRule&, const AnswerRule&) = default;
};

// Puts one result in front and keeps the most recent maxLength answers.
inline void PutInFront(std::string& history, bool right, std::size_t maxLength)
{
    history.insert(history.begin(), right ? '1' : '0');
    if (history.size() > maxLength) {
        history.resize(maxLength);
    }
}

// Whether holds(g) for every group g marked in play (groups are indexed from 1; [0] is unused). With
// no group in play it holds vacuously.
template <std::size_t N, typename Holds>
[[nodiscard]] bool EveryGroupInPlay(const std::array<bool, N>& inPlay, Holds holds)
{
    for (std::size_t g = 1; g < N; ++g) {
        if (inPlay[g] && !holds(static_cast<int>(g))) {
            return false;
        }
    }
    return true;
}

} // namespace skylark
