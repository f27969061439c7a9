// Ident check on the stations of a file: the choice kept in [IDENTCHECK], rounds on real stations
// of the selection with their chart blocks, a real neighbour as the wrong station, the traps the
// file allows, a file that fails leaving what was there, and route listen.
#include "core/common/Feedback.h"
#include "core/identcheck/IdentCheck.h"
#include "core/identcheck/IdentSession.h"
#include "core/identcheck/RouteListen.h"
#include "core/morse/LetterTable.h"
#include "core/settings/IniFile.h"
#include "fakes/Fakes.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace skylark;
using namespace skylark::test;

namespace {

// Exercises ident check and route listen on the station files under this directory. The first
// tests cover how a choice of file, places and radius is stored, and how it is refused when its
// stations cannot be used. The middle ones write a choice or drill settings to the fixture's store
// and then call NewRound on a check built over that store, so what was written takes effect at the
// next round. The last one bypasses the store: it loads a list, selects along a route, and
// measures the tone of the samples it gets back.
const std::string kData = SKYLARK_STATIONS_DIR;

// googletest builds a new fixture for each test, so each starts with its own directory, settings
// file and station state. Within one test the same check lives on, which the tests of kept
// stations depend on.
class RealStationsTest : public testing::Test {
protected:
    // Runs after the members are built and before the test body, so the table is set before a test
    // asks it for an identifier's code.
    RealStationsTest() { table.SetL(); }

    // Writes the choice straight to the store without going through StationSource::Choose, so a
    // missing file or an unknown place gets stored too. The failure test needs exactly that. The
    // default radius of 40 equals the one an unset store reads as.
    void Choose(const std::string& file, const std::string& places, int radius = 40)
    {
        StationChoice choice;
        choice.FromFile = true;
        choice.File = file;
        choice.Places = places;
        choice.RadiusNm = radius;
        choice.Write(store);
    }

