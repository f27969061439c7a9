// The Morse chart page: how the letter training works, and the 26 letters over a night picture;
// a click on a letter plays it.
#pragma once

#include "ui/widgets/PageWidgets.h"

#include <array>
#include <functional>

namespace skylark {

class LetterTable;
class MorsePlayer;

class ChartPage final : public PictureBox {
    Q_OBJECT
public:
    static const QColor Normal;  // yellow
    static const QColor Pressed; // orange

    // letters: the table the chart shows; player: what plays a clicked letter.
    ChartPage(QWidget* parent, const LetterTable& letters, MorsePlayer& player, std::function<void()> changed);
    // Lays out and captions the chart from the letter table (once, at start-up).
    void SetLL();

private:
    // The top of the highest letter in the picture: the runway's lights end above it.
    [[nodiscard]] int ChartTop() const;

    const LetterTable& m_letters;
    MorsePlayer& m_player;
    std::function<void()> m_changed;
    PictureBox* m_picture7 = nullptr;
    std::array<ClickLabel*, 27> m_ll{}; // 1..26
};

} // namespace skylark
