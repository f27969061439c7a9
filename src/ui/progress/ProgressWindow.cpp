/*
 * Shows the learner's answer records, saves them as CSV and, once confirmed, clears them. Sync
 * asks m_record for a new report and, when there is one, hands it to the two charts and the
 * sentences above them; ExportTo writes that same report, so file and window agree on both
 * trainers. The ident check text takes another path: SyncIdentCheck builds it from a summary read
 * from the settings, and Sync does not touch it. Place measures the finished contents, and
 * Placement, which is arithmetic on rectangles alone, picks a spot that leaves the quiz uncovered
 * where the screen allows.
 */
#include "ui/progress/ProgressWindow.h"

#include "core/identcheck/IdentRecord.h"
#include "core/letters/LetterQuiz.h"
#include "core/letters/LetterTrainer.h"
#include "core/morse/LetterTable.h"
#include "core/navaids/NavaidGenerator.h"
#include "core/navaids/NavaidQuiz.h"
#include "core/navaids/NavaidTrainer.h"
#include "core/progress/ProgressCsv.h"
#include "ui/progress/RecordChart.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/TwRect.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace skylark {

namespace {

QLabel* Heading(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(DesignFont(QStringLiteral("Arial"), 11, true));
    return label;
}

// Makes an empty, wrapping label whose text is set later. The plain text format keeps characters
// such as < literal, and keeps the line breaks with which SyncIdentCheck joins its lines.
QLabel* Sentence(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// What the marks mean, drawn with the chart's own marks.
PictureBox* Legend(QWidget* parent)
{
    auto* legend = new PictureBox(parent, QStringLiteral("picLegend"), Qt::white, [](QPainter& p, const QRect& r) {
        // An item without a mark stands for the holds-back sign, which is not an AnswerMark and
        // has its own drawing function.
        const struct {
            std::optional<AnswerMark> mark;
            const char* text;
        } items[] = {{AnswerMark::Right, "right"},
                     {AnswerMark::Wrong, "wrong"},
                     {AnswerMark::NoAnswer, "no answer yet (counts as wrong)"},
                     {std::nullopt, "holds the level back"}};
        // Marks are squares two pixels smaller than the strip's height, and x walks from item to
        // item. In a strip 20 high a mark is 18 wide, so the first text starts at 22; if that text
        // is 30 wide, the next mark starts at 22 + 30 + 18 = 70.
        const int cell = r.height() - 2;
        int x = 0;
        for (const auto& item : items) {
            const QRectF place(x, 1, cell, cell);
            if (item.mark) {
                RecordChart::DrawMark(p, place, *item.mark);
            } else {
                RecordChart::DrawHoldsBack(p, place);
            }
            x += cell + 4;
            const QString text = QString::fromUtf8(item.text);
            p.setPen(Qt::black);
            p.drawText(QRect(x, 0, r.width() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
            x += p.fontMetrics().horizontalAdvance(text) + 18;
        }
    });
    legend->setFixedHeight(legend->fontMetrics().height() + 6);
    // The words above are painted, so a screen reader learns them only from this description. A
    // change to the items needs a matching change here.
    Describe(legend, QAccessible::StaticText,
             QStringLiteral("Key: a tick is right, a cross wrong, a dot no answer yet (counts as wrong), a warning "
                            "sign holds the level back"));
    return legend;
}

} // namespace

// Order matters here: SyncIdentCheck and Sync write straight to the labels and charts, so each
// call comes after the widgets it fills have been made.
ProgressWindow::ProgressWindow(QWidget* parent, ProgressParts parts, std::function<void()> changed)
    : QWidget(parent, Qt::Window)
    , m_parts(std::move(parts))
    , m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QString::fromUtf8(Caption));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrProgress"));
    // The arrow and page keys scroll it: a pane named after what it holds.
    Describe(scroll, QAccessible::Pane, QStringLiteral("Answer records"));
    // The contents follow the width of the view, which lets the sentences wrap to it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_contents = new QWidget(scroll);
    m_contents->setObjectName(QStringLiteral("picProgress"));
    SetBackgroundColour(m_contents, Qt::white);
    auto* column = new QVBoxLayout(m_contents);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    // One section per trainer: its title, what its next level needs, its chart.
    const auto section = [this, column](const QString& kind, const QString& title, bool letterNames, QLabel*& needs,
                                        RecordChart*& chart) {
        // needs and chart are references to the caller's member pointers, so each call of this
        // lambda fills in the pair that Sync later writes to.
        column->addWidget(Heading(m_contents, QStringLiteral("lbl%1Title").arg(kind), title));
        needs = Sentence(m_contents, QStringLiteral("lbl%1Needs").arg(kind));
        column->addWidget(needs);
        chart = new RecordChart(m_contents, QStringLiteral("pic%1Record").arg(kind), letterNames);
        column->addWidget(chart);
        column->addSpacing(8);
    };
    section(QStringLiteral("Letter"), QStringLiteral("Letters"), true, m_letterNeeds, m_letters);
    section(QStringLiteral("Navaid"), QStringLiteral("NAVAIDs"), false, m_navaidNeeds, m_navaids);
    column->addWidget(Legend(m_contents));
    // Ident check's part, once the learner has answered a round there.
    m_identTitle = Heading(m_contents, QStringLiteral("lblIdentTitle"), QStringLiteral("Ident check"));
    column->addSpacing(8);
    column->addWidget(m_identTitle);
    m_identRecord = Sentence(m_contents, QStringLiteral("lblIdentRecord"));
    column->addWidget(m_identRecord);
    SyncIdentCheck();
    // Takes up spare height, so that the sections stay together at the top.
    column->addStretch(1);
    scroll->setWidget(m_contents);

    m_export = new QPushButton(QString::fromUtf8("&Export\u2026"), this);
    m_export->setObjectName(QStringLiteral("cmdExport"));
    connect(m_export, &QPushButton::clicked, this, &ProgressWindow::Export);
    m_startAgain = new QPushButton(QString::fromUtf8("Start &again\u2026"), this);
    m_startAgain->setObjectName(QStringLiteral("cmdStartAgain"));
    connect(m_startAgain, &QPushButton::clicked, this, &ProgressWindow::AskToStartAgain);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addWidget(m_startAgain);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 8);
    // The stretch of 1 gives extra height to the records, while the button row keeps its own.
    window->addWidget(scroll, 1);
    buttons->setContentsMargins(12, 0, 12, 0);
    window->addLayout(buttons);
    Sync();
}

