#include "core/app/GeneralFunctions.h"
#include "core/settings/NumberRead.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>

using namespace skylark;
using namespace skylark::test;

namespace {

struct CatCase {
    const char* name;
    const char* path;
    const char* file;
    std::optional<std::string_view> separator;
    const char* expected;
};

class CatPath : public testing::TestWithParam<CatCase> {};

TEST_P(CatPath, JoinsWithOneSeparator)
{
    RecordingMessages messages;
    GeneralFunctions general(messages);
    const CatCase& c = GetParam();
    EXPECT_EQ(general.CatPathA(c.path, c.file, c.separator), c.expected);
    EXPECT_TRUE(messages.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatPath,
    testing::Values(CatCase{"plain", "/opt/skylark", "dit.wav", std::nullopt, "/opt/skylark/dit.wav"},
                    CatCase{"root", "/", "dit.wav", std::nullopt, "/dit.wav"},
                    CatCase{"bothSidesKeepTheirs", "/", "/dit.wav", std::nullopt, "//dit.wav"},
                    CatCase{"nameStartsWithSeparator", "/opt", "/dit.wav", std::nullopt, "/opt/dit.wav"},
                    CatCase{"emptyPath", "", "dit.wav", std::nullopt, "/dit.wav"},
                    CatCase{"backslash", "C:\\Prog", "dit.wav", "\\", "C:\\Prog\\dit.wav"},
                    CatCase{"driveRoot", "C:\\", "dit.wav", "\\", "C:\\dit.wav"},
                    CatCase{"longSeparator", "a::", "b", "::", "a::b"},
                    CatCase{"emptySeparator", "a", "b", "", "ab"}),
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
    GeneralFunctions general(messages);
    TempDir dir;
    const std::string ini = dir.File("skylark.ini");
    EXPECT_EQ(general.GetIniString(ini, "S", "K", "dflt"), "dflt");
    general.SetIniString(ini, "S", "K", "");
    EXPECT_EQ(general.GetIniString(ini, "S", "K", "dflt"), "dflt") << "an empty value reads as the default";
    general.SetIniString(ini, "S", "K", std::string(300, '1'));
    EXPECT_EQ(general.GetIniString(ini, "S", "K", "dflt"), std::string(253, '1'));
    // A write into a directory that does not exist fails silently.
    general.SetIniString(dir.File("missing/skylark.ini"), "S", "K", "v");
    EXPECT_TRUE(messages.errors.empty());
}

struct NumberCase {
    const char* text;
    std::int16_t expected;
};

class NumberReadCases : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberReadCases, LeadingNumberRoundedHalfToEven)
{
    EXPECT_EQ(NumberRead(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberReadCases,
                         testing::Values(NumberCase{"4", 4}, NumberCase{" 3", 3}, NumberCase{"\t7", 7},
                                         NumberCase{"2.5", 2}, NumberCase{"3.5", 4}, NumberCase{"-2.5", -2},
                                         NumberCase{"0.5", 0}, NumberCase{"1.5", 2}, NumberCase{"7x", 7},
                                         NumberCase{"12abc", 12}, NumberCase{"", 0}, NumberCase{"abc", 0},
                                         NumberCase{"+9", 9}, NumberCase{"-3", -3}, NumberCase{".5", 0},
                                         NumberCase{"2e1", 20}, NumberCase{"2E+1x", 20}, NumberCase{"7e", 7},
                                         NumberCase{"32767", 32767}, NumberCase{"-32768", -32768},
                                         NumberCase{"32768", 0}, NumberCase{"-32769", 0}, NumberCase{"1e400", 0},
                                         NumberCase{"32767.4", 32767}, NumberCase{"32767.5", 0},
                                         NumberCase{"- 3", 0}, NumberCase{"3 4", 3}));

} // namespace
