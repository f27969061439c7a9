// The congratulations dialog, shown when the letter or the NAVAID training is completed.
#pragma once

#include "ui/widgets/UntitledDialog.h"

#include <cstdint>

namespace skylark {

class frmCongrats final : public UntitledDialog {
    Q_OBJECT
public:
    static const char* const LetterText;
    static const char* const NavaidText;

    explicit frmCongrats(std::int16_t congratsKind, QWidget* parent = nullptr);
};

} // namespace skylark
