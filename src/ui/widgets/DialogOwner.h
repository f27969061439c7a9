// Ties a modal dialog without a parent widget to the window it blocks. The window manager then
// treats the two as one family: the dialog stays over its owner, and minimising either (a window
// manager may offer to minimise any dialog, as openbox does) hides and restores both together, never
// the dialog alone in front of a window that waits for it.
#pragma once

class QWidget;

namespace skylark {

// Makes dialog a transient of the window it is about to block: the modal dialog already open, else
// the active window. Call it just before the dialog is shown (its native window is created if need
// be). A dialog with a parent widget is left alone (Qt ties it to its parent's window), and so is one
// shown when no other window of the program is active.
void TieToBlockedWindow(QWidget& dialog);

} // namespace skylark
