#include "ui/identcheck/IdentCheckWindow.h"

#include "core/common/Feedback.h"
#include "core/identcheck/IdentSession.h"
#include "core/sounds/SampleSink.h"
#include "ui/identcheck/IdentSettingsBox.h"
#include "ui/identcheck/StationsBox.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/FocusGuard.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/Rgb.h"
#include "ui/widgets/Typing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace skylark {

QString SpelledIdentifiers(const QString& text)
{
    return ToQString(SpelledIdentifiers(text.toStdString()));
}

namespace {

// The clock given, or one that counts seconds since the window was made.
std::function<double()> OrSteadyClock(std::function<double()> clock)
{
    if (clock) {
        return clock;
    }
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return static_cast<double>(timer->nsecsElapsed()) / 1e9; };
}

constexpr colours::Rgb kRightBackground = 0xC0FFC0;

} // namespace

IdentCheckWindow::IdentCheckWindow(const SettingsStore& settings, const LetterTable& table, RandomSource& random,
                                   SampleSink* sink, std::function<double()> clock, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_check(settings, table, random)
    , m_session(m_check, OrSteadyClock(std::move(clock)))
    , m_record(settings)
    , m_sink(sink)
{
    setObjectName(QStringLiteral("frmIdentCheck"));
    setWindowTitle(QString::fromUtf8(Caption));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The program's keyboard rule: a click gives no control the focus, Enter and Space set off only
    // the control the keyboard put the focus on.
    SetFocusMode(this, FocusMode::Window);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    BuildStation();
    BuildAnswers();
    m_settings = new IdentSettingsBox(settings, this);
    column->addWidget(m_settings);
    m_stations = new StationsBox(
        settings, m_check.Stations(), table, sink, [this] { return m_check.Settings().Wpm; }, this);
    column->addWidget(m_stations);
    connect(m_stations, &StationsBox::listening, this, [this] { Silence("route listen"); });
    // Back from route listen, the screen reader hears what the status line shows.
    connect(m_stations, &StationsBox::listened, this, [this] { Announce(this, ToQString(m_session.Status())); });
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    column->addLayout(bottom);

    // Tab visits every control once, forward and back, in the order shown.
    QList<QWidget*> order(m_answers.begin(), m_answers.end());
    order << m_next << m_replay << m_settings->TabStops() << m_stations->TabStops() << m_close;
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    m_pause.setObjectName(QStringLiteral("tmrNextStation"));
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, &IdentCheckWindow::PauseOver);
    m_stream.setObjectName(QStringLiteral("tmrStream"));
    m_stream.setInterval(IdentSession::TickMs);
    connect(&m_stream, &QTimer::timeout, this, &IdentCheckWindow::Tick);
    ShowRecord();
    Stop();
    // Keys 1 to 4 answer wherever the focus is in this window, before the focused control sees them,
    // unless it is a box being typed into.
    qApp->installEventFilter(this);
}

IdentCheckWindow::~IdentCheckWindow()
{
    qApp->removeEventFilter(this);
}

void IdentCheckWindow::NextStation()
{
    emit tuning();
    m_pause.stop();
    m_session.NextStation();
    for (QPushButton* button : m_answers) {
        button->setEnabled(true);
    }
    if (m_next->hasFocus()) {
        // The keyboard user's next stop is the first answer, as Tab would take them there.
        m_answers[0]->setFocus(Qt::TabFocusReason);
    }
    m_next->setEnabled(false);
    if (m_replay->hasFocus()) {
        m_answers[0]->setFocus(Qt::TabFocusReason);
    }
    m_replay->setEnabled(false);
    m_result->clear();
    SetLiveName(m_result, QString());
    m_result->setAutoFillBackground(false);
    ShowRound();
    m_stations->ShowNote(ToQString(m_check.StationNote()));
    Announce(this, ToQString(m_session.Said()));
    // The station is on the air already: what it sends from the moment it is tuned plays at once.
    m_session.SoundBegan();
    m_status->setText(ToQString(m_session.Status()));
    Tick();
    m_stream.start();
}

