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
    // Reads Ident check's record again (after a round there); its part shows once it holds answers.
    void SyncIdentCheck();
    [[nodiscard]] const ProgressReport& Report() const { return m_report; }
    // Writes the record as CSV to path, whole or not at all; false when it cannot be written.
    bool ExportTo(const QString& path);
    // Sizes the window to its contents (within the screen) and puts it beside the given window, or
    // where it leaves that window's ladders and links in sight (Placement).
    void PlaceBeside(const QWidget& beside);
    // The main window's part, from this far from its left edge (twips), that the Progress window
    // never covers: both ladders and both "Your progress" links lie right of it.
    static constexpr int KeepClearFrom = 7860;
    // The narrowest the window is made to keep that part clear, in pixels.
    static constexpr int MinimumWidth = 360;
    // Where a window of the wanted frame size goes for a main window whose frame is mainFrame and
    // whose client area starts at mainLeft, on the screen's available area: beside the main window
    // (right, else left) when it fits; otherwise right up to the part kept clear, narrower if it
    // must be; never off the screen.
    [[nodiscard]] static QRect Placement(const QRect& mainFrame, int mainLeft, const QRect& screen, QSize wanted);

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
    QLabel* m_identTitle = nullptr;
    QLabel* m_identRecord = nullptr;
    RecordChart* m_letters = nullptr;
    RecordChart* m_navaids = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_startAgain = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace skylark
