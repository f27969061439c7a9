// The "Sound" dialog: character speed, overall speed (Farnsworth spacing), pitch, volume and
// receiver static, the "Like a real identifier" preset and "Defaults". Every change is kept by the
// core at once, which writes the learner's sound files and plays a short sample.
#pragma once

#include <QDialog>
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

    // changed: called after every change (the window shows the core's state).
    SoundDialog(SoundSettings& sounds, std::function<void()> changed, QWidget* parent = nullptr);
    // Shows the core's choice.
    void Sync();

private:
    QSpinBox* AddSpin(const QString& label, const QString& name, const QString& accessible, int row);
    void Changed();
    void Choose(const SoundChoice& choice);

    SoundSettings& m_sounds;
    std::function<void()> m_changed;
    QSpinBox* m_wpm = nullptr;
    QSpinBox* m_overall = nullptr;
    QSpinBox* m_pitch = nullptr;
    QSpinBox* m_volume = nullptr;
    QSpinBox* m_static = nullptr;
    QLabel* m_problem = nullptr;
};

} // namespace skylark
