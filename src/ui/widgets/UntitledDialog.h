// A dialog whose title bar carries no title. Qt never hands the window manager an empty title (it
// puts the program's name in its place), so on X11 the title properties are emptied once the
// dialog's window exists. Shown modally without a parent widget, it is tied to the window it blocks
// (see DialogOwner.h).
#pragma once

#include <QDialog>

class QPushButton;
class QShowEvent;

namespace skylark {

class UntitledDialog : public QDialog {
public:
    UntitledDialog(QWidget* parent, Qt::WindowFlags flags);

protected:
    void showEvent(QShowEvent* event) override;
};

// The dialog's button that closes it as accepted, at its place in parent (twips): the default
// button, given the focus.
QPushButton* MakeAcceptButton(QDialog* dialog, QWidget* parent, const QString& text, const QString& name,
                              const QRect& twips);
// The program's emblem "Picture1" at its place in parent (twips).
void MakeEmblem(QWidget* parent, const QRect& twips);

// Sets the window manager's title of window to nothing (X11 only; elsewhere Qt's title stands).
void ClearWindowManagerTitle(QWidget& window);

} // namespace skylark
