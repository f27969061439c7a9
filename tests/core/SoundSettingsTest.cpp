#include "core/settings/PosixSettingsSystem.h"
#include "core/sounds/SoundSettings.h"
#include "fakes/AppFixture.h"

#include <filesystem>
#include <map>

namespace skylark::test {
namespace {

class SoundSettingsTest : public AppFixture {
protected:
    [[nodiscard]] std::string Learner(const std::string& name) const
    {
        return dir.File("data") + "/skylark/sounds/" + name;
    }
    [[nodiscard]] std::string Program(const std::string& name) const { return dir.File(name); }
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
    // The sample, K, from the learner's files.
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

    Reset();
    Start();
    EXPECT_EQ(app->Sounds.Current(), (SoundChoice{20, 20, 800, 100, 0}));
    EXPECT_EQ(app->Player.PathOf("om.wav"), Learner("om.wav"));

    // Missing files are made again at start-up.
    std::filesystem::remove(Learner("dit.wav"));
    Reset();
    Start();
    EXPECT_EQ(ReadFile(Learner("dit.wav")), SoundGenerator::MorseFiles(expected)[0].track.WavBytes());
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
    player.paths.clear();
    app->Sounds.Defaults();
    for (const char* name : {"dit.wav", "dah.wav", "pause.wav", "om.wav", "mm.wav", "im.wav", "bc.wav"}) {
        EXPECT_FALSE(std::filesystem::exists(Learner(name))) << name;
        EXPECT_EQ(app->Player.PathOf(name), Program(name));
    }
    EXPECT_EQ(player.paths.front(), Program("dah.wav"));
    EXPECT_EQ(Stored("SETTINGS", "SOUNDWPM"), "15");
    Reset();
    Start();
    EXPECT_TRUE(app->Sounds.Current().IsBuiltIn());
}

TEST_F(SoundSettingsTest, TheLearnersOwnFileIsPlayedBeforeTheProgramsOne)
{
    Start();
    std::filesystem::create_directories(Learner(""));
    WriteFile(Learner("dit.wav"), "mine");
    app->Player.PlayMorse(".-");
    EXPECT_EQ(player.paths, (std::vector<std::string>{Learner("dit.wav"), Program("dah.wav")}));
    EXPECT_EQ(ReadFile(Learner("dit.wav")), "mine") << "start-up leaves a learner's own file alone";
}

TEST_F(SoundSettingsTest, AFolderThatCannotBeMadeIsReportedAndTheProgramsFilesPlay)
{
    WriteFile(dir.File("data"), "a file where the folder should be");
    Start();
    player.paths.clear();
    app->Sounds.Choose({20, 20, 1020, 100, 0});
    EXPECT_NE(app->Sounds.Problem().find(dir.File("data")), std::string::npos) << app->Sounds.Problem();
    EXPECT_EQ(player.paths.front(), Program("dah.wav"));
    EXPECT_EQ(app->Sounds.Current().wpm, 20) << "the choice itself is kept";
}

} // namespace
} // namespace skylark::test
