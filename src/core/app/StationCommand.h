// The command line's station lists, which need no display: the stations of a navaid data file near
// a place or along a route, printed one a line for scripts and for a pilot's own checks.
//
//   skylark --stations FILE --near PLACE [--radius NM]
//   skylark --stations FILE --route "PLACE PLACE ..." [--radius NM]
#pragma once

#include "core/app/CommandLine.h"

#include <string>
#include <vector>

namespace skylark {

class StationCommand {
public:
    // Whether an argument is one of the station options (--stations, --near, --route, --radius,
    // alone or as --option=value).
    [[nodiscard]] static bool IsOption(const std::string& arg);
    // Reads the station options from args (argv[1..]; any other argument is left to the caller's
    // reading) and answers them: the selection on standard output (exit 0), notes and skipped rows
    // on standard error; a file or place that cannot be used, one line saying which and where
    // (exit 2); options that do not go together, a usage error (exit 2).
    [[nodiscard]] static CommandLineResult Run(const std::vector<std::string>& args);
};

} // namespace skylark
