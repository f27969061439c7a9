// How long reading a station file and selecting from it take: an X-Plane nav.dat of about 27,000
// rows (FlightGear's size) and an OurAirports navaids.csv of about 11,000, each plain and gzip, from
// reading the file to the stations within 40 NM of an airport; and from Ident check's first round
// being asked for to the round being there, with such a file chosen (the file read, the stations
// selected, the round drawn). The files are made up here, spread over the earth as the real ones are
// not, with each kind of row in about the share the real files hold. Medians of RUNS runs, in ms, in
// rows a second, and as a share of the 150 ms a learner may wait.
//
//   stations_read [RUNS]
#include "core/identcheck/IdentCheck.h"
#include "core/identcheck/StationPlaces.h"
#include "core/morse/LetterTable.h"
#include "core/morse/RandomSource.h"
#include "core/settings/GeneralFunctions.h"
#include "core/settings/SettingsStore.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace skylark;

namespace {

constexpr double kGoalMs = 150;

std::string Ident(std::mt19937& random, int letters)
{
    std::string text;
    for (int i = 0; i < letters; ++i) {
        text += static_cast<char>('A' + random() % 26);
    }
    return text;
}

// A nav.dat 1150 of rows rows: NDBs, VORs with their DMEs, localizers with glide slopes and
// markers, lone DMEs; airport KBOS among them.
std::string NavDat(int rows, std::mt19937& random)
{
    std::uniform_real_distribution<double> lat(-60, 70);
    std::uniform_real_distribution<double> lon(-180, 180);
    std::string text = "I\n1150 Version - made up for the benchmark\n\n";
    char line[256];
    int n = 0;
    int airport = 0;
    while (n < rows) {
        const double la = n == 0 ? 42.36 : lat(random);
        const double lo = n == 0 ? -71.0 : lon(random);
        const std::string icao = n == 0 ? "KBOS" : "X" + Ident(random, 3); // never KBOS again
        switch (n % 10) {
        case 0: // an airport's ILS: localizer, its DME, glide slope, outer marker
            std::snprintf(line, sizeof line, "4 %.8f %.8f 19 %d 18 35.000 I%s %s K1 %02dR ILS-cat-I\n", la, lo,
                          10810 + 20 * static_cast<int>(random() % 50), Ident(random, 3).c_str(), icao.c_str(),
                          1 + airport++ % 36);
            text += line;
            text += "12 " + std::string(line + 2, line + std::strlen(line) - 10) + "DME-ILS\n";
            text += "6 " + std::string(line + 2);
            text += "7 " + std::string(line + 2);
            n += 4;
            break;
        case 4:
        case 5:
        case 6: {
            const std::string id = Ident(random, 3);
            std::snprintf(line, sizeof line, "3 %.8f %.8f 100 %d 130 -15.000 %s ENRT K1 PLACE%d VOR-DME\n", la, lo,
                          10800 + 5 * static_cast<int>(random() % 200), id.c_str(), n);
            text += line;
            text += "12 " + std::string(line + 2, line + std::strlen(line) - 1) + " DME\n";
            n += 2;
            break;
        }
        default:
            std::snprintf(line, sizeof line, "2 %.8f %.8f 0 %d 25 0.000 %s ENRT K1 BEACON%d NDB\n", la, lo,
                          200 + static_cast<int>(random() % 300), Ident(random, 2).c_str(), n);
            text += line;
            n += 1;
            break;
        }
    }
    return text + "99\n";
}

std::string Csv(int rows, std::mt19937& random)
{
    std::uniform_real_distribution<double> lat(-60, 70);
    std::uniform_real_distribution<double> lon(-180, 180);
    std::string text = "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
                       "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
                       "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
                       "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n";
    char line[512];
    for (int n = 0; n < rows; ++n) {
        const bool ndb = n % 2 == 0;
        std::snprintf(line, sizeof line,
                      "%d,\"Place_%d\",\"%s\",\"Place %d\",\"%s\",%d,%.6f,%.6f,100,\"US\",,,,,,,-14.2,\"BOTH\","
                      "\"LOW\",\"%s\"\n",
                      n, n, Ident(random, ndb ? 2 : 3).c_str(), n, ndb ? "NDB" : "VOR-DME",
                      ndb ? 200 + static_cast<int>(random() % 300) : 108000 + 50 * static_cast<int>(random() % 200),
                      n == 0 ? 42.36 : lat(random), n == 0 ? -71.0 : lon(random), n == 0 ? "KBOS" : "");
        text += line;
    }
    return text;
}

void Write(const std::string& path, const std::string& text, bool gzip)
{
    if (gzip) {
        gzFile file = gzopen(path.c_str(), "wb9");
        gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
        gzclose(file);
    } else {
        std::ofstream(path, std::ios::binary) << text;
    }
}

double Ms(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class QuietMessages final : public MessageSink {
public:
    void ShowError(const std::string&) override { }
};
class QuietLog final : public LogSink {
public:
    void Log(LogLevel, std::string_view) override { }
};

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skylark-stations-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::mt19937 random(34);
    const std::string nav = NavDat(27000, random);
    const std::string csv = Csv(11000, random);
    struct File {
        std::string name;
        std::string path;
        int rows;
    };
    const File files[] = {{"nav.dat, 27,000 rows", (dir / "nav.dat").string(), 27000},
                          {"nav.dat.gz, 27,000 rows", (dir / "nav.dat.gz").string(), 27000},
                          {"navaids.csv, 11,000 rows", (dir / "navaids.csv").string(), 11000},
                          {"navaids.csv.gz, 11,000 rows", (dir / "navaids.csv.gz").string(), 11000}};
    Write(files[0].path, nav, false);
    Write(files[1].path, nav, true);
    Write(files[2].path, csv, false);
    Write(files[3].path, csv, true);

    std::printf("station files, read and the stations within 40 NM of KBOS selected (median of %d runs):\n", runs);
    for (const File& file : files) {
        std::vector<double> read;
        std::vector<double> select;
        std::size_t stations = 0;
        int skipped = 0;
        for (int run = 0; run < runs; ++run) {
            StationList list;
            read.push_back(Ms([&] { list = StationFile::Load(file.path); }));
            StationSelection selection;
            select.push_back(Ms([&] { selection = SelectStations(list, "KBOS", 40, file.path); }));
            stations = list.Stations.size();
            skipped = list.Skipped;
        }
        const double whole = Median(read) + Median(select);
        std::printf("  %-28s read %6.1f ms (%7.0f rows a second), select %5.1f ms; %zu stations, %d rows skipped; "
                    "%.2f of the 150 ms\n",
                    file.name.c_str(), Median(read), file.rows / (Median(read) / 1000), Median(select), stations,
                    skipped, whole / kGoalMs);
    }

    // Ident check's first round with the largest file chosen: a new check each run, as a window opens.
    QuietMessages messages;
    QuietLog log;
    GeneralFunctions general(messages, log);
    std::vector<double> first;
    for (int run = 0; run < runs; ++run) {
        const std::string ini = (dir / ("skylark-" + std::to_string(run) + ".ini")).string();
        SettingsStore settings(general, ini);
        StationChoice choice;
        choice.FromFile = true;
        choice.File = files[1].path;
        choice.Places = "KBOS";
        choice.Write(settings);
        MtRandomSource source(static_cast<std::uint32_t>(run + 1));
        LetterTable table(source);
        table.SetL();
        IdentCheck check(settings, table, source);
        first.push_back(Ms([&] { check.NewRound(); }));
        if (!check.StationNote().empty() || check.Round().Tuned.ChartKind.empty()) {
            std::fprintf(stderr, "the first round was not on the file's stations: %s (%s)\n",
                         check.StationNote().c_str(), check.Stations().Message().c_str());
            return 1;
        }
    }
    std::printf("Ident check, from asking for the first round to the round, nav.dat.gz chosen: median %.1f ms, "
                "worst %.1f ms; %.2f of the 150 ms\n",
                Median(first), *std::max_element(first.begin(), first.end()), Median(first) / kGoalMs);
    std::filesystem::remove_all(dir);
    return 0;
}
