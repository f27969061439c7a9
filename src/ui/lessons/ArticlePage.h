// The NAVAID article page: the article's items over a white page, a scroll bar that moves them
// 100 twips a step, and white strips along the top and bottom edges that hide what scrolls past.
#pragma once

#include "core/lessons/NavaidArticle.h"
#include "ui/widgets/PageWidgets.h"

#include <array>

class QScrollBar;

namespace skylark {

class ArticlePage final : public PictureBox {
    Q_OBJECT
public:
    ArticlePage(QWidget* parent, NavaidArticle& article);
    // Places every item where the article says and the bar at its value.
    void Sync();
    [[nodiscard]] QScrollBar* VScroll1() const { return m_scroll; }

private:
    NavaidArticle& m_article;
    QScrollBar* m_scroll = nullptr;
    std::array<QWidget*, NavaidArticle::Items.size()> m_items{};
};

} // namespace skylark
