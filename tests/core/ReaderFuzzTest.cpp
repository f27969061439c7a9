// The readers of outside files, fed thousands of damaged copies of good ones: bytes changed, cut
// short, doubled, lines run together, numbers swapped for huge or odd ones. Whatever comes in, a
// reader ends with a result that holds (a station is in range, a setting is whole text), and under
// `make sanitize` any read past a buffer ends the test. The damage is drawn from a fixed seed, so a
// failure repeats; SKYLARK_FUZZ_ROUNDS runs more rounds.
#include "core/identcheck/StationPlaces.h"
#include "core/settings/IniFile.h"
#include "fakes/Fakes.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace skylark;

namespace {

const std::string kData = SKYLARK_STATIONS_DIR;

int Rounds()
{
    const char* rounds = std::getenv("SKYLARK_FUZZ_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 3000;
}

// One to four kinds of damage to a copy of text.
std::string Damaged(std::string text, std::mt19937& random)
{
    static const std::string kPieces[] = {
        "\"",     ",",      "\n",         "\r", "\t",       "\x1f\x8b",           "99\n", "1e308",
        "-nan",   "inf",    "9999999999", "-0", "\xff\xfe", std::string(1, '\0'), "I\n",  "1200 Version\n",
        "\"\"\"", "VORTAC", "  4 "};
    const auto draw = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const int damages = 1 + static_cast<int>(draw(4));
    for (int d = 0; d < damages; ++d) {
        const std::size_t at = draw(text.size() + 1);
        switch (draw(6)) {
        case 0: // a byte changed
            if (!text.empty()) {
                text[std::min(at, text.size() - 1)] = static_cast<char>(draw(256));
            }
            break;
        case 1: // cut short
            text.resize(at);
            break;
        case 2: // a piece put in
            text.insert(at, kPieces[draw(std::size(kPieces))]);
            break;
        case 3: // a stretch doubled
            text.insert(at, text.substr(at, draw(200)));
            break;
        case 4: // a stretch taken out
            text.erase(at, draw(80));
            break;
        default: // a long run of one byte
            text.insert(at, std::string(draw(8000), static_cast<char>(draw(256))));
            break;
        }
    }
    return text;
}

void ExpectSane(const StationList& list)
{
    if (!list.Ok()) {
        EXPECT_TRUE(list.Stations.empty());
        EXPECT_EQ(list.Error.find('\n'), std::string::npos) << "an error is one line";
        return;
    }
    for (const NavStation& s : list.Stations) {
        ASSERT_TRUE(std::isfinite(s.Latitude) && std::abs(s.Latitude) <= 90) << s.Line;
        ASSERT_TRUE(std::isfinite(s.Longitude) && std::abs(s.Longitude) <= 180) << s.Line;
        ASSERT_TRUE(!s.Identifier.empty() && s.Identifier.size() <= 5) << s.Line;
        ASSERT_GT(s.FrequencyKhz, 0) << s.Line;
        ASSERT_GT(s.Line, 0);
    }
}

TEST(ReaderFuzzTest, DamagedStationFilesAreReadOrRefusedAndNeverCrash)
{
    std::mt19937 random(20261218);
    const std::string files[] = {"navaids.csv", "nav810.dat", "nav1150.dat", "nav1200.dat.gz"};
    int read = 0;
    int refused = 0;
    for (int round = 0; round < Rounds(); ++round) {
        const std::string& file = files[static_cast<std::size_t>(round) % std::size(files)];
        const StationList list = StationFile::Read(Damaged(skylark::test::ReadFile(kData + "/" + file), random), file);
        ExpectSane(list);
        (list.Ok() ? read : refused)++;
        if (list.Ok() && round % 16 == 0) {
            // Selecting from whatever was read holds too.
            const StationSelection selection = SelectStations(list, "KBOS BOS PVD", 40, file);
            for (const SelectedStation& s : selection.Stations) {
                ASSERT_LT(s.Index, list.Stations.size());
                ASSERT_LE(s.Distance, 40.0);
            }
        }
    }
    // Both ends were reached: damage that leaves a file readable, and damage that does not.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST(ReaderFuzzTest, DamagedSettingsFilesAreReadAndUpdatedAndNeverCrash)
{
    std::mt19937 random(1218);
    const std::string good = "[SETTINGS]\nSOUND=TRUE\nWPM=12\n\n[IDENTCHECK]\nHISTORY=1101\nSTATIONFILE=/x/nav.dat\n";
    for (int round = 0; round < Rounds(); ++round) {
        const std::string text = Damaged(good, random);
        const std::optional<std::string> value = IniFile::Lookup(text, "IDENTCHECK", "HISTORY");
        if (value) {
            EXPECT_EQ(value->find('\n'), std::string::npos);
        }
        // Writing a key back leaves it readable as written, whatever was around it.
        const std::string updated = IniFile::Update(text, "IDENTCHECK", "HISTORY", "0110");
        EXPECT_EQ(IniFile::Lookup(updated, "IDENTCHECK", "HISTORY"), std::optional<std::string>("0110")) << round;
    }
}

} // namespace
