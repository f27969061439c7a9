// The station reader against small files of each format (tests/data/stations), and against files
// that are not station files at all. Expected distances were worked out apart from the program, by
// the haversine and cross-track formulas, from the fixture's positions.
#include "core/app/StationCommand.h"
#include "core/identcheck/StationPlaces.h"
#include "fakes/Fakes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace skylark;

namespace {

// Station files of several formats are loaded from disk or built in memory, then checked in three
// stages. The first stage checks the parsed list: its stations, and the bad rows it counted or the
// error that stopped it. The second checks the distance geometry and the choice of stations near a
// place or along a route. The third runs the same work through the command line and checks its
// exit code and output. The same fixtures serve all three stages, so a changed row or line in one
// of them shifts expected counts, line numbers and distances in several tests.
const std::string kData = SKYLARK_STATIONS_DIR;

// An identifier alone is not a key: navaids.csv holds BOS both as a VOR-DME and as an NDB, so the
// kind must match too. The first match in file order wins. The pointer points into the list's own
// vector and is good only while that list lives unchanged.
const NavStation* Find(const StationList& list, std::string_view identifier, NavKind kind)
{
    for (const NavStation& station : list.Stations) {
        if (station.Identifier == identifier && station.Kind == kind) {
            return &station;
        }
    }
    return nullptr;
}

// What a station should read as: identifier, kind, frequency as printed, name, airport.
struct Expected {
    std::string Identifier;
    NavKind Kind;
    // The text form depends on the kind: a VOR's 112700 kHz is expected as "112.70", an NDB's 397
    // kHz as "397".
    std::string Frequency;
    std::string Name;
    std::string Airport;
};

// The size check and the lookups work together: a lookup finds a station that is missing or
// misread, the size one that should not be there. Order in the file is not checked.
void ExpectStations(const StationList& list, const std::vector<Expected>& expected, const std::string& file)
{
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
    // checks still run and report.
    ASSERT_TRUE(list.Ok()) << file << ": " << list.Error;
    // A wrong count does not stop the helper, so the loop can still name the station that is
    // missing.
    EXPECT_EQ(list.Stations.size(), expected.size()) << file;
    for (const Expected& e : expected) {
        const NavStation* station = Find(list, e.Identifier, e.Kind);
        // Must stop here on null, since the next lines dereference the pointer.
        ASSERT_NE(station, nullptr) << file << ": " << e.Identifier << " " << StationFile::KindText(e.Kind);
        EXPECT_EQ(StationFile::FrequencyText(station->Kind, station->FrequencyKhz), e.Frequency) << e.Identifier;
        EXPECT_EQ(station->Name, e.Name) << e.Identifier;
        EXPECT_EQ(station->Airport, e.Airport) << e.Identifier;
    }
}

// The eight good rows include a comma inside a quoted name, an identifier that starts with a digit
// and a BOS that occurs twice with different kinds.
TEST(StationFileTest, OurAirportsCsvIsReadByItsHeadersColumnsAndItsBadRowsAreCounted)
{
    const StationList list = StationFile::Load(kData + "/navaids.csv");
    EXPECT_EQ(list.Format, "OurAirports navaids.csv");
    ExpectStations(list,
                   {{"BOS", NavKind::VorDme, "112.70", "Boston", "KBOS"},
                    {"PVD", NavKind::Vortac, "115.60", "Providence", "KPVD"},
                    {"LWM", NavKind::VorDme, "112.50", "Lawrence", ""},
                    {"OWD", NavKind::Ndb, "397", "Norwood", "KOWD"},
                    {"ACK", NavKind::VorDme, "116.20", "Nantucket, Mass", "KACK"},
                    {"1A", NavKind::Ndb, "344", "Marrowby", ""},
                    {"BOS", NavKind::Ndb, "345", "Bossangoa", "FEGO"},
                    {"GDM", NavKind::Dme, "110.60", "Gardner", ""}},
                   "navaids.csv");
    // A bad latitude, a frequency that is no number, one out of the band, a type not listed, a quote
    // left open; the blank line is no row.
    EXPECT_EQ(list.SkippedText(), "5 rows skipped; first: line 10: latitude 'x'");
}

TEST(StationFileTest, NavDatIsReadByItsVersionPlainOrGzipWithItsDmesPairedAndLocalizersNamed)
{
    // What all three versions must give alike, with names in the file's capitals. LWM is a plain
    // VOR here though the CSV has it as a VOR-DME, and GDM stays a lone DME because no VOR takes
    // it in.
    const std::vector<Expected> common = {
        {"BOS", NavKind::VorDme, "112.70", "BOSTON", ""},
        {"PVD", NavKind::Vortac, "115.60", "PROVIDENCE", ""},
        {"LWM", NavKind::Vor, "112.50", "LAWRENCE", ""},
        {"IBOS", NavKind::Localizer, "110.30", "KBOS 04R", "KBOS"},
        {"ILIP", NavKind::Localizer, "110.30", "KBOS 22L", "KBOS"},
        {"IMDN", NavKind::Localizer, "109.50", "KBOS 27", "KBOS"},
        {"GDM", NavKind::Dme, "110.60", "GARDNER", ""},
        {"1A", NavKind::Ndb, "344", "MARROWBY", ""},
    };
    struct Case {
        std::string file;
        std::string format;
        // Empty for version 810, whose NDB row gives no airport; the same station reads KOWD in
        // the two later files.
        std::string owdAirport; // from 1100 on every row names its airport (or ENRT)
        std::string cefAirport;
    };
    // The gzip file goes through the same Load call as the plain ones, so unpacking has to happen
    // inside the reader.
    for (const Case& c : {Case{"nav810.dat", "X-Plane nav.dat 810", "", ""},
                          Case{"nav1150.dat", "X-Plane nav.dat 1150", "KOWD", "KCEF"},
                          Case{"nav1200.dat.gz", "X-Plane nav.dat 1200", "KOWD", "KCEF"}}) {
        const StationList list = StationFile::Load(kData + "/" + c.file);
        EXPECT_EQ(list.Format, c.format);
        std::vector<Expected> expected = common;
        expected.push_back({"OWD", NavKind::Ndb, "397", "NORWOOD", c.owdAirport});
        expected.push_back({"CEF", NavKind::Tacan, "115.80", "WESTOVER", c.cefAirport});
        ExpectStations(list, expected, c.file);
        // The glide slope and the marker are not listed; the DMEs of BOS, PVD and IBOS joined them.
        EXPECT_EQ(list.SkippedText(), "3 rows skipped; first: line 19: latitude 'north'") << c.file;
    }
}

TEST(StationFileTest, AFileOfAnotherKindIsAnErrorNamingFileAndLineAndNothingElse)
{
    // The compressed bytes as they are on disk. Cutting them in half further down keeps the gzip
    // header, so the file is still taken for gzip and fails for ending early.
    const std::string gz = skylark::test::ReadFile(kData + "/nav1200.dat.gz");
    std::string junk(4096, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i) {
        // Repeatable noise: 131 is odd, so each run of 256 bytes holds every byte value once,
        // zeros included. It starts 7, 138, 13, which is not the gzip mark 1f 8b.
        junk[i] = static_cast<char>((i * 131 + 7) % 256);
    }
    struct Case {
        std::string name;
        std::string bytes;
        std::string error; // the start of the error
    };
    // The name passed to Read is "f", and errors start with it. In the gzip of junk, the byte
    // after the two mark bytes is 7, where gzip's deflate method is 8, so it is refused as corrupt
    // rather than truncated.
    const Case cases[] = {
        {"empty", "", "f: line 1: not a navaid file"},
        {"binary junk", junk, "f: line 1: not a navaid file"},
        {"a web page", "<!DOCTYPE html>\n<html><body>Not found</body></html>\n", "f: line 1: not a navaid file"},
        {"an old nav.dat", "I\n740 Version - old\n 2 42.0 -71.0 0 397 25 0.0 OWD NORWOOD NDB\n99\n",
         "f: line 2: X-Plane nav.dat version 740, not one this reads (810 to 1200)"},
        {"a future nav.dat", "A\n1300 Version\n99\n", "f: line 2: X-Plane nav.dat version 1300"},
        {"a truncated gzip", gz.substr(0, gz.size() / 2), "f: gzip file truncated"},
        {"a gzip of junk", "\x1f\x8b" + junk, "f: gzip file corrupt"},
        {"a CSV of other columns", "id,name,lat,lon\n1,x,2,3\n", "f: line 1: not a navaid file"},
    };
    for (const Case& c : cases) {
        const StationList list = StationFile::Read(c.bytes, "f");
        EXPECT_FALSE(list.Ok()) << c.name;
        // Only the start is compared, so an error may go on with more detail; the whole text is
        // printed on failure.
        EXPECT_EQ(list.Error.substr(0, c.error.size()), c.error) << c.name << ": " << list.Error;
        // A failed file must leave no stations behind, even if some rows could have been read
        // before the error.
        EXPECT_TRUE(list.Stations.empty()) << c.name;
    }
    const StationList missing = StationFile::Load(kData + "/no-such-file.csv");
    // Compared in full, including the operating system's own text for a missing file, so this line
    // depends on the platform's wording.
    EXPECT_EQ(missing.Error, kData + "/no-such-file.csv: cannot be read: No such file or directory");
}

TEST(StationFileTest, AHugeRowOrOutOfRangeNumbersAreSkippedRowsNotAFailedFile)
{
    const std::string csv = skylark::test::ReadFile(kData + "/navaids.csv");
    // The fixture's own header, with its newline, keeps the rows below in the column order that
    // the reader looks up by name.
    const std::string header = csv.substr(0, csv.find('\n') + 1);
    const std::string good = "1,\"\",\"BOS\",\"Boston\",\"VOR-DME\",112700,42.3574,-70.9895,20,\"US\"\n";
    const std::string text =
        header + "2,\"\",\"" + std::string(1 << 20, 'Q') + "\",\"x\",\"VOR\",113000,42,-71\n" +
        "3,\"\",\"LAT\",\"x\",\"VOR\",113000,91,-71\n" + "4,\"\",\"LON\",\"x\",\"VOR\",113000,42,1e308\n" +
        "5,\"\",\"NAN\",\"x\",\"VOR\",nan,42,-71\n" + "6,\"\",\"TOOLONGID\",\"x\",\"VOR\",113000,42,-71\n" + good;
    const StationList list = StationFile::Read(text, "big.csv");
    ASSERT_TRUE(list.Ok()) << list.Error;
    ASSERT_EQ(list.Stations.size(), 1u);
    EXPECT_EQ(list.Stations[0].Identifier, "BOS");
    EXPECT_EQ(list.Stations[0].Line, 7);
    EXPECT_EQ(list.SkippedText(), "5 rows skipped; first: line 2: longer than 4096 bytes");
}

TEST(StationPlacesTest, DistancesAreGreatCircleAndALegsEndsBoundIt)
{
    // One degree of a great circle is 60.04 NM on the mean earth.
    EXPECT_NEAR(GreatCircleNm({0, 0}, {1, 0}), 60.04, 0.01);
    // Positions are latitude, then longitude. The longitudes differ by 359 degrees as numbers, but
    // the short way round is one degree.
    EXPECT_NEAR(GreatCircleNm({0, 179.5}, {0, -179.5}), 60.04, 0.01); // across the date line
    // Half a degree up to the pole and half a degree down the other side make one degree.
    EXPECT_NEAR(GreatCircleNm({89.5, 0}, {89.5, 180}), 60.04, 0.01);  // across the pole
    // Starts at a value none of these legs gives, so a call that leaves it unset fails the check
    // after it.
    double along = -1;
    // The point comes first, then the leg's start and end. The leg runs along the equator, so the
    // point is one degree off it, and 5 degrees along is 5 x 60.04 = 300.2 NM.
    EXPECT_NEAR(LegDistanceNm({1, 5}, {0, 0}, {0, 10}, &along), 60.04, 0.01);
    EXPECT_NEAR(along, 300.2, 0.1);
    EXPECT_NEAR(LegDistanceNm({0, 12}, {0, 0}, {0, 10}, &along), 120.08, 0.01); // beyond the end
    // Held at the leg's end, 10 degrees or 600.4 NM; the point itself lies at 12 degrees, about
    // 720.5 NM.
    EXPECT_NEAR(along, 600.4, 0.1);
    EXPECT_NEAR(LegDistanceNm({0, -3}, {0, 0}, {0, 10}, &along), 180.12, 0.01); // before the start
    EXPECT_NEAR(along, 0, 1e-9);
    // With both ends equal the leg has no direction, so the result has to be the plain distance to
    // that point. Routes reach this case when two neighbouring places resolve to one position.
    EXPECT_NEAR(LegDistanceNm({2, 0}, {0, 0}, {0, 0}), 120.08, 0.01); // a leg of no length
}

TEST(StationPlacesTest, NearAPlaceAndAlongARouteEachFormatSelectsTheSameStations)
{
    struct Case {
        std::string file;
        std::string places;
        double radius;
        // Tab-separated identifier, kind, frequency, name and distance in NM, nearest first. At
        // equal distance the identifier decides: ACK precedes BOS and PVD at 0.0 although the
        // route reaches it last.
        std::string lines;
    };
    // Places may be split by spaces or commas and written in small letters. "KBOS, BOS PVD KPVD
    // ACK" names the same spot twice in a row, which gives legs of no length. The radius of 10 in
    // the third case drops OWD at 12.7 and LWM at 21.8 from the list above it.
    const Case cases[] = {
        // KBOS is where the file's own KBOS stations are: the VOR-DME in the CSV ...
        {"navaids.csv", "KBOS", 40,
         "BOS\tVOR-DME\t112.70\tBoston\t0.0\n1A\tNDB\t344\tMarrowby\t7.6\nOWD\tNDB\t397\tNorwood\t12.9\n"
         "LWM\tVOR-DME\t112.50\tLawrence\t22.4\n"},
        // ... the centre of its three localizers in a nav.dat.
        {"nav810.dat", "kbos", 40,
         "IMDN\tLOC\t109.50\tKBOS 27\t0.5\nILIP\tLOC\t110.30\tKBOS 22L\t0.7\nBOS\tVOR-DME\t112.70\tBOSTON\t0.9\n"
         "IBOS\tLOC\t110.30\tKBOS 04R\t1.0\n1A\tNDB\t344\tMARROWBY\t8.4\nOWD\tNDB\t397\tNORWOOD\t12.7\n"
         "LWM\tVOR\t112.50\tLAWRENCE\t21.8\n"},
        {"nav1200.dat.gz", "KBOS", 10,
         "IMDN\tLOC\t109.50\tKBOS 27\t0.5\nILIP\tLOC\t110.30\tKBOS 22L\t0.7\nBOS\tVOR-DME\t112.70\tBOSTON\t0.9\n"
         "IBOS\tLOC\t110.30\tKBOS 04R\t1.0\n1A\tNDB\t344\tMARROWBY\t8.4\n"},
        // A route: within the radius of any leg, from the nearest leg.
        {"navaids.csv", "KBOS PVD", 10,
         "BOS\tVOR-DME\t112.70\tBoston\t0.0\nPVD\tVORTAC\t115.60\tProvidence\t0.0\nOWD\tNDB\t397\tNorwood\t2.6\n"
         "1A\tNDB\t344\tMarrowby\t6.5\n"},
        {"navaids.csv", "KBOS, BOS PVD KPVD ACK", 3,
         "ACK\tVOR-DME\t116.20\tNantucket, Mass\t0.0\nBOS\tVOR-DME\t112.70\tBoston\t0.0\n"
         "PVD\tVORTAC\t115.60\tProvidence\t0.0\nOWD\tNDB\t397\tNorwood\t2.6\n"},
        {"navaids.csv", "KACK", 40, "ACK\tVOR-DME\t116.20\tNantucket, Mass\t0.0\n"},
    };
    for (const Case& c : cases) {
        const StationList list = StationFile::Load(kData + "/" + c.file);
        const StationSelection selection = SelectStations(list, c.places, c.radius, c.file);
        ASSERT_TRUE(selection.Ok()) << selection.Error;
        // The selection refers to stations by their index, so it has to be printed with the very
        // list it was made from.
        EXPECT_EQ(SelectionLines(list, selection), c.lines) << c.file << " " << c.places;
    }
}

TEST(StationPlacesTest, AnIdentifierSeveralStationsShareIsTheOneNearTheRoute)
{
    const StationList list = StationFile::Load(kData + "/navaids.csv");
    // Alone, BOS is the file's first BOS; beside KPVD, the Boston VOR-DME, not the NDB in Africa.
    const StationSelection alone = SelectStations(list, "BOS", 1, "navaids.csv");
    // Picking one of several stations is not an error, but it must leave a note saying which was
    // taken and from which line.
    ASSERT_EQ(alone.Notes.size(), 1u);
    EXPECT_EQ(alone.Notes[0], "BOS names 2 stations; taken: VOR-DME Boston 112.70 (line 2)");
    const StationSelection route = SelectStations(list, "KPVD BOS", 1, "navaids.csv");
    EXPECT_EQ(SelectionLines(list, route), "BOS\tVOR-DME\t112.70\tBoston\t0.0\nPVD\tVORTAC\t115.60\tProvidence\t0.0\n");
    // Stations in the order the flight meets them.
    const std::vector<SelectedStation> ordered = SelectStations(list, "KPVD KBOS", 10, "f").AlongRoute();
    std::string order;
    for (const SelectedStation& s : ordered) {
        order += list.Stations[s.Index].Identifier + " ";
    }
    EXPECT_EQ(order, "PVD OWD 1A BOS ");
    // Behind the route's start, abeam one point: the nearest first (BOS, then LWM 22.4 NM off).
    order.clear();
    // BOS and LWM both count as 0 NM along, as LegDistanceNm gives for a point before the start,
    // so their distance from the route breaks the tie.
    for (const SelectedStation& s : SelectStations(list, "KBOS PVD", 40, "f").AlongRoute()) {
        order += list.Stations[s.Index].Identifier + " ";
    }
    EXPECT_EQ(order, "BOS LWM 1A OWD PVD ");

    const StationSelection unknown = SelectStations(list, "KBOS KXYZ", 40, "navaids.csv");
    // One unknown place fails the whole route; the places that were found are not used alone.
    EXPECT_EQ(unknown.Error, "navaids.csv: no airport or station KXYZ");
    // A file with a header and nothing else that could be read says so, not that the place is unknown.
    const StationList empty =
        StationFile::Read("ident,type,frequency_khz,latitude_deg,longitude_deg\nBOS,VOR,1,x,y\n", "empty.csv");
    // Five columns are enough for the file to count as a navaids CSV. The row is bad in several
    // fields but is counted once, with the latitude as its reason. The empty list is reported
    // before KBOS is looked up.
    EXPECT_EQ(SelectStations(empty, "KBOS", 40, "empty.csv").Error,
              "empty.csv: holds no station that could be read (1 row skipped; first: line 2: latitude 'x')");
}

TEST(StationCommandTest, PrintsTheSelectionOrOneLineSayingWhatAndWhere)
{
    const std::string csv = kData + "/navaids.csv";
    const std::string usage =
        "Usage: skylark --stations FILE (--near PLACE | --route \"PLACE PLACE ...\") [--radius NM]\n";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        // Matched from the start only, while out must match in full. Where the expected text ends
        // with the usage, the usage is checked too; the radius cases stop before it.
        std::string err;
    };
    // Skipped rows are reported on the error stream with exit code 0, so the output stays pure
    // station lines. The radius of 2.5 just leaves out OWD, 2.6 NM from the leg. The other cases
    // exit with 2 and print nothing to out.
    const Case cases[] = {
        {{"--stations", csv, "--near", "KACK"},
         0,
         "ACK\tVOR-DME\t116.20\tNantucket, Mass\t0.0\n",
         "skylark: " + csv + ": 5 rows skipped; first: line 10: latitude 'x'\n"},
        {{"--verbose", "--stations=" + csv, "--route", "kbos pvd", "--radius=2.5"},
         0,
         "BOS\tVOR-DME\t112.70\tBoston\t0.0\nPVD\tVORTAC\t115.60\tProvidence\t0.0\n",
         "skylark: " + csv + ": 5 rows skipped; first: line 10: latitude 'x'\n"},
        {{"--stations", csv, "--near", "KXYZ"}, 2, "", "skylark: " + csv + ": no airport or station KXYZ\n"},
        {{"--stations", kData + "/nope.dat", "--near", "KBOS"},
         2,
         "",
         "skylark: " + kData + "/nope.dat: cannot be read: No such file or directory\n"},
        {{"--near", "KBOS"}, 2, "", "skylark: --near, --route and --radius need --stations FILE\n" + usage},
        {{"--stations", csv},
         2,
         "",
         "skylark: --stations needs one of --near PLACE and --route \"PLACE PLACE ...\"\n" + usage},
        {{"--stations", csv, "--near", "KBOS", "--route", "KBOS PVD"},
         2,
         "",
         "skylark: --near and --route do not go together: give one of them\n" + usage},
        {{"--stations", csv, "--near", "KBOS", "--radius", "-1"}, 2, "", "skylark: --radius '-1': a distance in NM"},
        {{"--stations", csv, "--near", "KBOS", "--radius", "40x"}, 2, "", "skylark: --radius '40x'"},
        {{"--stations", csv, "--near"}, 2, "", "skylark: option '--near' needs a value\n" + usage},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = CommandLine::Parse(c.args, "3.0");
        // The command is finished inside Parse, whether it worked or failed, so the program must
        // not go on to start.
        EXPECT_FALSE(result.run) << c.args[0];
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << " " << result.err;
        EXPECT_EQ(result.out, c.out) << c.args[0];
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err) << c.args[0];
    }
    // A file that is no station file: one line, with the line it stopped at.
    const std::string notes = testing::TempDir() + "/notes.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Parse reads it.
    std::ofstream(notes) << "Fly the ILS to runway 04R\n";
    const CommandLineResult notStations = CommandLine::Parse({"--stations", notes, "--near", "X"}, "3.0");
    EXPECT_EQ(notStations.exitCode, 2);
    EXPECT_EQ(notStations.err.find("skylark: " + notes + ": line 1: not a navaid file"), 0u) << notStations.err;
    // Exactly one newline also proves that the usage is not added: the options were right and the
    // file was at fault.
    EXPECT_EQ(std::count(notStations.err.begin(), notStations.err.end(), '\n'), 1);
}

} // namespace
