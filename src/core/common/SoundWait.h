// The rule the program follows while a sound it waits for plays (a question's Morse code, a chart
// letter, a marker beacon, the welcome dialog's sound check). The window goes on meanwhile: it
// paints, answers the window manager and screen readers, and can be closed. The program itself acts
// as if the sound held it up, as it did when the window waited inside the player:
// - input (keys and clicks) that comes during the sound waits, and is handled once the sound ends, in
//   the order it came;
// - a quiz timer's ticks that fall inside the sound do not run; once the sound ends, after the input
//   that waited, one tick runs for each timer that fell due, and that timer counts its next interval
//   from there.
// The window looks for a sound's end every few milliseconds; a tick that comes after the sound has
// ended but before the window has handled its end waits as well, so that the input that waited
// always comes first. This class keeps the ticks' part and tells the window when to hold input; the
// window keeps the input itself.
#pragma once

#include "core/common/SoundPlayer.h"

#include <array>
#include <vector>

namespace skylark {

class SoundWait {
public:
    enum Timer { LetterTimer, NavaidTimer, Timers };

    explicit SoundWait(const SoundPlayer& player)
        : m_player(player)
    {
    }

    // Whether a sound the program waits for is playing: input waits.
    [[nodiscard]] bool Holding() const { return m_player.Sounding(); }
    // The window has started a sound it waits for: ticks wait until it has handled the sound's end
    // (TakeDueTicks), even once the sound itself is over.
    void Began() { m_open = true; }
    // A tick of timer came: whether it runs now. One that falls inside a sound is kept for its end;
    // one that runs takes the place of any kept.
    [[nodiscard]] bool TickRuns(Timer timer)
    {
        if (!m_open && !Holding()) {
            m_due.at(timer) = false;
            return true;
        }
        m_due.at(timer) = true;
        return false;
    }
    // The sound has ended and the input that waited has been handled: the timers that fell due
    // meanwhile, each once (their tick runs now, and they count their next interval from now).
    [[nodiscard]] std::vector<Timer> TakeDueTicks()
    {
        m_open = false;
        std::vector<Timer> due;
        for (int t = 0; t < Timers; ++t) {
            if (m_due.at(static_cast<std::size_t>(t))) {
                due.push_back(static_cast<Timer>(t));
                m_due.at(static_cast<std::size_t>(t)) = false;
            }
        }
        return due;
    }

private:
    const SoundPlayer& m_player;
    std::array<bool, Timers> m_due{};
    bool m_open = false; // a sound began and its end is not yet handled
};

} // namespace skylark
