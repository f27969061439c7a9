#include "ui/window/frmMorse.h"

#include "ui/identcheck/IdentCheckWindow.h"
#include "ui/lessons/ArticlePage.h"
#include "ui/letters/LetterTrainingPage.h"
#include "ui/morse/BeaconPage.h"
#include "ui/morse/ChartPage.h"
#include "ui/navaids/NavaidTrainingPage.h"
#include "ui/progress/ProgressWindow.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/FocusGuard.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/InputHold.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/Placement.h"
#include "ui/widgets/TabButton.h"
#include "ui/widgets/TwRect.h"
#include "ui/window/ProgramIcon.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

namespace skylark {

namespace {

// The tab-strip move a key asks for: Ctrl+Tab and Ctrl+PgDown the next tab, Ctrl+Shift+Tab and
// Ctrl+PgUp the previous one, Alt+1 to Alt+9 the tab at that place from the left; on a focused tab
// also Left, Right, Home and End.
StripKey StripKeyOf(const QKeyEvent& key, int& position, bool onTab)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if (onTab && mods == Qt::NoModifier) {
        switch (k) {
        case Qt::Key_Left:
            return StripKey::Left;
        case Qt::Key_Right:
            return StripKey::Right;
        case Qt::Key_Home:
            return StripKey::First;
        case Qt::Key_End:
            return StripKey::Last;
        default:
            break;
        }
    }
    if (mods == Qt::ControlModifier && (k == Qt::Key_Tab || k == Qt::Key_PageDown)) {
        return StripKey::Next;
    }
    if ((mods == (Qt::ControlModifier | Qt::ShiftModifier) && (k == Qt::Key_Backtab || k == Qt::Key_Tab)) ||
        (mods == Qt::ControlModifier && (k == Qt::Key_Backtab || k == Qt::Key_PageUp))) {
        return StripKey::Previous;
    }
    if (mods == Qt::AltModifier && k >= Qt::Key_1 && k <= Qt::Key_9) {
        position = k - Qt::Key_1;
        return StripKey::Jump;
    }
    return StripKey::None;
}

} // namespace

void frmMorse::PaintingPlayer::PlaySoundFile(const std::string& path)
{
    // Show what the core decided as the sound starts (the window paints as soon as the handler that
    // played it returns; a question's code is many files, each queued at once); then watch for its
    // end.
    m_window.Sync();
    m_window.update();
    // One sound at a time: Ident check's station falls silent for the window's own sounds (queued
    // behind it, a question would wait for the station's minute and more).
    if (m_window.m_identCheck != nullptr) {
        m_window.m_identCheck->Silence();
    }
    m_inner.PlaySoundFile(path);
    if (m_window.m_hold != nullptr) {
        m_window.m_core->Wait.Began();
        m_window.m_hold->SoundStarted();
    }
}

