// Makes Morse code audible through the sound files of the program directory: one file per dot,
// dash or gap, played back to back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skylark {

class GeneralFunctions;
class LetterTable;
class SettingsSystem;
class SoundPlayer;

class MorsePlayer {
public:
    static constexpr std::string_view DitFile = "dit.wav";
    static constexpr std::string_view DahFile = "dah.wav";
    static constexpr std::string_view PauseFile = "pause.wav";

    MorsePlayer(SoundPlayer& sound, const GeneralFunctions& general, const LetterTable& table, std::string programDir);

    // Each "." plays dit.wav, each "-" dah.wav, every other character pause.wav.
    void PlayMorse(std::string_view code);
    // The code of each character followed by one gap; a character without a code plays the gap alone.
    void PlayLetters(std::string_view text);
    // Plays a file of the program directory by name.
    void PlayProgramFile(std::string_view name);

    // Full path of a sound file, built anew for every call: the learner's folder's file when one
    // is there, else the program directory's.
    [[nodiscard]] std::string PathOf(std::string_view name) const;
    // The learner's sound folder (none: the program directory alone), and the system that tells
    // whether a file is there.
    void SetLearnerFolder(std::optional<std::string> folder, const SettingsSystem* system);

private:
    SoundPlayer& m_sound;
    const GeneralFunctions& m_general;
    const LetterTable& m_table;
    std::string m_programDir;
    std::optional<std::string> m_learnerFolder;
    const SettingsSystem* m_system = nullptr;
};

} // namespace skylark
