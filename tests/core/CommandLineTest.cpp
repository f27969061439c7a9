/*
 * Checks what the program decides from its arguments and surroundings before a window opens.
 * CommandLine::Parse either lets the run go on or gives an exit code with the text for standard
 * output or standard error; it returns these texts, so the tests can compare them directly.
 * CommandLine::WithoutDisplay may then still end a run, with code 1, where Parse uses 0 for an
 * answer and 2 for a refusal. It gets its variables through a function, while the journal test has
 * to change the real environment of the process and put it back.
 */
#include "core/app/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace skylark;

namespace {

TEST(CommandLineTest, AnswersOrRunsOrRefuses)
{
    struct Row {
        std::vector<std::string> args;
        bool run;
        int exitCode;
        std::string out; // start of standard output
        std::string err; // start of standard error
    };
    // Starts with a line break because it follows the sentence that names the bad argument; every
    // refusal ends with it.
    const std::string usage = "\nUsage: skylark [--help] [--version] [--verbose]\n";
    // Arguments are taken from the left and the first answer or error decides: "-h" answers before
    // "--bogus" is looked at. Qt's options pass with one dash or two, and those with a value take
    // the next argument along, so "offscreen" is not refused as a stray word but a final "-style"
    // is refused for lacking one. A lone dash counts as an argument, not an option.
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
        // An empty expected start matches any text, so the line above would let unwanted output
        // through; this one catches it. Standard error is compared whole.
        EXPECT_EQ(result.out.empty(), row.out.empty()) << name;
        EXPECT_EQ(result.err, row.err) << name;
    }
}

// --verbose is the one option of a run: it may stand anywhere among Qt's options, and the answers
// and refusals of the other options come as they do without it.
TEST(CommandLineTest, VerboseRunsAndIsKept)
{
    struct Row {
        std::vector<std::string> args;
        bool run;
        bool verbose;
        int exitCode;
    };
    // The flag is reported just for a run: beside --version, --help or an unknown option it stays
    // false although it was given. It has to be spelled exactly, so one dash or an added "=1" is
    // refused with code 2.
    const Row rows[] = {
        {{}, true, false, 0},
        {{"--verbose"}, true, true, 0},
        {{"-platform", "offscreen", "--verbose", "-reverse"}, true, true, 0},
        {{"--verbose", "--verbose"}, true, true, 0},
        {{"--verbose", "--version"}, false, false, 0},
        {{"--help", "--verbose"}, false, false, 0},
        {{"--verbose", "--bogus"}, false, false, 2},
        {{"-verbose"}, false, false, 2},
        {{"--verbose=1"}, false, false, 2},
        {{"-platform", "--verbose"}, true, false, 0}, // the platform's name, for Qt to refuse
    };
    for (const Row& row : rows) {
        const CommandLineResult result = CommandLine::Parse(row.args, "3.0");
        // Several rows begin with the same argument, so the failure message joins them all.
        std::string name;
        for (const std::string& arg : row.args) {
            name += arg + " ";
        }
        EXPECT_EQ(result.run, row.run) << name;
        EXPECT_EQ(result.verbose, row.verbose) << name;
        EXPECT_EQ(result.exitCode, row.exitCode) << name;
    }
}

TEST(CommandLineTest, HelpTellsWhereTheSettingsFileIs)
{
    const std::string help = CommandLine::HelpText();
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("--verbose"), std::string::npos);
    EXPECT_NE(help.find("An installed copy keeps it in $XDG_CONFIG_HOME/skylark/ (~/.config/skylark/ by default)"),
              std::string::npos);
    EXPECT_NE(help.find("A copy that was not installed"), std::string::npos);
    EXPECT_NE(help.find("exits with status 1"), std::string::npos);
    // Goes through the text line by line, from start to the next line break, and counts bytes
    // without the break: 100 pass, 101 fail. The help text must end with a line break, since the
    // loop relies on one to close the last line.
    for (std::size_t start = 0, end = 0; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        EXPECT_LE(end - start, 100u) << "a line of --help too long for a terminal: " << help.substr(start, end - start);
    }
}

