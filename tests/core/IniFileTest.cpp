#include "core/settings/IniFile.h"
#include "fakes/Fakes.h"
#include "fakes/OrdinaryUser.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <vector>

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

class IniLookup : public testing::TestWithParam<LookupCase> { };

TEST_P(IniLookup, ReadsWhatCanBeRead)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(IniFile::Lookup(c.text, c.section, c.key), c.expected);
}

const std::string kLong(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Properties, IniLookup,
    testing::Values(LookupCase{"plain", "[S]\nK=v\n", "S", "K", "v"},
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
                    LookupCase{"equalsInValue", "[S]\nK=a=b\n", "S", "K", "a=b"},
                    LookupCase{"bareCrEndsTheLastLine", "[S]\nK=E\t\r", "S", "K", "E"},
                    LookupCase{"bareCrInsideALineIsKept", "[S]\nK=a\rb\n", "S", "K", "a\rb"}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

struct UpdateCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class IniUpdate : public testing::TestWithParam<UpdateCase> { };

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
        UpdateCase{"bareCrAtEndBecomesCrlf", "[S]\nK=E\t\r", "S", "J", "v", "[S]\nK=E\t\r\nJ=v\n"},
        UpdateCase{"bareCrAtEndBeforeNewSection", "[T]\nB=2\r", "S", "K", "v", "[T]\nB=2\r\n[S]\nK=v\n"},
        UpdateCase{"keepsBinaryLines", Bytes("\x01\x02\n[S]\nK=1\n"), "S", "K", "2", Bytes("\x01\x02\n[S]\nK=2\n")}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

// A text reads the same whatever a write later adds after it.
TEST(IniFile, ValuesReadTheSameAfterAWriteElsewhere)
{
    const std::string texts[] = {"[S]\nK=E\t\r",  "[S]\nK=E\t",      "[S]\r\nK=E\r\n", "[S]\nK=E\r\r",
                                 "[S]\nK=E \r\n", "[S]\nK=E\n[T]\r", "[S]\nK=\r",      "[S]\nK=a\rb"};
    for (const std::string& text : texts) {
        const auto before = IniFile::Lookup(text, "S", "K");
        EXPECT_EQ(IniFile::Lookup(IniFile::Update(text, "S", "J", "x"), "S", "K"), before)
            << testing::PrintToString(text);
        EXPECT_EQ(IniFile::Lookup(IniFile::Update(text, "U", "J", "x"), "S", "K"), before)
            << testing::PrintToString(text);
    }
}

// The files in a folder, by name.
// The files in dir but the settings files' lock files, which stay beside them once made.
std::vector<std::string> FilesIn(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 9 && name.compare(name.size() - 9, 9, ".ini.lock") == 0 && entry.is_regular_file()) {
            continue;
        }
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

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
    struct stat st { };
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"s.ini"});
}

TEST(IniFileOnDisk, WriteThatChangesNothingLeavesTheFileAlone)
{
    TempDir dir;
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[S]\nK=1\n");
    struct stat before { };
    ::stat(path.c_str(), &before);
    ASSERT_TRUE(IniFile::Write(path, "s", "k", "1"));
    struct stat after { };
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"s.ini"});
}

// Through a link (relative, or a chain of them) the target is written and the link stays a link;
// a link to a file not made yet creates the file.
TEST(IniFileOnDisk, WriteThroughSymbolicLinksUpdatesTheTarget)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "program");
    std::filesystem::create_directories(dir.Path() / "data");
    const std::string link = dir.File("program/s.ini");
    const std::string target = dir.File("data/real.ini");
    WriteFile(target, "[S]\nK=1\n");
    std::filesystem::create_symlink("../data/middle.ini", link);
    std::filesystem::create_symlink("real.ini", dir.File("data/middle.ini"));

    ASSERT_TRUE(IniFile::Write(link, "S", "K", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("data/middle.ini")));
    EXPECT_EQ(ReadFile(target), "[S]\nK=2\n");
    EXPECT_EQ(IniFile::Read(link, "S", "K"), "2");
    EXPECT_EQ(FilesIn(dir.Path() / "program"), std::vector<std::string>{"s.ini"});
    EXPECT_EQ(FilesIn(dir.Path() / "data"), (std::vector<std::string>{"middle.ini", "real.ini"}));

    const std::string dangling = dir.File("program/new.ini");
    std::filesystem::create_symlink("../data/new.ini", dangling);
    ASSERT_TRUE(IniFile::Write(dangling, "S", "K", "3"));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(ReadFile(dir.File("data/new.ini")), "[S]\nK=3\n");

    std::filesystem::create_symlink("loop.ini", dir.File("program/loop.ini"));
    EXPECT_FALSE(IniFile::Write(dir.File("program/loop.ini"), "S", "K", "4"));
}

