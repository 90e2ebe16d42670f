#include "exchange/changes.h"

#include <algorithm>
#include <ostream>

#include "scenario/scenario_numbers.h"
#include "output.h"
#include "scenario/field_schema.h"

namespace orvel::exchange {

namespace {

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string ChangeSummary(const std::vector<TableChange>& changes) {
    std::string text;
    for (const TableChange& change : changes) {
        const bool entries = change.table == Schema<typTBS>().section;
        std::vector<std::string> parts;
        if (change.records > 0) {
            parts.push_back(entries ? Counted(change.records, "entry", "entries") : Counted(change.records, "record", "records"));
            parts.push_back(Counted(change.fields, "field changed", "fields changed"));
        }
        if (change.added > 0) parts.push_back(Counted(change.added, "entry added", "entries added"));
        if (change.removed > 0) parts.push_back(Counted(change.removed, "entry removed", "entries removed"));
        text += ScenarioName(change.scenario) + " " + change.table + ":";
        for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " " : ", ") + parts[i];
        text += '\n';
    }
    return text;
}

void SaveChanges(const GameData& before, GameData& after, const std::filesystem::path& folder, std::ostream& report) {
    const std::vector<TableChange> changes = patch::CountChanges(before, after);
    if (changes.empty()) {
        report << "no change; nothing written\n";
        return;
    }
    tool::SaveGameFolder(after, folder, report, ChangeSummary(changes));
}

}  // namespace orvel::exchange
