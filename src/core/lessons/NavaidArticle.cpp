/*
 * Scrolls the article by recomputing item tops from stored home values, so repeated moves add up
 * no error. SetNavaidStuff must run before the first VScroll1_Change, and while the tops are still
 * unscrolled.
 */
#include "core/lessons/NavaidArticle.h"

#include <cmath>

namespace skylark {

int NavaidArticle::ScrollMaximum(int boxHeight, int pageHeight)
{
    // With the default heights: 131.1 - 50.25 + 10 = 90.85, so 91.
    const double exact = boxHeight / 100.0 - pageHeight / 100.0 + 10.0;
    return static_cast<int>(std::nearbyint(exact)); // the default rounding mode: halves to even
}

void NavaidArticle::SetNavaidStuff()
{
    for (std::size_t k = 0; k < Items.size(); ++k) {
        m_home[k] = m_top[k] + Step;
    }
}

void NavaidArticle::VScroll1_Change(int value)
{
    m_value = value;
    for (std::size_t k = 0; k < Items.size(); ++k) {
        // An item laid out at 210 has home 310: value 1 puts it at 210, value 0 at 310.
        m_top[k] = m_home[k] - Step * value;
    }
}

std::size_t NavaidArticle::IndexOf(std::string_view name)
{
    for (std::size_t k = 0; k < Items.size(); ++k) {
        if (Items[k].name == name) {
            return k;
        }
    }
    return Items.size();
}

} // namespace skylark
