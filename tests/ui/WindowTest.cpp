/*
 * Drives the main window as a user would, with clicks, pointer moves and keys, and checks what its
 * widgets show, what the fake player was asked to play and what reached the settings file. The
 * quiz tests call Tick themselves instead of waiting for time to pass, then Sync, which brings the
 * state of the core to the widgets before these are read. A test that clicks or types on a page
 * switches to its tab first. Controls are found by object name, so the names and their numbers are
 * part of what is tested.
 */
#include "core/settings/IniFile.h"
#include "fakes/Fakes.h"
#include "ui/WindowFixture.h"
#include "ui/lessons/LessonPages.h"
#include "ui/morse/BeaconPage.h"
#include "ui/widgets/TabButton.h"
#include "ui/widgets/TwRect.h"
#include "ui/window/PageTable.h"
#include "ui/window/frmMorse.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace skylark;
using namespace skylark::test;

namespace {

// The pointer moving over a widget (QTest's mouse moves do not reach widgets on every platform).
void Hover(QWidget* widget, QPoint at)
{
    // sendEvent delivers the event before it returns and does not take it over, so it can live on
    // the stack and the new face can be read on the next line.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

using WindowTest = WindowFixture;

// The page table: each tab's row is the page the strip says the tab shows, each picture is one
// page's, and each page a tab shows is the one the window shows for it.
TEST(PageTable, EachTabsRowIsItsPageAndEachPictureIsOnePages)
{
    // Counts how many tabs claim each picture. The braces start all the counts at zero.
    std::array<int, Pictures> owners{};
    for (int i = 0; i < TabStrip::Tabs; ++i) {
        const PagePlace& place = PlaceOfTab(i);
        EXPECT_EQ(place.page, TabStrip::PageOfTab(i)) << "tab " << i;
        // A negative picture marks a tab that has none in the table, so it has no size to check
        // and no owner to count.
        if (place.picture >= 0) {
            // An ASSERT, because the number is used as an index on the next line.
            ASSERT_LT(place.picture, Pictures);
            ++owners[static_cast<std::size_t>(place.picture)];
            EXPECT_EQ(PlaceOfPicture(place.picture).page, place.page);
            EXPECT_GT(place.width, 0);
            EXPECT_GT(place.height, 0);
        }
    }
    for (int k = 0; k < Pictures; ++k) {
        // Zero would mean a picture that no tab shows, and two a picture shared by two tabs.
        EXPECT_EQ(owners[static_cast<std::size_t>(k)], 1) << "Picture3(" << k << ")";
    }
}

TEST_F(WindowTest, WindowIsFixedWithItsCaption)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Skylark - Morse Code tutor for Aviation"));
    EXPECT_EQ(window->size(), QSize(700, 500));
    // Equal limits are what keep the window from being resized; the size alone would not show
    // that.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The icon is compiled into the program as bare pixels, in every size, drawn right side up: a
    // missing or misread resource gives an empty or scrambled picture.
    const QIcon icon = window->windowIcon();
    EXPECT_EQ(icon.availableSizes(),
              (QList<QSize>{QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
    // Converted so that the pixels are sure to carry an alpha value. Two opposite corners must be
    // see-through and the middle solid, which an empty picture or a filled square would fail.
    const QImage drawn = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(63, 63)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(32, 32)), 255);
}

// Each page is built when it is first shown: a window in use builds none of the pages it has not
// shown, and a page built late looks exactly as one built at once.
TEST_F(WindowTest, APageBuiltOnDemandShowsWhatItWouldHaveShown)
{
    // The second window gets its own services and directory, so the two do not share settings. The
    // fixture's window had all its pages built at the start and serves as the pattern.
    FakeServices other;
    frmMorse late(other.Services(), QString::fromStdString(other.dir.Path().string()), QStringLiteral("skylark"),
                  [](const QUrl&) {});
    late.StartUp();
    late.show();
    late.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&late));
    // Lets events still waiting run, so that a page built by one of them would be caught by the
    // check that follows.
    QTest::qWait(100);
    EXPECT_FALSE(late.AllPagesBuilt());
    late.Core().Activated(); // as the first activation does
    for (int tab = 1; tab < TabStrip::Tabs; ++tab) {
        SCOPED_TRACE(tab);
        late.SetTab2008(tab);
        window->SetTab2008(tab);
        // Compared pixel for pixel. Both windows are on the same tab and have had the same
        // activation, so a difference comes from when the page was built.
        EXPECT_TRUE(late.grab().toImage() == window->grab().toImage());
    }
    // Going through the tabs was enough to build the rest; nothing else asked for the pages.
    EXPECT_TRUE(late.AllPagesBuilt());
}

