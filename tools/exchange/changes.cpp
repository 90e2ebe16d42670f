/*
 * Compares two states of the game data and saves the second only when they differ. CompareGames
 * walks the scenarios and has ScenarioComparison count each table; the Count overloads descend
 * from lists to records, and ChangedFields compares records through their schema. Tables without a
 * difference leave no entry, so an empty result means nothing changed. SaveChanges relies on that,
 * and passes the result on as text from ChangeSummary.
 */
#include "exchange/changes.h"

#include <algorithm>
#include <ostream>

#include "exchange/scenario_numbers.h"
#include "output.h"
#include "scenario/field_schema.h"

namespace orvel::exchange {

namespace {

// Compares the field's elements one by one and stops at the first difference, so a field with
// several changed elements still counts once.
template <class T>
bool FieldDiffers(const StoredField<T>& field, const T& a, const T& b) {
    for (int i = 0; i < field.length; ++i) {
        if (field.get(a, i) != field.get(b, i)) return true;
    }
    return false;
}

template <class T>
int ChangedFields(const T& a, const T& b) {
    const auto& fields = Schema<T>().fields;
    return static_cast<int>(
        std::count_if(fields.begin(), fields.end(), [&](const StoredField<T>& field) { return FieldDiffers(field, a, b); }));
}

// An appearance entry is its own fields and its general's.
int ChangedFields(const typTBS& a, const typTBS& b) {
    // The explicit template arguments select the generic version; a plain call with typTBS would
    // come back to this overload and recurse without end.
    return ChangedFields<typTBS>(a, b) + ChangedFields<typBSO>(a.general, b.general);
}

template <class T>
void Count(TableChange& change, const T& a, const T& b) {
    // The unqualified call lets a typTBS record take the overload that adds its general's fields.
    const int fields = ChangedFields(a, b);
    if (fields == 0) return;
    // A record with three changed fields adds 1 to records and 3 to fields.
    ++change.records;
    change.fields += fields;
}

template <class T, int N>
void Count(TableChange& change, const RecordList<T, N>& a, const RecordList<T, N>& b) {
    // Record lists are numbered from 1 to N, unlike the scenario vector.
    for (int n = 1; n <= N; ++n) Count(change, a(n), b(n));
}

// Entries are matched by position, not by content. With 5 before and 7 after, five pairs are
// compared and 2 are added. Deleting an entry from the middle compares the later ones with their
// former neighbours, so they can count as changed besides the 1 removed.
void Count(TableChange& change, const typTIK& a, const typTIK& b) {
    const int common = std::min(a.count(), b.count());
    for (int k = 1; k <= common; ++k) Count(change, a(k), b(k));
    change.added = std::max(b.count() - a.count(), 0);
    change.removed = std::max(a.count() - b.count(), 0);
}

class ScenarioComparison {
public:
    ScenarioComparison(int scenario, std::vector<TableChange>& changes) : scenario_(scenario), changes_(changes) {}

    template <class Record, class Table>
    void Add(const Table& a, const Table& b) {
        // Record supplies the section name, while the type of the table itself chooses the Count
        // overload.
        TableChange change{scenario_, Schema<Record>().section};
        Count(change, a, b);
        if (change.records > 0 || change.added > 0 || change.removed > 0) changes_.push_back(change);
    }

private:
    int scenario_;
    std::vector<TableChange>& changes_;
};

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::vector<TableChange> CompareGames(const GameData& before, const GameData& after) {
    std::vector<TableChange> changes;
    for (std::size_t i = 0; i < before.scn.size(); ++i) {
        const typSCN& a = before.scn[i];
        // The checked access throws when `after` has fewer scenarios than `before`, whose size
        // drives the loop.
        const typSCN& b = after.scn.at(i);
        ScenarioComparison scenario(ScenarioNumber(i), changes);
        // The order of these calls is the order of the summary's lines within a scenario.
        scenario.Add<typHED>(a.hed, b.hed);
        scenario.Add<typGKO>(a.gko, b.gko);
        scenario.Add<typEVT>(a.evt, b.evt);
        scenario.Add<typBSO>(a.bso, b.bso);
        scenario.Add<typSRO>(a.sro, b.sro);
        scenario.Add<typGND>(a.gnd, b.gnd);
        scenario.Add<typDMO>(a.dmo, b.dmo);
        scenario.Add<typKUN>(a.kun, b.kun);
        scenario.Add<typKAH>(a.kah, b.kah);
        scenario.Add<typKNI>(a.kni, b.kni);
        scenario.Add<typTBS>(before.tik.at(i), after.tik.at(i));
    }
    return changes;
}

std::string ChangeSummary(const std::vector<TableChange>& changes) {
    std::string text;
    for (const TableChange& change : changes) {
        const bool entries = change.table == Schema<typTBS>().section;
        std::vector<std::string> parts;
        // A table can have entries added or removed with none changed; then this part is left out.
        // Two changed entries with 3 fields and 1 addition read "2 entries, 3 fields changed, 1
        // entry added".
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
    // Both states are compared in memory before the save, so an unchanged game never reaches
    // SaveGameFolder.
    const std::vector<TableChange> changes = CompareGames(before, after);
    if (changes.empty()) {
        report << "no change; nothing written\n";
        return;
    }
    tool::SaveGameFolder(after, folder, report, ChangeSummary(changes));
}

}  // namespace orvel::exchange
