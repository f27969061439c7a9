#include "core/app/ProgramFiles.h"
#include "core/morse/MorsePlayer.h"
#include "fakes/Fakes.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace skylark::test {
namespace {

// A prefix laid out as the install rules lay it out: PREFIX/lib/skylark is the program directory,
// PREFIX/share/skylark the data folder; each row puts files in one, both or neither.
TEST(ProgramFilesTest, FindsEachFileBesideTheProgramElseInTheInstalledDataFolder)
{
    const std::string manual(ManualFile);
    const std::string dit(MorsePlayer::DitFile);
    struct Row {
        const char* name;
        std::vector<std::string> files; // relative to PREFIX
        std::string asked;
        const char* expected; // "lib" (the program directory) or "share"
    };
    const Row rows[] = {
        {"the build tree or a portable copy", {"lib/skylark/" + manual}, manual, "lib"},
        {"installed", {"share/skylark/" + manual}, manual, "share"},
        {"the copy beside the program comes first",
         {"lib/skylark/" + manual, "share/skylark/" + manual},
         manual,
         "lib"},
        {"in neither place: where it belongs, beside the program", {}, manual, "lib"},
        {"only the file asked for counts", {"share/skylark/" + dit}, manual, "lib"},
        {"the sound files the same way", {"lib/skylark/" + manual, "share/skylark/" + dit}, dit, "share"},
    };
    for (const Row& row : rows) {
        TempDir prefix;
        const std::string programDir = prefix.File("lib/skylark");
        std::filesystem::create_directories(programDir);
        std::filesystem::create_directories(prefix.File("share/skylark"));
        for (const std::string& file : row.files) {
            WriteFile(prefix.File(file), "x");
        }
        PosixSettingsSystem system([](const std::string&) { return std::nullopt; });
        const std::string expected = std::string(row.expected) == "lib" ? programDir : prefix.File("share/skylark");
        EXPECT_EQ(ProgramFilesFolder(programDir, row.asked, system), expected) << row.name;
    }
}

} // namespace
} // namespace skylark::test
