// A dialog whose title bar carries no title. Qt never hands the window manager an empty title (it
// puts the program's name in its place), so on X11 the title properties are emptied once the
// dialog's window exists. Shown modally without a parent widget, it is tied to the window it blocks
// (see DialogOwner.h).
#pragma once

#include <QDialog>

class QShowEvent;

namespace skylark {

class UntitledDialog : public QDialog {
public:
    UntitledDialog(QWidget* parent, Qt::WindowFlags flags);

protected:
    void showEvent(QShowEvent* event) override;
};

// Sets the window manager's title of window to nothing (X11 only; elsewhere Qt's title stands).
void ClearWindowManagerTitle(QWidget& window);

} // namespace skylark
