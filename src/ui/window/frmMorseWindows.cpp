// The windows the main window opens: the Progress window, the Sound dialog and Ident check.
#include "ui/window/frmMorse.h"

#include "ui/identcheck/IdentCheckWindow.h"
#include "ui/letters/LetterTrainingPage.h"
#include "ui/navaids/NavaidTrainingPage.h"
#include "ui/progress/ProgressWindow.h"
#include "ui/sounds/SoundDialog.h"
#include "ui/widgets/FocusGuard.h"
#include "ui/widgets/Placement.h"

namespace skylark {

void frmMorse::ShowProgress()
{
    // The learner is elsewhere while the window is open: a running quiz pauses first, as for another
    // tab, so that the window takes the keyboard from no question and none is asked behind it.
    m_core->PauseQuizzes();
    Sync();
    const QRect quiz = QuizAreaOnScreen();
    if (m_progress == nullptr) {
        m_progress = new ProgressWindow(this,
                                        ProgressParts{m_core->LetterQuizLoop, m_core->NavaidQuizLoop, m_core->Letters,
                                                      m_core->LetterTraining, m_core->NavaidTraining, m_core->Navaids,
                                                      m_core->Settings, [this] { m_core->StartAgain(); }},
                                        [this] { Sync(); });
        SetFocusMode(m_progress, FocusMode::Window);
    }
    if (!m_progress->isVisible() || m_progress->frameGeometry().intersects(quiz)) {
        m_progress->Place(*this, quiz);
    }
    m_progress->show();
    m_progress->raise();
    m_progress->activateWindow();
}

QRect frmMorse::QuizAreaOnScreen()
{
    // The quiz of the page shown, else the letter quiz's (the wider of the two is the NAVAID one's).
    QWidget* page = ShownPage();
    QRect area;
    if (page != nullptr && page == m_navaidPage) {
        area = m_navaidPage->QuizArea();
    } else {
        page = Page(7);
        area = m_letterPage->QuizArea();
    }
    return QRect(page->mapToGlobal(area.topLeft()), area.size());
}

void frmMorse::ShowSound(QWidget* parent)
{
    // The learner is elsewhere while the dialog is open: a running quiz pauses as for another tab,
    // rather than ask questions behind it (and take typed letters for the dialog's boxes).
    m_core->PauseQuizzes();
    Sync();
    // Its samples would cut the station's sound, and the station's next pass the sample.
    if (m_identCheck != nullptr) {
        m_identCheck->Silence();
    }
    SoundDialog dialog(
        m_core->Sounds, [this] { Sync(); }, parent != nullptr ? parent : this);
    dialog.exec();
}

void frmMorse::ShowIdentCheck()
{
    // The station's sound and a quiz's sound files would play over each other: a running quiz pauses.
    m_core->PauseQuizzes();
    Sync();
    if (m_identCheck == nullptr) {
        m_identCheck = new IdentCheckWindow(m_core->Settings, m_core->Letters, m_random, m_samples, {}, this);
        // The station's sound and a quiz's sound files would play over each other: tuning a
        // station pauses a running quiz, as opening the window does.
        connect(m_identCheck, &IdentCheckWindow::tuning, this, [this] {
            m_core->PauseQuizzes();
            Sync();
        });
        connect(m_identCheck, &IdentCheckWindow::answered, this, [this] {
            if (m_progress != nullptr) {
                m_progress->SyncIdentCheck();
            }
        });
        // Centred at the size its layout asks for (before it is first shown its size is Qt's default).
        m_identCheck->adjustSize();
        CenterForm(m_identCheck);
    }
    m_identCheck->SetVolume(m_core->Sounds.Current().volume / 100.0);
    m_identCheck->show();
    if (m_identCheck->Silenced()) {
        m_identCheck->NextStation();
    }
    m_identCheck->raise();
    m_identCheck->activateWindow();
}

void frmMorse::SetSampleSink(SampleSink* sink)
{
    m_samples = sink;
    m_core->Sounds.SetSampleSink(sink);
}

} // namespace skylark