void IdentCheckWindow::Tick()
{
    while (const std::optional<IdentSession::Piece> piece =
               m_session.PieceDue(m_sink != nullptr ? m_sink->QueuedSeconds() : std::nullopt)) {
        if (m_sink == nullptr) {
            continue;
        }
        const std::vector<std::int16_t> samples = m_check.Sound(piece->First, piece->Last, Rate, m_volume);
        if (piece->First == 0) {
            m_sink->PlaySamples(samples, Rate); // in place of whatever sounded
        } else {
            m_sink->QueueSamples(samples, Rate);
        }
    }
    if (m_session.CurrentState() != IdentSession::State::Open) {
        m_stream.stop();
    }
}

void IdentCheckWindow::Replay()
{
    if (!m_session.CanReplay()) {
        return;
    }
    // The learner takes their time over it: the next station waits for Enter or Next station.
    m_pause.stop();
    if (m_sink != nullptr) {
        m_sink->PlaySamples(m_check.Replay(Rate, m_volume), Rate);
    }
}

void IdentCheckWindow::AnswerWith(IdentSituation answer)
{
    const std::optional<IdentResult> result = m_session.Answer(answer);
    if (!result) {
        if (m_session.TooEarly()) {
            const QString text = ToQString(m_session.Said());
            m_result->setText(text);
            SetLiveName(m_result, text);
            m_result->setAutoFillBackground(false);
            Announce(this, text);
        }
        return;
    }
    m_stream.stop();
    if (m_sink != nullptr) {
        m_sink->StopSamples();
    }
    m_next->setEnabled(true);
    m_replay->setEnabled(m_session.CanReplay());
    // Off the answers before they are disabled: the keyboard's focus goes on to Next station.
    if (std::any_of(m_answers.begin(), m_answers.end(), [](const QPushButton* b) { return b->hasFocus(); })) {
        m_next->setFocus(Qt::TabFocusReason);
    }
    for (QPushButton* button : m_answers) {
        button->setEnabled(false);
    }
    const QString feedback = ToQString(m_check.Feedback());
    m_result->setText(feedback);
    SetLiveName(m_result, feedback);
    SetBackgroundColour(m_result, ToQColor(result->Right ? kRightBackground : colours::Pink));
    m_status->setText(ToQString(m_session.Status()));
    Announce(this, ToQString(m_session.Said()));
    ShowHeard();
    ShowRecord();
    m_pause.start();
    emit answered();
}

void IdentCheckWindow::Silence(std::string_view player)
{
    if (m_session.CurrentState() == IdentSession::State::Closed) {
        return; // hidden, or silent already
    }
    const bool answersFocused =
        std::any_of(m_answers.begin(), m_answers.end(), [](const QPushButton* b) { return b->hasFocus(); });
    Stop();
    m_session.Silence(player);
    m_next->setEnabled(true);
    if (answersFocused) {
        m_next->setFocus(Qt::TabFocusReason);
    }
    m_status->setText(ToQString(m_session.Status()));
}

void IdentCheckWindow::PauseOver()
{
    if (m_session.PauseOver()) {
        NextStation();
    }
}

void IdentCheckWindow::ShowRound()
{
    const IdentStation& tuned = m_check.Round().Tuned;
    const auto show = [](QLabel* label, const QString& text, const QString& spoken) {
        label->setText(text);
        SetLiveName(label, spoken);
    };
    const QString name = ToQString(tuned.Name);
    const QString kind = ToQString(IdentRoundMaker::KindText(tuned));
    const QString frequency = ToQString(IdentRoundMaker::FrequencyText(tuned.Kind, tuned.FrequencyKhz));
    const QString ident = ToQString(tuned.Identifier);
    show(m_station, name, QStringLiteral("Station: ") + name);
    show(m_kind, kind, QStringLiteral("Kind: ") + kind);
    show(m_frequency, frequency, QStringLiteral("Frequency: ") + ToQString(SpokenFrequency(tuned)));
    show(m_ident, ident, QStringLiteral("Identifier: ") + ToQString(SpelledIdentifier(tuned.Identifier)));
    // The letters' codes a little further apart than a space, as a chart sets them.
    show(m_identCode, ToQString(tuned.Code).replace(QLatin1Char(' '), QStringLiteral("  ")),
         QStringLiteral("Code: ") + ToQString(SpokenCode(tuned.Code)));
    const QString detail = ToQString(IdentRoundMaker::ChartDetail(tuned));
    show(m_detail, detail, detail);
    for (QLabel* heard : {m_heardIdent, m_heard}) {
        heard->clear();
        SetLiveName(heard, QString());
        heard->setToolTip(QString());
    }
}

