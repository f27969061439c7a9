#include "core/app/CommandLine.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace skylark;

namespace {

TEST(CommandLineTest, AnswersOrRunsOrRefuses)
{
    struct Row {
        std::vector<std::string> args;
        bool run;
        int exitCode;
        std::string out;   // start of standard output
        std::string err;   // start of standard error
    };
    const std::string usage = "\nUsage: skylark [--help] [--version]\n";
    const Row rows[] = {
        {{}, true, 0, "", ""},
        {{"--version"}, false, 0, "skylark 3.0\n", ""},
        {{"--help"}, false, 0, "Usage: skylark [OPTION]...\n", ""},
        {{"-h", "--bogus"}, false, 0, "Usage: skylark [OPTION]...\n", ""},
        {{"-platform", "offscreen", "--style", "fusion", "-reverse"}, true, 0, "", ""},
        {{"-platform", "offscreen", "--version"}, false, 0, "skylark 3.0\n", ""},
        {{"--bogus"}, false, 2, "", "skylark: unknown option '--bogus'" + usage},
        {{"-v"}, false, 2, "", "skylark: unknown option '-v'" + usage},
        {{"lesson.txt"}, false, 2, "", "skylark: unexpected argument 'lesson.txt'" + usage},
        {{"-"}, false, 2, "", "skylark: unexpected argument '-'" + usage},
        {{"-style"}, false, 2, "", "skylark: option '-style' needs a value" + usage},
    };
    for (const Row& row : rows) {
        const CommandLineResult result = CommandLine::Parse(row.args, "3.0");
        const std::string name = row.args.empty() ? "(none)" : row.args.front();
        EXPECT_EQ(result.run, row.run) << name;
        EXPECT_EQ(result.exitCode, row.exitCode) << name;
        EXPECT_EQ(result.out.substr(0, row.out.size()), row.out) << name;
        EXPECT_EQ(result.out.empty(), row.out.empty()) << name;
        EXPECT_EQ(result.err, row.err) << name;
    }
}

TEST(CommandLineTest, HelpTellsWhereTheSettingsFileIs)
{
    const std::string help = CommandLine::HelpText();
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("$XDG_CONFIG_HOME/skylark/ (~/.config/skylark/ by default)"), std::string::npos);
}

TEST(CommandLineTest, RunningExecutableIsThisProgramWithLinksResolved)
{
    const std::optional<std::string> exe = RunningExecutable();
    ASSERT_TRUE(exe.has_value());
    EXPECT_TRUE(std::filesystem::path(*exe).is_absolute());
    EXPECT_EQ(std::filesystem::path(*exe).filename(), "core_tests");
}

} // namespace
