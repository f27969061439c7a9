#include "ui/identcheck/IdentSettingsBox.h"

#include "ui/widgets/Accessibility.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace skylark {

namespace {

// The order the kinds are offered in: the VHF stations, then the low-frequency beacons, then the
// approach aids.
constexpr std::array<StationKind, StationKinds> kShownOrder{StationKind::Vor, StationKind::VorDme, StationKind::Ndb,
                                                            StationKind::Localizer, StationKind::Locator};

QString KindName(StationKind kind)
{
    switch (kind) {
    case StationKind::Vor:
        return QStringLiteral("chkVor");
    case StationKind::VorDme:
        return QStringLiteral("chkVorDme");
    case StationKind::Localizer:
        return QStringLiteral("chkLocalizer");
    case StationKind::Ndb:
        return QStringLiteral("chkNdb");
    case StationKind::Locator:
        return QStringLiteral("chkLocator");
    }
    return {};
}

std::size_t IndexOf(StationKind kind)
{
    return static_cast<std::size_t>(kind) - 1;
}

QSpinBox* Spin(QWidget* parent, const QString& name, const QString& accessible, const IdentRange& range)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setAccessibleName(accessible);
    spin->setRange(range.lowest, range.highest);
    spin->setSingleStep(range.step);
    // A typed number counts once it is complete (Enter or leaving the box), not at every digit.
    spin->setKeyboardTracking(false);
    return spin;
}

} // namespace

IdentSettingsBox::IdentSettingsBox(const SettingsStore& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("Stations and receiver"), parent)
    , m_record(settings)
{
    setObjectName(QStringLiteral("grpIdentSettings"));
    setAccessibleName(title());
    auto* column = new QVBoxLayout(this);
    auto* kinds = new QGridLayout;
    column->addLayout(kinds);
    for (std::size_t i = 0; i < kShownOrder.size(); ++i) {
        const StationKind kind = kShownOrder[i];
        auto* box = new QCheckBox(ToQString(IdentRoundMaker::KindText(kind)), this);
        box->setObjectName(KindName(kind));
        box->setAccessibleName(box->text());
        box->setAccessibleDescription(QStringLiteral("Tune stations of this kind"));
        kinds->addWidget(box, static_cast<int>(i / 3), static_cast<int>(i % 3));
        m_kinds[IndexOf(kind)] = box;
    }
    kinds->setColumnStretch(3, 1);

    auto* grid = new QGridLayout;
    column->addLayout(grid);
    m_noise = Spin(this, QStringLiteral("spnNoise"),
                   QStringLiteral("Receiver noise in percent of the ident, 0 for none"), IdentSettings::NoiseRange);
    m_noise->setSpecialValueText(QStringLiteral("Off"));
    m_wpm = Spin(this, QStringLiteral("spnIdentWpm"), QStringLiteral("Speed of the ident in words per minute"),
                 IdentSettings::WpmRange);
    const auto row = [this, grid](const QString& text, const QString& name, QSpinBox* spin, int at) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAccessibleName(spin->accessibleName());
        label->setBuddy(spin);
        grid->addWidget(label, at, 0);
        grid->addWidget(spin, at, 1);
    };
    row(QStringLiteral("Receiver n&oise (%):"), QStringLiteral("lblNoise"), m_noise, 0);
    row(QStringLiteral("Ident &speed (WPM):"), QStringLiteral("lblIdentWpm"), m_wpm, 1);
    grid->setColumnStretch(2, 1);

    m_note = new QLabel(QStringLiteral("At least one kind of station stays in the check."), this);
    m_note->setObjectName(QStringLiteral("lblKindsNote"));
    m_note->setAccessibleName(m_note->text());
    m_note->setWordWrap(true);
    m_note->hide();
    column->addWidget(m_note);

    Sync();
    for (QCheckBox* box : m_kinds) {
        connect(box, &QCheckBox::toggled, this, [this, box] { Changed(box); });
    }
    for (QSpinBox* spin : {m_noise, m_wpm}) {
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] { Changed(spin); });
    }
}

QList<QWidget*> IdentSettingsBox::TabStops() const
{
    QList<QWidget*> stops;
    for (const StationKind kind : kShownOrder) {
        stops << m_kinds[IndexOf(kind)];
    }
    stops << m_noise << m_wpm;
    return stops;
}

void IdentSettingsBox::Changed(QWidget* changed)
{
    IdentSettings chosen;
    bool any = false;
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
        chosen.Kinds[i] = m_kinds[i]->isChecked();
        any = any || chosen.Kinds[i];
    }
    if (!any) {
        // The last kind stays: a check of no kind at all would be a check of every kind.
        const QSignalBlocker block(changed);
        static_cast<QCheckBox*>(changed)->setChecked(true);
        m_note->show();
        Announce(this, m_note->text());
        return;
    }
    chosen.Noise = m_noise->value();
    chosen.Wpm = m_wpm->value();
    m_record.WriteSettings(chosen);
    m_note->hide();
    Sync();
}

void IdentSettingsBox::Sync()
{
    const IdentSettings stored = m_record.ReadSettings();
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
        const QSignalBlocker block(m_kinds[i]);
        m_kinds[i]->setChecked(stored.Kinds[i]);
    }
    for (const auto& [spin, value] : {std::pair{m_noise, stored.Noise}, std::pair{m_wpm, stored.Wpm}}) {
        const QSignalBlocker block(spin);
        spin->setValue(value);
    }
}

} // namespace skylark
