// The window's pages, one row each in the order of the tabs: the tab's place in the strip, the
// picture the page is drawn on (Picture3(k); the splash, -1, covers the frame) and the page's size.
#pragma once

#include "core/common/TabStrip.h"

#include <array>
#include <cstddef>

namespace skylark {

struct PagePlace {
    Page page;
    int tabLeft; // twips; every tab stands at top 6960 of the frame, 540 high
    int tabWidth;
    int picture; // Picture3(picture); -1: the splash
    int width;   // twips, at left 420, top 1710 of the frame
    int height;
};

inline constexpr int Pictures = 8; // Picture3(0) to Picture3(7)

inline constexpr std::array<PagePlace, TabStrip::Tabs> PagePlaces{{
    {Page::Splash, 510, 1155, -1, 0, 0},
    {Page::Introduction, 1650, 1275, 1, 9795, 4965},
    {Page::Chart, 2910, 915, 2, 9915, 5085},
    {Page::LetterTraining, 3810, 1275, 7, 9885, 5085},
    {Page::Article, 5070, 1005, 3, 9855, 5025},
    {Page::Beacons, 7470, 1050, 4, 9825, 5085},
    {Page::Help, 8520, 660, 5, 9825, 5085},
    {Page::About, 9180, 735, 6, 9825, 5085},
    {Page::NavaidTraining, 6060, 1410, 0, 9885, 5085},
}};

// The row of tab i, of a page, and of Picture3(k).
[[nodiscard]] inline const PagePlace& PlaceOfTab(int i)
{
    return PagePlaces.at(static_cast<std::size_t>(i));
}
[[nodiscard]] inline const PagePlace& PlaceOfPage(Page page)
{
    return PlaceOfTab(TabStrip::TabOfPage(page));
}
[[nodiscard]] inline const PagePlace& PlaceOfPicture(int k)
{
    for (const PagePlace& place : PagePlaces) {
        if (place.picture == k) {
            return place;
        }
    }
    return PagePlaces.front();
}

} // namespace skylark
