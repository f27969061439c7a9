/*
 * Walks a route one station at a time, keeping the chart, the speech and the sound in step. The
 * route object alone knows the current position, and the labels and buttons are refreshed from it.
 * A move by button or key follows one path: the route steps, Show() redraws, the station is
 * announced, then Play() sends its samples to the sink. The constructor only fills the window; the
 * first announcement and sound wait for showEvent(). Closing passes through done(), which stops
 * the sink.
 */
#include "ui/identcheck/RouteListenWindow.h"

#include "core/common/Feedback.h"
#include "core/identcheck/IdentSession.h"
#include "core/sounds/SampleSink.h"
#include "ui/identcheck/IdentCheckWindow.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace skylark {

namespace {

// The ampersand in text gives the button its Alt key and is stripped from the spoken name: "&Play
// again" is read as "Play again". The keys text serves as both tool tip and spoken description.
QPushButton* Button(QWidget* parent, const QString& text, const QString& name, const QString& keys)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setAccessibleDescription(keys);
    button->setToolTip(keys);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // that does not have the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The sink may be null, in which case the window works silently. It is held as a plain pointer and
// used until done(), so it has to outlive the window.
RouteListenWindow::RouteListenWindow(const StationList& list, const StationSelection& selection,
                                     const LetterTable& table, SampleSink* sink, int wpm, double volume,
                                     QWidget* parent)
    : QDialog(parent)
    , m_route(table)
    , m_sink(sink)
    , m_wpm(wpm)
    , m_volume(volume)
{
    setObjectName(QStringLiteral("frmRouteListen"));
    setWindowTitle(QString::fromUtf8(Title));
    setAccessibleName(windowTitle());
    // The window deletes itself once closed, so whoever opens it with new must not keep the
    // pointer past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The route has to be started before Show() below, which reads its count and current station.
    m_route.Start(list, selection);

    auto* column = new QVBoxLayout(this);
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("lblRoutePosition"));
    column->addWidget(m_position);
    // The chart block, black on white, as Ident check prints a tuned station.
    auto* chart = new QFrame(this);
    chart->setObjectName(QStringLiteral("picRouteStation"));
    chart->setFrameShape(QFrame::Box);
    SetBackgroundColour(chart, Qt::white);
    auto* grid = new QGridLayout(chart);
    m_station = ChartLabel(chart, QStringLiteral("lblRouteStation"), DesignFont(QStringLiteral("Arial"), 14, true));
    m_kind = ChartLabel(chart, QStringLiteral("lblRouteKind"), DesignFont(QStringLiteral("Arial"), 11));
    m_frequency = ChartLabel(chart, QStringLiteral("lblRouteFrequency"), DesignFont(QStringLiteral("Arial"), 11, true));
    m_ident = ChartLabel(chart, QStringLiteral("lblRouteIdent"), DesignFont(QStringLiteral("Arial"), 14, true));
    m_code = ChartLabel(chart, QStringLiteral("lblRouteCode"), DesignFont(QStringLiteral("Courier"), 14, true));
    m_detail = ChartLabel(chart, QStringLiteral("lblRouteDetail"), DesignFont(QStringLiteral("Arial"), 10));
    // Keeps one line's height for the detail even when its text is empty, so the chart does not
    // change height from station to station.
    m_detail->setMinimumHeight(m_detail->fontMetrics().lineSpacing());
    grid->addWidget(m_station, 0, 0, 1, 3);
    grid->addWidget(m_kind, 1, 0);
    grid->addWidget(m_frequency, 1, 1);
    grid->addWidget(m_ident, 2, 0);
    grid->addWidget(m_code, 2, 1, 1, 2);
    grid->addWidget(m_detail, 3, 0, 1, 3);
    // The spare width goes to the last column, which leaves kind and frequency close together and
    // gives a long code room to run on.
    grid->setColumnStretch(2, 1);
    column->addWidget(chart);

    m_back = Button(this, QStringLiteral("&Back"), QStringLiteral("cmdRouteBack"), QStringLiteral("Key B or Page Up"));
    m_play = Button(this, QStringLiteral("&Play again"), QStringLiteral("cmdRoutePlay"), QStringLiteral("Key P"));
    m_next =
        Button(this, QStringLiteral("&Next"), QStringLiteral("cmdRouteNext"), QStringLiteral("Key N or Page Down"));
    m_close = Button(this, QStringLiteral("&Close"), QStringLiteral("cmdRouteClose"), QStringLiteral("Escape"));
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {m_back, m_play, m_next}) {
        row->addWidget(button);
    }
    row->addStretch(1);
    row->addWidget(m_close);
    column->addLayout(row);
    connect(m_back, &QPushButton::clicked, this, &RouteListenWindow::Back);
    connect(m_play, &QPushButton::clicked, this, &RouteListenWindow::Play);
    connect(m_next, &QPushButton::clicked, this, &RouteListenWindow::Next);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_back, m_play);
    setTabOrder(m_play, m_next);
    setTabOrder(m_next, m_close);
    Show();
}