TEST_F(WindowTest, TabsSwitchPagesAndFaces)
{
    // In order of tabs, not of picture numbers: tab 3 shows Picture3_7 and tab 8 shows Picture3_0.
    const char* pages[] = {"picIntro_0", "Picture3_1", "Picture3_2", "Picture3_7", "Picture3_3",
                           "Picture3_4", "Picture3_5", "Picture3_6", "Picture3_0"};
    const char* texts[] = {"Skylark", "Introduction", "Letters", "Train Letters", "NAVAIDs",
                           "Beacons", "Help",         "About",   "Train NAVAIDs"};
    for (int i = 0; i < 9; ++i) {
        auto* tab = Find<TabButton>(QStringLiteral("picTAB_%1").arg(i));
        EXPECT_EQ(tab->accessibleName(), QString::fromUtf8(texts[i]));
        QTest::mouseClick(tab, Qt::LeftButton);
        // All nine pages and faces are looked at after each click, so a page left visible or a
        // second active tab is found as well.
        for (int j = 0; j < 9; ++j) {
            EXPECT_EQ(Find(QString::fromUtf8(pages[j]))->isVisible(), i == j) << "tab " << i << " page " << pages[j];
            EXPECT_EQ(Find<TabButton>(QStringLiteral("picTAB_%1").arg(j))->FaceName(),
                      j == i ? QStringLiteral("active") : QStringLiteral("normal"));
        }
    }
    // Tab 8 stands between tabs 4 and 5.
    EXPECT_EQ(Find(QStringLiteral("picTAB_8"))->mapTo(window.get(), QPoint(0, 0)).x(), Tw(6060));
    EXPECT_EQ(Find(QStringLiteral("Picture3_4"))->geometry(), QRect(Tw(420), Tw(1710), Tw(9825), Tw(5085)));
}

TEST_F(WindowTest, RolloverFollowsThePointer)
{
    auto* tab5 = Find<TabButton>(QStringLiteral("picTAB_5"));
    Hover(tab5, QPoint(5, 5));
    EXPECT_EQ(tab5->FaceName(), QStringLiteral("over"));
    // Tab 0 is the one chosen at the start, and the pointer over another tab must not take its
    // active face away.
    EXPECT_EQ(Find<TabButton>(QStringLiteral("picTAB_0"))->FaceName(), QStringLiteral("active"));
    // No leave event is sent. The move over the outer widget is itself what returns the tab to its
    // normal face.
    Hover(Find(QStringLiteral("picOuter")), QPoint(690, 480));
    EXPECT_EQ(tab5->FaceName(), QStringLiteral("normal"));
}

