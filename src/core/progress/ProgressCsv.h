// The learner's record as CSV text: one row per letter and per NAVAID group, with the figures the
// Progress window shows.
#pragma once

#include "core/identcheck/IdentRecord.h"
#include "core/progress/ProgressReport.h"

#include <optional>
#include <string>

namespace skylark {

// Columns: name, group, right in latest 2, 3, 25 and 100, answers recorded, meets current test
// ("yes", "no", or "not in play"). Letter rows come first, A to Z, then the NAVAID groups 1 to 3,
// whose group reads "NAVAID 1" to "NAVAID 3". Lines end in CR LF; fields holding a comma or a
// quote are quoted.
// With the date of export (ISO 8601, "2026-12-17"; the caller reads the clock) four more columns
// follow, after those, so that programs reading the first eight read them as before: the trainer's
// level ("all passed" once every level is passed, empty when no level is in force), the questions
// asked in the row's group at this level and the number each group needs (both empty for a group
// not in play), and the date.
// With an Ident check record that holds answers, five rows follow, group "Ident check": all rounds,
// then each situation by its name ("Wrong station"), with the right answers in "right in latest 100" (the
// record keeps the latest 100) and the answers in "answers recorded"; and one more column, last,
// "median decision seconds", which only these rows fill. Without such a record the text is as it
// was before Ident check existed.
[[nodiscard]] std::string ProgressCsv(const ProgressReport& report,
                                      const std::optional<std::string>& exportDate = std::nullopt,
                                      const IdentSummary* ident = nullptr);

} // namespace skylark
