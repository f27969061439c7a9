#include "core/sounds/SoundSettings.h"
#include "core/settings/PosixSettingsSystem.h"
#include "core/sounds/SampleSink.h"
#include "core/sounds/SoundSetFiles.h"
#include "fakes/AppFixture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace skylark::test {
namespace {

const std::vector<std::string> kNames = {"dit.wav", "dah.wav", "pause.wav", "om.wav", "mm.wav", "im.wav", "bc.wav"};

class RecordingSink final : public SampleSink {
public:
    void PlaySamples(const std::vector<std::int16_t>& samples, int rate) override
    {
        played.push_back(samples);
        this->rate = rate;
    }
    void QueueSamples(const std::vector<std::int16_t>& samples, int rate) override { PlaySamples(samples, rate); }
    void StopSamples() override { ++stops; }
    std::vector<std::vector<std::int16_t>> played;
    int rate = 0;
    int stops = 0;
};

// The program's own writing of the sound folder, each write held until the test lets the writes go
// on. Remembers the choices written, in order, and whether each was written on the test's thread.
class HeldFiles final : public SoundFiles {
public:
    explicit HeldFiles(SettingsSystem& system)
        : m_real(system)
    {
    }
    Outcome Write(const Job& job) override
    {
        std::unique_lock lock(m_mutex);
        m_choices.push_back(job.choice);
        const bool here = std::this_thread::get_id() == m_test;
        onTestThread.push_back(here);
        m_changed.notify_all();
        if (!here) { // held on the test's own thread, it would wait for itself
            m_changed.wait(lock, [this] { return m_open; });
        }
        lock.unlock();
        return m_real.Write(job);
    }
    // Waits until n writes have begun; whether they did (within 10 s: a hang guard only).
    bool Begun(std::size_t n)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_choices.size() >= n; });
    }
    // Lets every write go on, now and from now on.
    void LetGo()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    [[nodiscard]] std::vector<std::string> Choices()
    {
        const std::lock_guard lock(m_mutex);
        return m_choices;
    }

    std::vector<bool> onTestThread; // read once the writes are over

private:
    SoundSetFiles m_real;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_choices;
    bool m_open = false;
    std::thread::id m_test = std::this_thread::get_id();
};

class SoundSettingsTest : public AppFixture {
protected:
    // The learner's sound folder of a copy with its settings beside the program.
    [[nodiscard]] std::string Folder() const { return dir.File("skylark-sounds"); }
    // A file of the set in force.
    [[nodiscard]] std::string Learner(const std::string& name) const
    {
        return app->Sounds.SetFolder().value_or("<no set>") + "/" + name;
    }
    [[nodiscard]] std::string Program(const std::string& name) const { return dir.File(name); }
    // Everything in the learner's folder, by name, folders with a slash.
    [[nodiscard]] std::vector<std::string> FolderListing() const
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& item : std::filesystem::directory_iterator(Folder(), ec)) {
            names.push_back(item.path().filename().string() + (item.is_directory() ? "/" : ""));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Whether the set in force holds exactly the files of the stored choice, and nothing else is
    // in the folder; the reason when not.
    [[nodiscard]] std::string SetMatchesTheStoredChoice() const
    {
        const SoundChoice stored = SoundSettings::Read(app->Settings);
        if (!(stored == app->Sounds.Current())) {
            return "the program's choice is not the stored one";
        }
        if (stored.IsBuiltIn()) {
            return app->Sounds.SetFolder() ? "a set for the built-in sound" : "";
        }
        for (const SoundSet::Part& part : SoundSettings::Parts(stored)) {
            if (ReadFile(Learner(part.name)) != part.make()) {
                return part.name + " is not the stored choice's";
            }
        }
        const std::vector<std::string> listing = FolderListing();
        if (listing.size() != 2 || listing[0] != "manifest" || listing[1].rfind("set-", 0) != 0) {
            std::string all;
            for (const std::string& n : listing) {
                all += n + " ";
            }
            return "left over in the folder: " + all;
        }
        return "";
    }
    void StartWithSink()
    {
        app->Sounds.SetSampleSink(&sink);
        Start();
    }

    RecordingSink sink;
};