TEST_F(WindowTest, LetterLadderReadsOneToTwentyOneUpwards)
{
    for (int k = 0; k <= 20; ++k) {
        auto* label = Find<QLabel>(QStringLiteral("lblLetLvl_%1").arg(k));
        EXPECT_EQ(label->text(), QString::number(k + 1));
        // Label 0 is at the bottom, at 4710, and each further one is 225 higher, so label 20
        // stands at 4710 - 4500 = 210.
        EXPECT_EQ(label->geometry(), TwRect(9180, 4710 - 225 * k, 375, 225));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    for (int k = 0; k <= 9; ++k) {
        EXPECT_EQ(Find<QLabel>(QStringLiteral("lblNAVLvl_%1").arg(k))->text(), QString::number(k + 1));
    }
}

TEST_F(WindowTest, ChartLayoutAndColours)
{
    const int tops[] = {3600, 3795, 3990, 4185, 4380, 4575, 4770};
    const int lefts[] = {180, 1140, 2100, 2970};
    for (int k = 1; k <= 26; ++k) {
        // Three columns of seven and a last one of five. Q is letter 17, so it is in column 2 and
        // row 16 % 7 = 2, which puts it at 2100, 3990.
        const int column = k <= 7 ? 0 : k <= 14 ? 1 : k <= 21 ? 2 : 3;
        const int row = column == 3 ? k - 22 : (k - 1) % 7;
        auto* label = Find<QLabel>(QStringLiteral("LL_%1").arg(k));
        EXPECT_EQ(label->pos(), QPoint(Tw(lefts[column]), Tw(tops[row]))) << k;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
    }
    EXPECT_EQ(Find<QLabel>(QStringLiteral("LL_17"))->text(), QStringLiteral("Q --.-"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("LL_5"))->text(), QStringLiteral("E ."));

    window->SetTab2008(2);
    auto* q = Find<QLabel>(QStringLiteral("LL_17"));
    // The colour lasts only while the right button is held, so press and release are sent
    // separately and the label is read in between.
    QTest::mousePress(q, Qt::RightButton);
    EXPECT_EQ(q->palette().color(QPalette::WindowText), QColor(0xFF, 0x80, 0x00));
    QTest::mouseRelease(q, Qt::RightButton);
    EXPECT_EQ(q->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
    EXPECT_TRUE(player.played.empty()) << "the right button plays nothing";
    QTest::mouseClick(q, Qt::LeftButton);
    // The code of Q, --.-, played sign by sign with a pause at the end. The list holds nothing
    // from the right button, since it was still empty just before.
    EXPECT_EQ(player.played, (std::vector<std::string>{"dah.wav", "dah.wav", "dit.wav", "dah.wav", "pause.wav"}));
}

// Under every letter's code the picture is dark: no runway light sits where it would read as a dot.
TEST_F(WindowTest, ChartCodesStandClearOfTheRunwayLights)
{
    window->SetTab2008(2);
    auto* picture = Find(QStringLiteral("Picture7"));
    std::vector<QRect> places;
    for (int k = 1; k <= 26; ++k) {
        auto* label = Find<QLabel>(QStringLiteral("LL_%1").arg(k));
        // Three pixels more on each side, so that a light just beside the code counts as well.
        places.push_back(label->geometry().adjusted(-3, -3, 3, 3));
        // The labels are hidden before the picture is grabbed; otherwise their own yellow text
        // would be counted as bright. Their places have to be noted first, in the same pass.
        label->hide();
    }
    const QImage image = picture->grab().toImage();
    for (std::size_t k = 0; k < places.size(); ++k) {
        int bright = 0;
        // Cut to the image, because a place grown by three pixels may reach past the edge, where
        // there is no pixel to read.
        const QRect r = places[k].intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // Brightness is judged on a grey scale from 0 to 255, so a light of any colour
                // counts once it is above 90.
                bright += qGray(image.pixel(x, y)) > 90 ? 1 : 0;
            }
        }
        EXPECT_EQ(bright, 0) << "bright pixels under the code of letter " << k + 1;
    }
}

TEST_F(WindowTest, MarkerClickCycle)
{
    window->SetTab2008(5);
    auto* bc = Find<QWidget>(QStringLiteral("picMarker_3"));
    bool litWhilePlaying = false;
    // Runs while the sound is being played, the only moment at which the lamp and the green face
    // can be seen: by the time the click returns, both are back as they were.
    player.onPlay = [&] {
        // The marker buttons and the lamps are numbered separately: button 3 goes with lamp 2.
        litWhilePlaying = window->Core().Markers.LampLit(2) && bc->property("face").toString() == "green";
    };
    QTest::mouseClick(bc, Qt::LeftButton);
    EXPECT_EQ(player.played, std::vector<std::string>{"bc.wav"});
    EXPECT_TRUE(litWhilePlaying);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Find(QStringLiteral("picMarker_%1").arg(i))->property("face").toString(), QStringLiteral("normal"));
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Find(QStringLiteral("shpMark_%1").arg(k))->property("colour").value<QColor>(),
                  BeaconPage::LampOff[static_cast<std::size_t>(k)]);
    }
    // Shows that the pointer still works on the markers after a sound, and that the one clicked
    // does not keep a face of its own.
    Hover(Find(QStringLiteral("picMarker_1")), QPoint(3, 3));
    EXPECT_EQ(Find(QStringLiteral("picMarker_1"))->property("face").toString(), QStringLiteral("over"));
    EXPECT_EQ(bc->property("face").toString(), QStringLiteral("normal"));
}

