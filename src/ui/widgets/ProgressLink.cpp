#include "ui/widgets/ProgressLink.h"

#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/TwRect.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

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
    setTextFormat(Qt::PlainText);
    setAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    SetTextColour(this, QColor(0x00, 0x00, 0xFF));
    setGeometry(TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    Describe(this, QAccessible::Link, text);
    setToolTip(toolTip);
}

void ProgressLink::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit clicked();
        event->accept();
        return;
    default:
        ClickLabel::keyPressEvent(event);
    }
}

void ProgressLink::paintEvent(QPaintEvent* event)
{
    ClickLabel::paintEvent(event);
    if (hasFocus()) {
        // The focus frame around the text alone, as a link shows it.
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        const int width = fontMetrics().horizontalAdvance(text()) + 4;
        const QRect text = QStyle::alignedRect(layoutDirection(), alignment(), QSize(width, height()), rect());
        option.rect = text;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace skylark
