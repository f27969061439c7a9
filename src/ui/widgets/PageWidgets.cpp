/*
 * Supplies the painted boxes and clickable labels that pages are built from, with helpers that
 * create, colour and fit them. Mouse releases emit clicked directly, while activation keys go
 * through Activate, and only when the control shows the focus ring. The label makers share
 * NewLabel for the common setup and then differ in how they size the result; positions and sizes
 * pass through Tw or TwRect on the way to the widget.
 */
#include "ui/widgets/PageWidgets.h"

#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/TwRect.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace skylark {

PictureBox::PictureBox(QWidget* parent, const QString& name, const QColor& background, ArtPainter art)
    : QWidget(parent)
    , m_background(background)
    , m_art(std::move(art))
{
    setObjectName(name);
    // Tells Qt that painting covers every pixel, so nothing is drawn beneath first. That holds
    // only for a fully opaque fill; with a lower alpha the parent must show through.
    setAttribute(Qt::WA_OpaquePaintEvent, background.alpha() == 255);
}

void PictureBox::SetBackground(const QColor& colour)
{
    if (colour != m_background) {
        m_background = colour;
        update();
    }
}

void PictureBox::SetArt(ArtPainter art)
{
    m_art = std::move(art);
    update();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_background.alpha() > 0) {
        painter.fillRect(rect(), m_background);
    }
    // An empty painter is allowed and leaves just the background.
    if (m_art) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_art(painter, rect());
    }
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    // A key that fails any of these tests goes on to QWidget, which leaves it unaccepted so that
    // the parent can have it.
    if (IsDrawnControl(this) && IsActivationKey(event) && ShowsFocusRing(this)) {
        Activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    // (A framed label indents text that keeps to an edge; centred text is not indented.)
    const bool centred = (alignment() & Qt::AlignHCenter) != 0 && (alignment() & Qt::AlignVCenter) != 0;
    // The direct drawing below knows only contentsRect, so it takes just the text for which that
    // is enough: one unwrapped plain line without pixmap, margin or indent. A framed label
    // qualifies only when centred both ways. Everything else, and any label that cannot take the
    // focus, is left to QLabel.
    const bool plainLine = focusPolicy() != Qt::NoFocus && !wordWrap() && textFormat() != Qt::RichText &&
                           !Qt::mightBeRichText(text()) && pixmap().isNull() && margin() == 0 && indent() <= 0 &&
                           (frameWidth() == 0 || centred);
    if (!plainLine) {
        QLabel::paintEvent(event);
        return;
    }
    // Draws the frame alone; QLabel's own painting would put the text down a second time.
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text(), foregroundRole());
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    if (IsDrawnControl(this) && IsActivationKey(event) && ShowsFocusRing(this)) {
        Activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // dragging off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    // QWidget would ignore the move and Qt would pass it on to the parent; accepting it ends it
    // here.
    event->accept();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    emit pressed();
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Sent for whichever button and wherever the pointer is, so that each press is matched;
    // clicked follows it only for the left button inside the label.
    emit released();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void SetBackgroundColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the new colour would
    // not show.
    widget->setAutoFillBackground(true);
}

void FitToText(QLabel* label, KeepEdge keep)
{
    // Taken before adjustSize, which keeps the top left corner but changes the width that the
    // other two cases measure from.
    const QRect old = label->geometry();
    label->adjustSize();
    switch (keep) {
    case KeepEdge::Left:
        break;
    case KeepEdge::Right:
        // QRect::right() is left + width - 1, hence the + 1. A label at x 100, 50 wide, has
        // right() 149; shrunk to 30 it moves to 120 and still ends at 149.
        label->move(old.right() - label->width() + 1, old.top());
        break;
    case KeepEdge::Centre:
        // The same label shrunk from 50 to 30 moves to 100 + 25 - 15 = 110, keeping its middle at
        // 125.
        label->move(old.x() + old.width() / 2 - label->width() / 2, old.top());
        break;
    }
}

namespace {

ClickLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, const LabelStyle& style)
{
    auto* label = new ClickLabel(text, parent);
    label->setObjectName(name);
    label->setFont(style.font);
    label->setAlignment(style.alignment);
    // Text containing tags or entities is shown as written, not interpreted.
    label->setTextFormat(Qt::PlainText);
    SetTextColour(label, style.colour);
    return label;
}

} // namespace

ClickLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                      const LabelStyle& style)
{
    ClickLabel* label = NewLabel(parent, name, text, style);
    if (style.wrapWidth > 0) {
        // Set before the height is asked for, as heightForWidth must count the wrapped lines.
        label->setWordWrap(true);
        const int width = Tw(style.wrapWidth);
        label->setGeometry(Tw(left), Tw(top), width, label->heightForWidth(width));
    } else {
        label->move(Tw(left), Tw(top));
        label->adjustSize();
    }
    return label;
}

ClickLabel* MakeBoxLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
                         const LabelStyle& style)
{
    ClickLabel* label = NewLabel(parent, name, text, style);
    // Only the sign of wrapWidth matters here: the box fixes the size, and text that needs more
    // room does not enlarge it.
    label->setWordWrap(style.wrapWidth > 0);
    label->setGeometry(TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return label;
}

ClickLabel* Paragraph(QWidget* page, int index, int left, int top, int width, const QString& text)
{
    return MakeLabel(page, QStringLiteral("Label2_%1").arg(index), text, left, top,
                     {DesignFont(QStringLiteral("MS Sans Serif"), 8.25), Qt::black, width});
}

void Paragraphs(QWidget* page, std::initializer_list<ParagraphText> paragraphs)
{
    for (const ParagraphText& paragraph : paragraphs) {
        Paragraph(page, paragraph.index, paragraph.left, paragraph.top, paragraph.width,
                  QString::fromUtf8(paragraph.text));
    }
}

} // namespace skylark