TEST_F(WindowTest, ShortLetterSessionThroughThePage)
{
    window->SetTab2008(3);
    auto* start = Find<QPushButton>(QStringLiteral("Command2"));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("&Pause"));
    auto& quiz = window->Core().LetterQuizLoop;
    // Each pass is one whole question: a tick that asks it, the answer, and 29 more ticks, 30 in
    // all. The first tick of the next pass then asks the next question.
    for (int q = 0; q < 3; ++q) {
        quiz.Tick();
        window->Sync();
        const QString letter = QString::fromStdString(quiz.CorrectLetter);
        // The letter table counts from 1, so A is entry 1 and Q is 'Q' - 'A' + 1 = 17.
        EXPECT_EQ(Find<QLabel>(QStringLiteral("lblMorseA"))->text().toStdString(),
                  window->Core().Letters[letter.at(0).unicode() - 'A' + 1].Code);
        // Typed in lower case, as a user without Shift would, and still taken as the right answer.
        Type(letter.at(0).toLower().toLatin1());
        EXPECT_EQ(Find<PictureBox>(QStringLiteral("shpLetCorr"))->Background(), QColor(0x00, 0xFF, 0x00));
        for (int t = 0; t < 29; ++t) {
            quiz.Tick();
        }
        window->Sync();
        // The result is read from the settings file under the letter's own key, where a right
        // answer now stands first as a 1.
        EXPECT_EQ(User(letter.toStdString()).front(), '1');
    }
    QTest::mouseClick(Find(QStringLiteral("picTAB_5")), Qt::LeftButton);
    // Nobody pressed the button a second time: leaving the page is what pauses the session.
    EXPECT_EQ(start->text(), QStringLiteral("&Unpause"));
}

TEST_F(WindowTest, NavaidSessionByKeysAndTyping)
{
    window->SetTab2008(8);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
    auto& quiz = window->Core().NavaidQuizLoop;
    auto& gen = window->Core().Navaids;
    quiz.Tick();
    window->Sync();
    int right = 0;
    // Looks for the answer button that holds the right identifier. The bound is tested first, so
    // the list is not read past its fourth entry, and right is 4 when none matches.
    while (right < 4 && gen.lblNID[static_cast<std::size_t>(right)] != gen.CorrectNavaid) {
        ++right;
    }
    ASSERT_LT(right, 4) << "correct: " << gen.CorrectNavaid;
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblNID_%1").arg(right))->text().toStdString(), gen.CorrectNavaid);
    // The keys count from 1 and the buttons from 0, so button 2 is answered with the key 3.
    Type(static_cast<char>('1' + right));
    // With the tick that asked the question this makes 40, ten more than a letter question or the
    // typed one below.
    for (int t = 0; t < 39; ++t) {
        quiz.Tick();
    }
    const int g = NavaidGenerator::GroupOf(gen.CorrectNavaid);
    // Results are kept by group, not by identifier, so the key is NAV followed by the group's
    // number.
    EXPECT_EQ(User("NAV" + std::to_string(g)).front(), '1');

    // Switches from choosing to typing in the same session. The next tick asks a new question, so
    // the identifier has to be read after it.
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(Find(QStringLiteral("picTypeNAVAID"))->isVisible());
    quiz.Tick();
    window->Sync();
    const std::string typed =
        (gen.CorrectNavaid.size() == 5 ? "I" : "") + NavaidGenerator::LettersOf(gen.CorrectNavaid);
    for (const char c : typed) {
        Type(static_cast<char>(std::tolower(c)));
    }
    for (int t = 0; t < 29; ++t) {
        quiz.Tick();
    }
    window->Sync();
    // The colour is read after the full 30 ticks of the question and a Sync, so the green is still
    // there at that point.
    EXPECT_EQ(Find<PictureBox>(QStringLiteral("picTypeNAVAID"))->Background(), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(IniFile::Read(dir.File("skylark.ini"), "SETTINGS", "TYPENAVAIDS"), "TRUE");
    EXPECT_EQ(User("NAVTRAINSTAGE"), "0");
}

// The widest codes and identifiers the NAVAID page can show, whole on screen: each label is wide
// enough for its text, stays centred on its place, and lies inside what holds it.
TEST_F(WindowTest, NavaidCodeAndRevealFitTheWidestText)
{
    window->SetTab2008(8);
    auto& quiz = window->Core().NavaidQuizLoop;
    auto* code = Find<QLabel>(QStringLiteral("lblNAVMorse"));
    auto* reveal = Find<QLabel>(QStringLiteral("lblTypeNAVAID"));
    // Both centres are noted before any text is set, since the labels change width with their text
    // and must grow evenly to both sides.
    const int codeCentre = code->geometry().center().x();
    const int revealCentre = reveal->geometry().center().x();
    const auto fits = [](QLabel* label, int centre) {
        const QFontMetrics metrics(label->font());
        EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(label->text()))
            << label->text().toStdString();
        EXPECT_GE(label->contentsRect().height(), metrics.height()) << label->text().toStdString();
        // One pixel is allowed because the centre of a rectangle is a whole number, so it can
        // shift by one when the width changes between odd and even.
        EXPECT_NEAR(label->geometry().center().x(), centre, 1) << label->text().toStdString();
        const QRect inside = label->parentWidget()->rect();
        // Works out where the text itself begins and ends from the middle of the label, so it is
        // the writing that has to lie inside the parent, not just the label's frame.
        EXPECT_GE(label->geometry().left() + label->width() / 2 - metrics.horizontalAdvance(label->text()) / 2,
                  inside.left())
            << label->text().toStdString();
        EXPECT_LE(label->geometry().center().x() + metrics.horizontalAdvance(label->text()) / 2, inside.right())
            << label->text().toStdString();
    };
    // Short and empty texts come after the wide ones, so a label that grew must also find its way
    // back to its centre.
    for (const char* navaid : {"I-QQQ", "I-JYQ", "QQQ", "OOO", "I-EEE", "EE", ""}) {
        // The fields are set directly, without a tick, so the test chooses the text and Sync only
        // has to show it.
        quiz.lblNAVMorse = window->Core().Letters.MorseOf(navaid);
        quiz.lblTypeNAVAID = navaid;
        window->Sync();
        fits(code, codeCentre);
        fits(reveal, revealCentre);
    }
    // Only the revealed identifier is checked here. W is a wide letter, but its code has three
    // signs where Q has four, so it is no hard case for the code label.
    quiz.lblTypeNAVAID = "I-WWW";
    window->Sync();
    fits(reveal, revealCentre);
}

