// The welcome dialog, shown once per run: what the program is for, and a sound check.
#pragma once

#include "ui/app/UntitledDialog.h"

#include <functional>

namespace skylark {

class frmStart final : public UntitledDialog {
    Q_OBJECT
public:
    explicit frmStart(std::function<void()> playDah, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_playDah;
    bool m_accepting = false;
};

} // namespace skylark
