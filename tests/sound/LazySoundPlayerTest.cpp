// The program's player loads the SDL plug-in at the first sound, not before; without the plug-in
// the program is silent rather than broken.
#include "sound/LazySoundPlayer.h"
#include "fakes/Fakes.h"
#include "fakes/WavFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

using namespace skylark;
using namespace skylark::test;

namespace {

TEST(LazySoundPlayer, LoadsThePluginAtTheFirstSoundOnly)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    const std::string wav = dir.File("beep.wav");
    WriteFile(wav, WavBytes({}, Samples16(std::vector<std::int16_t>(441, 1000))));

    RecordingLog log;
    LazySoundPlayer player(SKYLARK_SOUND_PLUGIN, log);
    player.CloseIfIdle(); // nothing loaded yet: nothing to close
    EXPECT_FALSE(player.Loaded());
    EXPECT_EQ(::dlopen(SKYLARK_SOUND_PLUGIN, RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded before any sound";
    player.PlaySoundFile(wav);
    EXPECT_TRUE(player.Loaded());
    void* loaded = ::dlopen(SKYLARK_SOUND_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr);
    if (loaded != nullptr) {
        ::dlclose(loaded);
    }
    player.CloseIfIdle();
    EXPECT_EQ(log.Failures(), std::vector<std::string>{}) << "a sound that played was told as a failure";
}

// Without a player to load, every sound is skipped, and the log is told why once, not at each sound.
TEST(LazySoundPlayer, WithoutThePluginEverySoundIsSkippedAndTheLogToldOnce)
{
    TempDir dir;
    WriteFile(dir.File("text.so"), "not a library");
    struct Case {
        const char* name;
        std::string plugin;
        std::string told; // in the one failure
    };
    const Case cases[] = {
        {"no file", dir.File("libskylark_sdl_sound.so"), dir.File("libskylark_sdl_sound.so")},
        {"not a library", dir.File("text.so"), dir.File("text.so")},
        // A library of the system, found by its name, that holds no player.
        {"a library without the player", "libm.so.6", std::string("libm.so.6 has no ") + SkylarkOpenSoundSymbol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLog log;
        LazySoundPlayer player(c.plugin, log);
        player.PlaySoundFile(dir.File("dit.wav"));
        player.PlaySoundFile(dir.File("dit.wav"));
        player.PlaySamples(std::vector<std::int16_t>(441, 1000), 44100);
        player.CloseIfIdle();
        EXPECT_FALSE(player.Loaded());
        EXPECT_FALSE(player.Sounding());
        const std::vector<std::string> failures = log.Failures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].rfind("no sound: ", 0), 0u) << failures[0];
        EXPECT_NE(failures[0].find(c.told), std::string::npos) << failures[0];
    }
}

// The player inside the plug-in tells the program's log through the plug-in's contract: a file that
// cannot play, once however often it is asked for.
TEST(LazySoundPlayer, ThePluginsPlayerTellsTheProgramsLog)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    const std::string missing = dir.File("dit.wav");
    RecordingLog log;
    LazySoundPlayer player(SKYLARK_SOUND_PLUGIN, log);
    player.PlaySoundFile(missing);
    player.PlaySoundFile(missing);
    EXPECT_TRUE(player.Loaded());
    EXPECT_EQ(log.Failures(), std::vector<std::string>{"cannot play " + missing + ": No such file or directory"});
}

} // namespace
