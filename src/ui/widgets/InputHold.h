// Holds the program's input while a sound it waits for plays. The window goes on painting and
// answering the window manager and screen readers; keys and clicks wait, and once the sound has
// ended they are handled in the order they came, as if they had just arrived (a key goes to the
// control that has the focus then, a click to what lies under it). See SoundWait for the rule.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace skylark {

class InputHold final : public QObject {
public:
    // holding(): whether a sound is playing. ended(): the sound has ended, before the input that
    // waited is handled (what the code that played it did once it had sounded). released(): all
    // the input that waited has been handled and no sound plays. waits(window): whether input to
    // that window waits (none given: all input waits).
    InputHold(std::function<bool()> holding, std::function<void()> ended, std::function<void()> released,
              std::function<bool(const QWidget*)> waits = {}, QObject* parent = nullptr);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // A sound has been given to the player: watch for its end.
    void SoundStarted();
    // Handles at once, in order, all the input that waits, sound or not (the window is closing).
    void Flush();
    // Input events waiting (for tests).
    [[nodiscard]] std::size_t Waiting() const { return m_waiting.size(); }
    // How often the end of a sound is looked for, in milliseconds.
    static constexpr int WatchMs = 5;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch();
    // Sends the first piece of input that waits to where it came.
    void SendFirst();

    std::function<bool()> m_holding;
    std::function<void()> m_ended;
    std::function<void()> m_released;
    std::function<bool(const QWidget*)> m_waits;
    QTimer m_watch;
    bool m_sounding = false; // a sound was started and its end not yet seen
    int m_replaying = 0;     // input being sent again (nested when it opens a modal dialog)
    struct Kept {
        QPointer<QObject> target;                      // where it came
        std::function<std::unique_ptr<QEvent>()> make; // builds it as it came
    };
    std::vector<Kept> m_waiting;
};

} // namespace skylark
