/*
 * Checks path joining, error wording, settings kept in ini files, and the reading of a leading
 * number into 16 bits. Path and number cases are tables fed to parameterised tests, and the number
 * table is run again under a decimal comma locale. The ini tests build a GeneralFunctions on
 * recording messages and a recording log, write into a temporary folder, then look at what was
 * logged and that no error dialog was asked for.
 */
#include "core/settings/GeneralFunctions.h"
#include "core/settings/NumberRead.h"
#include "fakes/Fakes.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace skylark;
using namespace skylark::test;

namespace {

struct CatCase {
    const char* name;
    const char* path;
    const char* file;
    // With no value CatPathA picks the separator itself, and the cases expect a forward slash. An
    // empty string is a value too: it joins the two parts bare.
    std::optional<std::string_view> separator;
    const char* expected;
};

class CatPath : public testing::TestWithParam<CatCase> { };

TEST_P(CatPath, JoinsWithOneSeparator)
{
    RecordingMessages messages;
    RecordingLog log;
    GeneralFunctions general(messages, log);
    const CatCase& c = GetParam();
    EXPECT_EQ(general.CatPathA(c.path, c.file, c.separator), c.expected);
    EXPECT_TRUE(messages.errors.empty());
}

// A separator goes in when neither side has one at the join, so an empty path still gives
// "/dit.wav". When both sides have one, both stay: "/" and "/dit.wav" give "//dit.wav". The
// separator is matched whole, however long. The lambda turns the name into part of the test's
// name, so names must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatPath,
    testing::Values(CatCase{"plain", "/opt/skylark", "dit.wav", std::nullopt, "/opt/skylark/dit.wav"},
                    CatCase{"root", "/", "dit.wav", std::nullopt, "/dit.wav"},
                    CatCase{"bothSidesKeepTheirs", "/", "/dit.wav", std::nullopt, "//dit.wav"},
                    CatCase{"nameStartsWithSeparator", "/opt", "/dit.wav", std::nullopt, "/opt/dit.wav"},
                    CatCase{"emptyPath", "", "dit.wav", std::nullopt, "/dit.wav"},
                    CatCase{"backslash", "C:\\Prog", "dit.wav", "\\", "C:\\Prog\\dit.wav"},
                    CatCase{"driveRoot", "C:\\", "dit.wav", "\\", "C:\\dit.wav"},
                    CatCase{"longSeparator", "a::", "b", "::", "a::b"}, CatCase{"emptySeparator", "a", "b", "", "ab"}),
    [](const testing::TestParamInfo<CatCase>& info) { return info.param.name; });

TEST(GeneralFunctions, ErrorReportWording)
{
    EXPECT_EQ(GeneralFunctions::ErrorReport(13, "Type mismatch", 10, true, "CatPathA"),
              "Error 13 (Type mismatch) on line 10 in Function CatPathA of Module GeneralFunctions");
    EXPECT_EQ(GeneralFunctions::ErrorReport(5, "Invalid procedure call or argument", 20, false, "CenterForm"),
              "Error 5 (Invalid procedure call or argument) on line 20 in Sub CenterForm of Module GeneralFunctions");
}

TEST(GeneralFunctions, IniStringDefaultsAndWrites)
{
    RecordingMessages messages;
    RecordingLog log;
    GeneralFunctions general(messages, log);
    TempDir dir;
    const std::string ini = dir.File("skylark.ini");
    EXPECT_EQ(general.GetIniString(ini, "S", "K", "dflt"), "dflt");
    general.SetIniString(ini, "S", "K", "");
    EXPECT_EQ(general.GetIniString(ini, "S", "K", "dflt"), "dflt") << "an empty value reads as the default";
    // 300 characters go in and 253 come back, so a longer value is cut without an error. The
    // DECISIONS value of the ident record is held to the same limit.
    general.SetIniString(ini, "S", "K", std::string(300, '1'));
    EXPECT_EQ(general.GetIniString(ini, "S", "K", "dflt"), std::string(253, '1'));
    // A write into a directory that does not exist shows no dialog (the log is told: see below).
    general.SetIniString(dir.File("missing/skylark.ini"), "S", "K", "v");
    EXPECT_TRUE(messages.errors.empty());
}

