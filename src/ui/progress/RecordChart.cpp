/*
 * Draws one trainer's record as a table of rows and gives a screen reader the same rows in words.
 * SetReport stores a new report, renames the list items through DescribeRows and asks for a
 * repaint; paintEvent then draws from the stored report. Layout works out the column edges and row
 * height from the font, and sizeHint, DescribeRows and paintEvent take theirs from it, so text,
 * marks and list items line up. RowTexts, Rows and paintEvent walk the report in the same order,
 * so a change to the rows has to be made in all three.
 */
#include "ui/progress/RecordChart.h"

#include "ui/widgets/Accessibility.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace skylark {

namespace {

const QColor kRight(0x00, 0x80, 0x00);
const QColor kWrong(0xC0, 0x00, 0x00);
const QColor kNoAnswer(0x90, 0x90, 0x90);
const QColor kHoldsBack(0xC8, 0x3C, 0x00);
const QColor kHoldsBackTint(0xFF, 0xEC, 0xBC);
const QColor kHeading(0xE8, 0xEE, 0xF6);
const QColor kRule(0xC8, 0xD0, 0xDC);
const QColor kHint(0x50, 0x50, 0x50);
constexpr qreal kDimmed = 0.38; // opacity of a group that is not in play yet

// Only a group in play gets past the switch to the counts. A group that needs 0 questions has its
// own words, instead of reading like "Questions: 5 of 0".
QString StatusOf(const GroupRow& group)
{
    switch (group.phase) {
    case GroupPhase::NotYet:
        return QStringLiteral("Not in play yet");
    case GroupPhase::Earlier:
        return QStringLiteral("Not in play at this level");
    case GroupPhase::InPlay:
        break;
    }
    if (group.needed == 0) {
        return QStringLiteral("No question count");
    }
    return QStringLiteral("Questions: %1 of %2").arg(group.asked).arg(group.needed);
}

// A negative percent means there is no share to show; the dash keeps it apart from a real 0%.
QString Share(int percent)
{
    return percent < 0 ? QStringLiteral("\u2013") : QStringLiteral("%1%").arg(percent);
}

QString HeadingOf(const GroupRow& group, bool letterNames)
{
    if (!letterNames) {
        return QString::fromStdString(group.name);
    }
    QStringList letters;
    for (const RecordRow& record : group.records) {
        letters << QString::fromStdString(record.name);
    }
    return QString::fromStdString(group.name) + QStringLiteral(":  ") + letters.join(u' ');
}

QString ShareWords(int percent, const char* latest)
{
    return percent < 0 ? QString()
                       : QStringLiteral("%1 percent right in the latest %2").arg(percent).arg(QLatin1String(latest));
}

QString HeadingText(const GroupRow& group, bool letterNames)
{
    // simplified() turns the double space that HeadingOf puts after the colon into one; the wider
    // gap is for the painted heading.
    QString text = HeadingOf(group, letterNames).simplified() + QStringLiteral(". ") + StatusOf(group);
    if (group.phase == GroupPhase::InPlay && group.needed > 0) {
        text += group.meetsQuestions ? QStringLiteral(", enough") : QStringLiteral(", holds the level back");
    }
    return text;
}

// Puts a record row into words. A record E with 92 and 88 percent and 130 answers reads "E: 92
// percent right in the latest 25, 88 percent right in the latest 100, 130 answers", followed by
// its rule if it meets the test or holds the level back. One not in play ends after the answers.
QString RecordText(const RecordRow& record, const QString& name)
{
    const HistoryFigures& f = record.figures;
    QStringList parts;
    if (f.percent25 < 0) {
        parts << QStringLiteral("no answers yet");
    } else {
        parts << ShareWords(f.percent25, "25") << ShareWords(f.percent100, "100")
              << (f.recorded == 1 ? QStringLiteral("1 answer") : QStringLiteral("%1 answers").arg(f.recorded));
    }
    const QString rule = QString::fromStdString(RuleText(record.rule));
    if (record.standing == Standing::HoldsBack) {
        parts << QStringLiteral("holds the level back: needs ") + rule;
    } else if (record.standing == Standing::Meets) {
        parts << QStringLiteral("meets this level's test, ") + rule;
    }
    return name + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

} // namespace

RecordChart::RecordChart(QWidget* parent, const QString& name, bool letterNames)
    : QWidget(parent)
    , m_letterNames(letterNames)
{
    // The object name has to be set before DescribeRows, which builds the names of the row items
    // from it.
    setObjectName(name);
    // With this set Qt does not clear the background, so paintEvent must fill the whole widget
    // before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Describe(this, QAccessible::List, letterNames ? QStringLiteral("Letter record") : QStringLiteral("NAVAID record"));
    DescribeRows();
}

// Gives one text for each painted row, the column headings included, because DescribeRows places
// text i over row i. Two groups with two records and one give 1 + 3 + 2 = 6 texts, the number
// Rows() returns.
QStringList RecordChart::RowTexts() const
{
    QStringList texts;
    texts << QStringLiteral("Columns: latest answers, newest first; right, last 25; right, last 100; answers; this "
                            "level's test");
    for (const GroupRow& group : m_report.groups) {
        texts << HeadingText(group, m_letterNames);
        for (const RecordRow& record : group.records) {
            texts << RecordText(record, QString::fromStdString(m_letterNames ? record.name : group.name));
        }
    }
    return texts;
}

void RecordChart::DescribeRows()
{
    const QStringList texts = RowTexts();
    const Columns c = Layout();
    while (m_rowItems.size() < static_cast<std::size_t>(texts.size())) {
        auto* item = new QWidget(this);
        item->setObjectName(QStringLiteral("%1Row_%2").arg(objectName()).arg(m_rowItems.size()));
        // The items lie over the chart, so mouse events have to pass through them.
        item->setAttribute(Qt::WA_TransparentForMouseEvents);
        Describe(item, QAccessible::ListItem, QString());
        item->show();
        m_rowItems.push_back(item);
    }
    for (std::size_t i = 0; i < m_rowItems.size(); ++i) {
        QWidget* item = m_rowItems[i];
        const bool used = i < static_cast<std::size_t>(texts.size());
        // Items left over from a longer report are hidden, not deleted, and serve again when the
        // rows come back.
        item->setVisible(used);
        if (used) {
            item->setGeometry(0, static_cast<int>(i) * c.row, c.right, c.row);
            SetLiveName(item, texts[static_cast<int>(i)]);
        }
    }
}

void RecordChart::SetReport(const TrainerReport& report)
{
    // An equal report ends here, so a call that brings nothing new costs no repaint and no
    // renaming.
    if (report == m_report) {
        return;
    }
    const bool resized = report.groups.size() != m_report.groups.size();
    m_report = report;
    if (resized) {
        updateGeometry();
    }
    DescribeRows();
    update();
}

int RecordChart::Rows() const
{
    int rows = 1; // the column headings
    for (const GroupRow& group : m_report.groups) {
        rows += 1 + static_cast<int>(group.records.size());
    }
    return rows;
}

// Works out the column edges from left to right, each resting on the one before, so a wider column
// moves all that follow. Nothing is cached, so the result follows the current font. With a font 15
// pixels high a row is 19, a mark's cell 17, and the name starts at 4 + 19 + 2 = 25.
RecordChart::Columns RecordChart::Layout() const
{
    const QFontMetrics metrics(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const auto widest = [](const QFontMetrics& m, std::initializer_list<const char*> texts) {
        int width = 0;
        for (const char* text : texts) {
            width = std::max(width, m.horizontalAdvance(QString::fromUtf8(text)));
        }
        return width;
    };
    Columns c{};
    c.row = std::max(metrics.height() + 4, 16);
    const int cell = c.row - 2;
    c.badge = 4;
    c.name = c.badge + c.row + 2;
    c.strip = c.name + boldMetrics.horizontalAdvance(QStringLiteral("W")) + 10;
    c.share25 = c.strip + cell * HistoryFigures::StripPlaces + 14;
    // The gap that ends each number column, 14 or 18, is subtracted again in paintEvent to find
    // where right-aligned text stops, so a change here needs the same change there.
    c.share100 = c.share25 + widest(metrics, {"Right, last 25"}) + 14;
    c.recorded = c.share100 + widest(metrics, {"Right, last 100"}) + 14;
    c.test = c.recorded + widest(metrics, {"Answers"}) + 18;
    c.right = c.test + c.row +
              std::max(widest(metrics, {"This level's test", "2 right in the latest 3"}),
                       widest(boldMetrics, {"Not in play at this level", "Questions: 24 of 24", "No question count"})) +
              8;
    return c;
}

QSize RecordChart::sizeHint() const
{
    const Columns c = Layout();
    // The 2 extra pixels hold the closing rule that paintEvent draws under the last row: 6 rows of
    // 19 end at 114, where the rule goes, and the chart is 116 high.
    return {c.right, c.row * Rows() + 2};
}

// Each shape is given in fractions of the largest square centred in the cell, so it keeps its form
// at any font size; in a 17 pixel square 0.2 is 3.4 pixels from the edge. Saving and restoring the
// painter leaves the caller's pen and brush as they were, while the opacity of a dimmed group
// still applies.
void RecordChart::DrawMark(QPainter& painter, const QRectF& cell, AnswerMark mark)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(cell.width(), cell.height());
    const QRectF box(cell.center().x() - s / 2, cell.center().y() - s / 2, s, s);
    const auto at = [&box, s](qreal x, qreal y) { return QPointF(box.left() + x * s, box.top() + y * s); };
    switch (mark) {
    case AnswerMark::Right: {
        painter.setPen(QPen(kRight, s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        QPainterPath tick(at(0.2, 0.52));
        tick.lineTo(at(0.42, 0.74));
        tick.lineTo(at(0.8, 0.26));
        painter.drawPath(tick);
        break;
    }
    case AnswerMark::Wrong:
        painter.setPen(QPen(kWrong, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at(0.28, 0.28), at(0.72, 0.72));
        painter.drawLine(at(0.72, 0.28), at(0.28, 0.72));
        break;
    case AnswerMark::NoAnswer:
        painter.setPen(Qt::NoPen);
        painter.setBrush(kNoAnswer);
        painter.drawEllipse(box.center(), s * 0.1, s * 0.1);
        break;
    }
    painter.restore();
}

void RecordChart::DrawHoldsBack(QPainter& painter, const QRectF& cell)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(cell.width(), cell.height());
    const QPointF centre = cell.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHoldsBack);
    painter.drawEllipse(centre, s * 0.42, s * 0.42);
    painter.setPen(QPen(Qt::white, s * 0.14, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(centre.x(), centre.y() - s * 0.24), QPointF(centre.x(), centre.y() + s * 0.06));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(centre.x(), centre.y() + s * 0.23), s * 0.075, s * 0.075);
    painter.restore();
}

void RecordChart::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    const Columns c = Layout();
    const int cell = c.row - 2;
    QFont bold = font();
    bold.setBold(true);
    const auto box = [&c](int left, int right, int y) { return QRect(left, y, right - left, c.row); };
    const auto badge = [&c](int y) { return QRectF(c.badge, y + 1, c.row - 2, c.row - 2); };
    const int cellTop = 1;

    int y = 0;
    painter.setPen(kHint);
    painter.setFont(font());
    painter.drawText(box(c.strip, c.share25, y), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Latest answers, newest first"));
    painter.drawText(box(c.share25, c.share100 - 14, y), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Right, last 25"));
    painter.drawText(box(c.share100, c.recorded - 14, y), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Right, last 100"));
    painter.drawText(box(c.recorded, c.test - 18, y), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Answers"));
    painter.drawText(box(c.test, c.right, y), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("This level's test"));
    y += c.row;

    for (const GroupRow& group : m_report.groups) {
        // Holds for the heading and all records of this group, until the next group or the reset
        // after the loop sets it again.
        painter.setOpacity(group.phase == GroupPhase::NotYet ? kDimmed : 1.0);
        const bool inPlay = group.phase == GroupPhase::InPlay;
        const bool shortOfQuestions = inPlay && !group.meetsQuestions;
        painter.fillRect(QRect(0, y, c.right, c.row), shortOfQuestions ? kHoldsBackTint : kHeading);
        painter.setPen(kRule);
        // Half a pixel down puts the line through the middle of a pixel row, so antialiasing does
        // not smear it over two.
        painter.drawLine(QPointF(0, y + 0.5), QPointF(c.right, y + 0.5));
        if (shortOfQuestions) {
            DrawHoldsBack(painter, badge(y));
        }
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(box(c.name, c.share25, y), Qt::AlignLeft | Qt::AlignVCenter, HeadingOf(group, m_letterNames));
        if (inPlay && group.needed > 0) {
            DrawMark(painter, QRectF(c.test, y + cellTop, cell, cell),
                     group.meetsQuestions ? AnswerMark::Right : AnswerMark::Wrong);
        }
        painter.drawText(box(c.test + c.row, c.right, y), Qt::AlignLeft | Qt::AlignVCenter, StatusOf(group));
        y += c.row;

        for (const RecordRow& record : group.records) {
            const HistoryFigures& f = record.figures;
            const bool holdsBack = record.standing == Standing::HoldsBack;
            if (holdsBack) {
                painter.fillRect(QRect(0, y, c.right, c.row), kHoldsBackTint);
                DrawHoldsBack(painter, badge(y));
            }
            painter.setPen(Qt::black);
            if (m_letterNames) {
                painter.setFont(bold);
                painter.drawText(box(c.name, c.strip, y), Qt::AlignLeft | Qt::AlignVCenter,
                                 QString::fromStdString(record.name));
            }
            // Cells stand edge to edge in the strip's own order, the first mark leftmost; Layout
            // leaves room for StripPlaces of them.
            for (int i = 0; i < static_cast<int>(f.strip.size()); ++i) {
                DrawMark(painter, QRectF(c.strip + i * cell, y + cellTop, cell, cell),
                         f.strip[static_cast<std::size_t>(i)]);
            }
            painter.setFont(font());
            painter.drawText(box(c.share25, c.share100 - 14, y), Qt::AlignRight | Qt::AlignVCenter, Share(f.percent25));
            painter.drawText(box(c.share100, c.recorded - 14, y), Qt::AlignRight | Qt::AlignVCenter,
                             Share(f.percent100));
            painter.drawText(box(c.recorded, c.test - 18, y), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(f.recorded));
            // A record that is not in play leaves the test column empty, so a tick or cross there
            // always speaks of this level.
            if (record.standing != Standing::NotInPlay) {
                DrawMark(painter, QRectF(c.test, y + cellTop, cell, cell),
                         holdsBack ? AnswerMark::Wrong : AnswerMark::Right);
                if (holdsBack) {
                    painter.setFont(bold);
                }
                painter.drawText(box(c.test + c.row, c.right, y), Qt::AlignLeft | Qt::AlignVCenter,
                                 QString::fromStdString(RuleText(record.rule)));
            }
            y += c.row;
        }
    }
    // Without the reset the closing rule would be dimmed whenever the last group is not in play
    // yet.
    painter.setOpacity(1.0);
    painter.setPen(kRule);
    painter.drawLine(QPointF(0, y + 0.5), QPointF(c.right, y + 0.5));
}

} // namespace skylark
