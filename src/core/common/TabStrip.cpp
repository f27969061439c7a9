/*
 * Answers questions about tabs from one fixed table, searching it or StripOrder for the reverse
 * lookups.
 */
#include "core/common/TabStrip.h"

namespace skylark {

namespace {

struct TabDef {
    std::string_view text;
    Page page;
};

// A tab's index is its row here, not its place in the strip: Train NAVAIDs is row 8, yet
// StripOrder puts it at position 5. LetterTrainingTab and NavaidTrainingTab must keep naming their
// rows.
constexpr std::array<TabDef, TabStrip::Tabs> kTabs{{
    {"Skylark", Page::Splash},
    {"Introduction", Page::Introduction},
    {"Letters", Page::Chart},
    {"Train Letters", Page::LetterTraining},
    {"NAVAIDs", Page::Article},
    {"Beacons", Page::Beacons},
    {"Help", Page::Help},
    {"About", Page::About},
    {"Train NAVAIDs", Page::NavaidTraining},
}};

} // namespace

Page TabStrip::PageOfTab(int i)
{
    // An index outside the table makes at throw; a negative one becomes a huge unsigned value
    // first.
    return kTabs.at(static_cast<std::size_t>(i)).page;
}

std::string_view TabStrip::TabText(int i)
{
    return kTabs.at(static_cast<std::size_t>(i)).text;
}

int TabStrip::StripPosition(int tab)
{
    for (int k = 0; k < Tabs; ++k) {
        if (StripOrder[static_cast<std::size_t>(k)] == tab) {
            return k;
        }
    }
    return -1;
}

int TabStrip::TabOfPage(Page page)
{
    for (int i = 0; i < Tabs; ++i) {
        if (PageOfTab(i) == page) {
            return i;
        }
    }
    return -1;
}

} // namespace skylark
