/*
 * Checks where SettingsLocation::Choose puts skylark.ini: beside the program, in the user's
 * configuration folder, or nowhere that can be written, in which case a notice says why. The first
 * half feeds Choose a table-driven SettingsSystem, so that each mix of variables, error codes and
 * readable files can be set up without touching a disk, and the calls it records are compared as
 * well as its answer. The second half runs PosixSettingsSystem on real folders as an ordinary
 * user, writes a training stage at the chosen place and reads the files back. There each test must
 * finish its files before it makes their folder read-only or hands it over.
 */
#include "core/settings/SettingsLocation.h"
#include "core/settings/IniFile.h"
#include "core/settings/PosixSettingsSystem.h"
#include "fakes/Fakes.h"
#include "fakes/OrdinaryUser.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace skylark;
using namespace skylark::test;

namespace {

// Variables and files as a table: every path is writable and unreadable unless listed.
class ScriptedSystem final : public SettingsSystem {
public:
    // A variable set to "" is found and returned as an empty string, not as nullopt. The row with
    // an empty XDG_CONFIG_HOME depends on this difference.
    std::optional<std::string> Variable(const std::string& name) const override
    {
        const auto it = variables.find(name);
        return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Returns an errno value, with 0 for a path that can be written. A path missing from the table
    // gives 0, so a test lists only the places that must fail.
    int WriteError(const std::string& path) const override
    {
        const auto it = writeErrors.find(path);
        return it == writeErrors.end() ? 0 : it->second;
    }
    bool IsReadableFile(const std::string& path) const override { return readable.count(path) > 0; }
    bool IsOwnedByUser(const std::string& path) const override { return own.count(path) > 0; }
    // The call is recorded even when folderError makes it fail, so made shows what was attempted,
    // not what exists.
    int MakeFolders(const std::string& folder) override
    {
        made.push_back(folder);
        return folderError;
    }
    // The target becomes readable, as it would after a real copy, so a later question about it in
    // the same run gets a consistent answer. The copy succeeds whatever writeErrors holds for the
    // target.
    int CopyFile(const std::string& from, const std::string& to) override
    {
        copies.push_back(from + " -> " + to);
        readable.insert(to);
        return 0;
    }

    std::map<std::string, std::string> variables;
    std::map<std::string, int> writeErrors;
    std::set<std::string> readable;
    std::set<std::string> own;
    // One result for every MakeFolders call, whichever folder is asked for; 0 is success.
    int folderError = 0;
    std::vector<std::string> made;
    std::vector<std::string> copies;
};

// The file beside the program in the scripted tests. Its folder, /opt/skylark, is also where the
// installed-copy test puts its marker.
const std::string kBeside = "/opt/skylark/skylark.ini";

// Runs Choose without the installed marker, so a writable file beside the program wins and the
// configuration folder is only the second choice.
TEST(SettingsLocationTest, ChoosesThePlaceFromWhatCanBeWritten)
{
    const std::string cfg = "/home/u/cfg/skylark";
    struct Row {
        const char* name;
        std::map<std::string, std::string> variables;
        // The fields from here to configError set the scene: errno values, where 0 means no error,
        // and which files can already be read. The fields after them are the expected outcome.
        int besideError;
        bool besideReadable;
        bool configReadable; // an earlier run's file in cfg
        int folderError;
        int configError;
        SettingsPlaceKind kind;
        std::string path;
        bool copied;
    };
    const std::map<std::string, std::string> xdg{{"XDG_CONFIG_HOME", "/home/u/cfg"}, {"HOME", "/home/u"}};
    // An Unsaved result still names a file to start from, and the rows fix which one. With no
    // configuration folder to use, it is the file beside the program; in the last row, where
    // beside gives EACCES and the earlier configuration file gives EROFS but is readable, it is
    // the configuration file, so the learner's later progress is the one read.
    const Row rows[] = {
        {"writable program folder", xdg, 0, true, false, 0, 0, SettingsPlaceKind::BesideProgram, kBeside, false},
        {"read-only install, file beside copied", xdg, EACCES, true, false, 0, 0, SettingsPlaceKind::ConfigFolder,
         cfg + "/skylark.ini", true},
        {"read-only install, earlier copy kept", xdg, EACCES, true, true, 0, 0, SettingsPlaceKind::ConfigFolder,
         cfg + "/skylark.ini", false},
        {"read-only install, nothing beside", xdg, EROFS, false, false, 0, 0, SettingsPlaceKind::ConfigFolder,
         cfg + "/skylark.ini", false},
        {"XDG folder with a slash",
         {{"XDG_CONFIG_HOME", "/home/u/cfg/"}},
         EACCES,
         false,
         false,
         0,
         0,
         SettingsPlaceKind::ConfigFolder,
         cfg + "/skylark.ini",
         false},
        {"relative XDG folder ignored",
         {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u"}},
         EACCES,
         false,
         false,
         0,
         0,
         SettingsPlaceKind::ConfigFolder,
         "/home/u/.config/skylark/skylark.ini",
         false},
        {"empty XDG folder ignored",
         {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u/"}},
         EACCES,
         false,
         false,
         0,
         0,
         SettingsPlaceKind::ConfigFolder,
         "/home/u/.config/skylark/skylark.ini",
         false},
        {"no XDG folder nor home", {}, EACCES, true, false, 0, 0, SettingsPlaceKind::Unsaved, kBeside, false},
        {"config folder cannot be made", xdg, EACCES, true, false, EACCES, 0, SettingsPlaceKind::Unsaved, kBeside,
         false},
        {"read-only config file read", xdg, EACCES, true, true, 0, EROFS, SettingsPlaceKind::Unsaved,
         cfg + "/skylark.ini", false},
    };
    // A new ScriptedSystem for each row keeps one row's recorded calls and copied files out of the
    // next.
    for (const Row& row : rows) {
        ScriptedSystem system;
        system.variables = row.variables;
        system.writeErrors[kBeside] = row.besideError;
        if (row.besideReadable) {
            system.readable.insert(kBeside);
        }
        // The configuration file this row's errors apply to. Rows that expect another path than
        // kBeside name it themselves, such as /home/u/.config/skylark/skylark.ini when
        // XDG_CONFIG_HOME is relative; rows that expect kBeside use the one under cfg.
        const std::string config = row.path == kBeside ? cfg + "/skylark.ini" : row.path;
        if (row.configReadable) {
            system.readable.insert(config);
        }
        system.folderError = row.folderError;
        system.writeErrors[config] = row.configError;

        const SettingsPlace place = SettingsLocation::Choose(kBeside, "skylark.ini", system);
        EXPECT_EQ(place.kind, row.kind) << row.name;
        EXPECT_EQ(place.iniPath, row.path) << row.name;
        // A notice must appear for Unsaved and for no other kind, so both a missing and a needless
        // notice fail here.
        EXPECT_EQ(place.notice.empty(), row.kind != SettingsPlaceKind::Unsaved) << row.name;
        // The whole list is compared, so a second copy, a copy in the other direction or one where
        // none is expected fails too.
        EXPECT_EQ(system.copies,
                  row.copied ? std::vector<std::string>{kBeside + " -> " + row.path} : std::vector<std::string>{})
            << row.name;
        // The config folder is made only for a program whose own folder cannot take the file.
        EXPECT_EQ(system.made.empty(), row.besideError == 0 || row.variables.empty()) << row.name;
    }
}

// Pins the exact text, because its control characters carry the layout: \r breaks a line, and \f
// divides the message from the details that give one path and its system error on each line. Only
// HOME is set, so the configuration file is the one under .config.
TEST(SettingsLocationTest, NoticeSaysWhatToDoAndNamesBothPlacesInItsDetails)
{
    ScriptedSystem system;
    system.variables = {{"HOME", "/home/u"}};
    system.writeErrors[kBeside] = EACCES;
    system.writeErrors["/home/u/.config/skylark/skylark.ini"] = EROFS;
    const SettingsPlace place = SettingsLocation::Choose(kBeside, "skylark.ini", system);
    EXPECT_EQ(place.notice, "Your progress will not be kept this time.\r\r"
                            "Skylark has no folder it may write its progress file in.\r\r"
                            "To keep your progress, run the installed program (skylark), or give yourself write "
                            "permission on the program's folder.\r\r"
                            "You can train as usual, but the next start begins where this one began.\f"
                            "/opt/skylark/skylark.ini: Permission denied\r"
                            "/home/u/.config/skylark/skylark.ini: Read-only file system");

    // The write error for kBeside stays in place; only the variables go. Choose then has no
    // configuration folder to name, and the details must say which variables were looked for
    // instead of giving a path.
    system.variables.clear();
    const std::string noHome = SettingsLocation::Choose(kBeside, "skylark.ini", system).notice;
    EXPECT_NE(noHome.find("from your own account, where HOME is set."), std::string::npos) << noHome;
    // The leading \r checks that this reason starts a line of its own in the details.
    EXPECT_NE(noHome.find("\rYour configuration folder: neither XDG_CONFIG_HOME nor HOME is set"), std::string::npos);
}

// An installed copy (the marker beside it) keeps its file in the config folder whoever runs it, even
// when it could write beside itself (root, or the prefix's owner); a file it finds beside itself is
// read and copied only for the user who owns it.
TEST(SettingsLocationTest, InstalledCopyNeverWritesBesideItself)
{
    const std::string marker = "/opt/skylark/installed";
    const std::string cfg = "/home/u/cfg/skylark/skylark.ini";
    struct Row {
        const char* name;
        bool home;
        bool besideReadable;
        bool besideOwn;
        int folderError;
        int configError;
        SettingsPlaceKind kind;
        std::string path;
        bool copied;
    };
    // No row gives kBeside a write error, so the program folder counts as writable throughout, and
    // a Choose that overlooked the marker would answer BesideProgram. Ownership decides only the
    // copy: the same readable file is copied with besideOwn true and left alone with it false.
    // Without a home the path is empty, even for the user's own file, where a copy that is not
    // installed would fall back to kBeside.
    const Row rows[] = {
        {"program folder writable", true, false, false, 0, 0, SettingsPlaceKind::ConfigFolder, cfg, false},
        {"another user's file beside", true, true, false, 0, 0, SettingsPlaceKind::ConfigFolder, cfg, false},
        {"the user's own file beside", true, true, true, 0, 0, SettingsPlaceKind::ConfigFolder, cfg, true},
        {"config not writable, another's file", true, true, false, 0, EROFS, SettingsPlaceKind::Unsaved, cfg, false},
        {"config not writable, own file", true, true, true, 0, EROFS, SettingsPlaceKind::Unsaved, cfg, true},
        {"config folder cannot be made", true, true, true, EACCES, 0, SettingsPlaceKind::Unsaved, cfg, false},
        {"no home, another's file", false, true, false, 0, 0, SettingsPlaceKind::Unsaved, "", false},
        {"no home, own file", false, true, true, 0, 0, SettingsPlaceKind::Unsaved, "", false},
    };
    for (const Row& row : rows) {
        ScriptedSystem system;
        if (row.home) {
            system.variables = {{"XDG_CONFIG_HOME", "/home/u/cfg"}};
        }
        // The marker needs only to be a readable file in the program's folder; this alone turns
        // the run into an installed one.
        system.readable.insert(marker);
        if (row.besideReadable) {
            system.readable.insert(kBeside);
        }
        if (row.besideOwn) {
            system.own.insert(kBeside);
        }
        system.folderError = row.folderError;
        system.writeErrors[cfg] = row.configError;

        const SettingsPlace place = SettingsLocation::Choose(kBeside, "skylark.ini", system);
        EXPECT_EQ(place.kind, row.kind) << row.name;
        EXPECT_EQ(place.iniPath, row.path) << row.name;
        // The flag must be set in every row, including those that end as Unsaved.
        EXPECT_TRUE(place.installed) << row.name;
        EXPECT_EQ(system.copies,
                  row.copied ? std::vector<std::string>{kBeside + " -> " + cfg} : std::vector<std::string>{})
            << row.name;
        EXPECT_EQ(place.notice.find(kBeside), std::string::npos) << row.name << ": the notice names no place beside";
    }
}

// The real file system, as an ordinary user: a program folder and a home folder in a temporary
// directory that user can reach.
class SettingsOnDiskTest : public testing::Test {
protected:
    // The ordinary user must be able to pass through the root folder to reach the two below it,
    // hence 0755. Only the home folder is handed over here; a test that wants a writable program
    // folder hands that over itself.
    SettingsOnDiskTest()
    {
        std::filesystem::permissions(root.Path(), std::filesystem::perms(0755));
        std::filesystem::create_directory(Prog());
        std::filesystem::create_directory(Home());
        GiveToOrdinaryUser(Home());
    }
    // The body runs before the member root is destroyed, so the folders are writable again by the
    // time the temporary directory is removed.
    ~SettingsOnDiskTest() override
    {
        // Let the temporary directory's owner remove what was read-only.
        for (const auto& folder : {Prog(), Home()}) {
            // With an error_code a failure is not thrown. An exception leaving a destructor would
            // end the whole test program.
            std::error_code ec;
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                         ec);
        }
    }
    [[nodiscard]] std::filesystem::path Prog() const { return root.Path() / "prog"; }
    [[nodiscard]] std::filesystem::path Home() const { return root.Path() / "home"; }
    [[nodiscard]] std::string Beside() const { return (Prog() / "skylark.ini").string(); }
    // Must agree with the XDG_CONFIG_HOME that ChooseAndWrite supplies: that folder, then
    // skylark/skylark.ini.
    [[nodiscard]] std::string Config() const { return (Home() / "cfg/skylark/skylark.ini").string(); }
    // 0555 takes the write bit from the owner as well, so it also works on the home folder, which
    // belongs to the ordinary user.
    static void MakeReadOnly(const std::filesystem::path& folder)
    {
        std::filesystem::permissions(folder, std::filesystem::perms(0555));
    }

    // Chooses the place as the ordinary user, then lets that user write a stage there; returns
    // "kind|path|notice".
    [[nodiscard]] std::string ChooseAndWrite(const std::string& stage) const
    {
        return AsOrdinaryUser([&] {
            // The lookup answers for XDG_CONFIG_HOME alone and reports everything else, HOME
            // included, as unset. The environment of whoever runs the tests therefore cannot
            // change the result through it.
            PosixSettingsSystem system([&](const std::string& name) -> std::optional<std::string> {
                if (name == "XDG_CONFIG_HOME") {
                    return (Home() / "cfg").string();
                }
                return std::nullopt;
            });
            const SettingsPlace place = SettingsLocation::Choose(Beside(), "skylark.ini", system);
            // Nothing is written for an Unsaved place, so a test can check afterwards that the
            // files kept their old stage.
            if (place.kind != SettingsPlaceKind::Unsaved) {
                IniFile::Write(place.iniPath, "SKYLARKUSER", "LETTRAINSTAGE", stage);
            }
            return std::to_string(static_cast<int>(place.kind)) + "|" + place.iniPath + "|" + place.notice;
        });
    }
    // The fallback text cannot be confused with a real stage, so a missing file or key shows up as
    // such in a failed comparison.
    [[nodiscard]] static std::string Stage(const std::string& path)
    {
        return IniFile::Read(path, "SKYLARKUSER", "LETTRAINSTAGE").value_or("<missing>");
    }

    TempDir root;
};

// The text ChooseAndWrite returns when there is no notice. It ends with the separator, so
// comparing the whole string also proves the notice empty.
std::string Result(SettingsPlaceKind kind, const std::string& path)
{
    return std::to_string(static_cast<int>(kind)) + "|" + path + "|";
}

TEST_F(SettingsOnDiskTest, WritableProgramFolderKeepsTheFileBesideTheProgram)
{
    GiveToOrdinaryUser(Prog());
    WriteFile(Beside(), "[SKYLARKUSER]\nLETTRAINSTAGE=7\n");
    // Owning the folder does not make a file in it writable, so the file is handed over too.
    GiveToOrdinaryUser(Beside());
    EXPECT_EQ(ChooseAndWrite("8"), Result(SettingsPlaceKind::BesideProgram, Beside()));
    EXPECT_EQ(Stage(Beside()), "8");
    EXPECT_FALSE(std::filesystem::exists(Home() / "cfg")) << "a portable copy leaves the home folder alone";
}

TEST_F(SettingsOnDiskTest, FreshReadOnlyInstallMakesTheConfigFolder)
{
    // Nothing exists under the home folder yet, so both cfg and cfg/skylark have to be made.
    MakeReadOnly(Prog());
    EXPECT_EQ(ChooseAndWrite("0"), Result(SettingsPlaceKind::ConfigFolder, Config()));
    EXPECT_EQ(Stage(Config()), "0");
    EXPECT_FALSE(std::filesystem::exists(Beside()));
}

TEST_F(SettingsOnDiskTest, ReadOnlyInstallCopiesItsFileOnceIntoThePrivateConfigFolder)
{
    WriteFile(Beside(), "[SKYLARKUSER]\nA=1101\nLETTRAINSTAGE=7\n");
    MakeReadOnly(Prog());
    EXPECT_EQ(ChooseAndWrite("8"), Result(SettingsPlaceKind::ConfigFolder, Config()));
    // The line A=1101 can only have come from the file beside the program, which shows that it was
    // copied first and that writing the stage then changed just its own line.
    EXPECT_EQ(ReadFile(Config()), "[SKYLARKUSER]\nA=1101\nLETTRAINSTAGE=8\n");
    // 0700 keeps other users out of the folder.
    EXPECT_EQ(std::filesystem::status(Home() / "cfg/skylark").permissions(), std::filesystem::perms(0700));
    // The next run goes on from the copy; the file beside the program is copied only once.
    EXPECT_EQ(ChooseAndWrite("9"), Result(SettingsPlaceKind::ConfigFolder, Config()));
    EXPECT_EQ(Stage(Config()), "9");
    EXPECT_EQ(Stage(Beside()), "7");
    EXPECT_EQ(std::filesystem::directory_iterator(Home() / "cfg/skylark")->path().filename(), "skylark.ini")
        << "no temporary file is left behind";
}

// Installed in a folder its user may write (root's /usr, or a prefix the user owns): nothing is written
// beside the program, and the file found there is someone else's, so it is neither copied nor read.
TEST_F(SettingsOnDiskTest, InstalledCopyWritesOnlyInTheConfigFolder)
{
    WriteFile((Prog() / "installed").string(), "");
    WriteFile(Beside(), "[SKYLARKUSER]\nLETTRAINSTAGE=10\n");
    GiveToOrdinaryUser(Prog());
    // Taken after the setup, which itself changes the folder's time. Making or removing an entry
    // changes it again, so even a probe file deleted at once would be noticed. Rewriting an
    // existing file does not, which is why the stage beside the program is checked separately.
    const auto before = std::filesystem::last_write_time(Prog());
    EXPECT_EQ(ChooseAndWrite("1"), Result(SettingsPlaceKind::ConfigFolder, Config()));
    EXPECT_EQ(ReadFile(Config()), "[SKYLARKUSER]\nLETTRAINSTAGE=1\n");
    EXPECT_EQ(Stage(Beside()), "10");
    EXPECT_EQ(std::filesystem::last_write_time(Prog()), before) << "something was made or removed beside the program";
}

// A stale temporary file of an interrupted copy is removed when the copy is made.
TEST_F(SettingsOnDiskTest, CopyIntoTheConfigFolderClearsAnInterruptedOnesLeftovers)
{
    WriteFile(Beside(), "[SKYLARKUSER]\nLETTRAINSTAGE=7\n");
    MakeReadOnly(Prog());
    std::filesystem::create_directories(Home() / "cfg/skylark");
    WriteFile((Home() / "cfg/skylark/skylark.ini.tmp-Xy12ab").string(), "[SKY");
    // Earlier versions' copies were named "skylark.ini.Xy12ab": that cannot be told from a
    // learner's own file, so it stays.
    WriteFile((Home() / "cfg/skylark/skylark.ini.Xy12ab").string(), "[SKY");
    // Comes after the files are made, since they and the new folders start out belonging to the
    // account running the tests. The user needs the folder to remove the leftover and put the copy
    // there.
    GiveTreeToOrdinaryUser(Home());
    EXPECT_EQ(ChooseAndWrite("8"), Result(SettingsPlaceKind::ConfigFolder, Config()));
    EXPECT_EQ(ReadFile(Config()), "[SKYLARKUSER]\nLETTRAINSTAGE=8\n");
    EXPECT_FALSE(std::filesystem::exists(Home() / "cfg/skylark/skylark.ini.tmp-Xy12ab"));
    EXPECT_TRUE(std::filesystem::exists(Home() / "cfg/skylark/skylark.ini.Xy12ab"));
}

// A writable folder is not enough: the file itself must accept writing. With 0444 it can still be
// read, so it can serve as the source of the copy.
TEST_F(SettingsOnDiskTest, UnwritableFileInAWritableFolderMovesToTheConfigFolder)
{
    GiveToOrdinaryUser(Prog());
    WriteFile(Beside(), "[SKYLARKUSER]\nLETTRAINSTAGE=3\n");
    std::filesystem::permissions(Beside(), std::filesystem::perms(0444));
    EXPECT_EQ(ChooseAndWrite("4"), Result(SettingsPlaceKind::ConfigFolder, Config()));
    EXPECT_EQ(Stage(Config()), "4");
}

// The reverse case: the folder is read-only, but the file reached through the link can be written,
// so the place counts as beside the program. The path returned is the link's, not its target's.
TEST_F(SettingsOnDiskTest, LinkBesideTheProgramToAWritableFileIsKept)
{
    WriteFile((Home() / "mine.ini").string(), "[SKYLARKUSER]\nLETTRAINSTAGE=5\n");
    GiveToOrdinaryUser(Home() / "mine.ini");
    std::filesystem::create_symlink(Home() / "mine.ini", Beside());
    // Last, because the link has to be created in this folder first.
    MakeReadOnly(Prog());
    EXPECT_EQ(ChooseAndWrite("6"), Result(SettingsPlaceKind::BesideProgram, Beside()));
    EXPECT_FALSE(std::filesystem::exists(Home() / "cfg"));
}

TEST_F(SettingsOnDiskTest, NothingWritableReadsWhatThereIsAndSaysWhy)
{
    WriteFile(Beside(), "[SKYLARKUSER]\nLETTRAINSTAGE=7\n");
    MakeReadOnly(Prog());
    MakeReadOnly(Home());
    const std::string result = ChooseAndWrite("8");
    // The kind is one digit and the first separator is at index 1, so the search from index 2
    // finds the one after the path. The prefix then holds kind and path, and the notice is checked
    // in pieces below.
    EXPECT_EQ(result.substr(0, result.find('|', 2) + 1),
              std::to_string(static_cast<int>(SettingsPlaceKind::Unsaved)) + "|" + Beside() + "|");
    // The \r shows that the reason for the configuration file follows on its own line; both places
    // must be explained.
    EXPECT_NE(result.find(Beside() + ": Permission denied\r"), std::string::npos) << result;
    EXPECT_NE(result.find((Home() / "cfg/skylark").string() + "/skylark.ini: Permission denied"), std::string::npos)
        << result;
    // The old stage is still there to be read, and the 8 was not written.
    EXPECT_EQ(Stage(Beside()), "7");
}

} // namespace
