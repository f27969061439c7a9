#include "ui/window/frmMorse.h"

#include "ui/identcheck/IdentCheckWindow.h"
#include "ui/lessons/ArticlePage.h"
#include "ui/lessons/LessonPages.h"
#include "ui/lessons/ReportDialog.h"
#include "ui/letters/LetterTrainingPage.h"
#include "ui/morse/BeaconPage.h"
#include "ui/morse/ChartPage.h"
#include "ui/navaids/NavaidTrainingPage.h"
#include "ui/progress/ProgressWindow.h"
#include "ui/sounds/SoundDialog.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/FocusGuard.h"
#include "ui/widgets/InputHold.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/Placement.h"
#include "ui/widgets/TabButton.h"
#include "ui/widgets/TwRect.h"
#include "ui/window/ProgramIcon.h"
#include "ui/window/QtServices.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace skylark {

namespace {

// Tabs: left and width in twips; all 540 high at top 6960 of the frame.
struct TabPlace {
    int left;
    int width;
};
constexpr std::array<TabPlace, MorseApp::Tabs> kTabPlaces{{
    {510, 1155}, {1650, 1275}, {2910, 915}, {3810, 1275}, {5070, 1005}, {7470, 1050}, {8520, 660}, {9180, 735},
    {6060, 1410}}};

struct PageSize {
    int width;
    int height;
};
constexpr std::array<PageSize, 8> kPageSizes{{
    {9885, 5085}, {9795, 4965}, {9915, 5085}, {9855, 5025}, {9825, 5085}, {9825, 5085}, {9825, 5085}, {9885, 5085}}};

// Which Picture3 index shows for each page of the tab strip (-1: the splash).
int Picture3Of(Page page)
{
    switch (page) {
    case Page::Splash:
        return -1;
    case Page::Introduction:
        return 1;
    case Page::Chart:
        return 2;
    case Page::LetterTraining:
        return 7;
    case Page::Article:
        return 3;
    case Page::Beacons:
        return 4;
    case Page::Help:
        return 5;
    case Page::About:
        return 6;
    case Page::NavaidTraining:
        return 0;
    }
    return -1;
}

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
                                                    services.messages, services.settingsSystem},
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
    m_hold = std::make_unique<InputHold>([this] { return m_core->Wait.Holding(); },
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
                                         [this](const QWidget* window) {
                                             return window == nullptr || window != m_identCheck;
                                         });
}

frmMorse::~frmMorse()
{
    qApp->removeEventFilter(this);
}

void frmMorse::BuildFrame()
{
    m_picOuter = new PictureBox(this, QStringLiteral("picOuter"), Qt::white,
                                [](QPainter& p, const QRect& r) { art::Frame(p, r); });
    m_picOuter->setGeometry(TwRect(0, 0, 10500, 7500));
    WatchRollover(m_picOuter);

    m_logo = new PictureBox(m_picOuter, QStringLiteral("Image3_0"), Qt::transparent);
    m_logo->setGeometry(TwRect(210, 240, 1035, 1305));
    MakeHomePicture(m_logo, m_home.name, m_home, [this] { m_openLink(m_home.target); });

    // The tabs stand in one strip, a page tab list that holds them in the order shown (left to
    // right), as a screen reader's list of tabs should.
    int stripLeft = kTabPlaces[0].left;
    int stripRight = stripLeft;
    for (const TabPlace& place : kTabPlaces) {
        stripLeft = std::min(stripLeft, place.left);
        stripRight = std::max(stripRight, place.left + place.width);
    }
    auto* strip = new QWidget(m_picOuter);
    strip->setObjectName(QStringLiteral("tabStrip"));
    strip->setGeometry(TwRect(stripLeft, 6960, stripRight - stripLeft, 540));
    Describe(strip, QAccessible::PageTabList, QStringLiteral("Pages"));
    for (const int i : MorseApp::StripOrder) {
        auto* tab = new TabButton(strip, i, QString::fromUtf8(MorseApp::TabText(i).data(),
                                                              static_cast<int>(MorseApp::TabText(i).size())));
        tab->setGeometry(TwRect(kTabPlaces[static_cast<std::size_t>(i)].left - stripLeft, 0,
                                kTabPlaces[static_cast<std::size_t>(i)].width, 540));
        connect(tab, &TabButton::clicked, this, &frmMorse::SetTab2008);
        tab->installEventFilter(this);
        m_tabs[static_cast<std::size_t>(i)] = tab;
    }
    // The strip is one Tab stop, the selected tab (Sync keeps it so); Left, Right, Home and End move
    // along it in the order shown.
    for (std::size_t k = 1; k < MorseApp::StripOrder.size(); ++k) {
        setTabOrder(m_tabs[static_cast<std::size_t>(MorseApp::StripOrder[k - 1])],
                    m_tabs[static_cast<std::size_t>(MorseApp::StripOrder[k])]);
    }
}

QWidget* frmMorse::ShownPage() const
{
    const int shown = Picture3Of(m_core->VisiblePage());
    return shown < 0 ? static_cast<QWidget*>(m_picIntro) : m_pages.at(static_cast<std::size_t>(shown));
}

