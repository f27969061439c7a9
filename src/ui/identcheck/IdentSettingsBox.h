// The Ident check window's settings: which kinds of station are tuned, which situations and receiver
// conditions rounds are drawn from, the receiver's noise and the ident's speed. Each change is
// written at once; the check reads it when the next round begins.
#pragma once

#include "core/identcheck/IdentRecord.h"

#include <QGroupBox>
#include <QList>
#include <array>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace skylark {

class IdentSettingsBox final : public QGroupBox {
    Q_OBJECT
public:
    IdentSettingsBox(const SettingsStore& settings, QWidget* parent);

    // Shows the stored settings.
    void Sync();
    // The controls in the order Tab visits them.
    [[nodiscard]] QList<QWidget*> TabStops() const;

private:
    void Changed(QWidget* changed);
    void ShowSpeedNote();

    IdentRecord m_record;
    std::array<QCheckBox*, StationKinds> m_kinds{};         // by StationKind - 1
    std::array<QCheckBox*, IdentSituations> m_situations{}; // by IdentSituation - 1
    std::array<QCheckBox*, Receptions> m_receivers{};       // by Reception - 1
    QSpinBox* m_noise = nullptr;
    QSpinBox* m_wpm = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_speedNote = nullptr;
};

} // namespace skylark
