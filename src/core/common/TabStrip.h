// The window's nine tabs: the page each shows, its text, and where it stands in the strip. What the
// pages, the tab buttons and the screen-reader names share, without the application around them.
#pragma once

#include <array>
#include <string_view>

namespace skylark {

// How a tab is drawn.
enum class TabFace { Normal, Active, Over };

// The nine tabs, by index: what each is called and which page it shows.
enum class Page { Splash, Introduction, Chart, LetterTraining, Article, NavaidTraining, Beacons, Help, About };

struct TabStrip {
    static constexpr int Tabs = 9;
    static constexpr int LetterTrainingTab = 3;
    static constexpr int NavaidTrainingTab = 8;
    // The tabs from left to right, as the strip shows them.
    static constexpr std::array<int, Tabs> StripOrder{0, 1, 2, 3, 4, 8, 5, 6, 7};

    // The page tab i shows, and its tab's text.
    [[nodiscard]] static Page PageOfTab(int i);
    [[nodiscard]] static std::string_view TabText(int i);
    // Where tab i stands in the strip, from the left (-1: no such tab); the tab that shows a page.
    [[nodiscard]] static int StripPosition(int tab);
    [[nodiscard]] static int TabOfPage(Page page);
};

} // namespace skylark
