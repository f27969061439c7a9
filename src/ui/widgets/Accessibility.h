// Keyboard and assistive-technology access for the drawn controls (picture tabs, ladder rungs,
// chart letters, NAVAID choices, marker buttons, links drawn as labels or pictures): the role and
// name a screen reader finds, the states they report, the focus ring and the activation keys.
#pragma once

#include "core/common/Feedback.h"
#include "core/common/TabStrip.h"

#include <QAccessible>
#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace skylark {

// Makes a drawn widget a control: Tab reaches it (a click does not give it the focus, so the mouse
// user sees no change), Space or Enter activate it (its Activate() slot) while it has the focus from
// the keyboard, and assistive technology sees it with this role and name and a press action.
void MakeControl(QWidget* widget, QAccessible::Role role, const QString& name);
// Gives a drawn widget that only shows something its role and name (a lamp, a feedback box, a group).
void Describe(QWidget* widget, QAccessible::Role role, const QString& name);
// The role of a page of the tab strip. Not QAccessible::PropertyPage: Qt hands that to AT-SPI as a
// "page tab", the tabs' own role, so that every page would read as a second tab of its name.
inline constexpr QAccessible::Role PageRole = QAccessible::Pane;
// A page of the tab strip: a pane named as its tab.
void DescribePage(QWidget* page, Page which);
// Sets an accessible name that follows what the widget shows. Screen readers read it when they
// come to the widget; they do not speak its changes (see Announce).
void SetLiveName(QWidget* widget, const QString& name);
// Says text once through assistive technology, wherever the focus is: a notification of widget's
// window (a hidden object with the notification role, shown anew for each text). Orca speaks it as
// "notification <text>"; repeats are spoken again. The text goes out at once.
void Announce(QWidget* widget, const QString& text);
// Every announcement goes to observer as well (tests; nullptr: none).
void SetAnnouncementObserver(std::function<void(QWidget* window, const QString& text)> observer);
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
