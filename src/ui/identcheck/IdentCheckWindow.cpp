#include "ui/identcheck/IdentCheckWindow.h"

#include "core/common/Feedback.h"
#include "core/sounds/SampleSink.h"
#include "ui/identcheck/IdentSettingsBox.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/FocusGuard.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/Rgb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace skylark {

QString SpelledIdentifiers(const QString& text)
{
    // "that was BOT, not BOS": a screen reader would say a word; letter by letter it is the ident.
    static const QRegularExpression ident(QStringLiteral("\\b(?:I-)?[A-Z]{2,4}\\b"));
    QString spoken;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = ident.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        spoken += text.mid(at, m.capturedStart() - at) + ToQString(SpelledIdentifier(m.captured().toStdString()));
        at = m.capturedEnd();
    }
    return spoken + text.mid(at);
}

namespace {

QLabel* Shown(QWidget* parent, const QString& name, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// "113.45 MHz" read as "113.45 megahertz", "344 kHz" as "344 kilohertz".
QString SpokenFrequency(const IdentStation& station)
{
    QString text = ToQString(IdentRoundMaker::FrequencyText(station.Kind, station.FrequencyKhz));
    text.replace(QStringLiteral(" MHz"), QStringLiteral(" megahertz"));
    text.replace(QStringLiteral(" kHz"), QStringLiteral(" kilohertz"));
    return text;
}

constexpr colours::Rgb kRightBackground = 0xC0FFC0;

} // namespace

QVBoxLayout* IdentCheckWindow::Column() const
{
    return static_cast<QVBoxLayout*>(layout());
}

IdentCheckWindow::IdentCheckWindow(const SettingsStore& settings, const LetterTable& table, RandomSource& random,
                                   SampleSink* sink, std::function<double()> clock, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_check(settings, table, random)
    , m_record(settings)
    , m_sink(sink)
    , m_clock(std::move(clock))
    , m_sound(Rate, [this](std::shared_ptr<const Track> track) { SoundReady(std::move(track)); })
{
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return static_cast<double>(timer->nsecsElapsed()) / 1e9; };
    }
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
    order << m_next << m_settings->TabStops() << m_close;
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    m_pause.setObjectName(QStringLiteral("tmrNextStation"));
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, &IdentCheckWindow::PauseOver);
    m_soundEnd.setObjectName(QStringLiteral("tmrSoundEnd"));
    m_soundEnd.setSingleShot(true);
    m_soundEnd.setTimerType(Qt::PreciseTimer); // the next play follows the last sample closely
    connect(&m_soundEnd, &QTimer::timeout, this, &IdentCheckWindow::SoundOver);
    ShowRecord();
    Stop();
    // Keys 1 to 4 answer wherever the focus is in this window, before the focused control sees them.
    qApp->installEventFilter(this);
}

IdentCheckWindow::~IdentCheckWindow()
{
    qApp->removeEventFilter(this);
}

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
    m_station = Shown(chart, QStringLiteral("lblStation"), DesignFont(QStringLiteral("Arial"), 14, true));
    m_kind = Shown(chart, QStringLiteral("lblKind"), DesignFont(QStringLiteral("Arial"), 11));
    m_frequency = Shown(chart, QStringLiteral("lblFrequency"), DesignFont(QStringLiteral("Arial"), 11, true));
    m_ident = Shown(chart, QStringLiteral("lblIdent"), DesignFont(QStringLiteral("Arial"), 14, true));
    m_identCode = Shown(chart, QStringLiteral("lblIdentCode"), DesignFont(QStringLiteral("Courier"), 14, true));
    grid->addWidget(m_station, 0, 0, 1, 3);
    grid->addWidget(m_kind, 1, 0);
    grid->addWidget(m_frequency, 1, 1);
    grid->addWidget(m_ident, 2, 0);
    grid->addWidget(m_identCode, 2, 1, 1, 2);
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
    for (int k = 1; k <= IdentSituations; ++k) {
        const auto answer = static_cast<IdentSituation>(k);
        // No mnemonic: the keys 1 to 4 are the answers' keys.
        auto* button = new QPushButton(ToQString(IdentAnswer::Text(answer)), this);
        button->setObjectName(QStringLiteral("cmdAnswer_%1").arg(k));
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(QStringLiteral("Key %1").arg(k));
        button->setToolTip(QStringLiteral("Key %1").arg(k));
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
    auto* row2 = new QHBoxLayout;
    row2->addWidget(m_next);
    row2->addWidget(m_recordLine, 1);
    Column()->addLayout(row2);
}

void IdentCheckWindow::NextStation()
{
    m_silenced = false;
    emit tuning();
    m_pause.stop();
    m_soundEnd.stop();
    m_track.reset();
    m_check.NewRound();
    m_state = State::Open;
    m_soundStart.reset();
    for (QPushButton* button : m_answers) {
        button->setEnabled(true);
    }
    if (m_next->hasFocus()) {
        // The keyboard user's next stop is the first answer, as Tab would take them there.
        m_answers[0]->setFocus(Qt::TabFocusReason);
    }
    m_next->setEnabled(false);
    m_result->clear();
    SetLiveName(m_result, QString());
    m_result->setAutoFillBackground(false);
    ShowRound();
    const IdentStation& tuned = m_check.Round().Tuned;
    Announce(this, QStringLiteral("Tuned: %1 %2, %3, %4.")
                       .arg(ToQString(tuned.Name), ToQString(IdentRoundMaker::KindText(tuned.Kind)),
                            SpokenFrequency(tuned), ToQString(SpelledIdentifier(tuned.Identifier))));
    m_sound.Make(m_check, m_volume);
}

