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
    const std::size_t slash = besidePath.rfind('/');
    const std::string programDir = slash == std::string::npos ? "." : besidePath.substr(0, slash + 1);
    const bool installed = system.IsReadableFile(programDir + std::string(InstalledMarker));
    const int besideError = installed ? 0 : system.WriteError(besidePath);
    if (!installed && besideError == 0) {
        return {besidePath, SettingsPlaceKind::BesideProgram, {}, false};
    }
    // An installed copy reads no file beside itself that another user left there.
    const bool besideUsable = system.IsReadableFile(besidePath) && (!installed || system.IsOwnedByUser(besidePath));
    const std::string noBeside = installed ? std::string() : besidePath;
    const std::optional<std::string> folder = ConfigFolder(system);
    if (!folder) {
        // The learner's settings would be read from the one path that writes go to as well: an
        // installed copy has none it may use.
        return {installed ? std::string() : besidePath, SettingsPlaceKind::Unsaved,
                UnsavedNotice(noBeside, besideError, {}, 0), installed};
    }
    const std::string configPath = *folder + "/" + fileName;
    int configError = system.MakeFolders(*folder);
    if (configError == 0) {
        if (!system.IsReadableFile(configPath) && besideUsable) {
            static_cast<void>(system.CopyFile(besidePath, configPath));
        }
        configError = system.WriteError(configPath);
    }
    if (configError == 0) {
        return {configPath, SettingsPlaceKind::ConfigFolder, {}, installed};
    }
    // Nothing can be saved: read the learner's latest progress, which is in the config folder once
    // one run could write there.
    // An installed copy never falls back on the file beside itself: the writes that fail here could
    // succeed there.
    const bool readConfig = system.IsReadableFile(configPath) || installed;
    const std::string readFrom = readConfig ? configPath : besidePath;
    return {readFrom, SettingsPlaceKind::Unsaved, UnsavedNotice(noBeside, besideError, configPath, configError),
            installed};
}

std::string SettingsLocation::UnsavedNotice(const std::string& besidePath, int besideError,
                                            const std::string& configPath, int configError)
{
    std::string text = "Your progress will not be kept this time.\r\r"
                       "Skylark has no folder it may write its progress file in.\r\r";
    if (configPath.empty()) {
        text += "To keep your progress, start Skylark from your own account, where HOME is set.";
    } else if (besidePath.empty()) {
        text += "To keep your progress, give yourself write permission on your configuration folder (named in "
                "the details), then start Skylark again.";
    } else {
        text += "To keep your progress, run the installed program (skylark), or give yourself write "
                "permission on the program's folder.";
    }
    text += "\r\rYou can train as usual, but the next start begins where this one began.";
    text += NoticeDetails;
    if (!besidePath.empty()) {
        text += besidePath + ": " + std::strerror(besideError) + "\r";
    }
    if (configPath.empty()) {
        text += "Your configuration folder: neither XDG_CONFIG_HOME nor HOME is set";
    } else {
        text += configPath + ": " + std::strerror(configError);
    }
    return text;
}

} // namespace skylark
