// The frame, the tab strip and the pages of the main window, each page built when first shown.
#include "ui/window/frmMorse.h"

#include "ui/lessons/ArticlePage.h"
#include "ui/lessons/LessonPages.h"
#include "ui/lessons/ReportDialog.h"
#include "ui/letters/LetterTrainingPage.h"
#include "ui/morse/BeaconPage.h"
#include "ui/morse/ChartPage.h"
#include "ui/navaids/NavaidTrainingPage.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/TabButton.h"
#include "ui/widgets/TwRect.h"
#include "ui/window/PageTable.h"

#include <QLabel>
#include <algorithm>

namespace skylark {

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
    int stripLeft = PagePlaces[0].tabLeft;
    int stripRight = stripLeft;
    for (const PagePlace& place : PagePlaces) {
        stripLeft = std::min(stripLeft, place.tabLeft);
        stripRight = std::max(stripRight, place.tabLeft + place.tabWidth);
    }
    auto* strip = new QWidget(m_picOuter);
    strip->setObjectName(QStringLiteral("tabStrip"));
    strip->setGeometry(TwRect(stripLeft, 6960, stripRight - stripLeft, 540));
    Describe(strip, QAccessible::PageTabList, QStringLiteral("Pages"));
    for (const int i : TabStrip::StripOrder) {
        auto* tab = new TabButton(
            strip, i, QString::fromUtf8(TabStrip::TabText(i).data(), static_cast<int>(TabStrip::TabText(i).size())));
        tab->setGeometry(TwRect(PlaceOfTab(i).tabLeft - stripLeft, 0, PlaceOfTab(i).tabWidth, 540));
        connect(tab, &TabButton::clicked, this, &frmMorse::SetTab2008);
        tab->installEventFilter(this);
        m_tabs[static_cast<std::size_t>(i)] = tab;
    }
    // The strip is one Tab stop, the selected tab (Sync keeps it so); Left, Right, Home and End move
    // along it in the order shown.
    for (std::size_t k = 1; k < TabStrip::StripOrder.size(); ++k) {
        setTabOrder(m_tabs[static_cast<std::size_t>(TabStrip::StripOrder[k - 1])],
                    m_tabs[static_cast<std::size_t>(TabStrip::StripOrder[k])]);
    }
}

QWidget* frmMorse::ShownPage() const
{
    const int shown = PlaceOfPage(m_core->VisiblePage()).picture;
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
        m_navaidPage = new NavaidTrainingPage(m_picOuter,
                                              NavaidPageParts{m_core->NavaidQuizLoop, m_core->NavaidTraining,
                                                              m_core->Navaids, m_core->Command4, m_core->Wait},
                                              changed);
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
        m_chartPage = new ChartPage(m_picOuter, m_core->Letters, m_core->Player, changed);
        page = m_chartPage;
        break;
    case 3:
        m_articlePage = new ArticlePage(m_picOuter, m_core->Article);
        page = m_articlePage;
        break;
    case 4:
        m_beaconPage =
            new BeaconPage(m_picOuter, BeaconPageParts{m_core->Markers, m_core->Player, m_core->Wait}, changed);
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
        m_letterPage = new LetterTrainingPage(
            m_picOuter, LetterPageParts{m_core->LetterQuizLoop, m_core->LetterTraining, m_core->Command2, m_core->Wait},
            changed);
        connect(m_letterPage, &LetterTrainingPage::progressRequested, this, &frmMorse::ShowProgress);
        connect(m_letterPage, &LetterTrainingPage::soundRequested, this, [this] { ShowSound(); });
        page = m_letterPage;
        break;
    default:
        return;
    }
    m_pages[k] = page;
    page->setParent(m_picOuter);
    const PagePlace& place = PlaceOfPicture(static_cast<int>(k));
    page->setGeometry(Tw(420), Tw(1710), Tw(place.width), Tw(place.height));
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

} // namespace skylark
