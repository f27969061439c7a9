/*
 * Writes the progress report as CSV text, one line per record. Two decisions made at the start,
 * whether there is an export date and whether there are Ident check answers, fix the set of
 * columns. The header, Row and IdentRow each build their columns separately but must agree on
 * number and order, so a new column has to be added in all three. The widest table has 13 columns:
 * 8 basic ones, 4 for the date and 1 for the median.
 */
#include "core/progress/ProgressCsv.h"

#include "core/identcheck/IdentAnswer.h"
#include "core/letters/LetterTrainer.h"
#include "core/navaids/NavaidTrainer.h"

#include <algorithm>
#include <vector>

namespace skylark {

namespace {

// Text with a comma, quote or line break is wrapped in quotes and its inner quotes are doubled:
// a"b becomes "a""b". Other text is returned unchanged.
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
    // Leaves the switch for the shared return below, which also catches any value outside the
    // three.
    case Standing::NotInPlay:
        break;
    }
    return "not in play";
}

// A level above 0 is in force and is given as a number. Otherwise the stage tells a finished
// trainer, "all passed", from one with no level, which gets an empty field.
std::string LevelText(const TrainerReport& trainer, int completed)
{
    if (trainer.level > 0) {
        return std::to_string(trainer.level);
    }
    return trainer.stage == completed ? "all passed" : "";
}

// The columns that follow the record's own, when the export is dated.
struct Dated {
    // Both members are references, so the strings must live until Row has read them, as the locals
    // and the argument in ProgressCsv do.
    const std::string& level;
    const std::string& date;
};

// lastColumn: Ident check's last column is there, and this row leaves it empty.
std::string Row(const RecordRow& record, const std::string& group, const GroupRow& groupRow,
                const std::optional<Dated>& dated, bool lastColumn)
{
    const HistoryFigures& f = record.figures;
    // The eight basic columns, in the header's order. Only free text goes through Field; the
    // numbers and standing words hold nothing that needs quoting.
    std::vector<std::string> fields{Field(record.name),         Field(group),
                                    std::to_string(f.right2),   std::to_string(f.right3),
                                    std::to_string(f.right25),  std::to_string(f.right100),
                                    std::to_string(f.recorded), StandingText(record.standing)};
    if (dated) {
        // A group not in play still adds its two fields, empty, so that the date stays in its own
        // column.
        const bool inPlay = groupRow.phase == GroupPhase::InPlay;
        fields.push_back(Field(dated->level));
        fields.push_back(inPlay ? std::to_string(groupRow.asked) : std::string());
        fields.push_back(inPlay ? std::to_string(groupRow.needed) : std::string());
        fields.push_back(Field(dated->date));
    }
    if (lastColumn) {
        // Without this empty field, letter and NAVAID rows would be one column shorter than the
        // header.
        fields.emplace_back();
    }
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : ",") + field;
    }
    return line + "\r\n";
}

} // namespace

// Writes the median column every time, so it fits only a table whose header has that column.
std::string IdentRow(const std::string& name, int right, int answers, std::optional<double> median,
                     const std::optional<std::string>& exportDate)
{
    // The four commas leave the columns for the latest 2, 3 and 25 empty. Seven right of ten under
    // "All rounds" gives "All rounds,Ident check,,,,7,10,not in play".
    std::string line =
        Field(name) + ",Ident check,,,," + std::to_string(right) + "," + std::to_string(answers) + ",not in play";
    if (exportDate) {
        // Again three empty columns, here level, questions asked and questions needed, and then
        // the date.
        line += ",,,," + Field(*exportDate);
    }
    return line + "," + IdentRecord::SecondsNumber(median) + "\r\n";
}

std::string ProgressCsv(const ProgressReport& report, const std::optional<std::string>& exportDate,
                        const IdentSummary* ident)
{
    // A summary with no answers is treated like a missing one: no extra column and no extra rows.
    const bool withIdent = ident != nullptr && ident->Answers > 0;
    std::string csv = "name,group,right in latest 2,right in latest 3,right in latest 25,right in latest 100,"
                      "answers recorded,meets current test";
    csv += exportDate ? ",level,questions asked in group,questions needed in group,date of export" : "";
    csv += withIdent ? ",median decision seconds\r\n" : "\r\n";
    const std::string letterLevel = LevelText(report.letters, LetterTrainer::Completed);
    const std::string navaidLevel = LevelText(report.navaids, NavaidTrainer::Completed);
    // Gives Row the level and date together, or nothing when there is no date, which leaves out
    // all four dated columns.
    const auto dated = [&exportDate](const std::string& level) {
        return exportDate ? std::optional<Dated>(Dated{level, *exportDate}) : std::nullopt;
    };
    // The report lists letters by group, but the table runs by name across groups. Pointers are
    // sorted instead of the records, each paired with its group because Row needs the group's
    // phase and counts; they stay valid as the report is not changed here.
    std::vector<std::pair<const RecordRow*, const GroupRow*>> letters;
    for (const GroupRow& group : report.letters.groups) {
        for (const RecordRow& record : group.records) {
            letters.emplace_back(&record, &group);
        }
    }
    std::sort(letters.begin(), letters.end(),
              [](const auto& a, const auto& b) { return a.first->name < b.first->name; });
    for (const auto& [record, group] : letters) {
        csv += Row(*record, std::to_string(record->group), *group, dated(letterLevel), withIdent);
    }
    std::vector<const GroupRow*> navaids;
    for (const GroupRow& group : report.navaids.groups) {
        navaids.push_back(&group);
    }
    // Orders by group number, whatever order the report holds them in.
    std::sort(navaids.begin(), navaids.end(), [](const GroupRow* a, const GroupRow* b) { return a->group < b->group; });
    for (const GroupRow* group : navaids) {
        for (const RecordRow& record : group->records) {
            csv += Row(record, "NAVAID " + std::to_string(group->group), *group, dated(navaidLevel), withIdent);
        }
    }
    if (withIdent) {
        csv += IdentRow("All rounds", ident->Right, ident->Answers, ident->MedianSeconds, exportDate);
        // The four plain situations always; the traps, kinds and receiver conditions once they have rounds.
        for (int s = 1; s <= IdentSituations; ++s) {
            // Situations are numbered from 1 and the arrays from 0: situation 1 reads entry 0.
            const auto i = static_cast<std::size_t>(s - 1);
            if (s <= IdentAnswers || ident->AnswersBy[i] > 0) {
                csv += IdentRow(std::string(IdentAnswer::SituationName(static_cast<IdentSituation>(s))),
                                ident->RightBy[i], ident->AnswersBy[i], ident->MedianBy[i], exportDate);
            }
        }
        for (int k = 1; k <= StationKinds; ++k) {
            const IdentTally& t = ident->ByKind[static_cast<std::size_t>(k - 1)];
            // Kinds without answers get no row, so the number of rows depends on the record.
            if (t.Answers > 0) {
                csv += IdentRow(std::string(IdentRoundMaker::KindText(static_cast<StationKind>(k))), t.Right, t.Answers,
                                t.Median, exportDate);
            }
        }
        // Receiver conditions follow the same pattern as the kinds: numbered from 1, stored from
        // 0, and left out while they have no answers.
        for (int r = 1; r <= Receptions; ++r) {
            const IdentTally& t = ident->ByReceiver[static_cast<std::size_t>(r - 1)];
            if (t.Answers > 0) {
                csv += IdentRow(IdentRecord::ReceiverName(static_cast<Reception>(r)), t.Right, t.Answers, t.Median,
                                exportDate);
            }
        }
    }
    return csv;
}

} // namespace skylark
