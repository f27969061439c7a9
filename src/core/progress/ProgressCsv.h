// The learner's record as CSV text: one row per letter and per NAVAID group, with the figures the
// Progress window shows.
#pragma once

#include "core/progress/ProgressReport.h"

#include <string>

namespace skylark {

// Columns: name, group, right in latest 2, 3, 25 and 100, answers recorded, meets current test
// ("yes", "no", or "not in play"). Letter rows come first, A to Z, then the NAVAID groups 1 to 3,
// whose group reads "NAVAID 1" to "NAVAID 3". Lines end in CR LF; fields holding a comma or a
// quote are quoted.
[[nodiscard]] std::string ProgressCsv(const ProgressReport& report);

} // namespace skylark
