/*
 * Lets the user tune five sound values and try each change at once. An edit in a spin box goes to
 * Changed and on to Choose, which the two preset buttons call directly; Choose tries the values on
 * the shared settings, refills the boxes with Sync and restarts a one-shot timer. When the timer
 * runs out, or the dialog closes, Settle settles the pending choice and tells the owner through
 * m_changed. News from the writer's thread is queued to the dialog's own and ends in Written.
 */
#include "ui/sounds/SoundDialog.h"

#include "core/sounds/SoundSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

namespace skylark {

namespace {

void SetRange(QSpinBox* spin, const Range& range)
{
    spin->setRange(range.lowest, range.highest);
    spin->setSingleStep(range.step);
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& name, const QString& accessible)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    return button;
}

} // namespace

SoundDialog::SoundDialog(SoundSettings& sounds, std::function<void()> changed, QWidget* parent)
    : QDialog(parent)
    , m_sounds(sounds)
    , m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("frmSound"));
    setWindowTitle(QString::fromUtf8(Title));
    setAccessibleName(QStringLiteral("Sound settings"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    m_wpm = AddSpin(QStringLiteral("&Character speed (WPM):"), QStringLiteral("spnWpm"),
                    QStringLiteral("Character speed in words per minute"), 0);
    m_overall = AddSpin(QStringLiteral("&Overall speed (WPM):"), QStringLiteral("spnOverallWpm"),
                        QStringLiteral("Overall speed in words per minute, for wider gaps between letters"), 1);
    m_pitch = AddSpin(QStringLiteral("&Pitch (Hz):"), QStringLiteral("spnPitch"), QStringLiteral("Pitch in hertz"), 2);
    m_volume =
        AddSpin(QStringLiteral("&Volume (%):"), QStringLiteral("spnVolume"), QStringLiteral("Volume in percent"), 3);
    m_static = AddSpin(QStringLiteral("Receiver &static (%):"), QStringLiteral("spnStatic"),
                       QStringLiteral("Receiver static in percent of the tone, 0 for none"), 4);
    // Ranges come before values: a new QSpinBox stops at 99, so a pitch of 1020 would be cut to
    // that.
    SetRange(m_wpm, SoundChoice::WpmRange);
    SetRange(m_overall, SoundChoice::OverallRange);
    SetRange(m_pitch, SoundChoice::PitchRange);
    SetRange(m_volume, SoundChoice::VolumeRange);
    SetRange(m_static, SoundChoice::StaticRange);
    m_static->setSpecialValueText(QStringLiteral("Off"));
    for (int row = 0; row < grid->rowCount(); ++row) {
        grid->addWidget(new QWidget(this), row, 2); // keeps the spin boxes at their own width
    }
    grid->setColumnStretch(2, 1);

    auto* note = new QLabel(QStringLiteral("Each change plays a short sample. An overall speed below the character "
                                           "speed only lengthens the gaps between letters."),
                            this);
    note->setObjectName(QStringLiteral("lblSoundNote"));
    note->setAccessibleName(note->text());
    note->setWordWrap(true);
    layout->addWidget(note);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("lblSoundProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #C00000"));
    layout->addWidget(m_problem);

    // A plain row, not a button box: a button box re-chains its buttons' Tab order each time it lays
    // them out, into a loop of its own that never leads back to the spin boxes.
    auto* buttons = new QHBoxLayout;
    auto* identifier = MakeButton(this, QStringLiteral("Like a real &identifier"), QStringLiteral("cmdIdentifier"),
                                  QStringLiteral("Like a real identifier: 1020 hertz, 10 and 7 words per minute, "
                                                 "with static"));
    auto* defaults = MakeButton(this, QStringLiteral("&Defaults"), QStringLiteral("cmdDefaults"),
                                QStringLiteral("Defaults: the built-in sounds"));
    auto* close = MakeButton(this, QStringLiteral("Close"), QStringLiteral("cmdClose"), QStringLiteral("Close"));
    close->setDefault(true);
    buttons->addWidget(identifier);
    buttons->addStretch(1);
    buttons->addWidget(defaults);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Tab visits every control once, forward and back, in the order shown.
    const std::array<QWidget*, 8> order{m_wpm, m_overall, m_pitch, m_volume, m_static, identifier, defaults, close};
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // Starts from the current choice, while Defaults below begins with a fresh SoundChoice; both
    // then take the same path as an edit.
    connect(identifier, &QPushButton::clicked, this, [this] { Choose(m_sounds.Current().RealIdentifier()); });
    connect(defaults, &QPushButton::clicked, this, [this] { Choose(SoundChoice{}); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_settle.setObjectName(QStringLiteral("tmrSettle"));
    // Choose restarts the timer at each change, so a run of quick steps ends in one Settle after
    // the last.
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &SoundDialog::Settle);

    // The writer's news comes on its own thread; the dialog takes it in on its own.
    m_sounds.SetOnWritten([this] { QMetaObject::invokeMethod(this, &SoundDialog::Written, Qt::QueuedConnection); });

    Sync();
    // Connected after the ranges are set, since a new range can move a box's value and send
    // valueChanged, which would reach Changed before the boxes are filled.
    for (QSpinBox* spin : {m_wpm, m_overall, m_pitch, m_volume, m_static}) {
        connect(spin, &QSpinBox::valueChanged, this, &SoundDialog::Changed);
    }
    m_wpm->setFocus();
}

// The handler captures this, so it has to go before the dialog does; a Written already queued is
// dropped by Qt with its receiver.
SoundDialog::~SoundDialog()
{
    m_sounds.SetOnWritten({}); // waits for a call under way: none comes after
}

QSpinBox* SoundDialog::AddSpin(const QString& label, const QString& name, const QString& accessible, int row)
{
    // The grid has to stay the first item of the dialog's layout, or this cast takes hold of
    // something else.
    auto* grid = static_cast<QGridLayout*>(layout()->itemAt(0)->layout());
    auto* text = new QLabel(label, this);
    // The label's name comes from the box's: spnPitch gives lblPitch.
    text->setObjectName(QStringLiteral("lbl") + name.mid(3));
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setAccessibleName(accessible);
    text->setAccessibleName(accessible);
    // A typed number counts once it is complete (Enter or leaving the box), not at every digit.
    spin->setKeyboardTracking(false);
    spin->setAccelerated(true);
    text->setBuddy(spin);
    grid->addWidget(text, row, 0);
    grid->addWidget(spin, row, 1);
    return spin;
}

void SoundDialog::Changed()
{
    SoundChoice choice;
    choice.wpm = m_wpm->value();
    choice.overallWpm = m_overall->value();
    choice.pitch = m_pitch->value();
    choice.volume = m_volume->value();
    choice.staticLevel = m_static->value();
    Choose(choice);
}

void SoundDialog::Choose(const SoundChoice& choice)
{
    m_sounds.Try(choice);
    // Shows what the settings now hold, which need not be what was entered.
    Sync();
    m_settle.start();
}

void SoundDialog::Settle()
{
    // done() comes here directly, perhaps with the timer still running; once stopped it does not
    // fire again for the same change.
    m_settle.stop();
    if (!m_sounds.Pending()) {
        return;
    }
    m_sounds.Settle();
    if (isVisible()) {
        Sync();
    }
    if (m_changed) {
        m_changed();
    }
}

void SoundDialog::Written()
{
    m_sounds.Update();
    // The queued call can arrive after the dialog has closed; the owner is still told, but the
    // boxes are left alone.
    if (isVisible()) {
        Sync();
    }
    if (m_changed) {
        m_changed();
    }
}

// Accept and reject both pass through here. Escape cuts the sample short but undoes nothing:
// Settle runs for either result, so a pending choice is kept. By then the dialog is hidden, and
// Settle skips its Sync.
void SoundDialog::done(int result)
{
    if (result == QDialog::Rejected) {
        m_sounds.StopSample();
    }
    QDialog::done(result); // the dialog goes first; the files are written after
    Settle();
}

// Fills the boxes with their signals blocked; otherwise the first box set would call Changed,
// which reads all five and would pick up old values from the rest.
void SoundDialog::Sync()
{
    const SoundChoice& c = m_sounds.Current();
    {
        // The maximum goes first: when the speeds go from 12 and 12 to 20 and 18, setting 18 under
        // the old maximum would leave 12.
        const QSignalBlocker block(m_overall);
        m_overall->setMaximum(c.wpm); // never above the character speed
    }
    const auto set = [](QSpinBox* spin, int value) {
        const QSignalBlocker block(spin);
        spin->setValue(value);
    };
    set(m_wpm, c.wpm);
    set(m_overall, c.overallWpm);
    set(m_pitch, c.pitch);
    set(m_volume, c.volume);
    set(m_static, c.staticLevel);
    m_problem->setText(QString::fromStdString(m_sounds.Problem()));
    m_problem->setVisible(!m_sounds.Problem().empty());
    m_problem->setAccessibleName(m_problem->text());
}

} // namespace skylark