// A failed write can say why, for whoever reports it; Write itself only says that it failed.
TEST(IniFileOnDisk, TryWriteSaysWhyAWriteFailed)
{
    TempDir dir;
    const std::string path = dir.File("s.ini");
    std::filesystem::create_directory(path);
    const std::string why = "read " + path + ": Is a directory";
    EXPECT_FALSE(IniFile::Write(path, "S", "K", "1"));
    EXPECT_EQ(IniFile::TryWrite(path, "S", "K", "1").Message(), why);
    const skylark::IniEntry entries[] = {{"S", "K", "1"}, {"S", "J", "2"}};
    EXPECT_EQ(IniFile::TryWrite(path, entries).Message(), why);

    const std::string file = dir.File("t.ini");
    const skylark::FileResult written = IniFile::TryWrite(file, entries);
    EXPECT_TRUE(written.Ok()) << written.Message();
    EXPECT_EQ(ReadFile(file), "[S]\nK=1\nJ=2\n");
}

// Killed in the middle of writes, again and again: the writes leave at most one temporary file
// between them (each write removes what a killed one left), and a write that completes leaves none. Each kill comes
// while a temporary file is there, that is while a write is under way.
TEST(IniFileOnDisk, InterruptedWritesLeaveAtMostOneTemporaryFile)
{
    TempDir dir;
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[S]\nJUNK=" + std::string(1u << 20, 'j') + "\nK=0\n");
    // The temporary files there are now, each known by its name, inode and change time.
    const auto temporaries = [&] {
        std::set<std::tuple<std::string, ino_t, long, long>> found;
        for (const std::string& name : FilesIn(dir.Path())) {
            struct stat st { };
            if (name != "s.ini" && name != "s.ini.lock" && ::stat(dir.File(name).c_str(), &st) == 0) {
                found.emplace(name, st.st_ino, st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
            }
        }
        return found;
    };
    for (int kill = 1; kill <= 10; ++kill) {
        const auto before = temporaries();
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 1;; ++i) {
                IniFile::Write(path, "S", "K", std::to_string(i));
            }
        }
        // Wait (at most 10 s) until the child's write has made its temporary file.
        for (int wait = 0; wait < 100000; ++wait) {
            const auto now = temporaries();
            if (std::any_of(now.begin(), now.end(), [&](const auto& t) { return before.count(t) == 0; })) {
                break;
            }
            ::usleep(100);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The lock file stays beside the settings file; the next write takes it over.
        ASSERT_LE(temporaries().size(), 1u) << "after " << kill << " interrupted writes";
    }
    ASSERT_TRUE(IniFile::Write(path, "S", "K", "done"));
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"s.ini"});
    EXPECT_EQ(IniFile::Read(path, "S", "K"), "done");
}

// Two copies of the program writing one file at the same time, each its own keys, thousands of
// times: every write succeeds, the last value of every key either wrote is there, a key neither
// wrote survives, the file keeps its mode, and nothing is left beside it.
TEST(IniFileOnDisk, TwoCopiesWritingAtOnceLoseNothing)
{
    constexpr int Writes = 2500;
    constexpr int Keys = 20;
    // In memory when it can be: each write's flushes then cost nothing, so the writers meet far more
    // often in a second than on a disk (where this takes about a minute).
    const char* tmpdir = std::getenv("TMPDIR");
    const std::optional<std::string> saved = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    if (std::filesystem::is_directory("/dev/shm")) {
        ::setenv("TMPDIR", "/dev/shm", 1);
    }
    TempDir dir;
    saved ? ::setenv("TMPDIR", saved->c_str(), 1) : ::unsetenv("TMPDIR");
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[SKYLARKUSER]\nLETTRAINSTAGE=7\n");
    ::chmod(path.c_str(), 0640);

    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> writers;
    for (const char* copy : {"P", "Q"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char c = 0;
            while (::read(go[0], &c, 1) < 0 && errno == EINTR) { // both start when the pipe closes
            }
            int failed = 0;
            for (int i = 1; i <= Writes; ++i) {
                const std::string key = copy + std::to_string(i % Keys);
                failed += IniFile::Write(path, "SKYLARKUSER", key, std::to_string(i)) ? 0 : 1;
            }
            ::_exit(std::min(failed, 100));
        }
        writers.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : writers) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "a writer crashed";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "writes reported as failed (100 stands for 100 or more)";
    }

    for (const char* copy : {"P", "Q"}) {
        for (int k = 0; k < Keys; ++k) {
            const int last = Writes - ((Writes - k) % Keys); // the last i with i % Keys == k
            EXPECT_EQ(IniFile::Read(path, "SKYLARKUSER", copy + std::to_string(k)), std::to_string(last)) << copy << k;
        }
    }
    EXPECT_EQ(IniFile::Read(path, "SKYLARKUSER", "LETTRAINSTAGE"), "7");
    struct stat st { };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"s.ini"});
}

