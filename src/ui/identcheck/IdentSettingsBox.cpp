/*
 * Lets the learner choose which station kinds, situations and receiver conditions the check draws
 * on, and sets the receiver noise and the ident speed. The store is the one truth: a change
 * gathers the state of all the controls, is written through m_record and is then read back into
 * them by Sync. A change that would leave a group with nothing ticked is undone instead of
 * written. Controls are set from code with their signals blocked, so that showing a value never
 * counts as a choice. The arrays of boxes are indexed by enum value less one, whatever order the
 * boxes are shown in.
 */
#include "ui/identcheck/IdentSettingsBox.h"

#include "core/identcheck/IdentTransmission.h"
#include "ui/widgets/Accessibility.h"

#include <algorithm>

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

// The check box's object name, fixed for each kind and independent of its visible text. A value
// outside the enum gives an empty name.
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

// Kinds count from 1 and array places from 0, so the kind with value 3 is at place 2. A value of 0
// would wrap round to a huge index.
std::size_t IndexOf(StationKind kind)
{
    return static_cast<std::size_t>(kind) - 1;
}

// In the order of the enum's values, from 1: the constructor pairs these with the situations'
// texts by place alone, so a new situation needs its name at the matching place.
constexpr std::array<const char*, IdentSituations> kSituationNames{
    "chkIdentified", "chkWrongStation", "chkUnderTest",    "chkNoIdent",
    "chkVorDown",    "chkOppositeEnd",  "chkLocatorMixup", "chkCoChannel"};
// Paired by place with the Reception values in the same way.
constexpr std::array<const char*, Receptions> kReceiverNames{"chkClear", "chkWeak", "chkFading", "chkCrashes",
                                                             "chkSecondStation"};

// Two conditions get a wording of their own for this box; the others use the name IdentAnswer
// gives them.
QString ReceiverText(Reception receiver)
{
    switch (receiver) {
    case Reception::Crashes:
        return QStringLiteral("Static crashes (NDB, locator)");
    case Reception::SecondStation:
        return QStringLiteral("Second station underneath");
    default:
        return ToQString(IdentAnswer::ReceptionName(receiver));
    }
}

// Which of a row of boxes are ticked.
template <std::size_t N>
std::array<bool, N> Ticked(const std::array<QCheckBox*, N>& boxes)
{
    // Places are kept, so the result can go straight into the matching array of IdentSettings.
    std::array<bool, N> ticked{};
    for (std::size_t i = 0; i < N; ++i) {
        ticked[i] = boxes[i]->isChecked();
    }
    return ticked;
}

template <std::size_t N>
bool Any(const std::array<bool, N>& ticked)
{
    return std::any_of(ticked.begin(), ticked.end(), [](bool on) { return on; });
}

// The range also binds values set from code: QSpinBox pulls a stored number outside it to the
// nearer end. The step governs the arrows only, so a typed number may lie between steps.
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

