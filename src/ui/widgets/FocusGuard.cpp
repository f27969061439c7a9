#include "ui/widgets/FocusGuard.h"

#include "ui/widgets/Accessibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace skylark {

namespace {

constexpr const char* kMode = "skylarkFocusMode";
constexpr const char* kClickFocus = "skylarkClickFocus";

// The ring: a transparent child of the window, in front of everything, that paints a band of white,
// black and white around the control's box. Black shows on the light pages, white on the dark
// banner and the selected tab; the control itself is never painted over.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget* window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QRect r = rect();
        const auto band = [&p](const QRect& outer, int width, const QColor& colour) {
            QPainterPath path;
            path.addRect(outer);
            path.addRect(outer.adjusted(width, width, -width, -width));
            p.fillPath(path, colour);
        };
        band(r, 1, Qt::white);
        band(r.adjusted(1, 1, -1, -1), 2, Qt::black);
        band(r.adjusted(3, 3, -3, -3), 1, Qt::white);
    }
};

} // namespace

void SetFocusMode(QWidget* window, FocusMode mode)
{
    window->setProperty(kMode, static_cast<int>(mode));
}

void LetClickFocus(QWidget* box)
{
    box->setProperty(kClickFocus, true);
    box->setFocusPolicy(Qt::StrongFocus);
}

FocusMode FocusModeOf(const QWidget* window)
{
    if (window == nullptr) {
        return FocusMode::None;
    }
    if (const QVariant mode = window->property(kMode); mode.isValid()) {
        return static_cast<FocusMode>(mode.toInt());
    }
    return qobject_cast<const QDialog*>(window) != nullptr ? FocusMode::Dialog : FocusMode::None;
}

FocusGuard::FocusGuard(std::function<QWidget*(QWidget*)> home, QObject* parent)
    : QObject(parent)
    , m_home(std::move(home))
{
    qApp->installEventFilter(this);
}

FocusGuard::~FocusGuard()
{
    qApp->removeEventFilter(this);
    delete m_ring;
}

QRect FocusGuard::RingRect(const QWidget* window) const
{
    if (m_ring == nullptr || m_ring->parentWidget() != window || !m_ring->isVisible()) {
        return {};
    }
    return m_ring->geometry();
}

bool FocusGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            return KeyPress(w, static_cast<QKeyEvent*>(event));
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_lastInputKeyboard = false;
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            MousePress(w);
        }
        break;
    case QEvent::FocusIn:
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            FocusIn(w, static_cast<QFocusEvent*>(event)->reason());
        }
        break;
    case QEvent::FocusOut:
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            // Keyboard focus that leaves only because the window went to the back comes back with it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                SetKeyboardFocus(w, false);
            }
            ScheduleRing();
        }
        break;
    case QEvent::Polish:
        // A click gives no control of a guarded window the focus, and no button of a dialog: the
        // mouse user's Enter and Space then never reach a control they did not see focused. A
        // dialog's boxes still take the focus from a click, to be typed in.
        if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && !w->isWindow() &&
                                                       (w->focusPolicy() & Qt::ClickFocus) != 0 &&
                                                       !w->property(kClickFocus).toBool()) {
            const FocusMode mode = FocusModeOf(w->window());
            if (mode == FocusMode::Window ||
                (mode == FocusMode::Dialog && qobject_cast<QAbstractButton*>(w) != nullptr)) {
                w->setFocusPolicy(Qt::TabFocus);
            }
        }
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        ScheduleRing();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w->isWindow() && !event->spontaneous()) {
            if (event->type() == QEvent::Show) {
                WindowShown(w);
            } else {
                WindowHidden(w);
            }
        }
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        if (auto* w = qobject_cast<QWidget*>(watched);
            w != nullptr && m_ringTarget != nullptr && (w == m_ringTarget || w->isAncestorOf(m_ringTarget))) {
            ScheduleRing();
        }
        break;
    default:
        break;
    }
    return false;
}

bool FocusGuard::KeyPress(QWidget* receiver, QKeyEvent* key)
{
    // Only the first delivery of a key: the focus widget, or the window when nothing has focus.
    QWidget* focus = QApplication::focusWidget();
    if (receiver != focus && !(focus == nullptr && receiver->isWindow())) {
        return false;
    }
    m_lastInputKeyboard = true;
    if (focus == nullptr || !IsActivationKey(key)) {
        return false;
    }
    const FocusMode mode = FocusModeOf(focus->window());
    if (mode == FocusMode::None) {
        return false;
    }
    if (!ShowsFocusRing(focus)) {
        if (mode == FocusMode::Dialog) {
            // Nothing ringed: Enter is the dialog's (its default button), Space presses nothing.
            return key->key() == Qt::Key_Space && qobject_cast<QAbstractButton*>(focus) != nullptr;
        }
        // Nothing is shown as focused: Enter and Space set nothing off.
        return focus != focus->window() && (!m_home || focus != m_home(focus->window()));
    }
    if (key->key() != Qt::Key_Space) {
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            // Enter presses the ringed push button, as Space does, in a dialog too: not the
            // dialog's default button.
            if (!key->isAutoRepeat()) {
                button->animateClick();
            }
            return true;
        }
    }
    return false;
}

