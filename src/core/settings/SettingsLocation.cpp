#include "core/settings/SettingsLocation.h"

#include <cstring>

namespace skylark {

std::optional<std::string> SettingsLocation::ConfigFolder(const SettingsSystem& system)
{
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    if (const auto xdg = system.Variable("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        return (xdg->back() == '/' ? *xdg : *xdg + "/") + "skylark";
    }
    if (const auto home = system.Variable("HOME"); home && !home->empty()) {
        return (home->back() == '/' ? *home : *home + "/") + ".config/skylark";
    }
    return std::nullopt;
}

SettingsPlace SettingsLocation::Choose(const std::string& besidePath, const std::string& fileName,
                                       SettingsSystem& system)
{
    const int besideError = system.WriteError(besidePath);
    if (besideError == 0) {
        return {besidePath, SettingsPlaceKind::BesideProgram, {}};
    }
    const std::optional<std::string> folder = ConfigFolder(system);
    if (!folder) {
        return {besidePath, SettingsPlaceKind::Unsaved, UnsavedNotice(besidePath, besideError, {}, 0)};
    }
    const std::string configPath = *folder + "/" + fileName;
    int configError = system.MakeFolders(*folder);
    if (configError == 0) {
        if (!system.IsReadableFile(configPath) && system.IsReadableFile(besidePath)) {
            static_cast<void>(system.CopyFile(besidePath, configPath));
        }
        configError = system.WriteError(configPath);
    }
    if (configError == 0) {
        return {configPath, SettingsPlaceKind::ConfigFolder, {}};
    }
    // Nothing can be saved: read the learner's latest progress, which is in the config folder once
    // one run could write there.
    const std::string readFrom = system.IsReadableFile(configPath) ? configPath : besidePath;
    return {readFrom, SettingsPlaceKind::Unsaved, UnsavedNotice(besidePath, besideError, configPath, configError)};
}

std::string SettingsLocation::UnsavedNotice(const std::string& besidePath, int besideError,
                                            const std::string& configPath, int configError)
{
    std::string text = "Skylark cannot save your progress in this run: neither place for its settings file can "
                       "be written.\r\r";
    text += besidePath + ": " + std::strerror(besideError) + "\r";
    if (configPath.empty()) {
        text += "Your configuration folder: neither XDG_CONFIG_HOME nor HOME is set";
    } else {
        text += configPath + ": " + std::strerror(configError);
    }
    text += "\r\rYou can train as usual, but the next start begins where this one began.";
    return text;
}

} // namespace skylark
