/*
 * Computes label positions by stacking each column downwards from its top letter.
 */
#include "core/morse/ChartLayout.h"

namespace skylark {

std::array<ChartPlace, 27> SetLL(const ChartAnchors& anchors, const std::array<int, 27>& heights)
{
    std::array<ChartPlace, 27> at{};
    at[1] = anchors.first;
    at[8] = {anchors.leftOfH, at[1].top};
    at[15] = {anchors.leftOfO, at[1].top};
    at[22] = {anchors.leftOfY, at[1].top};
    // Each top builds on the label above, so the four column heads must be set first. If A is at
    // 3600 and 300 high, B lands at 3900.
    const auto column = [&](int first, int last, int left) {
        for (int k = first; k <= last; ++k) {
            at[static_cast<std::size_t>(k)] = {left, at[static_cast<std::size_t>(k - 1)].top +
                                                         heights[static_cast<std::size_t>(k - 1)]};
        }
    };
    column(2, 7, at[1].left);
    column(9, 14, at[8].left);
    column(16, 21, at[15].left);
    column(23, 26, anchors.leftOfY);
    return at;
}

} // namespace skylark
