// What the core needs from the outside world beyond files and sound: modal dialogs, the screen's
// pixel density and the current year. The program's are Qt; tests record the calls.
#pragma once

#include <cstdint>
#include <string>

namespace skylark {

// Which completion text the congratulations dialog shows.
inline constexpr std::int16_t CongratsLetters = 1;
inline constexpr std::int16_t CongratsNavaids = 2;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Each shows its dialog modally and returns when it has been closed.
    virtual void ShowCongrats(std::int16_t congratsKind) = 0;
    virtual void ShowWelcome() = 0;
    // An information message box titled "Skylark" with an OK button.
    virtual void ShowNotice(const std::string& text) = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    // Logical pixels per inch of the screen, horizontally.
    [[nodiscard]] virtual int LogicalDpiX() const = 0;
    [[nodiscard]] virtual int CurrentYear() const = 0;
};

// The state both quizzes share.
struct QuizShared {
    bool AnswerOpen = false;       // an answer may be given now
    std::int16_t CongratsKind = 0; // read by the congratulations dialog
};

} // namespace skylark
