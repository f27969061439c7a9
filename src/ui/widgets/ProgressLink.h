// The "Your progress" link of the two training pages: a link label that the keyboard reaches too
// (Tab gives it the focus; Enter or Space opens, as a click does).
#pragma once

#include "ui/widgets/PageWidgets.h"

namespace skylark {

class ProgressLink : public ClickLabel {
    Q_OBJECT
public:
    static constexpr const char* Text = "Your progress";

    // At twips in parent; the text keeps to the box's right edge when alignRight is set.
    ProgressLink(QWidget* parent, const QRect& twips, bool alignRight);

protected:
    // Another link that looks and works the same.
    ProgressLink(QWidget* parent, const QRect& twips, bool alignRight, const QString& text, const QString& name,
                 const QString& toolTip);
};

} // namespace skylark
