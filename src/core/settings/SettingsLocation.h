// Where the settings and progress file lives. Beside the executable, named after it, whenever that
// file can be written there (a portable copy, or the build tree); otherwise in the user's
// configuration folder, $XDG_CONFIG_HOME/skylark/ (by default ~/.config/skylark/), where a file that
// stands beside the executable but cannot be written is copied once so that no progress is lost.
// An installed copy (its folder holds the file InstalledMarker, put there by the install rules)
// always uses the configuration folder, whoever runs it, so it never writes under its prefix; it
// copies a file it finds beside itself only for the user who owns that file.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

namespace skylark {

// What choosing the place asks of the system: environment variables and the file system. The
// program's is POSIX; tests script it or point it at temporary folders.
class SettingsSystem {
public:
    virtual ~SettingsSystem() = default;
    // The value of an environment variable; nullopt when it is not set.
    [[nodiscard]] virtual std::optional<std::string> Variable(const std::string& name) const = 0;
    // 0 when the settings file at path can be replaced (it exists and may be written, or may be
    // created), else the errno that tells why not.
    [[nodiscard]] virtual int WriteError(const std::string& path) const = 0;
    // Whether path is a regular file this user can read.
    [[nodiscard]] virtual bool IsReadableFile(const std::string& path) const = 0;
    // Creates the folder and any missing parents (new ones private to the user); 0 or an errno.
    virtual int MakeFolders(const std::string& folder) = 0;
    // Copies the file's bytes to a new file at to; 0 or an errno. Never leaves a partial copy.
    virtual int CopyFile(const std::string& from, const std::string& to) = 0;
    // Removes the file at path; 0 (also when there was none) or an errno.
    virtual int RemoveFile(const std::string& /*path*/) { return EROFS; }
    // Whether the file at path belongs to the user running the program.
    [[nodiscard]] virtual bool IsOwnedByUser(const std::string& /*path*/) const { return false; }
};

enum class SettingsPlaceKind { BesideProgram, ConfigFolder, Unsaved };

struct SettingsPlace {
    std::string iniPath; // the file to read and write
    SettingsPlaceKind kind = SettingsPlaceKind::BesideProgram;
    std::string notice;     // for Unsaved: what to tell the learner, once per run
    bool installed = false; // the program's folder was installed, not copied or built there
};

class SettingsLocation {
public:
    // The file that the install rules put beside the installed executable.
    static constexpr std::string_view InstalledMarker = "installed";
    // In a notice, what comes after this character is its details part (the paths and the errors),
    // which the dialog shows folded away.
    static constexpr char NoticeDetails = '\f';

    // besidePath: the file beside the executable; fileName: its name, used in the config folder too.
    [[nodiscard]] static SettingsPlace Choose(const std::string& besidePath, const std::string& fileName,
                                              SettingsSystem& system);
    // $XDG_CONFIG_HOME/skylark (an absolute XDG_CONFIG_HOME only) or $HOME/.config/skylark;
    // nullopt when neither variable gives a place.
    [[nodiscard]] static std::optional<std::string> ConfigFolder(const SettingsSystem& system);
    // The notice shown when no place can be written: in plain words that this run's progress will
    // not be kept, why and what to do; after NoticeDetails each place tried with the reason it
    // failed (an installed copy tries the configuration folder only: besidePath is empty then).
    [[nodiscard]] static std::string UnsavedNotice(const std::string& besidePath, int besideError,
                                                   const std::string& configPath, int configError);
};

} // namespace skylark