// Refreshes the sentences and both charts from one report, so that they cannot disagree. When Next
// returns false, all of them stay as they are.
void ProgressWindow::Sync()
{
    // While a question is open the record stays as it was before it (ShownRecord).
    if (!m_record.Next(m_parts.letterQuiz, m_parts.navaidQuiz, m_parts.letters, m_parts.letterTrainer,
                       m_parts.navaidTrainer, m_parts.navaids)) {
        return;
    }
    const ProgressReport& report = m_record.Shown();
    m_letterNeeds->setText(QString::fromStdString(report.letters.needs));
    m_navaidNeeds->setText(QString::fromStdString(report.navaids.needs));
    m_letters->SetReport(report.letters);
    m_navaids->SetReport(report.navaids);
}

void ProgressWindow::SyncIdentCheck()
{
    const IdentSummary summary = IdentRecord(m_parts.settings).Summary();
    const bool any = summary.Answers > 0;
    m_identTitle->setVisible(any);
    m_identRecord->setVisible(any);
    // Without answers both labels are hidden and the text is left alone, since nobody sees it.
    if (!any) {
        return;
    }
    QStringList lines;
    lines << QString::fromStdString(IdentRecord::AllRoundsLine(summary));
    // The four plain situations always; the traps, the kinds and the receiver conditions once
    // they have rounds.
    for (int s = 1; s <= IdentSituations; ++s) {
        // The enum values start at 1 and the arrays at 0, so situation 5 is counted in
        // AnswersBy[4]. The two loops below shift their index in the same way.
        if (s <= IdentAnswers || summary.AnswersBy[static_cast<std::size_t>(s - 1)] > 0) {
            lines << QString::fromStdString(IdentRecord::SituationLine(summary, static_cast<IdentSituation>(s)));
        }
    }
    for (int k = 1; k <= StationKinds; ++k) {
        if (summary.ByKind[static_cast<std::size_t>(k - 1)].Answers > 0) {
            lines << QString::fromStdString(IdentRecord::KindLine(summary, static_cast<StationKind>(k)));
        }
    }
    for (int r = 1; r <= Receptions; ++r) {
        if (summary.ByReceiver[static_cast<std::size_t>(r - 1)].Answers > 0) {
            lines << QString::fromStdString(IdentRecord::ReceiverLine(summary, static_cast<Reception>(r)));
        }
    }
    if (const std::string earlier = IdentRecord::EarlierLine(summary); !earlier.empty()) {
        lines << QString::fromStdString(earlier);
    }
    m_identRecord->setText(lines.join(QLatin1Char('\n')));
}

