// Where the links lead: the home page a build names, else the manual installed with the program.
#include "fakes/Fakes.h"
#include "ui/lessons/LessonPages.h"
#include "ui/window/frmMorse.h"

#include <QAccessible>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace skylark;
using namespace skylark::test;

namespace {

// Checks where the program's links lead, first in the function that chooses the target and then in
// the running window. HomeLinkTo is given a site and a manual path, and an empty site selects the
// manual. The window test lays out an installed copy in a temporary folder, starts the program's
// window on it and clicks each link. The window gets a function that records addresses in place of
// opening them, so the test can compare what a click would have opened.
TEST(HomeLinkTest, LeadsToTheHomePageOrElseToTheManual)
{
    const QString manual = QStringLiteral("/usr/share/skylark/manual.html");
    struct Row {
        const char* name;
        QString site;
        QString shown;
        QString pictureName;
        QString address;
        QUrl target;
    };
    const Row rows[] = {
        {"no home page: the manual", QString(), QStringLiteral("Skylark manual"), QStringLiteral("Skylark manual"),
         manual, QUrl(QStringLiteral("file:///usr/share/skylark/manual.html"))},
        {"a distributor's home page", QStringLiteral("https://flight.test/skylark/"),
         QStringLiteral("flight.test/skylark"), QStringLiteral("Skylark home page"),
         QStringLiteral("https://flight.test/skylark/"), QUrl(QStringLiteral("https://flight.test/skylark/"))},
    };
    for (const Row& row : rows) {
        const HomeLink link = HomeLinkTo(row.site, manual);
        EXPECT_EQ(link.shown, row.shown) << row.name;
        EXPECT_EQ(link.name, row.pictureName) << row.name;
        EXPECT_EQ(link.address, row.address) << row.name;
        EXPECT_EQ(link.target, row.target) << row.name;
    }
}

// A copy installed as the install rules lay it out: the program in PREFIX/lib/skylark, the manual
// the build made in PREFIX/share/skylark. Only a build that names no home page leads there.
class ManualLinkTest : public testing::Test, protected FakeServices {
protected:
    // The folders and the manual must be in place before the window is made. The window is told
    // only the program's folder, so the links can reach this copy only by way of lib/skylark's
    // neighbour, share/skylark.
    void SetUp() override
    {
        if (!MakerSiteAddress().isEmpty()) {
            // Skipping in SetUp also keeps the test body from running, so the window that was not
            // made is never used.
            GTEST_SKIP() << "built with the home page " << MakerSiteAddress().toStdString();
        }
        const std::string programDir = dir.File("lib/skylark");
        std::filesystem::create_directories(programDir);
        std::filesystem::create_directories(dir.File("share/skylark"));
        manual = dir.File("share/skylark/manual.html");
        std::filesystem::copy_file(SKYLARK_BUILT_MANUAL, manual);
        window = std::make_unique<frmMorse>(Services(), QString::fromStdString(programDir), QStringLiteral("skylark"),
                                            [this](const QUrl& url) { opened.push_back(url); });
        window->StartUp();
        window->show();
        for (int k = 0; k < frmMorse::Pages; ++k) {
            static_cast<void>(window->Page(k));
        }
    }

    std::string manual;
    std::vector<QUrl> opened;
    // Declared last and so destroyed first: the window's callback writes to the list above, which
    // must outlive it.
    std::unique_ptr<frmMorse> window;
};

TEST_F(ManualLinkTest, EveryLinkShowsAndOpensTheInstalledManual)
{
    const QString path = QString::fromStdString(manual);
    const struct {
        int tab;
        const char* name;
    } links[] = {
        {0, "Image3_0"}, // the frame's logo
        {0, "Image3_1"}, // the splash's logo
        {0, "Image3_2"}, // the splash's drawn address
        {6, "URL_0"},    // Help
        {7, "URL_1"},    // About
        {7, "Image2"},   // About's picture
    };
    for (const auto& [tab, name] : links) {
        // The tab is chosen before the lookup because a control on a page that is not shown would
        // fail the visibility check.
        window->SetTab2008(tab);
        auto* link = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(link, nullptr) << name;
        ASSERT_TRUE(link->isVisible()) << name;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
        ASSERT_NE(accessible, nullptr) << name;
        const QString spoken = accessible->text(QAccessible::Name);
        EXPECT_EQ(spoken, QStringLiteral("Skylark manual")) << name;
        if (auto* label = qobject_cast<QLabel*>(link)) {
            EXPECT_EQ(label->text(), QStringLiteral("Skylark manual")) << name;
        }
        EXPECT_EQ(link->toolTip(), path) << name;
        EXPECT_EQ(accessible->text(QAccessible::Description), path) << name;
        for (const QString& text : {spoken, link->toolTip(), accessible->text(QAccessible::Description)}) {
            EXPECT_FALSE(text.contains(QStringLiteral("example."))) << name << ": " << text.toStdString();
        }

        // Emptied before each click, so that a size of 1 means this link opened exactly one
        // address.
        opened.clear();
        QTest::mouseClick(link, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1U) << name;
        EXPECT_EQ(opened.front(), QUrl::fromLocalFile(path)) << name;
        // Equal addresses do not prove that there is anything to open, so the file itself is
        // looked up too.
        EXPECT_TRUE(QFileInfo(opened.front().toLocalFile()).isFile()) << name;
    }
    // The About page's second address has no place without an address of its own.
    if (MakerSecondAddress().isEmpty()) {
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("URL_2")), nullptr);
    }
}

} // namespace
