/*
 * Moves a window so that its frame, title bar included, is centred on the full geometry of its own
 * screen, or of the primary one if it has none.
 */
#include "ui/widgets/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace skylark {

void CenterForm(QWidget* form)
{
    if (form == nullptr) {
        return;
    }
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = form->frameGeometry().size();
    // The screen's corner is added because a second screen may not start at 0: on one 1920 wide at
    // left 1920, a frame 1000 wide goes to 1920 + 460 = 2380.
    form->move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

} // namespace skylark
