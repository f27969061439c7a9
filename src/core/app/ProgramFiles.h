// Where the files installed with the program are: beside the executable (the build tree, a portable
// copy), or, for an installed copy, in the data folder its install rules put them in:
// PREFIX/share/skylark beside the program directory PREFIX/lib/skylark.
#pragma once

#include <string>
#include <string_view>

namespace skylark {

class SettingsSystem;

// The page the program's links open when the build names no home page: the learner's part of the
// README, made at build time.
inline constexpr std::string_view ManualFile = "manual.html";

// The folder that holds the program's file fileName: the program directory when the file is there or
// is in neither place (where it belongs), else the installed data folder.
[[nodiscard]] std::string ProgramFilesFolder(const std::string& programDir, std::string_view fileName,
                                             const SettingsSystem& system);

} // namespace skylark
