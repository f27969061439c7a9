/*
 * Keeps a group of widgets down to at most one Tab stop by giving a single member the TabFocus
 * policy and the rest NoFocus. The object filters its members' events: arrow keys, Home and End
 * pick a new stop, and a member focused by other means becomes the stop too. Each change goes
 * through m_stop and then Apply, which turns it into focus policies.
 */
#include "ui/widgets/RovingFocus.h"

#include <QKeyEvent>
#include <QWidget>

namespace skylark {

// All flags start false, so no member is a Tab stop until SetAvailable names some.
RovingFocus::RovingFocus(std::vector<QWidget*> members, QObject* parent)
    : QObject(parent)
    , m_members(std::move(members))
    , m_available(m_members.size(), false)
{
    for (QWidget* member : m_members) {
        member->installEventFilter(this);
    }
    Apply();
}

void RovingFocus::SetAvailable(const std::vector<bool>& available)
{
    // A list of the wrong length is ignored, since the flags are indexed by member position.
    if (available != m_available && available.size() == m_members.size()) {
        m_available = available;
        Apply();
    }
}

int RovingFocus::IndexOf(const QObject* member) const
{
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (m_members[i] == member) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RovingFocus::Apply()
{
    const int n = static_cast<int>(m_members.size());
    // A stop that is still available is kept; otherwise the first available member takes over, or
    // -1 stands for none.
    if (m_stop < 0 || m_stop >= n || !m_available[static_cast<std::size_t>(m_stop)]) {
        m_stop = -1;
        for (int i = 0; i < n && m_stop < 0; ++i) {
            if (m_available[static_cast<std::size_t>(i)]) {
                m_stop = i;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        m_members[static_cast<std::size_t>(i)]->setFocusPolicy(i == m_stop ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool RovingFocus::eventFilter(QObject* watched, QEvent* event)
{
    const int here = IndexOf(watched);
    if (here < 0) {
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        if (m_available[static_cast<std::size_t>(here)] && here != m_stop) {
            m_stop = here;
            Apply();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys of the number pad carry KeypadModifier, so that one is let through; a key with
    // Shift, Ctrl or Alt stays with the widget.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const int n = static_cast<int>(m_members.size());
    int step = 0;
    int from = here;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Home:
        step = 1;
        // Starting one place before the first member makes the first step land on index 0; End
        // likewise starts at n to land on n - 1.
        from = -1;
        break;
    case Qt::Key_End:
        step = -1;
        from = n;
        break;
    default:
        return false;
    }
    for (int k = 1; k <= n; ++k) {
        // Adding n before the second remainder keeps the index from going negative: with n = 5,
        // Left from member 0 gives (-1 + 5) % 5 = 4.
        const int i = ((from + step * k) % n + n) % n;
        if (m_available[static_cast<std::size_t>(i)]) {
            // Set before setFocus, so that the FocusIn it causes finds the stop already in place.
            m_stop = i;
            Apply();
            m_members[static_cast<std::size_t>(i)]->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

} // namespace skylark