frmMorse::frmMorse(const AppServices& services, const QString& programDir, const QString& exeFileName,
                   std::function<void(const QUrl&)> openLink, QWidget* parent)
    : QWidget(parent)
    , m_player(services.sound, *this)
    , m_openLink(std::move(openLink))
    , m_random(services.random)
{
    m_core = std::make_unique<MorseApp>(AppServices{services.random, m_player, services.dialogs, services.platform,
                                                    services.messages, services.settingsSystem, services.log},
                                        programDir.toStdString(), exeFileName.toStdString());
    m_home = HomeLinkTo(MakerSiteAddress(), QString::fromStdString(m_core->ManualPath()));
    setObjectName(QStringLiteral("frmMorse"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(Tw(10500), Tw(7500));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    InstallAccessibility();
    SetFocusMode(this, FocusMode::Window);
    // Installed before the key preview below, so that the preview sees each key first.
    m_focus = std::make_unique<FocusGuard>([this](QWidget* window) { return window == this ? ShownPage() : nullptr; });
    BuildFrame();
    BuildPages();
    qApp->installEventFilter(this);
    // Installed last, so that input meets it first: while a sound plays, nothing else sees it.
    // Ident check keeps its own time (its station, its decision clock): its keys never wait for the
    // window's sounds.
    m_hold = std::make_unique<InputHold>(
        [this] { return m_core->Wait.Holding(); },
        [this] {
            if (m_beaconPage != nullptr) {
                m_beaconPage->SoundEnded();
            }
        },
        [this] {
            for (const SoundWait::Timer timer : m_core->Wait.TakeDueTicks()) {
                if (timer == SoundWait::LetterTimer && m_letterPage != nullptr) {
                    m_letterPage->RunDueTick();
                } else if (timer == SoundWait::NavaidTimer && m_navaidPage != nullptr) {
                    m_navaidPage->RunDueTick();
                }
            }
        },
        [this](const QWidget* window) { return window == nullptr || window != m_identCheck; });
}

frmMorse::~frmMorse()
{
    qApp->removeEventFilter(this);
}

void frmMorse::StartUp()
{
    // The layout steps (placing the pages, the ladders, the chart, the article) were done when the
    // window was built; the core runs the rest in order: settings path, tab 0, options, letter
    // table, seed and progress.
    CenterForm(this);
    m_core->StartUp();
    m_started = true;
    if (m_chartPage != nullptr) {
        m_chartPage->SetLL();
    }
    Sync();
    CenterForm(this);
}

void frmMorse::SetTab2008(int i)
{
    m_core->SetTab2008(i);
    Sync();
}

void frmMorse::ShowTabRollover(int i)
{
    m_core->ShowTabRollover(i);
    for (int j = 0; j < TabStrip::Tabs; ++j) {
        m_tabs[static_cast<std::size_t>(j)]->SetFace(m_core->Face(j));
    }
}

void frmMorse::ResetMarkerRollover()
{
    m_core->Markers.ResetMarkerRollover();
    if (m_beaconPage != nullptr) {
        m_beaconPage->Sync();
    }
}

void frmMorse::Sync()
{
    if (m_syncing) {
        return;
    }
    m_syncing = true;
    for (int j = 0; j < TabStrip::Tabs; ++j) {
        m_tabs[static_cast<std::size_t>(j)]->SetFace(m_core->Face(j));
        m_tabs[static_cast<std::size_t>(j)]->setFocusPolicy(j == m_core->CurrentTab() ? Qt::TabFocus : Qt::NoFocus);
    }
    const int shown = PlaceOfPage(m_core->VisiblePage()).picture;
    // The splash covers the frame's logo (it has its own): nothing hidden takes the focus.
    m_logo->setFocusPolicy(shown == -1 ? Qt::NoFocus : Qt::TabFocus);
    if (shown >= 0) {
        BuildPage(static_cast<std::size_t>(shown));
    }
    m_picIntro->raise();
    m_picIntro->setVisible(shown == -1);
    for (std::size_t k = 0; k < m_pages.size(); ++k) {
        if (m_pages[k] != nullptr) {
            m_pages[k]->setVisible(static_cast<int>(k) == shown);
        }
    }
    if (m_notice != nullptr) {
        m_notice->setText(QString::fromStdString(m_core->NoticeLine()));
        FitToText(m_notice);
    }
    const auto sync = [](auto* page) {
        if (page != nullptr) {
            page->Sync();
        }
    };
    sync(m_letterPage);
    sync(m_navaidPage);
    sync(m_articlePage);
    sync(m_beaconPage);
    if (m_progress != nullptr && m_progress->isVisible()) {
        m_progress->Sync();
    }
    m_syncing = false;
}

void frmMorse::closeEvent(QCloseEvent* event)
{
    if (m_hold != nullptr) {
        m_hold->Flush();
    }
    QWidget::closeEvent(event);
}

void frmMorse::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        const bool first = !m_core->WelcomeShown();
        m_core->Activated();
        Sync();
        if (first) {
            // The keyboard comes back to the window when the start-up dialogs close (without a
            // window manager nothing else would give it back).
            activateWindow();
        }
    }
}

bool frmMorse::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Key preview: every typed character, once, before the focused control. A character a
        // running quiz takes is its answer and nothing else: not a tab shortcut, and not a press of
        // whatever control has the focus (a button, a link, a drawn control); other keys reach the
        // focused control as usual.
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* target = qobject_cast<QWidget*>(watched);
        const bool firstDelivery = target != nullptr && (target == QApplication::focusWidget() ||
                                                         (QApplication::focusWidget() == nullptr && target == this));
        if (firstDelivery) {
            m_focus->NoteKeyboardInput();
        }
        if (!firstDelivery || target->window() != this || !isActiveWindow()) {
            return false;
        }
        const bool tabKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const char32_t character = tabKey || key->text().isEmpty() ? 0 : key->text().toUcs4().value(0);
        int position = 0;
        const StripKey strip = StripKeyOf(*key, position, qobject_cast<TabButton*>(target) != nullptr);
        if (character == 0 && strip == StripKey::None) {
            return false;
        }
        const KeyUse use = m_core->KeyDown(character, strip, position);
        Sync();
        if (use == KeyUse::TabChange) {
            m_tabs[static_cast<std::size_t>(m_core->CurrentTab())]->setFocus(Qt::TabFocusReason);
            return true;
        }
        return use == KeyUse::Answer;
    }
    if (event->type() != QEvent::MouseMove) {
        return false;
    }
    if (auto* tab = qobject_cast<TabButton*>(watched)) {
        ShowTabRollover(tab->Index());
        return false;
    }
    const QString name = watched->objectName();
    if (watched == m_picOuter || (watched->parent() == m_picOuter && name.startsWith(QLatin1String("Picture3_")))) {
        ShowTabRollover(-1);
        ResetMarkerRollover();
    } else if (name.startsWith(QLatin1String("Label2_"))) {
        ResetMarkerRollover();
    }
    return false;
}

} // namespace skylark
