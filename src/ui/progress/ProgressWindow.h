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

class MorseApp;
class RecordChart;

class ProgressWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Skylark - Your progress";

    // changed: what the main window does after a change made here (starting again).
    ProgressWindow(QWidget* parent, MorseApp& app, std::function<void()> changed);

    // Re-reads the core; repaints only what changed.
    void Sync();
    [[nodiscard]] const ProgressReport& Report() const { return m_report; }
    // Writes the record as CSV to path, whole or not at all; false when it cannot be written.
    bool ExportTo(const QString& path);
    // Sizes the window to its contents (within the screen) and puts it beside the given window.
    void PlaceBeside(const QWidget& beside);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Export();
    void AskToStartAgain();

    MorseApp& m_app;
    std::function<void()> m_changed;
    ProgressReport m_report;
    bool m_synced = false;
    QWidget* m_contents = nullptr;
    QLabel* m_letterNeeds = nullptr;
    QLabel* m_navaidNeeds = nullptr;
    RecordChart* m_letters = nullptr;
    RecordChart* m_navaids = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_startAgain = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace skylark
