/*
 * Checks which sound files are requested, and in what order, for Morse code and for plain text.
 * The fake player records file names and full paths instead of making a sound, and the letter
 * table must be filled first because PlayLetters looks up its codes there.
 */
#include "fakes/AppFixture.h"

using namespace skylark;
using namespace skylark::test;

namespace {

using Files = std::vector<std::string>;

class MorsePlayerTest : public AppFixture {
protected:
    MorsePlayerTest() { app->Letters.SetL(); }
};

TEST_F(MorsePlayerTest, PlayMorseOneFilePerCharacter)
{
    // Anything but a dot or a dash becomes a pause, so the space between two letters and a stray
    // 'X' sound alike. No pause is added at the end.
    const std::pair<const char*, Files> cases[] = {
        {".- -...", {"dit.wav", "dah.wav", "pause.wav", "dah.wav", "dit.wav", "dit.wav", "dit.wav"}},
        {"", {}},
        {"X", {"pause.wav"}},
        {"-", {"dah.wav"}},
    };
    for (const auto& [code, files] : cases) {
        // The fake keeps adding to its list, so it is emptied before each case.
        player.played.clear();
        app->Player.PlayMorse(code);
        EXPECT_EQ(player.played, files) << '"' << code << '"';
    }
}

TEST_F(MorsePlayerTest, PlayLettersEndsEveryCharacterWithOneGap)
{
    // Here the gap follows the last letter too. A character without a code, such as '7', still
    // yields its gap.
    const std::pair<const char*, Files> cases[] = {
        {"Q", {"dah.wav", "dah.wav", "dit.wav", "dah.wav", "pause.wav"}},
        {"a", {"dit.wav", "dah.wav", "pause.wav"}},
        {"7", {"pause.wav"}},
        {" ", {"pause.wav"}},
        {"ET", {"dit.wav", "pause.wav", "dah.wav", "pause.wav"}},
    };
    for (const auto& [text, files] : cases) {
        player.played.clear();
        app->Player.PlayLetters(text);
        EXPECT_EQ(player.played, files) << '"' << text << '"';
    }
}

TEST_F(MorsePlayerTest, FilesComeFromTheProgramDirectory)
{
    app->Player.PlayMorse(".");
    ASSERT_EQ(player.paths.size(), 1u);
    EXPECT_EQ(player.paths[0], dir.Path().string() + "/dit.wav");
}

} // namespace