// A settings file that cannot be written: the values in memory go on, no dialog, and the log is told
// the cause once, not at every change; again when the cause changes, and after a write that worked.
// The folder is a regular file, which stops the write whoever runs the test (root too).
TEST(GeneralFunctions, AFailedWriteIsToldWithItsCauseOnceUntilItChanges)
{
    RecordingMessages messages;
    RecordingLog log;
    GeneralFunctions general(messages, log);
    TempDir dir;
    const std::string folder = dir.File("settings");
    const std::string ini = folder + "/skylark.ini";
    const IniEntry group[] = {{"S", "A", "1"}, {"S", "B", "2"}};
    // Makes ten writes, half of them single and half as a group. One log line is expected for all
    // ten, so both ways of writing must share the memory of the last cause. The last single value
    // is "4", which is read back below.
    const auto writeSeveral = [&] {
        for (int i = 0; i < 5; ++i) {
            general.SetIniString(ini, "S", "K", std::to_string(i));
            general.SetIniStrings(ini, group);
        }
    };

    WriteFile(folder, "a file where the folder should be");
    writeSeveral();
    ASSERT_EQ(log.Failures().size(), 1u) << "the same failure told again";
    const std::string notAFolder = log.Failures()[0];
    EXPECT_EQ(notAFolder.rfind("settings not saved: ", 0), 0u) << notAFolder;
    EXPECT_NE(notAFolder.find(ini), std::string::npos) << notAFolder;
    EXPECT_NE(notAFolder.find("Not a directory"), std::string::npos) << notAFolder;

    std::filesystem::remove(folder); // another cause: the folder is missing
    writeSeveral();
    ASSERT_EQ(log.Failures().size(), 2u);
    EXPECT_NE(log.Failures()[1].find("No such file or directory"), std::string::npos) << log.Failures()[1];

    std::filesystem::create_directory(folder); // the write works: told as information, once
    writeSeveral();
    // Still two failures and exactly one information line: the first good write after a failure is
    // told, the nine that follow are not.
    EXPECT_EQ(log.Failures().size(), 2u);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"settings saved again to " + ini});
    EXPECT_EQ(general.GetIniString(ini, "S", "K", ""), "4");

    // remove_all, since the folder now holds the ini file and a plain remove would fail.
    std::filesystem::remove_all(folder); // the first cause again, after a success: told again
    WriteFile(folder, "a file where the folder should be");
    writeSeveral();
    ASSERT_EQ(log.Failures().size(), 3u);
    EXPECT_EQ(log.Failures()[2], notAFolder);
    EXPECT_TRUE(messages.errors.empty()) << "a failed write showed a dialog";
}

struct NumberCase {
    const char* text;
    std::int16_t expected;
};

class NumberReadCases : public testing::TestWithParam<NumberCase> { };

TEST_P(NumberReadCases, LeadingNumberRoundedHalfToEven)
{
    EXPECT_EQ(NumberRead(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The range is tested after rounding,
// so 32767.4 stays 32767, while 32767.5 becomes 32768 and gives 0. Reading stops at the first
// character that does not fit: "7e" gives 7 and "2E+1x" gives 20. Blanks may stand before a number
// but not after its sign.
const NumberCase kNumberCases[] = {
    {"4", 4},      {" 3", 3},          {"\t7", 7},       {"2.5", 2},         {"3.5", 4},    {"-2.5", -2},
    {"0.5", 0},    {"1.5", 2},         {"7x", 7},        {"12abc", 12},      {"", 0},       {"abc", 0},
    {"+9", 9},     {"-3", -3},         {".5", 0},        {"2e1", 20},        {"2E+1x", 20}, {"7e", 7},
    {"1.5e1", 15}, {"2,5", 2},         {"32767", 32767}, {"-32768", -32768}, {"32768", 0},  {"-32769", 0},
    {"1e400", 0},  {"32767.4", 32767}, {"32767.5", 0},   {"- 3", 0},         {"3 4", 3},    {"+-3", 0}};

INSTANTIATE_TEST_SUITE_P(Cases, NumberReadCases, testing::ValuesIn(kNumberCases));

// Puts a locale with a decimal comma in force, as the window toolkit does at start-up for a German
// user. Where the system has none, one is compiled into a temporary folder.
class CommaLocale {
public:
    // The old locale's name is copied into a string, because a later setlocale call may overwrite
    // the text behind the returned pointer.
    CommaLocale()
        : m_old(std::setlocale(LC_ALL, nullptr))
    {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            // The compiled folder must bear the locale's name, since setlocale looks for that name
            // inside the folder LOCPATH points to.
            const std::string command = "localedef -i de_DE -f UTF-8 '" + m_dir.File("de_DE.UTF-8") + "' 2>/dev/null";
            if (std::system(command.c_str()) == 0) {
                ::setenv("LOCPATH", m_dir.Path().c_str(), 1);
                std::setlocale(LC_ALL, "de_DE.UTF-8");
            }
        }
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, m_old.c_str());
        ::unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    [[nodiscard]] static bool InForce() { return std::localeconv()->decimal_point == std::string(","); }

private:
    TempDir m_dir;
    std::string m_old;
};

TEST(NumberReadLocale, ReadsTheSameUnderADecimalCommaLocale)
{
    const CommaLocale locale;
    // Without this the test could pass under the ordinary locale and prove nothing. With the comma
    // in force, a parser that follows the locale would stop at the point and read "3.5" as 3
    // instead of 4.
    ASSERT_TRUE(CommaLocale::InForce()) << "no decimal-comma locale could be put in force";
    for (const NumberCase& c : kNumberCases) {
        EXPECT_EQ(NumberRead(c.text), c.expected) << '"' << c.text << '"';
    }
}

} // namespace
