// The sound the learner chooses while the program runs: speed, Farnsworth spacing, pitch, volume
// and receiver static. The choice is kept in the settings file; the sound files made from it go
// into the learner's sound folder, which the Morse player looks in before the program directory.
#pragma once

#include "core/sounds/SoundGenerator.h"

#include <optional>
#include <string>
#include <string_view>

namespace skylark {

class MorsePlayer;
class SettingsStore;
class SettingsSystem;

struct Range {
    int lowest;
    int highest;
    int step;
    [[nodiscard]] bool Holds(int v) const { return v >= lowest && v <= highest; }
};

struct SoundChoice {
    static constexpr Range WpmRange{5, 40, 1};
    static constexpr Range OverallRange{3, 40, 1}; // never above the character speed
    static constexpr Range PitchRange{300, 1500, 10};
    static constexpr Range VolumeRange{10, 100, 10};
    static constexpr Range StaticRange{0, 40, 5};  // 0: no static
    static constexpr int LightStatic = 10;         // what the identifier preset brings when static is off

    int wpm = 15;
    int overallWpm = 15;
    int pitch = 1020;
    int volume = 100;
    int staticLevel = 0;

    bool operator==(const SoundChoice&) const = default;

    // The same choice with every value brought into its range (the overall speed at most wpm).
    [[nodiscard]] SoundChoice Kept() const;
    // The built-in sound files' choice.
    [[nodiscard]] bool IsBuiltIn() const { return *this == SoundChoice{}; }
    // "Like a real identifier": 1020 Hz keyed at 10 WPM with an overall 7 WPM, the volume as it
    // was, and static at the learner's level (light static when it was off).
    [[nodiscard]] SoundChoice RealIdentifier() const;
    [[nodiscard]] SoundOptions Options() const;
};

class SoundSettings {
public:
    static constexpr std::string_view SampleText = "K";
    static constexpr std::string_view FolderName = "skylark/sounds";

    SoundSettings(SettingsStore& settings, SettingsSystem& system, MorsePlayer& player);

    // $XDG_DATA_HOME/skylark/sounds (an absolute XDG_DATA_HOME only) or
    // $HOME/.local/share/skylark/sounds; nullopt when neither variable gives a place.
    [[nodiscard]] static std::optional<std::string> LearnerFolder(const SettingsSystem& system);
    // Reads the choice from the settings file: each value out of range or not a whole number
    // reads as its default, silently.
    [[nodiscard]] static SoundChoice Read(const SettingsStore& settings);

    // After the settings file is placed: reads the choice, points the player at the learner's
    // folder, and makes the files again when a chosen sound's files are missing there.
    void StartUp();
    [[nodiscard]] const SoundChoice& Current() const { return m_current; }
    // Keeps the choice (in range), stores it, writes the sound files and plays the sample. An
    // overall speed that was the character speed (no extra spacing) follows a new character speed.
    void Choose(const SoundChoice& choice);
    // The built-in sounds again: the stored values return to the defaults and the files this
    // program wrote to the learner's folder are removed.
    void Defaults() { Choose(SoundChoice{}); }
    // Empty, or why the latest choice could not be written.
    [[nodiscard]] const std::string& Problem() const { return m_problem; }
    [[nodiscard]] const std::optional<std::string>& Folder() const { return m_folder; }

private:
    void Store() const;
    // Writes (or, for the built-in choice, removes) the learner's files; sets m_problem.
    void WriteFiles();

    SettingsStore& m_settings;
    SettingsSystem& m_system;
    MorsePlayer& m_player;
    SoundChoice m_current;
    std::optional<std::string> m_folder;
    std::string m_problem;
};

} // namespace skylark
