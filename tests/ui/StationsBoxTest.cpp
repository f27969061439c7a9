// Ident check's stations in the window: a file and a place chosen by keyboard and mouse, written
// only once they can be used, the next round tuning their stations, a file that fails said while the
// choice before stays, FlightGear's file offered when it is there, and route listen by key and button.
#include "ui/identcheck/StationsBox.h"
#include "ui/IdentCheckFixture.h"
#include "ui/identcheck/RouteListenWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <filesystem>
#include <fstream>
#include <set>

using namespace skylark;
using namespace skylark::test;

namespace {

// QStringLiteral glues a prefix onto its argument, so the macro has to expand to a string literal.
// Tests that rename or offer a file work on a copy in the temporary directory, which leaves this
// one as it is.
const QString kData = QStringLiteral(SKYLARK_STATIONS_DIR);

class StationsBoxTest : public IdentCheckWindowTest {
public:
    StationsBoxTest()
    {
        // Everything said, by the window or the route listen over it.
        SetAnnouncementObserver([this](QWidget*, const QString& text) { said.push_back(text.toStdString()); });
    }
    // Writes a choice straight into the settings, past the boxes and their checks. It has to come
    // before Open, so that the window finds the choice there when it starts.
    void Preset(const QString& file, const QString& places, int radius)
    {
        StationChoice choice;
        choice.FromFile = true;
        choice.File = file.toStdString();
        choice.Places = places.toStdString();
        choice.RadiusNm = radius;
        choice.Write(window->Core().Settings);
    }
    // Types text into a line box, as a user does, and leaves it with Enter.
    void Type(const char* name, const QString& text)
    {
        auto* line = In<QLineEdit>(QString::fromLatin1(name));
        // An ASSERT leaves only this helper, not the test that called it. A box that Tab cannot
        // reach therefore fails here, and again in the caller's own checks.
        ASSERT_TRUE(TabTo(line));
        // With the old text selected, the first key replaces it. Without this the new path would
        // be added to the one already in the box.
        line->selectAll();
        QTest::keyClicks(line, text);
        // Enter is what hands the text over. The keys alone write nothing, as the first test shows
        // with "/x1".
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();
    }
    [[nodiscard]] QString Message() { return In<QLabel>(QStringLiteral("lblStationsMessage"))->text(); }
    // Looks the window up again at each call and gives null when there is none, so it can be asked
    // after the window has closed, when a kept pointer would dangle.
    [[nodiscard]] RouteListenWindow* RouteWindow() const { return ident->findChild<RouteListenWindow*>(); }

