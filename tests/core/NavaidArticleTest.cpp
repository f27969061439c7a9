#include "fakes/AppFixture.h"

using namespace skylark;
using namespace skylark::test;

namespace {

std::size_t At(std::string_view name)
{
    const std::size_t k = NavaidArticle::IndexOf(name);
    EXPECT_LT(k, NavaidArticle::Items.size()) << name;
    return k;
}

TEST(NavaidArticle, ScrollMaximumRoundsHalvesToEven)
{
    const struct {
        int box, page, max;
    } cases[] = {
        {13110, 5025, 91}, // the designed heights: 131.1 - 50.25 + 10 = 90.85
        {13150, 5000, 92}, // 91.5: to the even neighbour
        {13050, 5000, 90}, // 90.5: to the even neighbour
        {13160, 5000, 92}, // 91.6
        {5025, 5025, 10},  // a holder no taller than the page still scrolls by its ten extra steps
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NavaidArticle::ScrollMaximum(c.box, c.page), c.max) << c.box << " over " << c.page;
    }
}

using NavaidArticleStartUp = AppFixture;

TEST_F(NavaidArticleStartUp, SetsTheRangeAndTheHomeValues)
{
    Start();
    const NavaidArticle& article = app->Article;
    EXPECT_EQ(article.Max(), 91);
    for (std::size_t k = 0; k < NavaidArticle::Items.size(); ++k) {
        // Until the bar first moves, every item stands where the holder had it.
        EXPECT_EQ(article.Top(k), NavaidArticle::Items[k].top) << NavaidArticle::Items[k].name;
        EXPECT_EQ(article.Home(k), NavaidArticle::Items[k].top + 100) << NavaidArticle::Items[k].name;
    }
}

TEST(NavaidArticle, EveryStepMovesEveryItemOneHundredTwips)
{
    NavaidArticle article;
    article.SetNavaidStuff();
    const struct {
        int value;
        int caption; // n(13)
        int line;    // nLine(2)
        int heading; // n(2)
    } cases[] = {
        {1, 11880, 11700, 210},   // position 1 is the home position
        {0, 11980, 11800, 310},   // back at 0 the article stands 100 twips lower than at first
        {11, 10880, 10700, -790}, // one large change
        {91, 2880, 2700, -8790},  // the end: caption and line above the bottom strip (4800)
    };
    for (const auto& c : cases) {
        article.VScroll1_Change(c.value);
        EXPECT_EQ(article.Top(At("n_13")), c.caption) << c.value;
        EXPECT_EQ(article.Top(At("nLine_2")), c.line) << c.value;
        EXPECT_EQ(article.Top(At("n_2")), c.heading) << c.value;
        EXPECT_EQ(article.Top(At("npic_2")), 9330 + 100 - 100 * c.value) << c.value;
    }
    EXPECT_LT(article.Top(At("n_13")), 4800);
}

} // namespace
