// The Ident check window: a station tuned as a chart shows it, what its receiver plays, and the
// learner's decision (use it, wrong station, under test, no ident) by button or key 1 to 4; after
// it, the first whole ident again (Replay, key R) and its dots and dashes under the chart's. The
// station sounds as one stream, piece after piece queued in the sample sink ahead of what is
// sounding. The session (rounds, decision clock, stream, what is shown and said) is the core's
// IdentSession; the window draws it.
#pragma once

#include "core/identcheck/IdentCheck.h"
#include "core/identcheck/IdentSession.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace skylark {

class IdentSettingsBox;
class StationsBox;
class LetterTable;
class RandomSource;
class SampleSink;
class SettingsStore;

// A line of a station's chart block: plain text in the chart's font.
[[nodiscard]] QLabel* ChartLabel(QWidget* parent, const QString& name, const QFont& font);

// The identifiers in text spelled for speech: "that was B O T, not B O S".
[[nodiscard]] QString SpelledIdentifiers(const QString& text);

class IdentCheckWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Ident check";
    // How long the result stays before the next station is tuned by itself.
    static constexpr int PauseMs = IdentSession::PauseMs;
    // The rate the round's sound is made at.
    static constexpr int Rate = IdentSession::Rate;

    // sink: where the rounds sound (nullptr: silent). clock: seconds on any steady scale (the
    // default: since the window was made).
    IdentCheckWindow(const SettingsStore& settings, const LetterTable& table, RandomSource& random, SampleSink* sink,
                     std::function<double()> clock = {}, QWidget* parent = nullptr);
    ~IdentCheckWindow() override;
    IdentCheckWindow(const IdentCheckWindow&) = delete;
    IdentCheckWindow& operator=(const IdentCheckWindow&) = delete;

    [[nodiscard]] const IdentCheck& Check() const { return m_check; }
    // Whether a round is under way (its answer open or its result shown); none while closed.
    [[nodiscard]] bool RoundShown() const { return m_session.CurrentState() != IdentSession::State::Closed; }
    // Whether the round's sound has begun (the decision clock runs).
    [[nodiscard]] bool Sounding() const { return m_session.Sounding(); }
    // The pause after a result, and what its end does: the next station.
    [[nodiscard]] const QTimer& PauseTimer() const { return m_pause; }
    void PauseOver();
    // The stream's tick, and what it does: queues the next pieces of the station's sound while the
    // answer is open (IdentSession::PieceDue).
    [[nodiscard]] const QTimer& StreamTimer() const { return m_stream; }
    void Tick();
    // Plays the round's first whole ident again, once answered (Replay, key R).
    void Replay();

    // The decision clock from now on: seconds on any steady scale (tests).
    void SetClock(std::function<double()> clock) { m_session.SetClock(std::move(clock)); }
    // The tones' level from the next round on, 0..1 as the Morse sounds use it (the learner's
    // volume); 1 until set.
    void SetVolume(double volume);

    // Shows the stored settings and record anew (after they changed elsewhere: starting again).
    void Sync();

    // Tunes the next station: a new round, shown, spoken and sounding as soon as it is made.
    void NextStation();
    // Answers the open round (nothing when none is open).
    void AnswerWith(IdentSituation answer);
    // Another window plays a sound of its own (a quiz question, a letter of the chart): the station
    // falls silent, as when this window closes. A round left open is not recorded, nothing is
    // tuned by itself, and Next station tunes again.
    // player: what plays instead, as the status line names it.
    void Silence(std::string_view player = "the main window");
    // Whether the window stands silenced for another window's sound.
    [[nodiscard]] bool Silenced() const { return m_session.Silenced(); }

signals:
    // An answer was recorded (the Progress window shows the record).
    void answered();
    // A station is being tuned: its sound will play (another window's sounds stop for it).
    void tuning();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] QVBoxLayout* Column() const;
    void BuildStation();
    void BuildAnswers();
    void ShowRound();
    void ShowHeard();
    void ShowRecord();
    void Stop();

    IdentCheck m_check;
    IdentSession m_session; // the rounds, the decision clock, what is shown and said
    IdentRecord m_record;
    SampleSink* m_sink;
    double m_volume = 1.0;
    QTimer m_pause{this};
    QTimer m_stream{this};

    QLabel* m_station = nullptr;
    QLabel* m_kind = nullptr;
    QLabel* m_frequency = nullptr;
    QLabel* m_ident = nullptr;
    QLabel* m_identCode = nullptr;
    QLabel* m_detail = nullptr;
    QLabel* m_heardIdent = nullptr;
    QLabel* m_heard = nullptr;
    QLabel* m_status = nullptr;
    std::array<QPushButton*, IdentAnswers> m_answers{};
    QLabel* m_result = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_replay = nullptr;
    QLabel* m_recordLine = nullptr;
    IdentSettingsBox* m_settings = nullptr;
    StationsBox* m_stations = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace skylark
