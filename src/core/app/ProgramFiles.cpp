/*
 * Finds the folder of an installed file by testing the program directory first and the shared data
 * folder second.
 */
#include "core/app/ProgramFiles.h"

#include "core/settings/SettingsLocation.h"

namespace skylark {

std::string ProgramFilesFolder(const std::string& programDir, std::string_view fileName, const SettingsSystem& system)
{
    const auto holds = [&](const std::string& folder) {
        return system.IsReadableFile(folder + "/" + std::string(fileName));
    };
    const auto parentOf = [](const std::string& folder) {
        const std::size_t slash = folder.rfind('/');
        return slash == std::string::npos ? std::string() : folder.substr(0, slash);
    };
    // Two levels up from the program directory: "/usr/lib/skylark" leads to "/usr/share/skylark".
    const std::string shared = parentOf(parentOf(programDir)) + "/share/skylark";
    // A copy beside the executable wins even when both folders hold the file.
    return holds(programDir) || !holds(shared) ? programDir : shared;
}

} // namespace skylark