void frmMorse::BuildPages()
{
    // Only the splash shows at first: each other page is built when it is first shown, so the window
    // appears sooner and a learner who never opens a page never pays for it (a page takes a few
    // milliseconds to build, well within the frame that shows it).
    m_picIntro = BuildSplashPage(m_picOuter, m_home, [this] { m_openLink(m_home.target); });
    m_picIntro->setGeometry(TwRect(0, 0, 10500, 6960));
}

void frmMorse::BuildPage(std::size_t k)
{
    if (m_pages.at(k) != nullptr) {
        return;
    }
    const auto changed = [this] { Sync(); };
    const auto open = [this] { m_openLink(m_home.target); };
    QWidget* page = nullptr;
    switch (k) {
    case 0:
        m_navaidPage = new NavaidTrainingPage(m_picOuter, *m_core, changed);
        connect(m_navaidPage, &NavaidTrainingPage::progressRequested, this, &frmMorse::ShowProgress);
        connect(m_navaidPage, &NavaidTrainingPage::soundRequested, this, [this] { ShowSound(); });
        connect(m_navaidPage, &NavaidTrainingPage::identCheckRequested, this, &frmMorse::ShowIdentCheck);
        page = m_navaidPage;
        break;
    case 1:
        page = BuildIntroductionPage(m_picOuter, [] {
            // Modal, without a parent widget (tied to the window it blocks as it opens), loaded
            // afresh with its text at every opening.
            frmNTSB report;
            report.exec();
        });
        break;
    case 2:
        m_chartPage = new ChartPage(m_picOuter, *m_core, changed);
        page = m_chartPage;
        break;
    case 3:
        m_articlePage = new ArticlePage(m_picOuter, m_core->Article);
        page = m_articlePage;
        break;
    case 4:
        m_beaconPage = new BeaconPage(m_picOuter, *m_core, changed);
        page = m_beaconPage;
        break;
    case 5:
        page = BuildHelpPage(m_picOuter, m_home, open, [this] { ShowSound(); });
        break;
    case 6:
        page = BuildAboutPage(m_picOuter, m_home, MakerSecondAddress(), open);
        m_notice = page->findChild<QLabel*>(QStringLiteral("Label4_1"));
        break;
    case 7:
        m_letterPage = new LetterTrainingPage(m_picOuter, *m_core, changed);
        connect(m_letterPage, &LetterTrainingPage::progressRequested, this, &frmMorse::ShowProgress);
        connect(m_letterPage, &LetterTrainingPage::soundRequested, this, [this] { ShowSound(); });
        page = m_letterPage;
        break;
    default:
        return;
    }
    m_pages[k] = page;
    page->setParent(m_picOuter);
    page->setGeometry(Tw(420), Tw(1710), Tw(kPageSizes[k].width), Tw(kPageSizes[k].height));
    page->setVisible(false);
    WatchRollover(page);
    for (QLabel* paragraph : page->findChildren<QLabel*>()) {
        if (paragraph->objectName().startsWith(QLatin1String("Label2_"))) {
            WatchRollover(paragraph);
        }
    }
    // The splash stays in front of every page.
    m_picIntro->raise();
    if (m_chartPage == page && m_started) {
        m_chartPage->SetLL();
    }
}

bool frmMorse::AllPagesBuilt() const
{
    return std::all_of(m_pages.begin(), m_pages.end(), [](const QWidget* page) { return page != nullptr; });
}

void frmMorse::WatchRollover(QWidget* widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

QWidget* frmMorse::Page(int k)
{
    BuildPage(static_cast<std::size_t>(k));
    return m_pages.at(static_cast<std::size_t>(k));
}

void frmMorse::ShowProgress()
{
    // The learner is elsewhere while the window is open: a running quiz pauses first, as for another
    // tab, so that the window takes the keyboard from no question and none is asked behind it.
    m_core->PauseQuizzes();
    Sync();
    const QRect quiz = QuizAreaOnScreen();
    if (m_progress == nullptr) {
        m_progress = new ProgressWindow(this, *m_core, [this] { Sync(); });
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
    SoundDialog dialog(m_core->Sounds, [this] { Sync(); }, parent != nullptr ? parent : this);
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
    for (int j = 0; j < MorseApp::Tabs; ++j) {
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
    for (int j = 0; j < MorseApp::Tabs; ++j) {
        m_tabs[static_cast<std::size_t>(j)]->SetFace(m_core->Face(j));
        m_tabs[static_cast<std::size_t>(j)]->setFocusPolicy(j == m_core->CurrentTab ? Qt::TabFocus : Qt::NoFocus);
    }
    const int shown = Picture3Of(m_core->VisiblePage());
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
        m_notice->setText(QString::fromStdString(m_core->NoticeLine));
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
        const bool first = !m_core->WelcomeShown;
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
            m_tabs[static_cast<std::size_t>(m_core->CurrentTab)]->setFocus(Qt::TabFocusReason);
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
