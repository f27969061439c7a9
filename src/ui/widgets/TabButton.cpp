/*
 * Draws one tab and reports its index when it is clicked or activated by key. The face is set from
 * outside through SetFace, which repaints the tab and tells accessibility whether it is selected;
 * the tab never changes its own face, not even under the pointer.
 */
#include "ui/widgets/TabButton.h"

#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace skylark {

TabButton::TabButton(QWidget* parent, int index, const QString& text)
    : QWidget(parent)
    , m_index(index)
    , m_text(text)
{
    setObjectName(QStringLiteral("picTAB_%1").arg(index));
    MakeControl(this, QAccessible::PageTab, text);
    SetSelected(this, false);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void TabButton::SetFace(TabFace face)
{
    // Repaints on a real change only, while the selected state is passed on at each call; a
    // hovered tab counts as not selected.
    if (face != m_face) {
        m_face = face;
        update();
    }
    SetSelected(this, face == TabFace::Active);
}

QString TabButton::FaceName() const
{
    switch (m_face) {
    case TabFace::Active:
        return QStringLiteral("active");
    case TabFace::Over:
        return QStringLiteral("over");
    default:
        return QStringLiteral("normal");
    }
}

void TabButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    art::TabFace(p, rect(), m_face, m_text);
}

void TabButton::keyPressEvent(QKeyEvent* event)
{
    // Other keys, and activation keys while no focus ring shows, go on to QWidget.
    if (IsActivationKey(event) && ShowsFocusRing(this)) {
        Activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TabButton::mouseMoveEvent(QMouseEvent* event)
{
    // Accepting the move stops it from passing to the parent widget; with mouse tracking on, this
    // covers moves without a button held too.
    event->accept();
}

void TabButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed even if the pointer has left it, so
    // dragging off the tab before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(m_index);
    }
}

} // namespace skylark