TEST_F(WindowTest, EveryLinkOpensWhereTheHomeLinkLeads)
{
    // The tab comes first because a link can only be clicked while its page is shown.
    std::vector<std::pair<int, const char*>> links = {
        {0, "Image3_0"}, {0, "Image3_1"}, {0, "Image3_2"}, {6, "URL_0"}, {7, "URL_1"}, {7, "Image2"},
    };
    // The second address has its place only when the build names one.
    if (!MakerSecondAddress().isEmpty()) {
        links.emplace_back(7, "URL_2");
    } else {
        // Without a second address the label must not exist at all. findChild is used directly,
        // since the fixture's Find would fail the test on a null.
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("URL_2")), nullptr);
    }
    for (const auto& [tab, name] : links) {
        window->SetTab2008(tab);
        const std::size_t before = opened.size();
        QWidget* link = Find(QString::fromLatin1(name));
        ASSERT_TRUE(link->isVisible()) << name;
        QTest::mouseClick(link, Qt::LeftButton);
        // Exactly one more address than before, so a link that opens twice fails too. It is an
        // ASSERT because the next line reads the last entry, which an empty list would not have.
        ASSERT_EQ(opened.size(), before + 1) << name;
        EXPECT_EQ(opened.back(), window->Home().target) << name;
        EXPECT_EQ(link->toolTip(), window->Home().address) << name;
    }
    // The text links show the home page's address without its scheme, or the manual's name.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("URL_1"))->text(), window->Home().shown);
    EXPECT_EQ(Find<QLabel>(QStringLiteral("URL_0"))->text(), window->Home().shown);
    if (!MakerSecondAddress().isEmpty()) {
        EXPECT_EQ(Find<QLabel>(QStringLiteral("URL_2"))->text(), LinkText(MakerSecondAddress()));
    }
}

TEST_F(WindowTest, NoticeLineShowsTheYearOfTheLatestActivation)
{
    window->Core().Activated();
    window->Sync();
    // The sign is written as its two UTF-8 bytes, so the check does not depend on how the source
    // file is encoded. The 2026 is the year the fake platform gives before the test changes it.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Label4_1"))->text(), QString::fromUtf8("\xC2\xA9 2001-2026 Skylark"));
    // Changing the year is not enough by itself. The next Activated takes it up and Sync shows it,
    // which is why both are called again.
    platform.year = 2033;
    window->Core().Activated();
    window->Sync();
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("Label4_1"))->text().contains(QStringLiteral("2033")));
}

} // namespace