// Returns true only when the whole file was written. QSaveFile works on a temporary file and
// replaces the target in commit, so a failure on the way leaves an earlier export as it was.
bool ProgressWindow::ExportTo(const QString& path)
{
    // Takes in what was answered since the last refresh, under the same rule for an open question
    // as the window.
    Sync();
    QSaveFile file(path);
    // Opened without the Text flag, so the line ends reach the disk just as ProgressCsv made them.
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Read anew from the settings, not taken from the label, so the export does not depend on when
    // SyncIdentCheck last ran.
    const IdentSummary ident = IdentRecord(m_parts.settings).Summary();
    const std::string csv =
        ProgressCsv(m_record.Shown(), QDate::currentDate().toString(Qt::ISODate).toStdString(), &ident);
    // write gives -1 on an error and may give a smaller count, so the sizes are compared as signed
    // numbers and anything but the full length counts as failure.
    if (file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void ProgressWindow::Export()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export progress"),
                                                      QDir::home().filePath(QStringLiteral("skylark-progress.csv")),
                                                      QStringLiteral("CSV files (*.csv);;All files (*)"));
    // The path is empty when the dialog was cancelled: nothing is written and no warning appears.
    if (path.isEmpty()) {
        return;
    }
    if (!ExportTo(path)) {
        QMessageBox::warning(this, QStringLiteral("Skylark"), QStringLiteral("Could not write %1.").arg(path));
    }
}

void ProgressWindow::AskToStartAgain()
{
    QMessageBox confirm(QMessageBox::Warning, QStringLiteral("Skylark"),
                        QStringLiteral("Start again as a new learner?"), QMessageBox::NoButton, this);
    confirm.setObjectName(QStringLiteral("msgStartAgain"));
    confirm.setInformativeText(QStringLiteral("Every letter's and NAVAID group's answers are cleared and both "
                                              "trainers go back to level 1. This cannot be undone."));
    // No mnemonic: a message box takes a plain letter as its button's shortcut, and a learner typing
    // answers when the box opens must not clear everything with one key. Cancel is the default.
    QPushButton* yes = confirm.addButton(QStringLiteral("Start again"), QMessageBox::DestructiveRole);
    QPushButton* no = confirm.addButton(QMessageBox::Cancel);
    confirm.setDefaultButton(no);
    confirm.exec();
    // exec returns once the box is closed. Cancel and Escape end up here too, and anything but the
    // "Start again" button leaves the records untouched.
    if (confirm.clickedButton() != yes) {
        return;
    }
    // The records are cleared first, then the callback runs, and Sync comes last because it has to
    // read the cleared state.
    m_parts.startAgain();
    m_changed();
    Sync();
}

// Sizes the window to its contents and moves it. quizArea must be in global screen coordinates, as
// the main window's frame and the screen are, because Placement compares them directly.
void ProgressWindow::Place(const QWidget& main, const QRect& quizArea)
{
    const QRect screen = main.screen()->availableGeometry();
    // The contents at the width of the charts; the sentences wrap within it.
    const int width = std::max(m_contents->sizeHint().width(), m_contents->minimumSizeHint().width());
    const int contentHeight =
        m_contents->hasHeightForWidth() ? m_contents->heightForWidth(width) : m_contents->sizeHint().height();
    // The height below the records: a button, the window layout's bottom margin of 8, and the
    // spacing between the records and the button row.
    const int buttons = m_close->sizeHint().height() + 8 + layout()->spacing();
    QSize wanted(width, contentHeight + buttons);
    // Contents too tall for the screen will scroll. The height is cut, and the scroll bar's width
    // is added so that the bar does not take it from the charts.
    if (wanted.height() > screen.height() - TitleBar) {
        wanted = QSize(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent), screen.height() - TitleBar);
    }
    const QRect place = Placement(main.frameGeometry(), quizArea, screen, wanted);
    // resize sets the size inside the frame, while move places the frame's own corner. That is why
    // the heights are kept TitleBar short of the room available.
    resize(place.size());
    move(place.topLeft());
}

