// The program's command line: --help and --version answer and end the program before any window
// opens; Qt's own options (-platform, -style, ...) are left for Qt; anything else is a usage error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

struct CommandLineResult {
    bool run = true;     // start the program; otherwise print and exit
    std::string out;     // for standard output
    std::string err;     // for standard error
    int exitCode = 0;
};

class CommandLine {
public:
    static constexpr int UsageExitCode = 2;

    // args: argv[1..]; version: the program's version ("3.0").
    [[nodiscard]] static CommandLineResult Parse(const std::vector<std::string>& args, std::string_view version);
    [[nodiscard]] static std::string HelpText();
};

// The running executable's path with every link resolved (from /proc/self/exe); nullopt when the
// system does not tell.
[[nodiscard]] std::optional<std::string> RunningExecutable();

} // namespace skylark