void FocusGuard::MousePress(QWidget* widget)
{
    // A click on a window that does not have the keyboard gives it the keyboard (a window manager
    // does this; with none, nothing else would).
    QWidget* window = widget->window();
    if (FocusModeOf(window) != FocusMode::None && !window->isActiveWindow()) {
        window->activateWindow();
    }
}

void FocusGuard::WindowShown(QWidget* window)
{
    if (FocusModeOf(window) == FocusMode::None) {
        return;
    }
    // The window that had the keyboard when this one opened is its opener, whatever its owner.
    std::erase_if(m_openers, [window](const Opener& o) { return o.window == nullptr || o.window == window; });
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != window) {
        m_openers.push_back({window, active});
    }
}

void FocusGuard::WindowHidden(QWidget* window)
{
    if (FocusModeOf(window) == FocusMode::None) {
        return;
    }
    QPointer<QWidget> opener = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    for (const Opener& o : m_openers) {
        if (o.window == window && o.opener != nullptr) {
            opener = o.opener;
        }
    }
    std::erase_if(m_openers, [window](const Opener& o) { return o.window == nullptr || o.window == window; });
    if (!window->isActiveWindow() && QApplication::activeWindow() != nullptr) {
        return; // it did not have the keyboard: nothing to give back
    }
    // The keyboard goes back where it came from: to the dialog still open over it (a window it
    // blocks cannot take it), else to the opener, whose focused control gets it back with its ring.
    // With no window manager nothing else gives it back: the X focus would stay on the root window.
    QTimer::singleShot(0, this, [opener, hidden = QPointer<QWidget>(window)] {
        if (hidden != nullptr && hidden->isVisible()) {
            return;
        }
        QWidget* target = QApplication::activeModalWidget();
        if (target == nullptr || target == hidden) {
            target = opener;
        }
        if (target != nullptr && target->isVisible() && !target->isMinimized()) {
            target->activateWindow();
        }
    });
}

void FocusGuard::FocusIn(QWidget* widget, Qt::FocusReason reason)
{
    QWidget* window = widget->window();
    const FocusMode mode = FocusModeOf(window);
    if (mode == FocusMode::None) {
        return;
    }
    bool keyboard = false;
    if (mode == FocusMode::Dialog) {
        // In a dialog the keyboard is wherever the focus is: a click gives its buttons none, so
        // the focus is where the dialog put it or where keys and typing (a box) took it.
        keyboard = true;
    } else {
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            // Qt gives the Tab reason also when it moves the focus off a control that a click hid:
            // only a key makes it the keyboard's.
            keyboard = m_lastInputKeyboard;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            // Back to the front: the control keeps what it had when the window went to the back.
            keyboard = KeyboardFocus(widget);
            break;
        case Qt::MouseFocusReason:
            // A box for typing in, clicked: what is typed next is the box's.
            keyboard = widget->property(kClickFocus).toBool();
            break;
        default:
            keyboard = false;
            break;
        }
    }
    QWidget* home = m_home ? m_home(window) : nullptr;
    if (widget == window || widget == home) {
        // The resting place: no control, no ring.
        keyboard = false;
    }
    SetKeyboardFocus(widget, keyboard);
    if (!keyboard && mode == FocusMode::Window && widget != window && widget != home) {
        // Checked once the focus change is over: moving the focus inside its own FocusIn confuses Qt.
        QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(widget)] {
            if (target != nullptr && target->hasFocus() && !KeyboardFocus(target)) {
                GoHome(target->window());
            }
        });
    }
    ScheduleRing();
}

void FocusGuard::GoHome(QWidget* window)
{
    QWidget* home = m_home ? m_home(window) : nullptr;
    if (home == nullptr || !home->isVisible() || home->window() != window) {
        home = window;
    }
    home->setFocus(Qt::OtherFocusReason);
}

void FocusGuard::ScheduleRing()
{
    if (!m_ringScheduled) {
        m_ringScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_ringScheduled = false;
            UpdateRing();
        });
    }
}

void FocusGuard::UpdateRing()
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = focus != nullptr ? focus->window() : nullptr;
    const bool shows = focus != nullptr && FocusModeOf(window) != FocusMode::None && focus != window &&
                       ShowsFocusRing(focus) && focus->isVisible() && window->isActiveWindow();
    QRect box;
    if (shows) {
        // The part of the control its parents let show (not visibleRegion(): that leaves out what
        // the control's own children cover, all of a scrolling area), in the window's coordinates.
        QRect visible = focus->rect();
        for (const QWidget* w = focus; w != window && w->parentWidget() != nullptr; w = w->parentWidget()) {
            visible = visible.translated(w->pos()).intersected(w->parentWidget()->rect());
        }
        if (!visible.isEmpty()) {
            // A control that fills the window to its edges (a scrolling area) gets its ring just
            // inside the window, over the control's own edge.
            box = visible.adjusted(-RingWidth, -RingWidth, RingWidth, RingWidth).intersected(window->rect());
        }
    }
    if (box.isEmpty()) {
        m_ringTarget = nullptr;
        if (m_ring != nullptr) {
            m_ring->hide();
        }
        return;
    }
    if (m_ring == nullptr || m_ring->parentWidget() != window) {
        delete m_ring;
        m_ring = new FocusRing(window);
    }
    m_ringTarget = focus;
    m_ring->setGeometry(box);
    m_ring->raise();
    m_ring->show();
    m_ring->update();
}

} // namespace skylark
