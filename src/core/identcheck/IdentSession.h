// One Ident check session as its window runs it, with no window: the round tuned, its answer open
// while the station sounds, the decision clock (from the moment the sound began), the station's
// sound piece by piece as one unbroken stream, an answer too early to count, the result and the
// pause after it, falling silent for another window's sound, and what is shown and said at each
// step. The window draws the session, plays the pieces it names, and runs the two timers it names:
// the pause after a result (PauseMs) and the stream's tick (TickMs).
//
//   IdentSession session(check, clock);
//   session.NextStation();          // show Status(), say Said()
//   session.SoundBegan();           // the sound starts now: the decision clock runs
//   while (auto piece = session.PieceDue())   // at once, then at every tick:
//       play (piece->First == 0) or queue check.Sound(piece->First, piece->Last) behind the last
//   session.Answer(situation);      // the result (show and say it; start the pause), or too early
//   session.PauseOver();            // true: tune the next station
#pragma once

#include "core/identcheck/IdentCheck.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skylark {

// The identifiers in a text spelled for speech: "that was B O T, not B O S".
[[nodiscard]] std::string SpelledIdentifiers(const std::string& text);

// "113.45 MHz" read as "113.45 megahertz", "344 kHz" as "344 kilohertz".
[[nodiscard]] std::string SpokenFrequency(const IdentStation& station);

class IdentSession {
public:
    // Closed: no round (the window hidden, or silenced); Open: a round's answer is open; Result:
    // answered, the result shown until the next station.
    enum class State { Closed, Open, Result };
    // How long the result stays before the next station is tuned by itself.
    static constexpr int PauseMs = 4000;
    // The stream: samples a second, how far ahead of what has sounded it is kept queued, in pieces
    // of how long, looked at how often. The next piece is always queued long before the last runs
    // out, so the station never skips a beat however late a tick comes (up to seconds).
    static constexpr int Rate = 44100;
    static constexpr double AheadSeconds = 6.0;
    static constexpr double PieceSeconds = 2.0;
    static constexpr int TickMs = 500;
    // Samples first to last (not included) of the round's sound, counted from its start.
    struct Piece {
        long long First = 0;
        long long Last = 0;
    };

    // clock: seconds on any steady scale.
    IdentSession(IdentCheck& check, std::function<double()> clock);

    // The clock from now on (tests give their own).
    void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }
    // Tunes the next station: a new round, its answer open, its sound not begun yet.
    void NextStation();
    // The round's sound begins: the decision clock starts. False when no round waits for it.
    bool SoundBegan();
    // The next piece of the round's sound to play or queue, while the round is open and less than
    // AheadSeconds of it wait to sound: `queued` seconds as the sound device reports them, or, when
    // it cannot tell, what was handed over less the time gone on the clock. None otherwise.
    [[nodiscard]] std::optional<Piece> PieceDue(std::optional<double> queued = std::nullopt);
    // Answers the open round: scored on the decision clock and recorded. Nothing when none is open,
    // or when the answer comes before the round could tell it: then TooEarly() is true, Said() says
    // so, and the round goes on.
    std::optional<IdentResult> Answer(IdentSituation answer);
    [[nodiscard]] bool TooEarly() const { return m_tooEarly; }
    // The pause after a result is over: whether the next station is to be tuned.
    [[nodiscard]] bool PauseOver() const { return m_state == State::Result; }
    // Whether the round's first whole ident can be heard again: once answered, when it had one.
    [[nodiscard]] bool CanReplay() const { return m_state == State::Result && m_check.Timeline().FirstWhole(true); }
    // The window closed: silent, and a round left unanswered is not recorded.
    void Close();
    // Another window plays a sound of its own: as closed, but the window stays, and Next station
    // (or Enter) tunes again. Nothing when no round is shown.
    // player: what plays instead, for the status line ("the main window", "route listen").
    void Silence(std::string_view player = "the main window");

    [[nodiscard]] State CurrentState() const { return m_state; }
    [[nodiscard]] bool Silenced() const { return m_silenced; }
    // Whether the round's sound has begun (the decision clock runs).
    [[nodiscard]] bool Sounding() const { return m_soundStart.has_value(); }
    // Seconds since the round's sound began; 0 before it.
    [[nodiscard]] double Elapsed() const;
    // The answers take a button or a key only while the round is open; Next station once the
    // result shows or the window was silenced.
    [[nodiscard]] bool AnswersEnabled() const { return m_state == State::Open; }
    [[nodiscard]] bool NextEnabled() const { return m_state == State::Result || m_silenced; }
    // The status line.
    [[nodiscard]] const std::string& Status() const { return m_status; }
    // What the last step says to a screen reader ("Tuned: ...", the result); empty: nothing.
    [[nodiscard]] const std::string& Said() const { return m_said; }

private:
    IdentCheck& m_check;
    std::function<double()> m_clock;
    State m_state = State::Closed;
    bool m_silenced = false;
    std::optional<double> m_soundStart; // clock reading when the round's sound began
    long long m_queued = 0;             // samples of the round's sound played or queued
    bool m_tooEarly = false;
    std::string m_status;
    std::string m_said;
};

} // namespace skylark
