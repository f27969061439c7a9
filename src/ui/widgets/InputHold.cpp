#include "ui/widgets/InputHold.h"

#include <QApplication>
#include <QEvent>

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

} // namespace

InputHold::InputHold(std::function<bool()> holding, std::function<void()> ended, std::function<void()> released,
                     QObject* parent)
    : QObject(parent)
    , m_holding(std::move(holding))
    , m_ended(std::move(ended))
    , m_released(std::move(released))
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
    m_waiting.emplace_back(watched, event->clone());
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
    auto [target, event] = std::move(m_waiting.front());
    m_waiting.erase(m_waiting.begin());
    if (target != nullptr) {
        ++m_replaying;
        QCoreApplication::sendEvent(target, event.get());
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
