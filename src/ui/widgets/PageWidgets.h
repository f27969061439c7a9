// Small building blocks of the pages: picture boxes with a background and drawn artwork, labels
// placed in twips, and labels that report clicks.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QPainter;

namespace skylark {

using ArtPainter = std::function<void(QPainter&, const QRect&)>;

// A borderless box with a background colour and optional artwork drawn over it.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& name, const QColor& background, ArtPainter art = {});
    void SetBackground(const QColor& colour);
    [[nodiscard]] QColor Background() const { return m_background; }
    void SetArt(ArtPainter art);

public slots:
    // What a click does; Space or Enter on a box made a control (Accessibility.h) do it too.
    void Activate() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Pointer moves stop here: the frame behind must not see them as its own.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor m_background;
    ArtPainter m_art;
};

// A label that reports button presses, releases and clicks (any mouse button presses and releases;
// a click is a release of the left button over the label).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

public slots:
    // What a click does; Space or Enter on a label made a control (Accessibility.h) do it too.
    void Activate() { emit clicked(); }

signals:
    void pressed();
    void released();
    void clicked();

protected:
    // A label that takes the focus draws its one line of plain text itself: QLabel lays its text
    // out one pixel lower once a label accepts the focus, and a control must look as it did.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

struct LabelStyle {
    QFont font;
    QColor colour = Qt::black;
    int wrapWidth = 0; // twips; 0: one line sized to the text
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

// A paragraph of a page: the label "Label2_<index>" at left, top (twips), in the pages' 8.25-point
// body font, black, wrapped to width (twips).
ClickLabel* Paragraph(QWidget* page, int index, int left, int top, int width, const QString& text);
// One of a page's paragraphs, as Paragraph places it; the text is UTF-8.
struct ParagraphText {
    int index;
    int left;
    int top;
    int width;
    const char* text;
};
// A page's paragraphs, made in the order given.
void Paragraphs(QWidget* page, std::initializer_list<ParagraphText> paragraphs);
// A transparent label at left, top (twips). A wrapping label grows downwards with its text.
ClickLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                      const LabelStyle& style);
// A label of a fixed box (twips).
ClickLabel* MakeBoxLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
                         const LabelStyle& style);
void SetTextColour(QLabel* label, const QColor& colour);
void SetBackgroundColour(QWidget* widget, const QColor& colour);
// Which part of a label stays in place when it is sized to its text; its top always does.
enum class KeepEdge { Left, Right, Centre };
// Sizes a label to its text (one line), keeping the given edge, or its centre, where it was.
void FitToText(QLabel* label, KeepEdge keep = KeepEdge::Left);

} // namespace skylark
