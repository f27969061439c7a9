// Where the program's windows and dialogs open on the screen.
#pragma once

class QWidget;

namespace skylark {

// Centres a window on the whole screen; any failure leaves it where it was.
void CenterForm(QWidget* form);

} // namespace skylark