// Builds the controls, fills them from the store and only then connects them. Children are owned
// by this box through Qt's parent links, and the member arrays only point to them.
IdentSettingsBox::IdentSettingsBox(const SettingsStore& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("Stations and receiver"), parent)
    , m_record(settings)
{
    setObjectName(QStringLiteral("grpIdentSettings"));
    setAccessibleName(title());
    auto* column = new QVBoxLayout(this);
    auto* kinds = new QGridLayout;
    column->addLayout(kinds);
    // The loop's place decides the column on screen, the kind's value the place in m_kinds. Mixing
    // up the two would store a tick under another kind.
    for (std::size_t i = 0; i < kShownOrder.size(); ++i) {
        const StationKind kind = kShownOrder[i];
        auto* box = new QCheckBox(ToQString(IdentRoundMaker::KindText(kind)), this);
        box->setObjectName(KindName(kind));
        box->setAccessibleName(box->text());
        box->setAccessibleDescription(QStringLiteral("Tune stations of this kind"));
        kinds->addWidget(box, 0, static_cast<int>(i));
        m_kinds[IndexOf(kind)] = box;
    }
    // This column is one past the last check box, so it takes the spare width and the boxes stay
    // together on the left.
    kinds->setColumnStretch(StationKinds, 1);

    // The situations (two columns), and beside them the receiver conditions (one), each under a heading.
    auto* beside = new QHBoxLayout;
    column->addLayout(beside);
    // Builds one headed group and records its boxes in into. Entry i of texts, names and into must
    // mean the same enum value, and names and into must be at least as long as texts.
    const auto boxes = [this, beside](const QString& title, const QString& name, const QStringList& texts,
                                      const auto& names, auto& into, const QString& description, int columns) {
        auto* part = new QVBoxLayout;
        beside->addLayout(part);
        auto* heading = new QLabel(title, this);
        heading->setObjectName(name);
        part->addWidget(heading);
        auto* grid = new QGridLayout;
        part->addLayout(grid);
        part->addStretch(1);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            auto* box = new QCheckBox(texts[i], this);
            box->setObjectName(QString::fromLatin1(names[static_cast<std::size_t>(i)]));
            // The heading's colon is dropped and put back with a space, so a screen reader hears
            // the group before the choice, as in "Situations: " and then the text.
            box->setAccessibleName(title.chopped(1) + QStringLiteral(": ") + texts[i]);
            box->setAccessibleDescription(description);
            // Fills row by row: with two columns, box 3 goes to row 3 / 2 = 1, column 3 % 2 = 1.
            grid->addWidget(box, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
            into[static_cast<std::size_t>(i)] = box;
        }
    };
    QStringList situations;
    // Counts from 1 as the enum does, so the text of situation 1 lands at place 0, beside its name
    // and its box.
    for (int s = 1; s <= IdentSituations; ++s) {
        situations << ToQString(IdentAnswer::SituationName(static_cast<IdentSituation>(s)));
    }
    boxes(QStringLiteral("Situations:"), QStringLiteral("lblSituations"), situations, kSituationNames, m_situations,
          QStringLiteral("Rounds may hold this"), 2);
    QStringList receivers;
    for (int r = 1; r <= Receptions; ++r) {
        receivers << ReceiverText(static_cast<Reception>(r));
    }
    boxes(QStringLiteral("Receiver:"), QStringLiteral("lblReceivers"), receivers, kReceiverNames, m_receivers,
          QStringLiteral("Rounds may sound like this"), 1);

    auto* grid = new QGridLayout;
    column->addLayout(grid);
    m_noise = Spin(this, QStringLiteral("spnNoise"),
                   QStringLiteral("Receiver noise in percent of the ident, 0 for none"), IdentSettings::NoiseRange);
    // The spin box shows this word in place of the lowest number of its range; value() still
    // returns the number.
    m_noise->setSpecialValueText(QStringLiteral("Off"));
    m_wpm = Spin(this, QStringLiteral("spnIdentWpm"), QStringLiteral("Speed of the ident in words per minute"),
                 IdentSettings::WpmRange);
    // The buddy link makes the label's mnemonic move the focus to the spin box. The label borrows
    // the spin box's accessible name, so the spin box must be made first.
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

    m_speedNote = new QLabel(this);
    m_speedNote->setObjectName(QStringLiteral("lblSpeedNote"));
    m_speedNote->setWordWrap(true);
    m_speedNote->hide();
    column->addWidget(m_speedNote);

    // This first text is replaced by Changed with that of the group concerned before the note is
    // shown.
    m_note = new QLabel(QStringLiteral("At least one kind of station stays in the check."), this);
    m_note->setObjectName(QStringLiteral("lblKindsNote"));
    m_note->setAccessibleName(m_note->text());
    m_note->setWordWrap(true);
    m_note->hide();
    column->addWidget(m_note);

    // Filling comes before connecting, so opening the window writes nothing to the store.
    Sync();
    for (QCheckBox* box : m_kinds) {
        connect(box, &QCheckBox::toggled, this, [this, box] { Changed(box); });
    }
    for (QCheckBox* box : m_situations) {
        connect(box, &QCheckBox::toggled, this, [this, box] { Changed(box); });
    }
    for (QCheckBox* box : m_receivers) {
        connect(box, &QCheckBox::toggled, this, [this, box] { Changed(box); });
    }
    for (QSpinBox* spin : {m_noise, m_wpm}) {
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] { Changed(spin); });
    }
}

