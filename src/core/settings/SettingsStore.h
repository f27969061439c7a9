// The settings and progress file: every key the program keeps, declared once with its section
// and default, and typed access through the general INI routines. Nothing is cached: each read
// goes to the file and each change is written at once.
#pragma once

#include "core/settings/GeneralFunctions.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skylark {

struct SettingKey {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};

namespace keys {
inline constexpr std::string_view SettingsSection = "SETTINGS";
inline constexpr std::string_view UserSection = "SKYLARKUSER";
inline constexpr std::string_view NoHistory = "0000000000000000000000000"; // a new learner: 25 wrong answers
inline constexpr std::string_view True = "TRUE";
inline constexpr std::string_view False = "FALSE";

inline constexpr SettingKey ImmediateJump{SettingsSection, "IMMEDIATEJUMP", False};
inline constexpr SettingKey TypeNavaids{SettingsSection, "TYPENAVAIDS", False};
// The sound the learner chose (whole numbers; a value out of range or not a number reads as its default).
inline constexpr SettingKey SoundWpm{SettingsSection, "SOUNDWPM", "15"};               // character speed, WPM
inline constexpr SettingKey SoundOverallWpm{SettingsSection, "SOUNDOVERALLWPM", "15"}; // overall speed, WPM
inline constexpr SettingKey SoundPitch{SettingsSection, "SOUNDPITCH", "1020"};         // Hz
inline constexpr SettingKey SoundVolume{SettingsSection, "SOUNDVOLUME", "100"};        // percent
inline constexpr SettingKey SoundStatic{SettingsSection, "SOUNDSTATIC", "0"};          // percent of the tone
// Progress keys live in the user section named at start-up; their names and defaults:
inline constexpr std::string_view LetTrainStage = "LETTRAINSTAGE"; // default "0"
inline constexpr std::string_view NavTrainStage = "NAVTRAINSTAGE"; // default "0"
// A letter's history is stored under the letter itself ("A".."Z"); a NAVAID group's under "NAV1".."NAV3".
[[nodiscard]] std::string NavHistoryKey(int group);
} // namespace keys

class SettingsStore {
public:
    SettingsStore(GeneralFunctions& general, std::string iniPath);

    [[nodiscard]] const std::string& IniPath() const { return m_iniPath; }
    void SetIniPath(std::string path) { m_iniPath = std::move(path); }
    [[nodiscard]] const std::string& UserSection() const { return m_userSection; }
    void SetUserSection(std::string section) { m_userSection = std::move(section); }

    [[nodiscard]] std::string Get(const SettingKey& key) const;
    void Set(const SettingKey& key, std::string_view value) const;
    // Values that belong together, written as one change of the file: whenever the program is
    // killed, the file holds all of them old or all of them new.
    void Set(const std::vector<std::pair<SettingKey, std::string>>& values) const;
    // Options: on only for exactly "TRUE".
    [[nodiscard]] bool IsOn(const SettingKey& key) const { return Get(key) == keys::True; }
    void SetOn(const SettingKey& key, bool on) const { Set(key, on ? keys::True : keys::False); }

    [[nodiscard]] std::string GetUser(std::string_view key, std::string_view defaultValue) const;
    void SetUser(std::string_view key, std::string_view value) const;
    // Several keys of the user section, written as one change of the file.
    void SetUser(const std::vector<std::pair<std::string, std::string>>& values) const;

    [[nodiscard]] GeneralFunctions& General() const { return m_general; }

private:
    GeneralFunctions& m_general;
    std::string m_iniPath;
    std::string m_userSection{keys::UserSection};
};

} // namespace skylark
