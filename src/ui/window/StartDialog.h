// The welcome dialog, shown once per run: what the program is for, and a sound check.
#pragma once

#include "ui/widgets/UntitledDialog.h"

#include <functional>

namespace skylark {

class frmStart final : public UntitledDialog {
    Q_OBJECT
public:
    // playDah: the sound check; openSound: the "Sound settings..." button.
    explicit frmStart(std::function<void()> playDah, std::function<void()> openSound = {}, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_playDah;
    std::function<void()> m_openSound;
    bool m_accepting = false;
};

} // namespace skylark