// Prefers a side of the main window that takes the whole wanted size, trying right before left.
// Failing that, six areas compete and the largest resulting window wins, even if it covers part of
// the main window, though never the quiz. The last resort is the screen's right edge, where the
// quiz may be covered.
QRect ProgressWindow::Placement(const QRect& mainFrame, const QRect& quizArea, const QRect& screen, QSize wanted)
{
    constexpr int gap = 8;
    // A free area of the screen, and which of its edges the window keeps to.
    struct Room {
        QRect area;
        bool right; // to its right edge, else its left
    };
    // Cuts the wanted size to the room, keeping TitleBar free, and puts it at the room's chosen
    // edge. The top follows the main window's but is held within the room: in rows 0 to 1039, if
    // TitleBar were 30, a window 400 high could start at 610 at the lowest.
    const auto fit = [&](const Room& room) {
        const QSize size(std::min(wanted.width(), room.area.width()),
                         std::min(wanted.height(), room.area.height() - TitleBar));
        QRect place(QPoint(0, 0), size);
        // right() is the last pixel inside a QRect, hence the + 1. A window 600 wide in a room
        // ending at 691 starts at 92 and covers 92 to 691.
        const int x = room.right ? room.area.right() - size.width() + 1 : room.area.left();
        // Level with the main window where the room allows it.
        const int y = std::clamp(mainFrame.top(), room.area.top(),
                                 std::max(room.area.top(), room.area.bottom() - TitleBar - size.height() + 1));
        place.moveTo(x, y);
        return place;
    };
    const auto columns = [&screen](int left, int right) {
        return QRect(QPoint(left, screen.top()), QPoint(right, screen.bottom()));
    };
    const auto rows = [&screen](int top, int bottom) {
        return QRect(QPoint(screen.left(), top), QPoint(screen.right(), bottom));
    };
    // With the main frame from 700 to 1699, the right room starts at 1708 and the left one ends at
    // 691, so 8 pixels stay free on either side.
    const Room besideRight{columns(mainFrame.right() + 1 + gap, screen.right()), false};
    const Room besideLeft{columns(screen.left(), mainFrame.left() - 1 - gap), true};
    for (const Room& room : {besideRight, besideLeft}) {
        // Both dimensions must fit uncut, so fit returns the wanted size unchanged here.
        if (room.area.width() >= wanted.width() && room.area.height() - TitleBar >= wanted.height()) {
            return fit(room);
        }
    }
    // No room for all of it beside the main window: the largest place that leaves the quiz clear.
    const Room rooms[] = {
        besideRight,
        besideLeft,
        {columns(quizArea.right() + 1 + gap, screen.right()), false},
        {columns(screen.left(), quizArea.left() - 1 - gap), true},
        {rows(quizArea.bottom() + 1 + gap, screen.bottom()), false},
        {rows(screen.top(), quizArea.top() - 1 - gap), false},
    };
    // Starts empty with an area of 0, so the first window that meets both minimums is taken. A
    // later one must be strictly larger, so on a tie the earlier room in the list wins.
    QRect best;
    for (const Room& room : rooms) {
        const QRect place = fit(room);
        if (place.width() >= MinimumWidth && place.height() >= MinimumHeight &&
            place.width() * place.height() > best.width() * best.height()) {
            best = place;
        }
    }
    // best is still invalid if no room could hold a window of the minimum size.
    if (best.isValid()) {
        return best;
    }
    // A screen too small for both: the window's own right edge.
    QRect place(QPoint(0, 0), QSize(std::min(wanted.width(), screen.width()), wanted.height()));
    // Only the width is cut to the screen here, as Place has already limited the height.
    place.moveLeft(std::max(screen.left(), screen.right() - place.width() + 1));
    place.moveTop(
        std::clamp(mainFrame.top(), screen.top(), std::max(screen.top(), screen.bottom() - place.height() - TitleBar)));
    return place;
}

void ProgressWindow::showEvent(QShowEvent* event)
{
    // Refreshed before the base class handles the event, so that the window does not open on an
    // outdated record.
    Sync();
    QWidget::showEvent(event);
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget window, unlike a QDialog, does not close on Escape by itself. Other keys go
    // on to the base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace skylark