// Kinds follow the order on screen, not that of m_kinds; the window links these stops into its own
// tab order.
QList<QWidget*> IdentSettingsBox::TabStops() const
{
    QList<QWidget*> stops;
    for (const StationKind kind : kShownOrder) {
        stops << m_kinds[IndexOf(kind)];
    }
    stops << QList<QWidget*>(m_situations.begin(), m_situations.end())
          << QList<QWidget*>(m_receivers.begin(), m_receivers.end()) << m_noise << m_wpm;
    return stops;
}

// Runs for every change by the user, with changed the control that was touched. Either the whole
// set of choices is stored or, when a group has become empty, none of it.
void IdentSettingsBox::Changed(QWidget* changed)
{
    IdentSettings chosen;
    chosen.Kinds = Ticked(m_kinds);
    chosen.Situations = Ticked(m_situations);
    chosen.Receivers = Ticked(m_receivers);
    for (const auto& [any, text] :
         {std::pair{Any(chosen.Kinds), QStringLiteral("At least one kind of station stays in the check.")},
          std::pair{Any(chosen.Situations), QStringLiteral("At least one situation stays in the check.")},
          std::pair{Any(chosen.Receivers), QStringLiteral("At least one receiver condition stays in the check.")}}) {
        // The cast relies on the group having been emptied by unticking one of its own boxes,
        // which makes changed that check box. Ticking it again restores the group.
        if (!any) {
            // The last one stays: a check of none at all would be a check of every one.
            const QSignalBlocker block(changed);
            // With signals blocked this does not call Changed a second time. The return below
            // leaves the store as it was.
            static_cast<QCheckBox*>(changed)->setChecked(true);
            m_note->setText(text);
            m_note->setAccessibleName(text);
            m_note->show();
            Announce(this, text);
            return;
        }
    }
    chosen.Noise = m_noise->value();
    chosen.Wpm = m_wpm->value();
    // Written before Sync, which reads the store back: in the other order the controls would jump
    // back to the old choices.
    m_record.WriteSettings(chosen);
    m_note->hide();
    Sync();
}

// Also called by the window when it is shown or when settings changed elsewhere. Each control's
// signals are blocked while it is set; otherwise the first box set would run Changed and store a
// mixture of new and old choices.
void IdentSettingsBox::Sync()
{
    const IdentSettings stored = m_record.ReadSettings();
    const auto show = [](auto& boxes, const auto& ticked) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const QSignalBlocker block(boxes[i]);
            boxes[i]->setChecked(ticked[i]);
        }
    };
    show(m_kinds, stored.Kinds);
    show(m_situations, stored.Situations);
    show(m_receivers, stored.Receivers);
    for (const auto& [spin, value] : {std::pair{m_noise, stored.Noise}, std::pair{m_wpm, stored.Wpm}}) {
        const QSignalBlocker block(spin);
        spin->setValue(value);
    }
    // Comes last because the note is worked out from the controls, not from stored.
    ShowSpeedNote();
}

void IdentSettingsBox::ShowSpeedNote()
{
    const QString text = ToQString(IdentTransmission::SpeedNote(Ticked(m_kinds), m_wpm->value()));
    // Compared before the label takes the new text, so a note that stays the same through another
    // change is not announced again. Once it has been emptied, the same words count as new.
    const bool appears = !text.isEmpty() && text != m_speedNote->text();
    m_speedNote->setText(text);
    m_speedNote->setAccessibleName(text);
    m_speedNote->setVisible(!text.isEmpty());
    // While the box is not on screen, as during construction, the note is set without being
    // spoken.
    if (appears && isVisible()) {
        Announce(this, text); // heard as it is seen
    }
}

} // namespace skylark
