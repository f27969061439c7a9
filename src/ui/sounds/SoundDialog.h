// The "Sound" dialog: character speed, overall speed (Farnsworth spacing), pitch, volume and
// receiver static, the "Like a real identifier" preset and "Defaults". Every change is heard at
// once from a sample made in memory, without waiting for it; the files are written once the value
// has settled (SettleMs after the last change) and when the dialog closes, off the window's thread:
// a problem with them shows once they have been tried.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

class QLabel;
class QSpinBox;

namespace skylark {

class SoundSettings;
struct SoundChoice;

class SoundDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Title = "Sound";
    static constexpr int SettleMs = 300;

    // changed: called after every change (the window shows the core's state).
    SoundDialog(SoundSettings& sounds, std::function<void()> changed, QWidget* parent = nullptr);
    ~SoundDialog() override;
    // Shows the core's choice.
    void Sync();
    // Closing writes what is still unwritten. Escape (or the window's close box) also silences the
    // sample; Close lets it finish.
    void done(int result) override;

private:
    QSpinBox* AddSpin(const QString& label, const QString& name, const QString& accessible, int row);
    void Changed();
    void Choose(const SoundChoice& choice);
    void Settle();
    // On the window's thread, after the writer has written a set.
    void Written();

    SoundSettings& m_sounds;
    std::function<void()> m_changed;
    QSpinBox* m_wpm = nullptr;
    QSpinBox* m_overall = nullptr;
    QSpinBox* m_pitch = nullptr;
    QSpinBox* m_volume = nullptr;
    QSpinBox* m_static = nullptr;
    QLabel* m_problem = nullptr;
    QTimer m_settle{this};
};

} // namespace skylark
