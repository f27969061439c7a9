#include "ui/widgets/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace skylark {

namespace {

bool IsInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut: // a key that set off a button's shortcut (Alt+S)
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// The window an input event was sent to: the widget window it came to, or the one holding the
// widget or shortcut it was sent to.
const QWidget* WindowOf(const QObject* target)
{
    for (const QObject* object = target; object != nullptr; object = object->parent()) {
        if (const auto* widget = qobject_cast<const QWidget*>(object)) {
            return widget->window();
        }
        if (const auto* window = qobject_cast<const QWindow*>(object)) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto found = std::find_if(windows.begin(), windows.end(),
                                            [window](const QWidget* w) { return w->windowHandle() == window; });
            return found != windows.end() ? *found : nullptr;
        }
    }
    return nullptr;
}

// What rebuilds an input event as it was when it came. A mouse or wheel event's clone would not
// do: it shares its point with the pointer device, which the next pointer event moves, so a click
// kept that way lands where a later one was made. Those are kept as values and built afresh. (The
// second press of a double click is built without its double-click mark, which Qt keeps to itself:
// a widget gets that press as well as the double click, and both clicks count, as they should.)
std::function<std::unique_ptr<QEvent>()> Keeper(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        return [type = mouse->type(), position = mouse->position(), scene = mouse->scenePosition(),
                global = mouse->globalPosition(), button = mouse->button(), buttons = mouse->buttons(),
                modifiers = mouse->modifiers(), device = QPointer<const QPointingDevice>(mouse->pointingDevice()),
                time = mouse->timestamp()]() -> std::unique_ptr<QEvent> {
            auto made = std::make_unique<QMouseEvent>(type, position, scene, global, button, buttons, modifiers,
                                                      device ? device.get() : QPointingDevice::primaryPointingDevice());
            made->setTimestamp(time);
            return made;
        };
    }
    case QEvent::Wheel: {
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        return [position = wheel->position(), global = wheel->globalPosition(), pixels = wheel->pixelDelta(),
                angle = wheel->angleDelta(), buttons = wheel->buttons(), modifiers = wheel->modifiers(),
                phase = wheel->phase(), inverted = wheel->inverted(), source = wheel->source(),
                device = QPointer<const QPointingDevice>(wheel->pointingDevice()),
                time = wheel->timestamp()]() -> std::unique_ptr<QEvent> {
            auto made =
                std::make_unique<QWheelEvent>(position, global, pixels, angle, buttons, modifiers, phase, inverted,
                                              source, device ? device.get() : QPointingDevice::primaryPointingDevice());
            made->setTimestamp(time);
            return made;
        };
    }
    default:
        return [kept = std::shared_ptr<QEvent>(event->clone())]() { return std::unique_ptr<QEvent>(kept->clone()); };
    }
}

} // namespace

InputHold::InputHold(std::function<bool()> holding, std::function<void()> ended, std::function<void()> released,
                     std::function<bool(const QWidget*)> waits, QObject* parent)
    : QObject(parent)
    , m_holding(std::move(holding))
    , m_ended(std::move(ended))
    , m_released(std::move(released))
    , m_waits(std::move(waits))
{
    m_watch.setObjectName(QStringLiteral("tmrSoundEnd"));
    m_watch.setInterval(WatchMs);
    m_watch.setTimerType(Qt::PreciseTimer);
    connect(&m_watch, &QTimer::timeout, this, &InputHold::Watch);
    qApp->installEventFilter(this);
}

InputHold::~InputHold()
{
    qApp->removeEventFilter(this);
}

void InputHold::SoundStarted()
{
    m_sounding = true;
    if (!m_watch.isActive()) {
        m_watch.start();
    }
}

bool InputHold::eventFilter(QObject* watched, QEvent* event)
{
    if (m_replaying > 0 || !IsInput(event) || (m_waiting.empty() && !m_holding())) {
        return false;
    }
    if (m_waits && !m_waits(WindowOf(watched))) {
        return false; // a window that keeps its own time
    }
    m_waiting.push_back(Kept{watched, Keeper(event)});
    if (!m_watch.isActive()) {
        m_watch.start();
    }
    return true;
}

void InputHold::Flush()
{
    while (!m_waiting.empty()) {
        SendFirst();
    }
}

void InputHold::SendFirst()
{
    const Kept first = std::move(m_waiting.front());
    m_waiting.erase(m_waiting.begin());
    if (first.target != nullptr) {
        const std::unique_ptr<QEvent> event = first.make();
        ++m_replaying;
        QCoreApplication::sendEvent(first.target, event.get());
        --m_replaying;
    }
}

void InputHold::Watch()
{
    // A piece of input can open a modal dialog, whose own event loop runs this timer again: the
    // input after it goes on in order from there (to a window the dialog blocks, Qt drops it, as it
    // dropped keys that waited in the window system's queue).
    if (m_holding()) {
        return;
    }
    if (m_sounding) {
        m_sounding = false;
        m_ended();
    }
    // The input that waited, in order, until a piece of it starts another sound.
    while (!m_waiting.empty() && !m_holding()) {
        SendFirst();
    }
    if (m_holding()) {
        return;
    }
    m_watch.stop();
    m_released();
}

} // namespace skylark
