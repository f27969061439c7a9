/*
 * Builds a label dressed as a hyperlink: blue, underlined, with a hand cursor and the link role
 * for the keyboard and screen readers. The public constructor fills in the text, object name and
 * tool tip and delegates to the protected one, which does all the set-up, so links derived from it
 * look the same.
 */
#include "ui/widgets/ProgressLink.h"

#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/TwRect.h"

namespace skylark {

ProgressLink::ProgressLink(QWidget* parent, const QRect& twips, bool alignRight)
    : ProgressLink(parent, twips, alignRight, QString::fromUtf8(Text), QStringLiteral("lblProgress"),
                   QStringLiteral("Every letter's and NAVAID group's answers against the tests of the next level"))
{
}

ProgressLink::ProgressLink(QWidget* parent, const QRect& twips, bool alignRight, const QString& text,
                           const QString& name, const QString& toolTip)
    : ClickLabel(text, parent)
{
    setObjectName(name);
    setAccessibleName(text);
    QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
    font.setUnderline(true);
    setFont(font);
    // Fixes the text as plain, so that QLabel does not test it for rich text markup.
    setTextFormat(Qt::PlainText);
    setAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    SetTextColour(this, QColor(0x00, 0x00, 0xFF));
    setGeometry(TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setCursor(Qt::PointingHandCursor);
    MakeControl(this, QAccessible::Link, text);
    setToolTip(toolTip);
}

} // namespace skylark