void IdentCheckWindow::AnswerWith(IdentSituation answer)
{
    if (m_state != State::Open) {
        return;
    }
    const std::optional<IdentResult> result = m_check.Answer(answer, Elapsed());
    if (!result) {
        return;
    }
    m_sound.Drop();
    m_soundEnd.stop();
    m_track.reset();
    if (m_sink != nullptr) {
        m_sink->StopSamples();
    }
    m_state = State::Result;
    m_soundStart.reset();
    m_next->setEnabled(true);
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
    m_status->setText(QStringLiteral("Enter or Next station tunes the next one."));
    Announce(this, SpelledIdentifiers(feedback));
    ShowRecord();
    m_pause.start();
    emit answered();
}

void IdentCheckWindow::Silence()
{
    if (m_state == State::Closed) {
        return; // hidden, or silent already
    }
    const bool answersFocused =
        std::any_of(m_answers.begin(), m_answers.end(), [](const QPushButton* b) { return b->hasFocus(); });
    Stop();
    m_silenced = true;
    m_next->setEnabled(true);
    if (answersFocused) {
        m_next->setFocus(Qt::TabFocusReason);
    }
    m_status->setText(QStringLiteral("Silent while the main window plays. Enter or Next station tunes again."));
}

void IdentCheckWindow::PauseOver()
{
    if (m_state == State::Result) {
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
    const QString kind = ToQString(IdentRoundMaker::KindText(tuned.Kind));
    const QString frequency = ToQString(IdentRoundMaker::FrequencyText(tuned.Kind, tuned.FrequencyKhz));
    const QString ident = ToQString(tuned.Identifier);
    show(m_station, name, QStringLiteral("Station: ") + name);
    show(m_kind, kind, QStringLiteral("Kind: ") + kind);
    show(m_frequency, frequency, QStringLiteral("Frequency: ") + SpokenFrequency(tuned));
    show(m_ident, ident, QStringLiteral("Identifier: ") + ToQString(SpelledIdentifier(tuned.Identifier)));
    // The letters' codes a little further apart than a space, as a chart sets them.
    show(m_identCode, ToQString(tuned.Code).replace(QLatin1Char(' '), QStringLiteral("  ")),
         QStringLiteral("Code: ") + ToQString(SpokenCode(tuned.Code)));
    m_status->setText(QStringLiteral("Tuning\u2026"));
}

void IdentCheckWindow::Sync()
{
    m_settings->Sync();
    ShowRecord();
}

void IdentCheckWindow::ShowRecord()
{
    const IdentSummary summary = m_record.Summary();
    QString text = QStringLiteral("No rounds yet.");
    if (summary.Answers > 0) {
        text = QStringLiteral("Your record: %1, median decision time %2.")
                   .arg(ToQString(IdentRecord::ShareText(summary.Right, summary.Answers)),
                        ToQString(IdentRecord::SecondsText(summary.MedianSeconds)));
    }
    m_recordLine->setText(text);
    SetLiveName(m_recordLine, text);
}

void IdentCheckWindow::SoundReady(std::shared_ptr<const Track> track)
{
    if (m_state != State::Open) {
        return; // answered or closed before its sound was made
    }
    m_track = std::move(track);
    Play();
    m_soundStart = m_clock();
    m_status->setText(QStringLiteral("Listening. Your decision: a button or the keys 1 to 4."));
}

void IdentCheckWindow::SoundOver()
{
    if (m_state == State::Open && m_track != nullptr) {
        Play();
    }
}

void IdentCheckWindow::Play()
{
    if (m_sink != nullptr) {
        m_sink->PlaySamples(m_track->Samples(), m_track->Rate());
    }
    m_soundEnd.start(static_cast<int>(static_cast<qint64>(m_track->Samples().size()) * 1000 / m_track->Rate()));
}

void IdentCheckWindow::AwaitSound()
{
    m_sound.Await();
}

double IdentCheckWindow::Elapsed() const
{
    // Before the sound begins the answer counts from the round's start: the check clamps it to 0.
    return m_soundStart ? std::max(0.0, m_clock() - *m_soundStart) : 0.0;
}

void IdentCheckWindow::Stop()
{
    if (m_state != State::Closed && m_sink != nullptr) {
        m_sink->StopSamples();
    }
    m_state = State::Closed;
    m_sound.Drop();
    m_soundEnd.stop();
    m_track.reset();
    m_soundStart.reset();
    m_pause.stop();
    for (QPushButton* button : m_answers) {
        button->setEnabled(false);
    }
    m_next->setEnabled(false);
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
    if (m_state == State::Open && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_4) {
        // An answer and nothing else, whatever control has the focus.
        if (!key->isAutoRepeat()) {
            AnswerWith(static_cast<IdentSituation>(key->key() - Qt::Key_1 + 1));
        }
        return true;
    }
    return false;
}

void IdentCheckWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter that no control took: the next station once the result shows, or once silenced.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (m_state == State::Result || m_silenced) &&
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
    if (m_state == State::Closed && !m_silenced) {
        NextStation();
    }
}

void IdentCheckWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Closed: silent, and a round left unanswered is not recorded.
    Stop();
    m_silenced = false;
    m_status->clear();
}

} // namespace skylark