// Where no window can open, the program ends with a sentence of its own before the toolkit aborts.
TEST(CommandLineTest, WithoutADisplayTheProgramSaysSoAndEnds)
{
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> environment;
        std::vector<std::string> args;
        bool ends;
    };
    // One sign of a usable platform is enough to go on: a display variable with a value,
    // QT_QPA_PLATFORM, or a platform option with one dash or two. DISPLAY set to nothing counts as
    // no display, and other Qt options such as -style do not help.
    const Row rows[] = {
        {"nothing set", {}, {}, true},
        {"empty DISPLAY", {{"DISPLAY", ""}}, {}, true},
        {"other variables only", {{"HOME", "/root"}, {"TERM", "xterm"}}, {"-style", "fusion"}, true},
        {"X11", {{"DISPLAY", ":0"}}, {}, false},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
        {"a platform named", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
        {"a platform option", {}, {"-platform", "offscreen"}, false},
        {"a platform option with two dashes", {}, {"--platform", "vnc"}, false},
    };
    for (const Row& row : rows) {
        // Stands in for the environment, so the display of the machine that runs the tests has no
        // influence. A variable that is not listed gives no value, which differs from one listed
        // as empty.
        const auto variable = [&row](const std::string& name) -> std::optional<std::string> {
            for (const auto& [key, value] : row.environment) {
                if (key == name) {
                    return value;
                }
            }
            return std::nullopt;
        };
        const std::optional<CommandLineResult> result = CommandLine::WithoutDisplay(row.args, variable);
        ASSERT_EQ(result.has_value(), row.ends) << row.name;
        if (result) {
            EXPECT_FALSE(result->run) << row.name;
            EXPECT_EQ(result->exitCode, 1) << row.name;
            EXPECT_TRUE(result->out.empty()) << row.name;
            // Searching backwards from position 0 can match nowhere but at the start, so this asks
            // whether the message begins with the sentence.
            EXPECT_EQ(result->err.rfind("Skylark needs a graphical desktop: no display was found", 0), 0u) << row.name;
            EXPECT_NE(result->err.find("xvfb-run -a skylark"), std::string::npos) << row.name;
            // Qt's own message for a platform that fails to load suggests reinstalling, which
            // would not give the user a display.
            EXPECT_EQ(result->err.find("Reinstalling"), std::string::npos) << row.name;
        }
    }
}

// JOURNAL_STREAM is compared with this process's own standard error.
TEST(CommandLineTest, StandardErrorIsTheJournalsOnlyWhenTheVariableNamesIt)
{
    struct stat st { };
    ASSERT_EQ(::fstat(STDERR_FILENO, &st), 0);
    const char* before = std::getenv("JOURNAL_STREAM");
    // Copied into a string at once, because the pointer from getenv may no longer hold the old
    // value after the changes below.
    const std::optional<std::string> kept = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    // The variable names a stream as device and inode, in decimal with a colon between. The second
    // value keeps the device and adds one to the inode, so a match on the device alone must not
    // count.
    const std::string self = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    const std::string other = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino + 1);
    ::unsetenv("JOURNAL_STREAM");
    EXPECT_FALSE(StandardErrorIsJournal()) << "unset";
    ::setenv("JOURNAL_STREAM", self.c_str(), 1);
    EXPECT_TRUE(StandardErrorIsJournal()) << self;
    ::setenv("JOURNAL_STREAM", other.c_str(), 1);
    EXPECT_FALSE(StandardErrorIsJournal()) << other;
    // Tests in the same process share the environment, so the variable gets its old value back, or
    // is removed again if it was not set.
    if (kept) {
        ::setenv("JOURNAL_STREAM", kept->c_str(), 1);
    } else {
        ::unsetenv("JOURNAL_STREAM");
    }
}

TEST(CommandLineTest, RunningExecutableIsThisProgramWithLinksResolved)
{
    const std::optional<std::string> exe = RunningExecutable();
    ASSERT_TRUE(exe.has_value());
    EXPECT_TRUE(std::filesystem::path(*exe).is_absolute());
    // Bound to the file name of the test program: if its build target is renamed, this name has to
    // change with it.
    EXPECT_EQ(std::filesystem::path(*exe).filename(), "core_tests");
}

} // namespace