void IdentCheckWindow::ShowHeard()
{
    // What was keyed, under the chart's code, each letter's code where the chart's is; the letters
    // that differ from the chart's are marked.
    const IdentRound& round = m_check.Round();
    if (round.HeardCode.empty()) {
        return;
    }
    const QStringList codes = ToQString(round.HeardCode).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const std::vector<bool> differing = IdentAnswer::Differing(round);
    const QString letters = ToQString(round.Heard).remove(QLatin1Char('-'));
    const QString prefix = round.Heard.rfind("I-", 0) == 0 ? QStringLiteral("I-") : QString();
    QStringList shownCodes;
    QString shownLetters;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const bool differs = static_cast<std::size_t>(i) < differing.size() && differing[static_cast<std::size_t>(i)];
        // Shown as rich text: whatever an identifier holds is text, never markup.
        const QString letter = i < letters.size() ? QString(letters.at(i)).toHtmlEscaped() : QString();
        const QString code = codes[i].toHtmlEscaped();
        shownCodes << (differs ? QStringLiteral("<u>%1</u>").arg(code) : code);
        shownLetters += (differs ? QStringLiteral("<u>%1</u>").arg(letter) : letter) +
                        (i == 0 && !prefix.isEmpty() ? QStringLiteral("-") : QString());
    }
    const QString marked = ToQString(IdentAnswer::DifferingLetters(round));
    const QString tip = marked.isEmpty() ? QString() : QStringLiteral("Underlined: what differs from the chart");
    m_heardIdent->setText(shownLetters);
    m_heard->setText(shownCodes.join(QStringLiteral("&nbsp;&nbsp;")));
    QString spoken = QStringLiteral("Heard: ") + ToQString(SpelledIdentifier(round.Heard));
    if (!marked.isEmpty()) {
        spoken += QStringLiteral(", differs in ") + marked;
    }
    SetLiveName(m_heardIdent, spoken);
    SetLiveName(m_heard, QStringLiteral("Heard code: ") + ToQString(SpokenCode(round.HeardCode)));
    for (QLabel* heard : {m_heardIdent, m_heard}) {
        heard->setToolTip(tip);
    }
}

void IdentCheckWindow::Sync()
{
    m_settings->Sync();
    m_stations->Sync();
    ShowRecord();
}

void IdentCheckWindow::ShowRecord()
{
    const QString text = ToQString(IdentRecord::RecordLine(m_record.Summary()));
    m_recordLine->setText(text);
    SetLiveName(m_recordLine, text);
}

void IdentCheckWindow::Stop()
{
    if (m_session.CurrentState() != IdentSession::State::Closed && m_sink != nullptr) {
        m_sink->StopSamples();
    }
    m_stream.stop();
    m_pause.stop();
    for (QPushButton* button : m_answers) {
        button->setEnabled(false);
    }
    m_next->setEnabled(false);
    m_replay->setEnabled(false);
}

bool IdentCheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // Only the first delivery of a key typed into this window: the focus widget, or the window
    // when nothing has focus. Keys of the main window are the main window's.
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (target == nullptr || !(target == focus || (focus == nullptr && target == this)) || target->window() != this ||
        !isActiveWindow()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (m_session.AnswersEnabled() && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_4 && !TakesTyping(focus)) {
        // An answer and nothing else.
        if (!key->isAutoRepeat()) {
            AnswerWith(static_cast<IdentSituation>(key->key() - Qt::Key_1 + 1));
        }
        return true;
    }
    if (m_session.CanReplay() && key->key() == Qt::Key_R && !TakesTyping(focus)) {
        if (!key->isAutoRepeat()) {
            Replay();
        }
        return true;
    }
    return false;
}

void IdentCheckWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter that no control took: the next station once the result shows, or once silenced.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_session.NextEnabled() &&
        !event->isAutoRepeat()) {
        NextStation();
        return;
    }
    QWidget::keyPressEvent(event);
}

void IdentCheckWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Sync();
    if (m_session.CurrentState() == IdentSession::State::Closed && !m_session.Silenced()) {
        NextStation();
    }
}

void IdentCheckWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Closed: silent, and a round left unanswered is not recorded.
    Stop();
    m_session.Close();
    m_status->clear();
}

} // namespace skylark
