#include "ui/widgets/DialogOwner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace skylark {

void TieToBlockedWindow(QWidget& dialog)
{
    if (!dialog.isWindow() || dialog.parentWidget() != nullptr) {
        return;
    }
    // A dialog opened over a modal dialog blocks that one: its owner is the dialog, whose own owner
    // is the window under it, so the whole chain goes and comes back together.
    QWidget* blocked = QApplication::activeModalWidget();
    if (blocked == nullptr || blocked == &dialog) {
        blocked = QApplication::activeWindow();
    }
    if (blocked == nullptr || blocked->window() == &dialog) {
        return;
    }
    QWindow* owner = blocked->window()->windowHandle();
    // The window manager reads the owner (WM_TRANSIENT_FOR on X11) when the dialog is mapped.
    static_cast<void>(dialog.winId());
    QWindow* own = dialog.windowHandle();
    if (owner != nullptr && own != nullptr) {
        own->setTransientParent(owner);
    }
}

} // namespace skylark
