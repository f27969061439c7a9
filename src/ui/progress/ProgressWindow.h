// The Progress window: the learner's record in both trainers set against the tests of the next
// level, in a window of its own beside the main window. It shows the core's progress report and
// nothing else; the main window has it re-read the core after every change it forwards.
#pragma once

#include "core/progress/ProgressReport.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace skylark {

class RecordChart;
class SettingsStore; // the quizzes, the table and the trainers come with ProgressReport.h

// What the record is drawn from: both quizzes (whether a question is open), the letter table, both
// trainers, the identifiers drawn, the settings (Ident check's record), and what starts again.
struct ProgressParts {
    const LetterQuiz& letterQuiz;
    const NavaidQuiz& navaidQuiz;
    const LetterTable& letters;
    const LetterTrainer& letterTrainer;
    const NavaidTrainer& navaidTrainer;
    const NavaidGenerator& navaids;
    const SettingsStore& settings;
    std::function<void()> startAgain;
};

class ProgressWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Skylark - Your progress";

    // changed: what the main window does after a change made here (starting again).
    ProgressWindow(QWidget* parent, ProgressParts parts, std::function<void()> changed);

    // Re-reads the core; repaints only what changed.
    void Sync();
    // Reads Ident check's record again (after a round there); its part shows once it holds answers.
    void SyncIdentCheck();
    [[nodiscard]] const ProgressReport& Report() const { return m_record.Shown(); }
    // Writes the record as CSV to path, whole or not at all; false when it cannot be written.
    bool ExportTo(const QString& path);
    // Sizes the window to its contents (within the screen) and puts it beside the main window, or
    // where it leaves the main window's quiz area (in screen coordinates) clear (Placement).
    void Place(const QWidget& main, const QRect& quizArea);
    // The narrowest and lowest the window is made to keep clear of the quiz area, in pixels.
    static constexpr int MinimumWidth = 360;
    static constexpr int MinimumHeight = 240;
    // Room left above the window for its title bar, which is not known before it shows.
    static constexpr int TitleBar = 40;
    // Where a window of the wanted size goes for a main window whose frame is mainFrame, on the
    // screen's available area: beside the main window (right, else left) when it fits whole;
    // otherwise the largest place, beside the main window or over the part of it outside the quiz
    // area, narrower or lower if it must be; never off the screen. The result is the frame's top
    // left corner and the size of the window's contents (its frame takes TitleBar more above).
    [[nodiscard]] static QRect Placement(const QRect& mainFrame, const QRect& quizArea, const QRect& screen,
                                         QSize wanted);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Export();
    void AskToStartAgain();

    ProgressParts m_parts;
    std::function<void()> m_changed;
    ShownRecord m_record; // what the window shows, kept while a question is open
    QWidget* m_contents = nullptr;
    QLabel* m_letterNeeds = nullptr;
    QLabel* m_navaidNeeds = nullptr;
    QLabel* m_identTitle = nullptr;
    QLabel* m_identRecord = nullptr;
    RecordChart* m_letters = nullptr;
    RecordChart* m_navaids = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_startAgain = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace skylark
