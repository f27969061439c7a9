#include "core/settings/AtomicFile.h"
#include "fakes/Fakes.h"
#include "fakes/OrdinaryUser.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>

using skylark::AtomicFile;
using skylark::FileResult;
using namespace skylark::test;

namespace {

// What a folder holds: each name, with the bytes of each regular file. Lock files are left out:
// the first change of a file makes one, which stays.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink()) {
            files[name] = "<link>";
        } else if (!entry.is_regular_file()) {
            files[name] = "<not a file>";
        } else if (!name.ends_with(".lock")) {
            files[name] = ReadFile(entry.path().string());
        }
    }
    return files;
}

int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

enum class Action { Rewrite, Create };

// A change that fails at one step. Each runs as an ordinary user (root may write anything), where
// it must report the step, the file and the reason, leave no descriptor open, and leave the folder
// exactly as it was: no temporary file beside it, the old file untouched.
struct FailureCase {
    const char* name;
    Action action;
    const char* file;                          // the file changed, in the test's folder
    std::function<void(const TempDir&)> setUp; // after "[S]\nK=1\n" is written to s.ini
    rlim_t fileSizeLimit;                      // for the writer, in bytes; 0 for none
    bool needsRoot;                            // the failure takes another user's files
    const char* expected;                      // the message, DIR for the folder
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class AtomicFileFailure : public testing::TestWithParam<FailureCase> { };

TEST_P(AtomicFileFailure, SaysWhyAndLeavesNothingBehind)
{
    const FailureCase& c = GetParam();
    if (c.needsRoot && !RunningAsRoot()) {
        GTEST_SKIP() << "needs a file of another user, made as root";
    }
    TempDir dir;
    const std::string path = dir.File(c.file);
    WriteFile(dir.File("s.ini"), "[S]\nK=1\n");
    c.setUp(dir);
    const auto before = Snapshot(dir.Path());

    const std::string longValue(8192, 'x'); // more than the file size limit of its case
    const std::string outcome = AsOrdinaryUser([&] {
        if (c.fileSizeLimit != 0) {
            const rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
            ::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const int open = OpenDescriptors();
        const auto change = [&](std::string_view old) { return std::string(old) + "J=" + longValue + "\n"; };
        const FileResult result = c.action == Action::Rewrite ? AtomicFile::Rewrite(path, change)
                                                              : AtomicFile::CreateIfMissing(path, change(""));
        const std::string failed = result.Ok() ? "done" : "failed";
        return failed + ": " + result.Message() + " (" + std::to_string(OpenDescriptors() - open) + " left open)";
    });

    // The temporary file's random letters, and the folder, vary from run to run.
    const std::string masked = std::regex_replace(outcome, std::regex(R"(\.tmp-[A-Za-z0-9]{6})"), ".tmp-XXXXXX");
    std::string expected = std::string("failed: ") + c.expected + " (0 left open)";
    expected = std::regex_replace(expected, std::regex("DIR"), dir.Path().string());
    EXPECT_EQ(masked, expected);
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

void GiveAway(const TempDir& dir)
{
    GiveTreeToOrdinaryUser(dir.Path());
}

INSTANTIATE_TEST_SUITE_P(
    AsAnOrdinaryUser, AtomicFileFailure,
    testing::Values(FailureCase{"linkLoop", Action::Rewrite, "s.ini",
                                [](const TempDir& dir) {
                                    std::filesystem::remove(dir.File("s.ini"));
                                    std::filesystem::create_symlink("s.ini", dir.File("s.ini"));
                                    GiveAway(dir);
                                },
                                0, false, "follow the link DIR/s.ini: Too many levels of symbolic links"},
                    FailureCase{"lockPlaceTakenByAFullFolder", Action::Rewrite, "s.ini",
                                [](const TempDir& dir) {
                                    std::filesystem::create_directory(dir.File("s.ini.lock"));
                                    WriteFile(dir.File("s.ini.lock/kept"), "");
                                    GiveAway(dir);
                                },
                                0, false, "remove the folder DIR/s.ini.lock: Directory not empty"},
                    FailureCase{"folderInTheFilesPlace", Action::Rewrite, "s.ini",
                                [](const TempDir& dir) {
                                    std::filesystem::remove(dir.File("s.ini"));
                                    std::filesystem::create_directory(dir.File("s.ini"));
                                    GiveAway(dir);
                                },
                                0, false, "read DIR/s.ini: Is a directory"},
                    FailureCase{"unreadableFile", Action::Rewrite, "s.ini",
                                [](const TempDir& dir) {
                                    ::chmod(dir.File("s.ini").c_str(), 0200);
                                    GiveAway(dir);
                                },
                                0, false, "read DIR/s.ini: Permission denied"},
                    FailureCase{"readOnlyFile", Action::Rewrite, "s.ini",
                                [](const TempDir& dir) {
                                    ::chmod(dir.File("s.ini").c_str(), 0444);
                                    GiveAway(dir);
                                },
                                0, false, "write DIR/s.ini: Permission denied"},
                    // With the lock file there from an earlier write, the temporary file is the first thing
                    // the folder must take.
                    FailureCase{"readOnlyFolder", Action::Rewrite, "s.ini",
                                [](const TempDir& dir) {
                                    WriteFile(dir.File("s.ini.lock"), "");
                                    GiveAway(dir);
                                    ::chmod(dir.Path().c_str(), 0500);
                                },
                                0, false, "create DIR/s.ini.tmp-XXXXXX: Permission denied"},
                    FailureCase{"readOnlyFolderOnCreation", Action::Create, "n.ini",
                                [](const TempDir& dir) {
                                    WriteFile(dir.File("n.ini.lock"), "");
                                    GiveAway(dir);
                                    ::chmod(dir.Path().c_str(), 0500);
                                },
                                0, false, "create DIR/n.ini.tmp-XXXXXX: Permission denied"},
                    FailureCase{"fileSizeLimitReached", Action::Rewrite, "s.ini", GiveAway, 4096, false,
                                "write DIR/s.ini.tmp-XXXXXX: File too large"},
                    FailureCase{"fileSizeLimitReachedOnCreation", Action::Create, "n.ini", GiveAway, 4096, false,
                                "write DIR/n.ini.tmp-XXXXXX: File too large"},
                    // In a sticky folder (as /tmp) only a file's owner may rename over it, though anyone may
                    // write it: the write is allowed and the rename refused.
                    FailureCase{"renameRefusedInAStickyFolder", Action::Rewrite, "s.ini",
                                [](const TempDir& dir) {
                                    ::chmod(dir.File("s.ini").c_str(), 0666);
                                    ::chmod(dir.Path().c_str(), 01777);
                                },
                                0, true, "rename DIR/s.ini.tmp-XXXXXX to DIR/s.ini: Operation not permitted"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The way that succeeds closes what it opened too: the lock file and the folder it flushes.
TEST(AtomicFile, ChangesLeaveNoDescriptorOpen)
{
    TempDir dir;
    const std::string path = dir.File("s.ini");
    const int open = OpenDescriptors();
    EXPECT_TRUE(AtomicFile::CreateIfMissing(path, "[S]\nK=1\n").Ok());
    EXPECT_TRUE(AtomicFile::CreateIfMissing(path, "[S]\nK=2\n").Ok()); // there already: left alone
    EXPECT_TRUE(AtomicFile::Rewrite(path, [](std::string_view old) { return std::string(old) + "J=2\n"; }).Ok());
    EXPECT_TRUE(AtomicFile::Rewrite(path, [](std::string_view old) { return std::string(old); }).Ok());
    EXPECT_EQ(AtomicFile::Read(path), "[S]\nK=1\nJ=2\n");
    EXPECT_EQ(OpenDescriptors(), open);
}

} // namespace