    // Members are built in the order declared, and later ones take earlier ones: general takes
    // messages and log, store takes general and a path in dir, table takes random, and check takes
    // store, table and random. Moving one above something it takes would hand over an object not
    // yet built.
    RecordingMessages messages;
    RecordingLog log;
    GeneralFunctions general{messages, log};
    TempDir dir;
    SettingsStore store{general, dir.File("skylark.ini")};
    MtRandomSource random{11};
    LetterTable table{random};
    IdentCheck check{store, table, random};
};

TEST_F(RealStationsTest, TheChoiceIsKeptInItsSectionAndReadsItsDefaultsWhenUnreadable)
{
    EXPECT_EQ(StationChoice::Read(store), StationChoice{}) << "made-up stations, 40 NM";
    Choose("/data/nav.dat.gz", "KBOS BOS PVD KPVD", 25);
    const StationChoice read = StationChoice::Read(store);
    EXPECT_TRUE(read.FromFile);
    EXPECT_EQ(read.File, "/data/nav.dat.gz");
    EXPECT_EQ(read.Places, "KBOS BOS PVD KPVD");
    EXPECT_EQ(read.RadiusNm, 25);
    // Read from the disk rather than through the store, which shows that the choice reached its
    // section of the file.
    EXPECT_EQ(IniFile::Read(dir.File("skylark.ini"), "IDENTCHECK", "STATIONS"), "FILE");
    // The store held a good 25 just before, so 40 here means a return to the default, not to the
    // last good radius.
    for (const std::string radius : {"7", "0", "305", "40x", ""}) {
        store.Set(keys::IdentStationRadius, radius);
        EXPECT_EQ(StationChoice::Read(store).RadiusNm, 40) << radius;
    }
    // The key held FILE until now, so false shows that an unknown word counts as made-up stations
    // instead of leaving the earlier choice in force.
    store.Set(keys::IdentStations, "SOMETHING");
    EXPECT_FALSE(StationChoice::Read(store).FromFile);
}

TEST_F(RealStationsTest, AChoiceIsWrittenOnlyOnceItsStationsCanBeUsed)
{
    StationSource source;
    StationChoice good;
    good.FromFile = true;
    good.File = kData + "/navaids.csv";
    good.Places = "KBOS";
    StationSource::Outcome outcome = source.Choose(store, good);
    EXPECT_FALSE(outcome.Failed);
    // The first 31 characters are exactly the count, radius and place; the rest of the message is
    // left out of the comparison.
    EXPECT_EQ(outcome.Message.substr(0, 31), "4 stations within 40 NM of KBOS");
    EXPECT_EQ(StationChoice::Read(store), good);
    struct Case {
        std::string file;
        std::string places;
        std::string message;
    };
    // Each row breaks one thing: no file, blank places, places of 254 characters (one more than
    // the 253 allowed), and a well-formed place the file does not know.
    const Case cases[] = {
        {"", "KBOS", "Choose a station file. The stations chosen before stay."},
        {kData + "/navaids.csv", " ",
         "Name a place (an airport's ICAO code or a station's identifier) or a route. The "
         "stations chosen before stay."},
        {kData + "/navaids.csv", std::string(254, 'K'),
         "The file's path or the route is longer than 253 characters, "
         "more than the settings file keeps. The stations chosen before stay."},
        {kData + "/navaids.csv", "KXYZ",
         kData + "/navaids.csv: no airport or station KXYZ. The stations chosen before stay."},
    };
    // Each case starts from a copy of the good choice and goes through the same source, so the
    // store and the four stations held are checked again after each refusal.
    for (const Case& c : cases) {
        StationChoice bad = good;
        bad.File = c.file;
        bad.Places = c.places;
        outcome = source.Choose(store, bad);
        EXPECT_TRUE(outcome.Failed);
        EXPECT_EQ(outcome.Message, c.message);
        EXPECT_EQ(StationChoice::Read(store), good) << "written though it cannot be used";
        EXPECT_EQ(source.Selection().Stations.size(), 4u) << "the stations held before went";
    }
    // Made-up stations: written at once, the file and place kept for another time.
    StationChoice madeUp = good;
    madeUp.FromFile = false;
    // The path is emptied here, yet the store still gives the good one afterwards: choosing
    // made-up stations must not wipe the kept file with an empty path.
    madeUp.File.clear();
    outcome = source.Choose(store, madeUp);
    EXPECT_FALSE(outcome.Failed);
    EXPECT_EQ(outcome.Message, "");
    EXPECT_FALSE(StationChoice::Read(store).FromFile);
    EXPECT_EQ(StationChoice::Read(store).File, good.File);
}

TEST_F(RealStationsTest, RoundsTuneTheSelectionsStationsOfTheChosenKindsWithTheirChartBlocks)
{
    Choose(kData + "/navaids.csv", "KBOS");
    std::map<std::string, int> tuned;
    for (int round = 0; round < 200; ++round) {
        const IdentRound& r = check.NewRound();
        ASSERT_EQ(check.StationNote(), "");
        // Identifier, kind, frequency and name together form the key, so a station drawn with one
        // wrong field adds a fifth entry and breaks the count below.
        ++tuned[r.Tuned.Identifier + " " + IdentRoundMaker::KindText(r.Tuned) + " " +
                IdentRoundMaker::FrequencyText(r.Tuned.Kind, r.Tuned.FrequencyKhz) + " " + r.Tuned.Name];
        EXPECT_EQ(r.Tuned.Code, table.IdentifierCode(r.Tuned.Identifier));
        if (r.Tuned.Identifier == "BOS") {
            EXPECT_EQ(IdentRoundMaker::ChartDetail(r.Tuned), "DME channel 74X");
            EXPECT_GE(r.DmeSlot, 1) << "its DME keys in one slot of four, at 1350 Hz";
        }
    }
    // Within 40 NM of KBOS; the DME alone (GDM) has no kind in the drill and is 48.7 NM off anyway.
    EXPECT_EQ(tuned.size(), 4u);
    for (const char* station : {"BOS VOR-DME 112.70 MHz Boston", "LWM VOR-DME 112.50 MHz Lawrence",
                                "OWD NDB 397 kHz Norwood", "1A NDB 344 kHz Marrowby"}) {
        // Indexing the map adds a station that is missing, so the size has to be checked before
        // this loop. With 200 rounds over four stations the average is 50 each, which leaves wide
        // room for chance above 20.
        EXPECT_GT(tuned[station], 20) << station;
    }
    // A kind left out is not drawn.
    IdentSettings settings = IdentRecord(store).ReadSettings();
    // The fourth flag is the NDB one. Settings are read, changed and written back, so the other
    // fields keep their values.
    settings.Kinds = {false, false, false, true, false};
    IdentRecord(store).WriteSettings(settings);
    for (int round = 0; round < 40; ++round) {
        EXPECT_EQ(check.NewRound().Tuned.Kind, StationKind::Ndb);
    }
}

TEST_F(RealStationsTest, TheWrongStationIsARealNeighbourNamedInTheResult)
{
    Choose(kData + "/navaids.csv", "KBOS");
    IdentSettings settings = IdentRecord(store).ReadSettings();
    // The second flag is the wrong station, leaving it as the one situation to draw.
    settings.Situations = {false, true, false, false, false, false, false, false};
    IdentRecord(store).WriteSettings(settings);
    // The nearest frequency of the selection's stations of the same band.
    const std::map<std::string, std::string> reasons{
        {"BOS", "that was LWM, Lawrence 112.50, not BOS"},
        {"LWM", "that was BOS, Boston 112.70, not LWM"},
        {"OWD", "that was 1A, Marrowby 344, not OWD"},
        {"1A", "that was OWD, Norwood 397, not 1A"},
    };
    std::set<std::string> seen;
    for (int round = 0; round < 60; ++round) {
        const IdentRound& r = check.NewRound();
        ASSERT_EQ(r.Situation, IdentSituation::WrongStation);
        // Two stations fall in each band, so each must be mistaken for the other: 112.70 with
        // 112.50, and 344 with 397. An NDB paired with a VOR would give a reason not in the map.
        EXPECT_EQ(IdentAnswer::Reason(r), reasons.at(r.Tuned.Identifier));
        EXPECT_EQ(r.HeardCode, table.IdentifierCode(r.Heard));
        seen.insert(r.Tuned.Identifier);
        // Answers a round on OWD while no result stands, to check the full feedback sentence once
        // the reason is known.
        if (r.Tuned.Identifier == "OWD" && !check.LastResult()) {
            const std::optional<IdentResult> result = check.Answer(IdentSituation::WrongStation, 60);
            ASSERT_TRUE(result);
            // The ending depends on the round's reception: a clear one stops after the situation,
            // any other adds "Receiver: weak."
            EXPECT_EQ(check.Feedback(), "Right: that was 1A, Marrowby 344, not OWD. Wrong station." +
                                            std::string(r.Receiver == Reception::Clear ? "" : " Receiver: ") +
                                            (r.Receiver == Reception::Clear ? "" : "weak."));
        }
    }
    // Shows that all four entries of the map were really compared.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RealStationsTest, TheOppositeEndIsTheFilesOtherLocalizerOfThatAirportAndFrequency)
{
    Choose(kData + "/nav1150.dat", "KBOS", 5);
    IdentSettings settings = IdentRecord(store).ReadSettings();
    settings.Kinds = {false, false, true, false, false};
    // The sixth flag is the opposite end; the third flag of the kinds above is the localizer.
    settings.Situations = {false, false, false, false, false, true, false, false};
    IdentRecord(store).WriteSettings(settings);
    std::set<std::string> reasons;
    for (int round = 0; round < 40; ++round) {
        const IdentRound& r = check.NewRound();
        if (r.Situation == IdentSituation::OppositeEnd) {
            reasons.insert(IdentAnswer::Reason(r));
        } else {
            // IMDN has no other end on its frequency: it is drawn with the plain situations.
            EXPECT_EQ(r.Tuned.Identifier, "IMDN");
        }
        EXPECT_EQ(IdentRoundMaker::ChartDetail(r.Tuned), "Runway " + r.Tuned.RunwayName);
    }
    // Equality asks for both directions within the 40 rounds and nothing else. The runway named
    // belongs to the localizer heard, not to the one tuned.
    EXPECT_EQ(reasons,
              (std::set<std::string>{"that was IBOS, the localizer of the opposite end, runway 04R, not ILIP",
                                     "that was ILIP, the localizer of the opposite end, runway 22L, not IBOS"}));
}

TEST_F(RealStationsTest, AFileThatFailsIsSaidAndWhatWasThereStays)
{
    // Never read: made-up stations, and the window says why.
    Choose(kData + "/no-such.dat", "KBOS");
    check.NewRound();
    EXPECT_EQ(check.StationNote(),
              kData + "/no-such.dat: cannot be read: No such file or directory. Made-up stations are used.");
    // An empty chart kind marks a made-up station here; the rounds on file stations below expect
    // it filled.
    EXPECT_TRUE(check.Round().Tuned.ChartKind.empty());
    // Read once, then the place is unknown: the stations read before are used.
    Choose(kData + "/nav810.dat", "KBOS", 10);
    check.NewRound();
    EXPECT_EQ(check.StationNote(), "");
    EXPECT_EQ(check.Stations().Message(),
              "5 stations within 10 NM of KBOS (X-Plane nav.dat 810; 3 rows skipped; first: "
              "line 19: latitude 'north').");
    Choose(kData + "/nav810.dat", "KXYZ", 10);
    // Repeated rounds show that the note stays for as long as the stored choice fails, and that
    // the older stations go on being used.
    for (int round = 0; round < 10; ++round) {
        check.NewRound();
        EXPECT_EQ(check.StationNote(),
                  kData + "/nav810.dat: no airport or station KXYZ. The stations read before are used.");
        EXPECT_FALSE(check.Round().Tuned.ChartKind.empty());
    }
    // Back to the place of the stations held: they are used as chosen, and said so again.
    Choose(kData + "/nav810.dat", "KBOS", 10);
    check.NewRound();
    EXPECT_EQ(check.StationNote(), "");
    EXPECT_FALSE(check.Stations().Failed());
    EXPECT_EQ(check.Stations().Message().substr(0, 32), "5 stations within 10 NM of KBOS ");
    // None of the kinds chosen near the place.
    Choose(kData + "/navaids.csv", "KACK", 5);
    IdentSettings settings = IdentRecord(store).ReadSettings();
    settings.Kinds = {false, false, false, true, false};
    IdentRecord(store).WriteSettings(settings);
    check.NewRound();
    EXPECT_EQ(check.StationNote(), "No station of the kinds chosen is within the radius: made-up stations are used.");
    // And the record went on as before: nothing of it was touched.
    EXPECT_EQ(IdentRecord(store).History(), "");
}

TEST_F(RealStationsTest, RouteListenGoesAlongTheRouteKeyingEachIdentTwiceAtItsPitch)
{
    const StationList list = StationFile::Load(kData + "/navaids.csv");
    RouteListen listen(table);
    ASSERT_TRUE(listen.Start(list, SelectStations(list, "KPVD KBOS", 10, "f")));
    std::vector<std::string> order;
    // Start already stands on the first station, so it is noted before the first Next. Next
    // returns false at the last station, which ends the walk.
    do {
        order.push_back(listen.Station().Identifier);
    } while (listen.Next());
    EXPECT_EQ(order, (std::vector<std::string>{"PVD", "OWD", "1A", "BOS"}));
    EXPECT_FALSE(listen.HasNext());
    // Walks back to the first station; the spoken text below and the sound loop at the end both
    // start from there.
    while (listen.Back()) { }
    EXPECT_EQ(listen.Index(), 0);
    EXPECT_EQ(listen.Said(), "Station 1 of 4, 0.0 NM from the route. Providence VORTAC, 115.60 megahertz, " +
                                 SpelledIdentifier("PVD") + ". " + SpelledIdentifiers("DME channel 103X") + ".");

    // Each station's ident, twice, at its kind's pitch: count the tone's rising zero crossings in
    // each stretch of sound between silences.
    struct Heard {
        int stretches = 0;
        double pitch = 0;
    };
    const auto hear = [](const std::vector<std::int16_t>& samples, int rate) {
        Heard heard;
        int crossings = 0;
        long long sounding = 0;
        // Starting with a full second of quiet lets the first tone count as a stretch even when
        // the samples open without silence.
        long long quiet = rate; // a stretch begins after 10 ms of silence
        for (std::size_t i = 1; i < samples.size(); ++i) {
            // Looks at two neighbouring samples, so a single zero where the wave crosses the axis
            // is not taken for silence.
            const bool on = samples[i] != 0 || samples[i - 1] != 0;
            if (on) {
                // At 44100 samples a second the threshold is 441, so shorter gaps do not split a
                // tone in two.
                heard.stretches += quiet >= rate / 100 ? 1 : 0;
                quiet = 0;
                ++sounding;
                crossings += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
            } else {
                ++quiet;
            }
        }
        // One rising crossing per cycle, divided by the sounding time alone: 1020 crossings in
        // 44100 sounding samples give 1020 Hz. Silence throughout gives 0 rather than a division
        // by zero.
        heard.pitch = sounding ? crossings * static_cast<double>(rate) / static_cast<double>(sounding) : 0;
        return heard;
    };
    const int rate = 44100;
    // Stretches are twice the ident's dots and dashes: OWD is --- .-- -.. with 9, 1A is .---- .-
    // with 7, BOS is -... --- ... with 10. The NDBs sound at 400 Hz, the other two at 1020 Hz.
    const std::map<std::string, std::pair<int, double>> expected{
        {"PVD", {2 * 11, 1020}}, {"OWD", {2 * 9, 400}}, {"1A", {2 * 7, 400}}, {"BOS", {2 * 10, 1020}}};
    // A DME alone keys on 1350 Hz, as a DME does.
    RouteListen dme(table);
    // A second listener, so that the first keeps its place at the start of the route.
    ASSERT_TRUE(dme.Start(list, SelectStations(list, "GDM", 1, "f")));
    EXPECT_EQ(IdentRoundMaker::KindText(dme.Station()), "DME");
    EXPECT_NEAR(hear(dme.Sound(7, rate), rate).pitch, 1350, 15);
    EXPECT_EQ(hear(dme.Sound(7, rate), rate).stretches, 2 * 8) << "GDM --. -.. -- is 8 elements";
    do {
        const std::string id = listen.Station().Identifier;
        const std::vector<std::int16_t> sound = listen.Sound(7, rate);
        const Heard heard = hear(sound, rate);
        // Dots and dashes of the ident, twice: PVD .--. ...- -.. is 11 elements.
        EXPECT_EQ(heard.stretches, expected.at(id).first) << id;
        // The 15 Hz of slack covers tones that do not hold a whole number of cycles, and is far
        // less than the gap between the pitches.
        EXPECT_NEAR(heard.pitch, expected.at(id).second, 15) << id;
    } while (listen.Next());
}

} // namespace
