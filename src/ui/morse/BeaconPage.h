// The marker-beacon page: the ILS marker beacons explained, four buttons that play their tones and
// a marker panel whose lamp lights while a tone plays.
#pragma once

#include "core/morse/MarkerBeacons.h"
#include "ui/widgets/PageWidgets.h"

#include <array>
#include <functional>

namespace skylark {

class MarkerBeacons;
class MorsePlayer;
class SoundWait;

// What the page shows and drives: the beacons' state, the player of their tones, and the wait for
// the sounds the window plays.
struct BeaconPageParts {
    MarkerBeacons& markers;
    MorsePlayer& player;
    SoundWait& wait;
};

class BeaconPage final : public PictureBox {
    Q_OBJECT
public:
    static const std::array<QColor, 3> LampOff;
    static const std::array<QColor, 3> LampLit;

    BeaconPage(QWidget* parent, BeaconPageParts parts, std::function<void()> changed);
    void Sync();
    void ClickMarker(int index);
    // The marker's tone has sounded: its lamp goes out.
    void SoundEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BeaconPageParts m_parts;
    std::function<void()> m_changed;
    std::array<PictureBox*, 4> m_picMarker{};
    std::array<PictureBox*, 3> m_shpMark{};
    std::array<bool, MarkerBeacons::Lamps> m_spokenLit{}; // the lamps last said to be lit
    bool m_playing = false; // a marker's tone was given to the player and has not ended yet
};

} // namespace skylark
