#include "core/settings/IniFile.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using skylark::IniFile;
using namespace skylark::test;

namespace {

template <std::size_t N>
std::string Bytes(const char (&s)[N])
{
    return std::string(s, N - 1);
}

struct LookupCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class IniLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, ReadsWhatCanBeRead)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(IniFile::Lookup(c.text, c.section, c.key), c.expected);
}

const std::string kLong(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Properties, IniLookup,
    testing::Values(
        LookupCase{"plain", "[S]\nK=v\n", "S", "K", "v"},
        LookupCase{"sectionAndKeyIgnoreCase", "[skylarkuser]\na=101\n", "SKYLARKUSER", "A", "101"},
        LookupCase{"blanksAroundValueDropped", "[S]\n  K  =   two words  \t\n", "S", "K", "two words"},
        LookupCase{"valueCaseKept", "[S]\nK=True\n", "S", "k", "True"},
        LookupCase{"emptyValue", "[S]\nK=\n", "S", "K", ""},
        LookupCase{"missingKey", "[S]\nJ=1\n", "S", "K", std::nullopt},
        LookupCase{"missingSection", "[T]\nK=1\n", "S", "K", std::nullopt},
        LookupCase{"keyOfOtherSection", "[T]\nK=1\n[S]\nJ=2\n", "S", "K", std::nullopt},
        LookupCase{"valueCutTo253", "[S]\nK=" + kLong + "\n", "S", "K", std::string(253, 'x')},
        LookupCase{"crlf", "[S]\r\nK=v\r\n", "S", "K", "v"},
        LookupCase{"bom", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", "v"},
        LookupCase{"noFinalNewline", "[S]\nK=v", "S", "K", "v"},
        LookupCase{"firstKeyCounts", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        LookupCase{"firstSectionCounts", "[S]\nK=1\n[S]\nK=2\nJ=3\n", "S", "K", "1"},
        LookupCase{"secondCopyOfSectionIgnored", "[S]\nK=1\n[S]\nJ=3\n", "S", "J", std::nullopt},
        LookupCase{"headerWithoutBracket", "[S\nK=v\n", "S", "K", "v"},
        LookupCase{"nulEndsLine", Bytes("[S]\nK=ab\0cd\nJ=2\n"), "S", "K", "ab"},
        LookupCase{"nulBeforeKeys", Bytes("[S]\n\0\0\0\nJ=2\n"), "S", "J", "2"},
        LookupCase{"binaryGarbage", Bytes("\x01\xff[\x80=\n\x00\x00"), "S", "K", std::nullopt},
        LookupCase{"equalsInValue", "[S]\nK=a=b\n", "S", "K", "a=b"}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

struct UpdateCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class IniUpdate : public testing::TestWithParam<UpdateCase> {};

TEST_P(IniUpdate, ChangesOnlyTheOneLine)
{
    const UpdateCase& c = GetParam();
    EXPECT_EQ(IniFile::Update(c.before, c.section, c.key, c.value), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, IniUpdate,
    testing::Values(
        UpdateCase{"createsFile", "", "S", "K", "v", "[S]\nK=v\n"},
        UpdateCase{"replacesInPlaceKeepingOthers", "; note\n[S]\nA=1\nK=old ; c\nB=2\n[T]\nK=9\n", "s", "k", "new",
                   "; note\n[S]\nA=1\nK=new\nB=2\n[T]\nK=9\n"},
        UpdateCase{"keepsKeySpelling", "[S]\n  a = 1\n", "S", "A", "2", "[S]\n  a =2\n"},
        UpdateCase{"addsKeyAtEndOfSection", "[S]\nA=1\n\n[T]\nB=2\n", "S", "K", "v", "[S]\nA=1\nK=v\n\n[T]\nB=2\n"},
        UpdateCase{"addsSectionAtEnd", "[T]\nB=2\n", "S", "K", "v", "[T]\nB=2\n[S]\nK=v\n"},
        UpdateCase{"noFinalNewline", "[T]\nB=2", "S", "K", "v", "[T]\nB=2\n[S]\nK=v\n"},
        UpdateCase{"noFinalNewlineInSection", "[S]\nB=2", "S", "K", "v", "[S]\nB=2\nK=v\n"},
        UpdateCase{"followsCrlf", "[S]\r\nA=1\r\n", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
        UpdateCase{"replacesCrlfLine", "[S]\r\nK=1\r\n", "S", "K", "2", "[S]\r\nK=2\r\n"},
        UpdateCase{"keepsBom", "\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "2", "\xEF\xBB\xBF[S]\nK=2\n"},
        UpdateCase{"firstOfDuplicates", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "3", "[S]\nK=3\n[S]\nK=2\n"},
        UpdateCase{"lineBreaksInValueFlattened", "", "S", "K", "a\nb", "[S]\nK=a b\n"},
        UpdateCase{"keepsBinaryLines", Bytes("\x01\x02\n[S]\nK=1\n"), "S", "K", "2",
                   Bytes("\x01\x02\n[S]\nK=2\n")}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

TEST(IniFileOnDisk, MissingFileReadsNothingAndWriteCreatesIt)
{
    TempDir dir;
    const std::string path = dir.File("s.ini");
    EXPECT_EQ(IniFile::Read(path, "S", "K"), std::nullopt);
    ASSERT_TRUE(IniFile::Write(path, "S", "K", "v"));
    EXPECT_EQ(ReadFile(path), "[S]\nK=v\n");
    EXPECT_EQ(IniFile::Read(path, "s", "k"), "v");
}

TEST(IniFileOnDisk, WriteLeavesNoTemporaryFilesAndKeepsPermissions)
{
    TempDir dir;
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[S]\nK=1\n");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(IniFile::Write(path, "S", "K", "2"));
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(IniFileOnDisk, DirectoryInPlaceOfFileReadsNothingAndIsNotReplaced)
{
    TempDir dir;
    const std::string path = dir.File("s.ini");
    std::filesystem::create_directory(path);
    EXPECT_EQ(IniFile::Read(path, "S", "K"), std::nullopt);
    EXPECT_FALSE(IniFile::Write(path, "S", "K", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(IniFileOnDisk, UnreadableFileIsNeitherReadNorOverwritten)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TempDir dir;
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[S]\nK=1\n");
    ::chmod(path.c_str(), 0200);
    EXPECT_EQ(IniFile::Read(path, "S", "K"), std::nullopt);
    EXPECT_FALSE(IniFile::Write(path, "S", "K", "2"));
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(ReadFile(path), "[S]\nK=1\n");
}

TEST(IniFileOnDisk, ReadOnlyDirectoryFailsTheWriteAndKeepsTheFile)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only directories";
    }
    TempDir dir;
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[S]\nK=1\n");
    ::chmod(dir.Path().c_str(), 0500);
    EXPECT_FALSE(IniFile::Write(path, "S", "K", "2"));
    ::chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(ReadFile(path), "[S]\nK=1\n");
}

TEST(IniFileOnDisk, HugeLineAndHugeFileStillWork)
{
    TempDir dir;
    const std::string path = dir.File("s.ini");
    std::string text = "[S]\nJUNK=" + std::string(1 << 20, 'j') + "\nK=1\n";
    text.append(50u << 20, 'z');
    text += "\n[T]\nB=2\n";
    WriteFile(path, text);
    EXPECT_EQ(IniFile::Read(path, "S", "K"), "1");
    EXPECT_EQ(IniFile::Read(path, "T", "B"), "2");
    ASSERT_TRUE(IniFile::Write(path, "S", "K", "7"));
    const std::string after = ReadFile(path);
    EXPECT_EQ(after.size(), text.size());
    EXPECT_EQ(IniFile::Read(path, "S", "K"), "7");
}

} // namespace
