// One rule for the keyboard focus in the program's windows. A control shows that it has the focus,
// and Enter or Space set it off, only when the keyboard put the focus there (Tab, Shift+Tab, an
// arrow key, a shortcut). Focus that arrives any other way (the window coming to the front, Qt
// moving it off a page that the mouse hid) goes to the page shown, where keys set nothing off.
// A click never moves the focus. One ring, drawn around the focused control and never over it,
// shows where the keyboard is.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QKeyEvent;

namespace skylark {

// Window: the whole rule (the main window, the Progress window). Dialog: a click gives its buttons
// no focus, so its focus is always the keyboard's and ringed; Enter and Space press the ringed
// button, Enter anywhere else the default button, Escape closes. Any QDialog is a Dialog unless
// marked otherwise. When a guarded window closes, the keyboard goes back to the window that opened it.
enum class FocusMode { None, Window, Dialog };

void SetFocusMode(QWidget* window, FocusMode mode);
// A box for typing in (a path, a place) that a click gives the focus in a Window too, as in any
// box: the keyboard is then there, ringed.
void LetClickFocus(QWidget* box);
[[nodiscard]] FocusMode FocusModeOf(const QWidget* window);

class FocusGuard final : public QObject {
public:
    // home(window): the widget that holds the focus of window when no control has it from the
    // keyboard (the page shown); nullptr: the window itself.
    explicit FocusGuard(std::function<QWidget*(QWidget* window)> home, QObject* parent = nullptr);
    ~FocusGuard() override;
    FocusGuard(const FocusGuard&) = delete;
    FocusGuard& operator=(const FocusGuard&) = delete;

    // A key was typed: focus that moves now is the keyboard's. The window's key preview calls this
    // for keys it takes before the guard sees them.
    void NoteKeyboardInput() { m_lastInputKeyboard = true; }

    // The ring's rectangle in its window's coordinates; empty when no ring shows (for tests).
    [[nodiscard]] QRect RingRect(const QWidget* window) const;

    // Ring band widths in pixels, outside the control's box: white, black, white.
    static constexpr int RingWidth = 4;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusIn(QWidget* widget, Qt::FocusReason reason);
    bool KeyPress(QWidget* receiver, QKeyEvent* key);
    void MousePress(QWidget* widget);
    void WindowShown(QWidget* window);
    void WindowHidden(QWidget* window);
    void GoHome(QWidget* window);
    void ScheduleRing();
    void UpdateRing();

    std::function<QWidget*(QWidget*)> m_home;
    bool m_lastInputKeyboard = false;
    bool m_ringScheduled = false;
    QPointer<QWidget> m_ringTarget;
    QPointer<QWidget> m_ring;
    struct Opener {
        QPointer<QWidget> window;
        QPointer<QWidget> opener;
    };
    std::vector<Opener> m_openers;
};

} // namespace skylark
