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

    LazySoundPlayer player(SKYLARK_SOUND_PLUGIN);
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
}

TEST(LazySoundPlayer, WithoutThePluginEverySoundIsSkipped)
{
    TempDir dir;
    LazySoundPlayer player(dir.File("libskylark_sdl_sound.so"));
    player.PlaySoundFile(dir.File("dit.wav"));
    player.PlaySoundFile(dir.File("dit.wav"));
    player.CloseIfIdle();
    EXPECT_FALSE(player.Loaded());
}

} // namespace