TEST(SoundFolderTest, DataHomeFirstThenHomeAndOnlyAbsolute)
{
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}, "/d/skylark/sounds"},
        {{{"XDG_DATA_HOME", "/d/"}}, "/d/skylark/sounds"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/skylark/sounds"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/h/"}}, "/h/.local/share/skylark/sounds"},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const PosixSettingsSystem system([&](const std::string& name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        EXPECT_EQ(SoundSettings::LearnerFolder(system), c.folder) << c.folder.value_or("none");
    }
}

TEST(SoundFolderTest, TheFolderBelongsToTheSettingsFile)
{
    const PosixSettingsSystem system([](const std::string& name) -> std::optional<std::string> {
        return name == "XDG_DATA_HOME" ? std::optional<std::string>("/d") : std::nullopt;
    });
    struct Case {
        SettingsPlace place;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {{"/opt/skylark/skylark.ini", SettingsPlaceKind::BesideProgram, ""}, "/opt/skylark/skylark-sounds"},
        {{"/skylark.ini", SettingsPlaceKind::BesideProgram, ""}, "/skylark-sounds"},
        {{"/c/skylark/skylark.ini", SettingsPlaceKind::ConfigFolder, ""}, "/d/skylark/sounds"},
        {{"", SettingsPlaceKind::Unsaved, "no place"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundSettings::FolderFor(c.place, system), c.folder) << c.place.iniPath;
    }
}

TEST_F(SoundSettingsTest, BadStoredValuesReadAsTheirDefaultsSilently)
{
    Start();
    struct Case {
        const SettingKey& key;
        const char* text;
        int SoundChoice::*field;
        int read;
    };
    const Case cases[] = {
        {keys::SoundWpm, "20", &SoundChoice::wpm, 20},
        {keys::SoundWpm, "4", &SoundChoice::wpm, 15},
        {keys::SoundWpm, "41", &SoundChoice::wpm, 15},
        {keys::SoundWpm, "fast", &SoundChoice::wpm, 15},
        {keys::SoundWpm, "12.5", &SoundChoice::wpm, 15},
        {keys::SoundWpm, "", &SoundChoice::wpm, 15},
        {keys::SoundWpm, "99999999999999999999", &SoundChoice::wpm, 15},
        {keys::SoundOverallWpm, "2", &SoundChoice::overallWpm, 15},
        {keys::SoundOverallWpm, "3", &SoundChoice::overallWpm, 3},
        {keys::SoundOverallWpm, "16", &SoundChoice::overallWpm, 15}, // never above the character speed
        {keys::SoundPitch, "1500", &SoundChoice::pitch, 1500},
        {keys::SoundPitch, "299", &SoundChoice::pitch, 1020},
        {keys::SoundPitch, "1e3", &SoundChoice::pitch, 1020},
        {keys::SoundVolume, "0", &SoundChoice::volume, 100},
        {keys::SoundVolume, "-50", &SoundChoice::volume, 100},
        {keys::SoundStatic, "41", &SoundChoice::staticLevel, 0},
        {keys::SoundStatic, "20", &SoundChoice::staticLevel, 20},
    };
    for (const Case& c : cases) {
        app->Settings.Set(c.key, c.text);
        EXPECT_EQ(SoundSettings::Read(app->Settings).*c.field, c.read) << c.key.key << "=" << c.text;
        app->Settings.Set(c.key, c.key.defaultValue);
    }
    EXPECT_TRUE(SoundSettings::Read(app->Settings).IsBuiltIn()) << "a file without the keys: the built-in sound";
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(SoundSettingsTest, AChoiceIsKeptInRange)
{
    struct Case {
        SoundChoice asked;
        SoundChoice kept;
    };
    const Case cases[] = {
        {{100, 100, 9000, 500, 99}, {40, 40, 1500, 100, 40}},
        {{1, 1, 1, 1, -1}, {5, 3, 300, 10, 0}},
        {{10, 12, 1015, 55, 12}, {10, 10, 1010, 50, 10}},
    };
    for (const Case& c : cases) {
        const SoundChoice kept = c.asked.Kept();
        EXPECT_EQ(kept, c.kept) << kept.wpm << " " << kept.overallWpm << " " << kept.pitch << " " << kept.volume << " "
                                << kept.staticLevel;
    }
    const SoundChoice identifier = SoundChoice{25, 20, 600, 70, 0}.RealIdentifier();
    EXPECT_EQ(identifier, (SoundChoice{10, 7, 1020, 70, SoundChoice::LightStatic}));
    EXPECT_EQ((SoundChoice{25, 20, 600, 70, 25}.RealIdentifier().staticLevel), 25) << "the learner's level stays";
}

TEST_F(SoundSettingsTest, AChoiceWritesTheLearnersFilesPlaysTheSampleAndOutlivesARestart)
{
    Start();
    player.paths.clear();
    app->Sounds.Choose({20, 20, 800, 100, 0});
    EXPECT_EQ(app->Sounds.Problem(), "");
    ASSERT_TRUE(app->Sounds.SetFolder());
    EXPECT_EQ(std::filesystem::path(*app->Sounds.SetFolder()).parent_path(), Folder()) << "beside the settings file";
    // With nowhere to play from memory, the sample, K, comes from the learner's files.
    EXPECT_EQ(player.paths, (std::vector<std::string>{Learner("dah.wav"), Learner("dit.wav"), Learner("dah.wav"),
                                                      Learner("pause.wav")}));
    SoundOptions expected;
    expected.wpm = 20;
    expected.pitch = 800;
    for (const SoundFile& f : SoundGenerator::AllFiles(expected)) {
        EXPECT_EQ(ReadFile(Learner(f.name)), f.track.WavBytes()) << f.name;
    }
    EXPECT_EQ(ReadFile(Program("dit.wav")), "") << "the program's own files stay untouched";
    EXPECT_EQ(Stored("SETTINGS", "SOUNDWPM"), "20");
    EXPECT_EQ(Stored("SETTINGS", "SOUNDPITCH"), "800");
    EXPECT_EQ(SetMatchesTheStoredChoice(), "");

    Reset();
    Start();
    EXPECT_EQ(app->Sounds.Current(), (SoundChoice{20, 20, 800, 100, 0}));
    EXPECT_EQ(app->Player.PathOf("om.wav"), Learner("om.wav"));

    // Missing files are made again at start-up.
    std::filesystem::remove(Learner("dit.wav"));
    Reset();
    Start();
    EXPECT_EQ(ReadFile(Learner("dit.wav")), SoundGenerator::MorseFiles(expected)[0].track.WavBytes());
    EXPECT_EQ(SetMatchesTheStoredChoice(), "");
}

TEST_F(SoundSettingsTest, ATryIsHeardFromMemoryAtOnceAndWrittenOnlyOnceSettled)
{
    StartWithSink();
    player.paths.clear();
    for (const int wpm : {16, 17, 18, 19, 20}) { // a held key: one sample each, no files
        app->Sounds.Try({wpm, wpm, 1020, 100, 0});
    }
    ASSERT_EQ(sink.played.size(), 5u);
    EXPECT_EQ(sink.rate, 44100);
    SoundOptions twenty;
    twenty.wpm = 20;
    EXPECT_EQ(sink.played.back(), SoundGenerator::Group(twenty, "-.- ").Samples())
        << "the value shown is the one heard";
    EXPECT_TRUE(player.paths.empty()) << "no file is played";
    EXPECT_FALSE(std::filesystem::exists(Folder())) << "nothing is written while the value changes";
    EXPECT_EQ(Stored("SETTINGS", "SOUNDWPM"), "<missing>");
    EXPECT_TRUE(app->Sounds.Pending());

    app->Sounds.Settle();
    EXPECT_FALSE(app->Sounds.Pending());
    app->Sounds.Finish(); // stored and written on the writer's thread
    EXPECT_EQ(Stored("SETTINGS", "SOUNDWPM"), "20");
    EXPECT_EQ(SetMatchesTheStoredChoice(), "");
    EXPECT_EQ(sink.played.size(), 5u) << "settling plays nothing";
    const auto listing = FolderListing();
    app->Sounds.Settle();
    EXPECT_EQ(FolderListing(), listing) << "a second settle writes nothing";
    app->Sounds.StopSample();
    EXPECT_EQ(sink.stops, 1);
}

// Storing a choice and writing its set take about a dozen flushes to the disk. They happen on the
// writer's thread: while a set is being written, a change is heard from memory at once and settles
// without waiting; the set before stays in force until the new one is whole; and of the choices
// settled meanwhile only the newest is stored and written next, so the last one the learner heard
// is the one in force.
TEST_F(SoundSettingsTest, AChangeMadeWhileASetIsBeingWrittenIsHeardAtOnceAndTheNewestChoiceEndsInForce)
{
    HeldFiles held(settingsSystem);
    app->Sounds.UseFiles(held);
    StartWithSink();
    std::mutex mutex;
    std::condition_variable written;
    int writes = 0;
    app->Sounds.SetOnWritten([&] {
        const std::lock_guard lock(mutex);
        ++writes;
        written.notify_all();
    });
    const SoundChoice first{20, 20, 1020, 100, 0};
    const SoundChoice skipped{21, 21, 1020, 100, 0};
    const SoundChoice last{22, 22, 900, 100, 10};

    app->Sounds.Try(first);
    app->Sounds.Settle();
    ASSERT_TRUE(held.Begun(1)) << "the first set is never written";
    // The first set is being written (and held there) from now on.
    for (const SoundChoice& c : {skipped, last}) {
        app->Sounds.Try(c);
        EXPECT_EQ(sink.played.back(), SoundGenerator::Group(c.Options(), SoundSettings::SampleCode).Samples())
            << c.Text() << " was not heard while the set before was written";
        app->Sounds.Settle();
    }
    EXPECT_EQ(sink.played.size(), 3u);
    EXPECT_EQ(Stored("SETTINGS", "SOUNDWPM"), "20")
        << "the settings file holds another choice than the one being written";
    EXPECT_TRUE(app->Sounds.Writing());
    player.paths.clear();
    app->Player.PlayMorse(".");
    EXPECT_EQ(player.paths, std::vector<std::string>{Program("dit.wav")}) << "a set in force before it is whole";

    held.LetGo();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(written.wait_for(lock, std::chrono::seconds(10), [&] { return writes == 2; }));
    }
    // The next sound takes the new set in by itself.
    player.paths.clear();
    app->Player.PlayMorse(".");
    const std::string inForce = SoundSet(Folder()).InForce().value_or("<none>");
    EXPECT_EQ(player.paths, std::vector<std::string>{inForce + "/dit.wav"});
    EXPECT_EQ(held.Choices(), (std::vector<std::string>{first.Text(), last.Text()}))
        << "not the first choice, then only the newest";
    EXPECT_EQ(held.onTestThread, (std::vector<bool>{false, false})) << "written on the window's thread";
    app->Sounds.Finish();
    EXPECT_FALSE(app->Sounds.Writing());
    EXPECT_EQ(SetMatchesTheStoredChoice(), "");
    app->Sounds.SetOnWritten({});
    Reset(); // the writer goes before the files it writes through
}

// The program may end right after a change has settled: the change's set is written before the
// program's sound settings go.
TEST_F(SoundSettingsTest, TheLastSettledChoiceIsWrittenBeforeTheProgramEnds)
{
    StartWithSink();
    const SoundChoice choice{30, 30, 700, 80, 5};
    app->Sounds.Try(choice);
    app->Sounds.Settle();
    app.reset();
    EXPECT_TRUE(SoundSet(Folder()).Verified(choice.Text(), SoundSettings::Parts(choice)));
    Reset();
    StartWithSink();
    EXPECT_EQ(SetMatchesTheStoredChoice(), "");
}

TEST_F(SoundSettingsTest, OnlyTheFilesWhoseContentChangesAreWritten)
{
    Start();
    const auto inode = [this](const std::string& name) {
        struct stat st { };
        return ::stat(Learner(name).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    struct Step {
        SoundChoice choice;
        bool morseWritten;
        bool markersWritten;
    };
    const Step steps[] = {
        {{20, 20, 1020, 100, 0}, true, true},  // the first set: everything
        {{21, 21, 1020, 100, 0}, true, false}, // speed: the Morse files only
        {{21, 21, 700, 100, 10}, true, false}, // pitch and static: the same
        {{21, 21, 700, 50, 10}, true, true},   // volume: the markers too
    };
    std::map<std::string, ino_t> before;
    for (const Step& step : steps) {
        app->Sounds.Choose(step.choice);
        ASSERT_EQ(app->Sounds.Problem(), "");
        for (const std::string& name : kNames) {
            const bool marker = name != "dit.wav" && name != "dah.wav" && name != "pause.wav";
            const bool written = marker ? step.markersWritten : step.morseWritten;
            if (!before.empty()) {
                EXPECT_EQ(inode(name) != before[name], written) << name << " at " << step.choice.Text();
            }
            before[name] = inode(name);
        }
        EXPECT_EQ(SetMatchesTheStoredChoice(), "") << step.choice.Text();
    }
}

TEST_F(SoundSettingsTest, StartUpMakesAnyDamagedSetAgainFromTheStoredChoiceAndClearsLeftovers)
{
    const SoundChoice stored{20, 12, 800, 100, 0};
    struct Case {
        const char* what;
        std::function<void(const std::string& set)> damage;
    };
    const auto other = [](int wpm) {
        SoundOptions o;
        o.wpm = wpm;
        return SoundGenerator::MorseFiles(o);
    };
    const Case cases[] = {
        {"intact, with leftovers of interrupted writes",
         [this](const std::string&) {
             std::filesystem::create_directories(Folder() + "/set-AbC123");
             WriteFile(Folder() + "/set-AbC123/dit.wav", "half");
             WriteFile(Folder() + "/manifest.x1Y2z3", "half");
             WriteFile(Folder() + "/dah.wav.Q1w2E3", "half");
         }},
        {"a file of another speed (a mixed set)",
         [&](const std::string& set) { WriteFile(set + "/dah.wav", other(30)[1].track.WavBytes()); }},
        {"a file cut short (a partial set)",
         [&](const std::string& set) {
             std::filesystem::resize_file(set + "/pause.wav", std::filesystem::file_size(set + "/pause.wav") / 2);
         }},
        {"a file missing", [](const std::string& set) { std::filesystem::remove(set + "/bc.wav"); }},
        {"the set's folder missing", [](const std::string& set) { std::filesystem::remove_all(set); }},
        {"no manifest", [this](const std::string&) { std::filesystem::remove(Folder() + "/manifest"); }},
        {"a manifest cut short",
         [this](const std::string&) {
             const std::string text = ReadFile(Folder() + "/manifest");
             WriteFile(Folder() + "/manifest", text.substr(0, text.size() - 4));
         }},
        {"a stale manifest (the settings file changed after it)",
         [this](const std::string&) { IniFile::Write(Ini(), "SETTINGS", "SOUNDWPM", "25"); }},
    };
    for (const Case& c : cases) {
        Reset();
        Start();
        app->Sounds.Choose(stored);
        c.damage(*app->Sounds.SetFolder());
        Reset();
        Start();
        EXPECT_EQ(SetMatchesTheStoredChoice(), "") << c.what;
        EXPECT_EQ(app->Player.PathOf("dah.wav"), Learner("dah.wav")) << c.what;
        IniFile::Write(Ini(), "SETTINGS", "SOUNDWPM", "20");
    }
}

// An earlier program mixed the static into each Morse file's samples, and named the files' recipe
// by the choice alone. Such a set is whole, but not what the choice makes now: start-up makes it again.
TEST_F(SoundSettingsTest, ASetWithTheStaticInItsFilesIsMadeAgainAtStartUp)
{
    const SoundChoice stored{20, 20, 800, 100, 20};
    Start();
    app->Sounds.Choose(stored);
    ASSERT_EQ(app->Sounds.Problem(), "");
    const std::string set = *app->Sounds.SetFolder();
    SoundOptions quiet = stored.Options();
    quiet.staticLevel = 0;
    std::map<std::string, std::string> earlier; // name: the earlier program's file
    std::uint32_t seed = 1;
    for (SoundFile& f : SoundGenerator::MorseFiles(quiet)) {
        f.track.AddStatic(0.2, seed++);
        earlier[f.name] = f.track.WavBytes();
        WriteFile(set + "/" + f.name, earlier[f.name]);
    }
    std::istringstream lines(ReadFile(Folder() + "/manifest"));
    std::string manifest;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        if (kind == "file" && earlier.count(name) != 0) {
            line = "file " + name + " " + std::to_string(earlier[name].size()) + " " +
                   SoundSet::Checksum(earlier[name]) + " " + stored.Text();
        }
        manifest += line + "\n";
    }
    WriteFile(Folder() + "/manifest", manifest);

    Reset();
    Start();
    EXPECT_EQ(SetMatchesTheStoredChoice(), "");
    EXPECT_TRUE(LiveStatic::FromWav(ReadFile(Learner("dit.wav")))) << "the static is still in the files";
}

TEST_F(SoundSettingsTest, KilledAtAnyMomentOfAChangeTheRestartPlaysOneSetOfTheStoredChoice)
{
    StartWithSink();
    // The last is the built-in sound, whose files are removed.
    const SoundChoice choices[] = {
        {20, 20, 1020, 100, 0}, {8, 5, 600, 60, 20}, {35, 35, 1500, 100, 0}, {12, 12, 700, 30, 40}, {}};
    std::mt19937 random(7);
    const char* asked = std::getenv("SKYLARK_SOUND_KILLS"); // for a longer run by hand
    const int kills = asked != nullptr ? std::atoi(asked) : 40;
    int killedWhileWriting = 0;
    for (int k = 0; k < kills; ++k) {
        const int delayUs = std::uniform_int_distribution<int>(0, 60000)(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = k;; ++i) {
                app->Sounds.Try(choices[i % 5]);
                app->Sounds.Settle();
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (FolderListing().size() > 2) {
            ++killedWhileWriting;
        }
        Reset();
        StartWithSink();
        ASSERT_EQ(SetMatchesTheStoredChoice(), "") << "after kill " << k << " at " << delayUs << " us";
    }
    EXPECT_GT(killedWhileWriting, 0) << "no kill came while a set was being written";
}

TEST_F(SoundSettingsTest, ASecondRunLeavesTheSetAnotherRunIsWritingAlone)
{
    Start();
    app->Sounds.Choose({20, 20, 1020, 100, 0});
    // Another run of this copy, in the middle of writing its set: it holds the folder's lock, has
    // made its set's folder, and names it in the manifest a moment later.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int folder = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY);
        ::flock(folder, LOCK_EX);
        std::filesystem::create_directory(Folder() + "/set-Other1");
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) {
            ::_exit(2);
        }
        ::usleep(300000);
        std::string manifest = ReadFile(Folder() + "/manifest");
        const std::size_t at = manifest.find("set set-");
        manifest.replace(at + 4, 10, "set-Other1");
        WriteFile(Folder() + "/manifest", manifest);
        ::_exit(0);
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    // This run's start-up, meanwhile: its clean-up waits for the writer.
    SoundSet(Folder()).RemoveLeftovers();
    ::waitpid(writer, nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/set-Other1")) << "the other run's set was taken for a leftover";
}

// Two runs of the same copy share the settings file and the sound folder. When one puts another
// set in force (and removes the set the other was playing), the other plays the new set's files
// from its next sound on, not the program's; when one goes back to the built-in sound, so does the other.
TEST_F(SoundSettingsTest, ARunPlaysTheSetAnotherRunOfTheSameCopyPutInForce)
{
    Start();
    app->Sounds.Choose({20, 20, 1020, 100, 0});
    MorseApp other(Services(), dir.Path().string(), "skylark");
    other.StartUp();
    ASSERT_EQ(other.Sounds.SetFolder(), app->Sounds.SetFolder());
    const std::string before = *app->Sounds.SetFolder();
    other.Sounds.Choose({25, 25, 700, 100, 10});
    ASSERT_FALSE(std::filesystem::exists(before)) << "the set this run played is still there";
    const std::string now = other.Sounds.SetFolder().value_or("<no set>");

    player.paths.clear();
    app->Player.PlayMorse(".- ");
    const std::vector<std::string> expected = {now + "/dit.wav", now + "/dah.wav", now + "/pause.wav"};
    EXPECT_EQ(player.paths, expected);
    EXPECT_EQ(app->Sounds.SetFolder(), other.Sounds.SetFolder());
    EXPECT_EQ(app->Player.PathOf("bc.wav"), now + "/bc.wav");

    other.Sounds.Defaults();
    player.paths.clear();
    app->Player.PlayMorse(".");
    EXPECT_EQ(player.paths, std::vector<std::string>{Program("dit.wav")});
    // And a choice of this run's own is its own again.
    app->Sounds.Choose({18, 18, 1020, 100, 0});
    player.paths.clear();
    app->Player.PlayMorse("-");
    EXPECT_EQ(player.paths, std::vector<std::string>{Learner("dah.wav")});
}

TEST_F(SoundSettingsTest, OverallSpeedFollowsTheCharacterSpeedUnlessSetApart)
{
    Start();
    struct Step {
        int wpm;
        int overall; // as the dialog passes it on
        int kept;
    };
    // From 15/15: no extra spacing follows the speed up and down; once set apart it stays, within range.
    const Step steps[] = {{20, 15, 20}, {12, 20, 12}, {12, 8, 8}, {25, 8, 8}, {6, 8, 6}, {10, 6, 10}};
    for (const Step& s : steps) {
        app->Sounds.Choose({s.wpm, s.overall, 1020, 100, 0});
        EXPECT_EQ(app->Sounds.Current().overallWpm, s.kept) << s.wpm << "/" << s.overall;
    }
}

TEST_F(SoundSettingsTest, DefaultsRemoveTheLearnersFilesAndTheProgramsPlayAgain)
{
    Start();
    app->Sounds.Choose(app->Sounds.Current().RealIdentifier());
    ASSERT_TRUE(std::filesystem::exists(Learner("pause.wav")));
    // Files an earlier version wrote straight into the folder go too.
    WriteFile(Folder() + "/dit.wav", "old");
    player.paths.clear();
    app->Sounds.Defaults();
    EXPECT_EQ(FolderListing(), std::vector<std::string>{}) << "no set, no manifest, no loose file";
    for (const std::string& name : kNames) {
        EXPECT_EQ(app->Player.PathOf(name), Program(name));
    }
    EXPECT_EQ(player.paths.front(), Program("dah.wav"));
    EXPECT_EQ(Stored("SETTINGS", "SOUNDWPM"), "15");
    Reset();
    Start();
    EXPECT_TRUE(app->Sounds.Current().IsBuiltIn());
}

TEST_F(SoundSettingsTest, TwoCopiesOfTheProgramKeepTheirOwnSounds)
{
    // This copy and a second one in another folder, each with its settings beside it.
    TempDir second;
    MorseApp other(Services(), second.Path().string(), "skylark");
    other.StartUp();
    Start();
    app->Sounds.Choose({21, 21, 1020, 100, 0});
    other.Sounds.Choose({10, 10, 600, 100, 0});
    other.Sounds.Defaults();
    EXPECT_EQ(SetMatchesTheStoredChoice(), "") << "the other copy's Defaults leave this copy's sounds alone";
    EXPECT_EQ(other.Player.PathOf("dit.wav"), second.File("dit.wav"));
    Reset();
    Start();
    EXPECT_EQ(app->Sounds.Current().wpm, 21);
    EXPECT_EQ(SetMatchesTheStoredChoice(), "");
}

TEST_F(SoundSettingsTest, TheLearnersOwnFileIsPlayedBeforeTheProgramsOne)
{
    Start();
    std::filesystem::create_directories(Folder());
    WriteFile(Folder() + "/dit.wav", "mine");
    app->Player.PlayMorse(".-");
    EXPECT_EQ(player.paths, (std::vector<std::string>{Folder() + "/dit.wav", Program("dah.wav")}));
    Reset();
    Start();
    EXPECT_EQ(ReadFile(Folder() + "/dit.wav"), "mine") << "start-up leaves a learner's own file alone";
}

TEST_F(SoundSettingsTest, AFolderThatCannotBeMadeIsReportedAndTheProgramsFilesPlay)
{
    WriteFile(Folder(), "a file where the folder should be");
    Start();
    player.paths.clear();
    app->Sounds.Choose({20, 20, 1020, 100, 0});
    EXPECT_NE(app->Sounds.Problem().find(Folder()), std::string::npos) << app->Sounds.Problem();
    EXPECT_EQ(player.paths.front(), Program("dah.wav"));
    EXPECT_EQ(app->Sounds.Current().wpm, 20) << "the choice itself is kept";
}

// Start-up tells the log when it makes the set again (information, for --verbose), and when it
// cannot (a failure); a whole set is not news.
TEST_F(SoundSettingsTest, StartUpTellsTheLogOfASetMadeAgainOrNotMade)
{
    const SoundChoice stored{20, 12, 800, 100, 0};
    struct Case {
        const char* what;
        std::function<void(const std::string& set)> damage;
        bool remade;
        bool failed;
    };
    const Case cases[] = {
        {"whole", [](const std::string&) {}, false, false},
        {"a file missing", [](const std::string& set) { std::filesystem::remove(set + "/bc.wav"); }, true, false},
        {"the folder a file, so no set can be written",
         [this](const std::string&) {
             std::filesystem::remove_all(Folder());
             WriteFile(Folder(), "a file where the folder should be");
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Folder());
        Reset();
        Start();
        app->Sounds.Choose(stored);
        c.damage(*app->Sounds.SetFolder());
        log.Clear();
        Reset();
        Start();
        const std::vector<std::string> infos = log.Infos();
        const std::vector<std::string> failures = log.Failures();
        const auto remade = std::count_if(infos.begin(), infos.end(), [&](const std::string& text) {
            return text == "sound files in " + Folder() + " missing or damaged: made again for " + stored.Text();
        });
        EXPECT_EQ(remade, c.remade ? 1 : 0);
        ASSERT_EQ(failures.size(), c.failed ? 1u : 0u);
        if (c.failed) {
            EXPECT_EQ(failures[0], app->Sounds.Problem());
            EXPECT_NE(failures[0].find(Folder()), std::string::npos) << failures[0];
        }
    }
}

// A choice whose files cannot be written is told to the log once for its problem, not at each
// change; again once a write has worked and failed anew.
TEST_F(SoundSettingsTest, AChoiceThatCannotBeWrittenIsToldOncePerProblem)
{
    const auto block = [this] {
        std::filesystem::remove_all(Folder());
        WriteFile(Folder(), "a file where the folder should be");
    };
    block();
    Start();
    app->Sounds.Choose({20, 20, 1020, 100, 0});
    app->Sounds.Choose({21, 21, 1020, 100, 0});
    app->Sounds.Choose({22, 22, 1020, 100, 0});
    ASSERT_EQ(log.Failures(), std::vector<std::string>{app->Sounds.Problem()});
    std::filesystem::remove(Folder());
    app->Sounds.Choose({23, 23, 1020, 100, 0});
    EXPECT_EQ(app->Sounds.Problem(), "");
    EXPECT_EQ(log.Failures().size(), 1u);
    block();
    app->Sounds.Choose({24, 24, 1020, 100, 0});
    EXPECT_EQ(log.Failures().size(), 2u);
}

} // namespace
} // namespace skylark::test
