/*
 * Builds a column of clickable labels on a page and hands each click's index to a callback. The
 * page owns the labels as their parent, while the ladder is held by reference and must outlive
 * this object. Construction sets no background colours; these come with Sync, to be called again
 * when the ladder changes.
 */
#include "ui/widgets/LevelLadder.h"

#include "core/common/Ladder.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/Rgb.h"

namespace skylark {

LevelLadder::LevelLadder(QWidget* page, const QString& namePrefix, int levels, const Place& place, const Ladder& ladder,
                         std::function<void(int)> chosen)
    : m_ladder(ladder)
{
    const QFont font = DesignFont(QStringLiteral("Arial"), 9.75, true);
    for (int k = 0; k < levels; ++k) {
        // With step 300 and top 3000, k = 2 shows "3" and stands at 2400: higher levels have
        // smaller tops.
        ClickLabel* label = MakeBoxLabel(page, namePrefix + QString::number(k), QString::number(k + 1),
                                         QRect(place.left, place.top - place.step * k, place.width, place.height),
                                         {font, Qt::white, 0, Qt::AlignCenter});
        label->setFrameShape(QFrame::Box);
        label->setCursor(Qt::PointingHandCursor);
        MakeControl(label, QAccessible::Button, QString::fromStdString(m_ladder.Name(k)));
        QObject::connect(label, &ClickLabel::clicked, page, [chosen, k] { chosen(k); });
        m_rungs.push_back(label);
    }
}

QWidget* LevelLadder::FollowInTabOrder(QWidget* previous) const
{
    for (ClickLabel* rung : m_rungs) {
        QWidget::setTabOrder(previous, rung);
        previous = rung;
    }
    // With no rungs this is the previous widget itself, so a caller can chain on regardless.
    return previous;
}

void LevelLadder::Sync() const
{
    for (std::size_t k = 0; k < m_rungs.size(); ++k) {
        const int level = static_cast<int>(k);
        SetBackgroundColour(m_rungs[k], ToQColor(m_ladder.Colour(level)));
        SetLiveName(m_rungs[k], QString::fromStdString(m_ladder.Name(level)));
    }
}

} // namespace skylark
