// Places of the 26 letters of the Morse chart: four columns (A-G, H-N, O-U, V-Z) that start at the
// height of A, each letter directly under the one before it.
#pragma once

#include <array>

namespace skylark {

struct ChartPlace {
    int left = 0; // twips
    int top = 0;
};

struct ChartAnchors {
    ChartPlace first{180, 3600}; // LL(1)
    int leftOfH = 1140;          // LL(8)
    int leftOfO = 2100;          // LL(15)
    int leftOfY = 2970;          // LL(25)
};

// Index 1..26 as the chart labels; [0] unused. heights[k] is the height of label k in twips.
[[nodiscard]] std::array<ChartPlace, 27> SetLL(const ChartAnchors& anchors, const std::array<int, 27>& heights);

} // namespace skylark
