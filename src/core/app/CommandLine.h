// The program's command line: --help and --version answer and end the program before any window
// opens; --verbose has the log show information too; Qt's own options (-platform, -style, ...) are
// left for Qt; anything else is a usage error.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

struct CommandLineResult {
    bool run = true; // start the program; otherwise print and exit
    std::string out; // for standard output
    std::string err; // for standard error
    int exitCode = 0;
    bool verbose = false; // --verbose: the log shows what the program did, not only what failed
};

class CommandLine {
public:
    static constexpr int UsageExitCode = 2;
    static constexpr int NoDisplayExitCode = 1;
    using Environment = std::function<std::optional<std::string>(const std::string&)>;

    // args: argv[1..]; version: the program's version ("3.0").
    [[nodiscard]] static CommandLineResult Parse(const std::vector<std::string>& args, std::string_view version);
    [[nodiscard]] static std::string HelpText();
    // Before the window system starts, for a run that Parse let through: when nothing names a place
    // for a window (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM, no -platform option), the
    // answer that ends the program with a plain sentence, instead of the toolkit's abort and its
    // advice to reinstall; nullopt when a display may be there.
    [[nodiscard]] static std::optional<CommandLineResult> WithoutDisplay(const std::vector<std::string>& args,
                                                                         const Environment& variable);
};

// The running executable's path with every link resolved (from /proc/self/exe); nullopt when the
// system does not tell.
[[nodiscard]] std::optional<std::string> RunningExecutable();

// Whether standard error is a stream of the systemd journal (JOURNAL_STREAM names its device and
// inode; see StreamLog::IsJournalStream).
[[nodiscard]] bool StandardErrorIsJournal();

} // namespace skylark