// What killed writes and earlier versions left beside the file is removed by the next write; a
// folder in the old temporary file's place no longer stops writes. Every other name beside the file
// is the learner's (a backup, a copy, an editor's) and stays, the lock file too.
TEST(IniFileOnDisk, LeftoversOfTheProgramsOwnNamingGoAtTheNextWrite)
{
    struct Leftover {
        const char* name;
        bool removed;
    };
    const Leftover leftovers[] = {
        {"s.ini.tmp", true},          // earlier versions' one temporary name (made a folder below)
        {"s.ini.tmp-Q1w2E3", true},   // a killed write
        {"s.ini.tmp-abcdef", true},   // a killed write
        {"s.ini.lock", false},        // the lock file stays
        {"s.ini.Backup", false},      // the learner's, though six letters and digits with a capital
        {"s.ini.BACKUP", false},      // the learner's
        {"s.ini.Old123", false},      // the learner's
        {"s.ini.Mine01", false},      // the learner's
        {"s.ini.Ab3xYz", false},      // cannot be told from a learner's name, so it stays
        {"s.ini.backup", false},      // the learner's
        {"s.ini.bak", false},         // the learner's
        {"s.ini~", false},            // an editor's backup
        {"s.ini.tmp~", false},        // an editor's backup of a file named like the old temporary one
        {"t.ini.tmp", false},         // another file's
        {"s.ini.tmp-Q1w2E", false},   // not the program's naming
        {"s.ini.tmp-Q1w2E3x", false}, // not the program's naming
        {"s.ini.tmp-Q1w.E3", false},  // not the program's naming
    };
    for (const bool tmpFolderHoldsAFile : {false, true}) {
        TempDir dir;
        const std::string path = dir.File("s.ini");
        WriteFile(path, "[S]\nK=1\n");
        for (const Leftover& l : leftovers) {
            WriteFile(dir.File(l.name), "[S]\nK=0\n");
        }
        std::filesystem::remove(dir.File("s.ini.tmp"));
        std::filesystem::create_directory(dir.File("s.ini.tmp"));
        if (tmpFolderHoldsAFile) {
            WriteFile(dir.File("s.ini.tmp/kept"), "");
        }

        ASSERT_TRUE(IniFile::Write(path, "S", "K", "2")) << "with a folder named s.ini.tmp";
        ASSERT_TRUE(IniFile::Write(path, "S", "K", "3"));
        EXPECT_EQ(ReadFile(path), "[S]\nK=3\n");
        std::vector<std::string> expected{"s.ini"};
        for (const Leftover& l : leftovers) {
            if (!l.removed) {
                expected.emplace_back(l.name);
            }
        }
        if (tmpFolderHoldsAFile) {
            expected.emplace_back("s.ini.tmp"); // a folder with something in it is not emptied
        }
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << (tmpFolderHoldsAFile ? "full" : "empty") << " s.ini.tmp folder";
    }
}

// Files the user may not read or write, in a folder they may or may not write. Each step runs as an
// ordinary user; the file must come through unchanged.
struct PermissionCase {
    const char* name;
    mode_t fileMode;
    mode_t dirMode;
    bool readable;
};

class IniPermissions : public testing::TestWithParam<PermissionCase> { };

TEST_P(IniPermissions, WriteFailsAndLeavesTheFileAsItWas)
{
    const PermissionCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[S]\nK=1\n");
    ::chmod(path.c_str(), c.fileMode);
    GiveTreeToOrdinaryUser(dir.Path());
    ::chmod(dir.Path().c_str(), c.dirMode);

    const std::string read = AsOrdinaryUser([&] { return IniFile::Read(path, "S", "K").value_or("<nothing>"); });
    EXPECT_EQ(read, c.readable ? "1" : "<nothing>");
    const std::string written =
        AsOrdinaryUser([&] { return std::string(IniFile::Write(path, "S", "K", "2") ? "written" : "refused"); });
    EXPECT_EQ(written, "refused");

    ::chmod(dir.Path().c_str(), 0700);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(ReadFile(path), "[S]\nK=1\n");
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"s.ini"});
}

INSTANTIATE_TEST_SUITE_P(AsAnOrdinaryUser, IniPermissions,
                         testing::Values(PermissionCase{"unreadableFile", 0200, 0700, false},
                                         PermissionCase{"readOnlyFile", 0444, 0700, true},
                                         PermissionCase{"readOnlyDirectory", 0600, 0500, true}),
                         [](const testing::TestParamInfo<PermissionCase>& info) { return info.param.name; });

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
