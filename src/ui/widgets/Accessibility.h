// Keyboard and assistive-technology access for the drawn controls (picture tabs, ladder rungs,
// chart letters, NAVAID choices, marker buttons, links drawn as labels or pictures): the role and
// name a screen reader finds, the states they report, the focus ring and the activation keys.
#pragma once

#include "core/app/MorseApp.h"
#include "core/common/Feedback.h"

#include <QAccessible>
#include <QString>

class QKeyEvent;
class QWidget;

namespace skylark {

// Makes a drawn widget a control: Tab reaches it (a click does not give it the focus, so the mouse
// user sees no change), Space or Enter activate it (its Activate() slot) while it has the focus from
// the keyboard, and assistive technology sees it with this role and name and a press action.
void MakeControl(QWidget* widget, QAccessible::Role role, const QString& name);
// Gives a drawn widget that only shows something its role and name (a lamp, a feedback box, a group).
void Describe(QWidget* widget, QAccessible::Role role, const QString& name);
// A page of the tab strip: a property page named as its tab.
void DescribePage(QWidget* page, Page which);
// Sets an accessible name; a change is announced (the name-change event), as a live region does.
void SetLiveName(QWidget* widget, const QString& name);
// "base: right answer", "base: wrong answer" or base alone, for a feedback box.
[[nodiscard]] QString WithResult(const QString& base, ResultMark mark);
[[nodiscard]] QString ToQString(std::string_view text);
// The checked (radio buttons) or selected (tabs) state that assistive technology reads.
void SetChecked(QWidget* widget, bool checked);
void SetSelected(QWidget* widget, bool selected);

// Whether a drawn control was made with MakeControl.
[[nodiscard]] bool IsDrawnControl(const QWidget* widget);
// Space, Enter or Return without Ctrl or Alt.
[[nodiscard]] bool IsActivationKey(const QKeyEvent* event);
// Whether the keyboard gave widget the focus it has (FocusGuard keeps this); only then does it show
// the focus ring and take Enter or Space.
void SetKeyboardFocus(QWidget* widget, bool keyboard);
[[nodiscard]] bool KeyboardFocus(const QWidget* widget);
[[nodiscard]] bool ShowsFocusRing(const QWidget* widget);

// Puts the drawn controls' accessible interfaces in place (once per program, after QApplication).
void InstallAccessibility();

} // namespace skylark
