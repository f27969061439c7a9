// One trainer's record as a chart drawn with vector shapes: a heading row for each group (with its
// questions against the level's count), then a row for each letter or NAVAID history with the
// strip of its latest answers, its shares right, its answers recorded and its part of the test.
#pragma once

#include "core/progress/ProgressReport.h"

#include <QWidget>
#include <vector>

namespace skylark {

class RecordChart final : public QWidget {
    Q_OBJECT
public:
    // letterNames: rows are named by their letter; otherwise the group's heading names its one row.
    RecordChart(QWidget* parent, const QString& name, bool letterNames);

    void SetReport(const TrainerReport& report);
    [[nodiscard]] const TrainerReport& Report() const { return m_report; }

    [[nodiscard]] QSize sizeHint() const override;
    // What a screen reader reads for the chart's rows, top to bottom (its rows are list items with
    // these names).
    [[nodiscard]] QStringList RowTexts() const;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

    // The marks, shared with the legend: each in a square cell, told apart by shape, not only colour.
    static void DrawMark(QPainter& painter, const QRectF& cell, AnswerMark mark);
    static void DrawHoldsBack(QPainter& painter, const QRectF& cell);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Columns {
        int row;   // row height
        int badge; // left edges, in order
        int name;
        int strip;
        int share25;
        int share100;
        int recorded;
        int test;
        int right; // the chart's width
    };
    [[nodiscard]] Columns Layout() const;
    [[nodiscard]] int Rows() const;
    // Puts a list item over each row, named by what the row shows.
    void DescribeRows();

    bool m_letterNames;
    TrainerReport m_report;
    std::vector<QWidget*> m_rowItems;
};

} // namespace skylark
