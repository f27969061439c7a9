// The Ident check window's parts: the station as a chart prints it, the status line, the four
// answers, the result, Next station and the record line.
#include "ui/identcheck/IdentCheckWindow.h"

#include "ui/identcheck/StationsBox.h"

#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace skylark {

// Builds one line of the chart block, owned by parent. Plain text is set outright because a QLabel
// otherwise guesses, and a station name that looks like markup would be rendered instead of shown
// as it is written.
QLabel* ChartLabel(QWidget* parent, const QString& name, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Keeps the level for Tick and Replay, which pass it on whenever they have samples made, so
// samples already handed to the sink do not change. The stations box must exist by then; the
// constructor makes it.
void IdentCheckWindow::SetVolume(double volume)
{
    m_volume = volume;
    m_stations->SetVolume(volume);
}

// The cast is unchecked: it holds because the constructor installs a QVBoxLayout on the window
// before it calls BuildStation and BuildAnswers. Giving the window another kind of layout would
// break both.
QVBoxLayout* IdentCheckWindow::Column() const
{
    return static_cast<QVBoxLayout*>(layout());
}

// Makes the labels empty; ShowRound fills the chart's lines when a station is tuned, and ShowHeard
// fills the two heard lines after an answer. It runs before BuildAnswers because each appends to
// the same column, so the order of calls is the order on screen.
void IdentCheckWindow::BuildStation()
{
    auto* box = new QGroupBox(QStringLiteral("Tuned station"), this);
    box->setObjectName(QStringLiteral("grpStation"));
    box->setAccessibleName(box->title());
    // Printed as on a chart: black on white.
    auto* chart = new QFrame(box);
    chart->setObjectName(QStringLiteral("picStation"));
    chart->setFrameShape(QFrame::Box);
    SetBackgroundColour(chart, Qt::white);
    (new QVBoxLayout(box))->addWidget(chart);
    auto* grid = new QGridLayout(chart);
    m_station = ChartLabel(chart, QStringLiteral("lblStation"), DesignFont(QStringLiteral("Arial"), 14, true));
    m_kind = ChartLabel(chart, QStringLiteral("lblKind"), DesignFont(QStringLiteral("Arial"), 11));
    m_frequency = ChartLabel(chart, QStringLiteral("lblFrequency"), DesignFont(QStringLiteral("Arial"), 11, true));
    m_ident = ChartLabel(chart, QStringLiteral("lblIdent"), DesignFont(QStringLiteral("Arial"), 14, true));
    m_identCode = ChartLabel(chart, QStringLiteral("lblIdentCode"), DesignFont(QStringLiteral("Courier"), 14, true));
    m_detail = ChartLabel(chart, QStringLiteral("lblDetail"), DesignFont(QStringLiteral("Arial"), 10));
    // What was keyed, once answered: its code under the chart's, the letters that differ underlined.
    m_heard = ChartLabel(chart, QStringLiteral("lblHeardCode"), DesignFont(QStringLiteral("Courier"), 14, true));
    // ShowHeard underlines with tags and joins the codes with non-breaking spaces, so this label
    // and the next leave ChartLabel's plain text. Whatever is put into them must be escaped first.
    m_heard->setTextFormat(Qt::RichText);
    m_heardIdent = ChartLabel(chart, QStringLiteral("lblHeardIdent"), DesignFont(QStringLiteral("Arial"), 14, true));
    m_heardIdent->setTextFormat(Qt::RichText);
    // Their lines keep their room while empty: nothing below moves when they fill.
    for (QLabel* line : {m_detail, m_heard, m_heardIdent}) {
        line->setMinimumHeight(line->fontMetrics().lineSpacing());
    }
    // The heard row lies directly under the chart's ident and code, in the same columns and fonts,
    // so that the two codes can be compared letter by letter. The codes span columns 1 and 2, so a
    // long one does not widen the frequency's column.
    grid->addWidget(m_station, 0, 0, 1, 3);
    grid->addWidget(m_kind, 1, 0);
    grid->addWidget(m_frequency, 1, 1);
    grid->addWidget(m_ident, 2, 0);
    grid->addWidget(m_identCode, 2, 1, 1, 2);
    grid->addWidget(m_heardIdent, 3, 0);
    grid->addWidget(m_heard, 3, 1, 1, 2);
    grid->addWidget(m_detail, 4, 0, 1, 3);
    // The empty share of column 2 takes the spare width, which keeps the first two columns close
    // together.
    grid->setColumnStretch(2, 1);
    Column()->addWidget(box);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblIdentStatus"));
    m_status->setWordWrap(true);
    Column()->addWidget(m_status);
}

void IdentCheckWindow::BuildAnswers()
{
    auto* row = new QHBoxLayout;
    // The answers are the situations numbered from 1, and the window's event filter turns a key
    // into the same number. With k = 3 the button is cmdAnswer_3, answers to key 3 and is stored
    // at m_answers[2].
    for (int k = 1; k <= IdentAnswers; ++k) {
        const auto answer = static_cast<IdentSituation>(k);
        // No mnemonic: the keys 1 to 4 are the answers' keys.
        auto* button = new QPushButton(ToQString(IdentAnswer::Text(answer)), this);
        button->setObjectName(QStringLiteral("cmdAnswer_%1").arg(k));
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(QStringLiteral("Key %1").arg(k));
        button->setToolTip(QStringLiteral("Key %1").arg(k));
        // The answer is captured by value, since the loop's variable is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, answer] { AnswerWith(answer); });
        row->addWidget(button);
        m_answers[static_cast<std::size_t>(k - 1)] = button;
    }
    Column()->addLayout(row);

    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lblIdentResult"));
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);
    m_result->setMargin(4);
    // Room for two lines plus the margin of 4 above and below: with a line spacing of 13 that is 2
    // * 13 + 8 = 34 pixels. A result of up to two lines then appears without moving the buttons
    // under it.
    m_result->setMinimumHeight(2 * m_result->fontMetrics().lineSpacing() + 8);
    Column()->addWidget(m_result);

    m_next = new QPushButton(QStringLiteral("&Next station"), this);
    m_next->setObjectName(QStringLiteral("cmdNext"));
    m_next->setAccessibleName(QStringLiteral("Next station"));
    m_next->setAccessibleDescription(QStringLiteral("Enter"));
    m_next->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, &IdentCheckWindow::NextStation);
    m_recordLine = new QLabel(this);
    m_recordLine->setObjectName(QStringLiteral("lblIdentRecord"));
    m_recordLine->setWordWrap(true);
    m_replay = new QPushButton(QStringLiteral("&Replay"), this);
    m_replay->setObjectName(QStringLiteral("cmdReplay"));
    m_replay->setAccessibleName(QStringLiteral("Replay"));
    m_replay->setAccessibleDescription(QStringLiteral("Key R: the first whole ident again"));
    m_replay->setToolTip(QStringLiteral("Key R: the first whole ident again"));
    connect(m_replay, &QPushButton::clicked, this, &IdentCheckWindow::Replay);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(m_next);
    row2->addWidget(m_replay);
    // The record line takes all the width the two buttons leave, and wraps within it.
    row2->addWidget(m_recordLine, 1);
    Column()->addLayout(row2);
}

} // namespace skylark