    // In the order spoken. The tests read the last entry, so they check it before anything else
    // can be said.
    std::vector<std::string> said;
};

// Follows one window from made-up stations to a file and back. The steps build on each other: the
// file alone is not enough, the place completes the choice, and only then do settings, rounds and
// route listen change.
TEST_F(StationsBoxTest, AFileAndAPlaceAreWrittenOnceTheyCanBeUsedAndTheNextRoundTunesTheirStations)
{
    Open();
    EXPECT_TRUE(In<QRadioButton>(QStringLiteral("optMadeUpStations"))->isChecked());
    EXPECT_FALSE(In(QStringLiteral("txtStationFile"))->isEnabled());
    EXPECT_FALSE(In(QStringLiteral("cmdRouteListen"))->isEnabled());
    Click(In(QStringLiteral("optStationsFromFile")));
    EXPECT_EQ(Message(), QStringLiteral("Choose a station file. The stations chosen before stay."));
    // Tab stops at the chosen one of the two.
    EXPECT_EQ(In(QStringLiteral("optStationsFromFile"))->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_EQ(In(QStringLiteral("optMadeUpStations"))->focusPolicy() & Qt::TabFocus, 0);
    // A click in a box puts the cursor there, and what is typed then is the box's, digits too.
    auto* file = In<QLineEdit>(QStringLiteral("txtStationFile"));
    Click(file);
    EXPECT_EQ(QApplication::focusWidget(), file);
    // The digit is the point of this text: 1 is also a key that answers the round, so it must
    // reach the box and leave the round open.
    QTest::keyClicks(file, QStringLiteral("/x1"));
    EXPECT_EQ(file->text(), QStringLiteral("/x1"));
    EXPECT_TRUE(Check().AnswerOpen()) << "the 1 typed into the box answered the round";
    EXPECT_EQ(Stored("STATIONS"), "<missing>") << "nothing written until it can be used";
    // A good file without a place still cannot be used, so the message now asks for the place
    // instead of the file.
    Type("txtStationFile", kData + QStringLiteral("/navaids.csv"));
    EXPECT_EQ(Message(), QStringLiteral("Name a place (an airport's ICAO code or a station's identifier) or a route. "
                                        "The stations chosen before stay."));
    Type("txtStationPlaces", QStringLiteral("kbos"));
    // The place is shown in capitals although it was typed, and is stored below, as "kbos". The
    // radius of 40 was not set by the test; it is the one the box starts with.
    const QString chosen = QStringLiteral("4 stations within 40 NM of KBOS (OurAirports navaids.csv; 5 rows skipped; "
                                          "first: line 10: latitude 'x').");
    EXPECT_EQ(Message(), chosen);
    EXPECT_EQ(said.back(), chosen.toStdString()) << "said as it is shown";
    EXPECT_EQ(Stored("STATIONS"), "FILE");
    EXPECT_EQ(Stored("STATIONFILE"), (kData + QStringLiteral("/navaids.csv")).toStdString());
    EXPECT_EQ(Stored("STATIONPLACES"), "kbos");
    EXPECT_EQ(Stored("STATIONRADIUS"), "40");
    EXPECT_TRUE(In(QStringLiteral("cmdRouteListen"))->isEnabled());
    // Every control the keyboard reaches now is named.
    for (QWidget* w : Reachable()) {
        EXPECT_FALSE(w->objectName().isEmpty()) << w->metaObject()->className();
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }

    // From the next round on, the file's stations near KBOS, with their chart blocks.
    const std::set<QString> near{QStringLiteral("Boston"), QStringLiteral("Lawrence"), QStringLiteral("Norwood"),
                                 QStringLiteral("Marrowby")};
    // A station may come up more than once in six rounds, so the test asks only that the name is
    // one of the four, not that all four appear.
    for (int round = 0; round < 6; ++round) {
        ident->AnswerWith(IdentSituation::Identified); // the keys 1 to 4 typed into the place box are its own
        ident->NextStation();
        EXPECT_TRUE(near.count(In<QLabel>(QStringLiteral("lblStation"))->text())) << round;
        const IdentStation& tuned = Check().Round().Tuned;
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblKind"))->text().toStdString(), IdentRoundMaker::KindText(tuned));
        Listen();
    }
    // The first answer goes to the round that was open before the loop, and the round opened by
    // the last NextStation stays unanswered. Six passes therefore make six answers, not seven.
    EXPECT_EQ(Record().Summary().Answers, 6) << "each round answered once it could tell, and recorded";
    // The radius, by its box: written at once.
    auto* radius = In<QSpinBox>(QStringLiteral("spnStationRadius"));
    ASSERT_TRUE(TabTo(radius));
    // One press goes down a step of 5, from 40 to 35. No Enter follows, so the setting checked
    // next was written by the change of value itself.
    Key(Qt::Key_Down);
    EXPECT_EQ(radius->value(), 35);
    EXPECT_EQ(Stored("STATIONRADIUS"), "35");
    // Made-up stations again: the file and place stay for another time.
    Click(In(QStringLiteral("optMadeUpStations")));
    // Only the kind of station changes in the settings. Route listen goes with it, since it is
    // offered only for stations from a file.
    EXPECT_EQ(Stored("STATIONS"), "MADEUP");
    EXPECT_EQ(Stored("STATIONPLACES"), "kbos");
    EXPECT_FALSE(In(QStringLiteral("cmdRouteListen"))->isEnabled());
}

TEST_F(StationsBoxTest, AFileOrPlaceThatCannotBeUsedIsSaidAndTheChoiceBeforeStays)
{
    Preset(kData + QStringLiteral("/nav810.dat"), QStringLiteral("KBOS"), 10);
    Open();
    EXPECT_TRUE(In<QRadioButton>(QStringLiteral("optStationsFromFile"))->isChecked());
    // The whole settings file is kept as text, so a change to any key would show, not just one to
    // the station keys.
    const std::string before = ReadFile(window->Core().Settings.IniPath());
    const QString junk = QString::fromStdString((dir.Path() / "junk.bin").string());
    {
        std::ofstream out(junk.toStdString(), std::ios::binary);
        // The literal is split after \x7f because E is a hex digit and would be read as part of
        // the escape. The length of 10 is needed too: without it the string would end at the first
        // of the three zero bytes.
        out << std::string("\x7f"
                           "ELF\x02\x01\x01\0\0\0",
                           10)
            << std::string(5000, '\x90');
    }
    // An empty message means that the text of the label is not checked for that case; the settings
    // file still is.
    struct Case {
        const char* box;
        QString text;
        QString message;
    };
    // The cases share one window, so their order matters. The third puts the good file back after
    // two bad ones, because the last message names nav810.dat and so needs it in the box when the
    // unknown place is typed.
    const Case cases[] = {
        {"txtStationFile", junk,
         junk + QStringLiteral(": line 1: not a navaid file: neither OurAirports' navaids.csv (a header naming ident, "
                               "type, frequency_khz, latitude_deg, longitude_deg) nor X-Plane's nav.dat (\"I\" or "
                               "\"A\", then its version). The stations chosen before stay.")},
        {"txtStationFile", kData + QStringLiteral("/gone.dat"),
         kData +
             QStringLiteral("/gone.dat: cannot be read: No such file or directory. The stations chosen before stay.")},
        {"txtStationFile", kData + QStringLiteral("/nav810.dat"), QString()},
        {"txtStationPlaces", QStringLiteral("KBOS ZZZZ"),
         kData + QStringLiteral("/nav810.dat: no airport or station ZZZZ. The stations chosen before stay.")},
    };
    for (const Case& c : cases) {
        Type(c.box, c.text);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(Message(), c.message);
            EXPECT_EQ(said.back(), c.message.toStdString());
        }
        // This holds for the third case as well: typing the stored file again leaves the settings
        // file the same, byte for byte.
        EXPECT_EQ(ReadFile(window->Core().Settings.IniPath()), before) << c.box;
    }
    // The rounds go on with the stations chosen before.
    ident->AnswerWith(IdentSituation::Identified);
    ident->NextStation();
    // A chart kind on the tuned station is the sign used here that it came from the file. The
    // empty note then shows that the bad entries left nothing behind in the rounds.
    EXPECT_EQ(Check().Round().Tuned.ChartKind.empty(), false);
    EXPECT_TRUE(Check().StationNote().empty());
}

// The file is moved away and back between rounds. Each NextStation is the moment at which the
// message catches up with what is on disk.
TEST_F(StationsBoxTest, AFileGoneBetweenRoundsIsSaidAndWhenItIsBackTheChoiceShowsAgain)
{
    const std::string copy = (dir.Path() / "navaids.csv").string();
    std::filesystem::copy_file((kData + QStringLiteral("/navaids.csv")).toStdString(), copy);
    Preset(QString::fromStdString(copy), QStringLiteral("KBOS"), 40);
    Open();
    // Kept whole, so that the end of the test can ask for exactly the same text again.
    const QString chosen = Message();
    EXPECT_TRUE(chosen.startsWith(QStringLiteral("4 stations within 40 NM of KBOS"))) << chosen.toStdString();
    std::filesystem::rename(copy, copy + ".away");
    ident->AnswerWith(IdentSituation::Identified);
    ident->NextStation();
    // This ending differs from the one for a bad entry. The choice itself still stands, and it is
    // the stations already read that carry the round.
    EXPECT_EQ(Message().toStdString(),
              copy + ": cannot be read: No such file or directory. The stations read before are used.");
    EXPECT_FALSE(Check().Round().Tuned.ChartKind.empty()) << "the stations read before";
    // The file has to be back before the next NextStation, or the message about the missing file
    // would still be right.
    std::filesystem::rename(copy + ".away", copy);
    Listen();
    ident->AnswerWith(IdentSituation::Identified);
    ident->NextStation();
    EXPECT_EQ(Message(), chosen);
}

TEST_F(StationsBoxTest, FlightGearsFileIsOfferedWhenItIsThere)
{
    // The copy plays the part of FlightGear's file: its path is handed to the box as the last
    // argument, so the test does not depend on what is installed.
    const std::string copy = (dir.Path() / "nav.dat.gz").string();
    std::filesystem::copy_file((kData + QStringLiteral("/nav1200.dat.gz")).toStdString(), copy);
    MorseApp& core = window->Core();
    // Declared before the two boxes that are given it, so it is destroyed after them.
    StationSource source;
    StationsBox there(
        core.Settings, source, core.Letters, &sink, [] { return 7; }, nullptr, QString::fromStdString(copy));
    StationsBox missing(
        core.Settings, source, core.Letters, &sink, [] { return 7; }, nullptr,
        QString::fromStdString((dir.Path() / "none.dat.gz").string()));
    // Both have to be shown first. A child of a hidden widget is not visible in any case, and the
    // check on the missing file would then pass without proving anything.
    there.show();
    missing.show();
    EXPECT_FALSE(missing.findChild<QPushButton*>(QStringLiteral("cmdFlightGearStations"))->isVisible());
    auto* use = there.findChild<QPushButton*>(QStringLiteral("cmdFlightGearStations"));
    ASSERT_TRUE(use->isVisible());
    auto* places = there.findChild<QLineEdit*>(QStringLiteral("txtStationPlaces"));
    // setText does not count as finished editing, so it is the click below that takes the choice.
    // The place has to be there by then, because a file without one cannot be used.
    places->setText(QStringLiteral("KBOS"));
    use->click();
    EXPECT_EQ(there.findChild<QLineEdit*>(QStringLiteral("txtStationFile"))->text().toStdString(), copy);
    EXPECT_EQ(there.findChild<QLabel*>(QStringLiteral("lblStationsMessage"))->text(),
              QStringLiteral("7 stations within 40 NM of KBOS (X-Plane nav.dat 1200; 3 rows skipped; first: line 19: "
                             "latitude 'north')."));
    // The button does more than fill in the box: with the place already there, the choice is
    // usable and is written at once.
    EXPECT_EQ(IniFile::Read(core.Settings.IniPath(), "IDENTCHECK", "STATIONFILE"), copy);
}

// Walks a route of seven stations to its end and partly back, then closes the window and opens it
// a second time by its key. The position in the route carries over from step to step, so the
// expected idents depend on the order of the keys.
TEST_F(StationsBoxTest, RouteListenPlaysEachStationTwiceAndGoesOnAndBackByKeyAndButton)
{
    Preset(kData + QStringLiteral("/nav1150.dat"), QStringLiteral("KBOS BOS PVD"), 10);
    Open();
    ASSERT_TRUE(In(QStringLiteral("cmdRouteListen"))->isEnabled());
    ASSERT_TRUE(TabTo(In(QStringLiteral("cmdRouteListen"))));
    Key(Qt::Key_Space);
    RouteListenWindow* listen = RouteWindow();
    ASSERT_NE(listen, nullptr);
    ASSERT_TRUE(WaitUntil([listen] { return listen->isVisible(); }));
    EXPECT_TRUE(ident->Silenced()) << "the station tuned falls silent for the route";
    EXPECT_EQ(In<QLabel>(QStringLiteral("lblIdentStatus"))->text(),
              QStringLiteral("Silent while route listen plays. Enter or Next station tunes again."));
    EXPECT_EQ(listen->accessibleName(), QStringLiteral("Route listen"));
    const auto label = [listen](const char* name) {
        return listen->findChild<QLabel*>(QString::fromLatin1(name))->text().toStdString();
    };
    // The key goes to the focused widget only if that lies in the route window, and otherwise to
    // the window itself. Without that test a focus left behind in the window below would get the
    // key.
    const auto pressed = [&](int key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && focus->window() == listen ? focus : static_cast<QWidget*>(listen),
                        static_cast<Qt::Key>(key));
        QApplication::processEvents();
    };
    // What plays is the route's own sound for the station shown: its ident twice.
    const auto playsShown = [&] {
        EXPECT_EQ(sink.events.back(), "play");
        EXPECT_EQ(sink.last, listen->Route().Sound(Check().Settings().Wpm, IdentCheckWindow::Rate, 1.0));
        EXPECT_EQ(said.back(), listen->Route().Said());
    };
    EXPECT_EQ(label("lblRoutePosition"), "Station 1 of 7, 0.5 NM from the route");
    playsShown();
    // Tab goes round its buttons, Back waiting at the first station, both ways, each ringed.
    QStringList round;
    // Three presses come back to where they began: Next, Close, Play. Back is disabled at the
    // first station and so is passed over.
    for (int k = 0; k < 3; ++k) {
        pressed(Qt::Key_Tab);
        round << QApplication::focusWidget()->objectName();
        EXPECT_TRUE(ShowsFocusRing(QApplication::focusWidget())) << round.back().toStdString();
    }
    EXPECT_EQ(round.join(QLatin1Char(' ')).toStdString(), "cmdRouteNext cmdRouteClose cmdRoutePlay");
    for (int k = 0; k < 3; ++k) {
        pressed(Qt::Key_Backtab);
    }
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cmdRoutePlay"));
    // The first ident is taken before any key, so the six keys that follow make seven entries, one
    // for each station of the route.
    std::vector<std::string> met{label("lblRouteIdent")};
    // N and Page Down are mixed because both go on to the next station.
    for (int key : {Qt::Key_N, Qt::Key_PageDown, Qt::Key_N, Qt::Key_N, Qt::Key_N, Qt::Key_N}) {
        pressed(key);
        met.push_back(label("lblRouteIdent"));
        playsShown();
    }
    EXPECT_EQ(met, (std::vector<std::string>{"IMDN", "ILIP", "BOS", "IBOS", "1A", "OWD", "PVD"}));
    EXPECT_EQ(label("lblRouteKind"), "VORTAC");
    EXPECT_EQ(label("lblRouteDetail"), "DME channel 103X");
    EXPECT_FALSE(listen->findChild<QPushButton*>(QStringLiteral("cmdRouteNext"))->isEnabled());
    // Compared before and after a further N at the last station, so that a sound played again
    // there would show as a longer list.
    const std::size_t plays = sink.lengths.size();
    pressed(Qt::Key_N);
    EXPECT_EQ(sink.lengths.size(), plays) << "nothing past the end";
    // From the seventh station, PVD, back to the sixth, OWD. The Back button then goes on to the
    // fifth, 1A.
    pressed(Qt::Key_B);
    EXPECT_EQ(label("lblRouteIdent"), "OWD");
    EXPECT_EQ(label("lblRouteFrequency"), "397 kHz");
    Click(listen->findChild<QPushButton*>(QStringLiteral("cmdRouteBack")));
    EXPECT_EQ(label("lblRouteIdent"), "1A");
    playsShown();
    // Play leaves the position alone: the sound is checked against the station still shown.
    Click(listen->findChild<QPushButton*>(QStringLiteral("cmdRoutePlay")));
    playsShown();
    pressed(Qt::Key_Escape);
    // The window goes away through the event loop, not within the key press, so the test has to
    // wait for it. The pointer kept in listen must not be used from here on.
    EXPECT_TRUE(WaitUntil([this] { return RouteWindow() == nullptr; })) << "closed and gone";
    EXPECT_EQ(sink.events.back(), "stop");
    // The last thing said is the status line of the window below, heard again now that the
    // keyboard is back there.
    EXPECT_EQ(said.back(), "Silent while route listen plays. Enter or Next station tunes again.");
    // The keyboard is back on the control that opened it, ringed.
    EXPECT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == In(QStringLiteral("cmdRouteListen")); }));
    EXPECT_TRUE(ShowsFocusRing(In(QStringLiteral("cmdRouteListen"))));
    // Opened by its key from anywhere in the window, it gives the keyboard to its button when it closes.
    ASSERT_TRUE(TabTo(In(QStringLiteral("cmdClose"))));
    // The focus is on the Close button at this point, which shows that Alt+L does not need the
    // route button to have it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([this] { return RouteWindow() != nullptr && RouteWindow()->isVisible(); }));
    QApplication::setActiveWindow(RouteWindow()); // as a window manager makes it (offscreen, nothing does)
    ASSERT_TRUE(WaitUntil([this] { return RouteWindow()->isActiveWindow(); }));
    QTest::keyClick(RouteWindow(), Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([this] { return RouteWindow() == nullptr; }));
    // The focus was on Close when the key was pressed, yet it comes back to the route button, not
    // to where it was.
    EXPECT_TRUE(WaitUntil([this] { return QApplication::focusWidget() == In(QStringLiteral("cmdRouteListen")); }));
}

} // namespace
