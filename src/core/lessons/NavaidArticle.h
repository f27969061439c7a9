// The scrolling NAVAID article: where each of its items stands and how the scroll bar moves them.
// Items are laid out once in a tall holder; the page shows a window of it, one bar step per
// 100 twips.
#pragma once

#include <array>
#include <string_view>

namespace skylark {

class NavaidArticle {
public:
    enum class Kind { Label, Picture, Line };

    // One item at its home place in the holder (twips). A label's height follows its text
    // (height 0); a line is horizontal, from left to left + width.
    struct Item {
        std::string_view name;
        Kind kind;
        int left;
        int top;
        int width; // 0: a one-line label sized to its text
        int height;
    };

    static constexpr int BoxHeight = 13110; // nBox, the holder
    static constexpr int PageHeight = 5025; // Picture3(3), the page
    static constexpr int Step = 100;        // twips per step of the bar
    static constexpr int LargeChange = 10;
    static constexpr int SmallChange = 1;

    static constexpr std::array<Item, 18> Items{{
        {"n_2", Kind::Label, 810, 210, 0, 0},
        {"n_11", Kind::Label, 810, 510, 3840, 0},
        {"n_0", Kind::Label, 810, 1800, 3810, 0},
        {"n_1", Kind::Label, 810, 4290, 3840, 0},
        {"n_3", Kind::Label, 810, 5220, 0, 0},
        {"n_4", Kind::Label, 810, 5550, 4020, 0},
        {"n_5", Kind::Label, 4770, 450, 0, 0},
        {"n_6", Kind::Label, 4770, 780, 3915, 0},
        {"n_7", Kind::Label, 4890, 5400, 3885, 0},
        {"n_8", Kind::Label, 4920, 6750, 0, 0},
        {"n_9", Kind::Label, 4950, 7080, 3885, 0},
        {"n_10", Kind::Label, 4920, 7110, 3990, 0},
        {"n_12", Kind::Label, 4950, 8850, 3915, 0},
        {"npic_0", Kind::Picture, 4860, 3660, 3780, 1545},
        {"npic_1", Kind::Picture, 840, 7710, 3780, 1545},
        {"npic_2", Kind::Picture, 840, 9330, 3780, 3540},
        {"nLine_2", Kind::Line, 4950, 11700, 3840, 0},
        {"n_13", Kind::Label, 4950, 11880, 3915, 0},
    }};

    // The bar's maximum: holder height / 100 - page height / 100 + 10, rounded to the nearest
    // whole number, halves to the even one.
    [[nodiscard]] static int ScrollMaximum(int boxHeight = BoxHeight, int pageHeight = PageHeight);

    // Moves the items into the page: each remembers its home value, its top + 100. They stay
    // where they are until the bar first changes.
    void SetNavaidStuff();
    // The bar's new value: every item's top becomes its home value - 100 * value.
    void VScroll1_Change(int value);

    [[nodiscard]] int Top(std::size_t k) const { return m_top[k]; }
    [[nodiscard]] int Home(std::size_t k) const { return m_home[k]; }
    [[nodiscard]] int Value() const { return m_value; }
    [[nodiscard]] int Max() const { return m_max; }
    void SetMax(int max) { m_max = max; }
    // Index of an item by name; Items.size() when there is none.
    [[nodiscard]] static std::size_t IndexOf(std::string_view name);

private:
    std::array<int, Items.size()> m_top = Tops();
    std::array<int, Items.size()> m_home{};
    int m_value = 0;
    int m_max = 0;

    static constexpr std::array<int, Items.size()> Tops()
    {
        std::array<int, Items.size()> tops{};
        for (std::size_t k = 0; k < Items.size(); ++k) {
            tops[k] = Items[k].top;
        }
        return tops;
    }
};

} // namespace skylark
