#include "core/progress/ProgressCsv.h"

#include <algorithm>
#include <vector>

namespace skylark {

namespace {

std::string Field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string StandingText(Standing standing)
{
    switch (standing) {
    case Standing::Meets:
        return "yes";
    case Standing::HoldsBack:
        return "no";
    case Standing::NotInPlay:
        break;
    }
    return "not in play";
}

std::string Row(const RecordRow& record, const std::string& group)
{
    const HistoryFigures& f = record.figures;
    const std::vector<std::string> fields{Field(record.name),         Field(group),
                                          std::to_string(f.right2),   std::to_string(f.right3),
                                          std::to_string(f.right25),  std::to_string(f.right100),
                                          std::to_string(f.recorded), StandingText(record.standing)};
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : ",") + field;
    }
    return line + "\r\n";
}

} // namespace

std::string ProgressCsv(const ProgressReport& report)
{
    std::string csv = "name,group,right in latest 2,right in latest 3,right in latest 25,right in latest 100,"
                      "answers recorded,meets current test\r\n";
    std::vector<const RecordRow*> letters;
    for (const GroupRow& group : report.letters.groups) {
        for (const RecordRow& record : group.records) {
            letters.push_back(&record);
        }
    }
    std::sort(letters.begin(), letters.end(), [](const RecordRow* a, const RecordRow* b) { return a->name < b->name; });
    for (const RecordRow* record : letters) {
        csv += Row(*record, std::to_string(record->group));
    }
    std::vector<const GroupRow*> navaids;
    for (const GroupRow& group : report.navaids.groups) {
        navaids.push_back(&group);
    }
    std::sort(navaids.begin(), navaids.end(), [](const GroupRow* a, const GroupRow* b) { return a->group < b->group; });
    for (const GroupRow* group : navaids) {
        for (const RecordRow& record : group->records) {
            csv += Row(record, "NAVAID " + std::to_string(group->group));
        }
    }
    return csv;
}

} // namespace skylark