// Redraws from the route without sound or announcement, so the constructor can use it before the
// window is visible.
void RouteListenWindow::Show()
{
    // An empty route has no current station to ask for, so this returns before Station() is
    // called.
    if (m_route.Count() == 0) {
        m_position->setText(QStringLiteral("No stations on this route."));
        return;
    }
    const IdentStation& station = m_route.Station();
    // Each label has two texts: the short one printed on the chart and a fuller one for a screen
    // reader, with a heading or spelled out where needed.
    const auto show = [](QLabel* label, const QString& text, const QString& spoken) {
        label->setText(text);
        SetLiveName(label, spoken);
    };
    show(m_position, ToQString(m_route.Position()), ToQString(m_route.Position()));
    show(m_station, ToQString(station.Name), QStringLiteral("Station: ") + ToQString(station.Name));
    const QString kind = ToQString(IdentRoundMaker::KindText(station));
    show(m_kind, kind, QStringLiteral("Kind: ") + kind);
    show(m_frequency, ToQString(IdentRoundMaker::FrequencyText(station.Kind, station.FrequencyKhz)),
         QStringLiteral("Frequency: ") + ToQString(SpokenFrequency(station)));
    show(m_ident, ToQString(station.Identifier),
         QStringLiteral("Identifier: ") + ToQString(SpelledIdentifier(station.Identifier)));
    // Spaces are doubled for the eye only, to set the groups of the code apart; SpokenCode gets
    // the code as stored.
    show(m_code, ToQString(station.Code).replace(QLatin1Char(' '), QStringLiteral("  ")),
         QStringLiteral("Code: ") + ToQString(SpokenCode(station.Code)));
    const QString detail = ToQString(IdentRoundMaker::ChartDetail(station));
    show(m_detail, detail, detail);
    // Off a button before it is disabled: the keyboard stays on the row.
    if ((m_next->hasFocus() && !m_route.HasNext()) || (m_back->hasFocus() && !m_route.HasBack())) {
        // Play again stays enabled at both ends of the route, so it can take the focus. Pressing
        // Next to reach the last station, for example, lands here.
        m_play->setFocus(Qt::TabFocusReason);
    }
    m_back->setEnabled(m_route.HasBack());
    m_next->setEnabled(m_route.HasNext());
    m_play->setEnabled(true);
}

void RouteListenWindow::Play()
{
    if (m_sink != nullptr && m_route.Count() > 0) {
        // The same rate is given for making and for playing the samples; if the two differed,
        // pitch and speed would shift.
        m_sink->PlaySamples(m_route.Sound(m_wpm, IdentSession::Rate, m_volume), IdentSession::Rate);
    }
}

// At the last station the route refuses to move and nothing happens: no redraw, no repeated
// announcement, no sound.
void RouteListenWindow::Next()
{
    if (m_route.Next()) {
        Show();
        Announce(this, ToQString(m_route.Said()));
        Play();
    }
}

void RouteListenWindow::Back()
{
    if (m_route.Back()) {
        Show();
        Announce(this, ToQString(m_route.Said()));
        Play();
    }
}

void RouteListenWindow::keyPressEvent(QKeyEvent* event)
{
    // Page Up and Page Down on the numeric keypad carry the keypad modifier, so it is ignored
    // here. Auto-repeat is left out so that holding N down moves one station, not through the
    // whole route.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
        switch (event->key()) {
        case Qt::Key_N:
        case Qt::Key_PageDown:
            Next();
            return;
        case Qt::Key_B:
        case Qt::Key_PageUp:
            Back();
            return;
        case Qt::Key_P:
            Play();
            return;
        default:
            break;
        }
    }
    // Other keys keep their dialog meaning; Escape becomes reject() there and so reaches done().
    QDialog::keyPressEvent(event);
}

void RouteListenWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored, and
    // must not start the ident again.
    if (!event->spontaneous()) {
        Announce(this, ToQString(m_route.Said()));
        Play();
    }
}

// Close, Escape and the title bar's close box all end up here, so this one place silences the
// sink. It does so before QDialog::done() emits finished, which the opener may be waiting for.
void RouteListenWindow::done(int result)
{
    if (m_sink != nullptr) {
        m_sink->StopSamples();
    }
    QDialog::done(result);
}

} // namespace skylark
