// Whether a control is a field the learner types into: the keys typed there are its own, whatever
// else they would mean in its window.
#pragma once

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace skylark {

// widget or one of its parents up to its window: a number box or a line that may be edited, an
// editable list box, or an editable text.
[[nodiscard]] inline bool TakesTyping(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
            return !spin->isReadOnly() && spin->isEnabled();
        }
        if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
            return !line->isReadOnly() && line->isEnabled();
        }
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            return combo->isEditable() && combo->isEnabled();
        }
        if (const auto* text = qobject_cast<const QTextEdit*>(w)) {
            return !text->isReadOnly() && text->isEnabled();
        }
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
            return !plain->isReadOnly() && plain->isEnabled();
        }
    }
    return false;
}

} // namespace skylark
