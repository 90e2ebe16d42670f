/*
 * Compares two copies of the game and yields either a patch of field changes or a count of changes
 * per table. DiffGames and CountChanges both walk a scenario's tables through
 * ForEachChangedRecord; the first hands differing records to RecordDiff, which decides how a field
 * is written, the second counts stored fields. Appearance lists take a separate path: in a patch,
 * edited entries become field changes, while a rearranged list is carried whole. DiffGames checks
 * that both sides have equal numbers of scenarios and lists before it pairs them by index.
 */
#include "operations/patch_diff.h"

#include <algorithm>
#include <string>

#include "archive/error.h"
#include "operations/list_lines.h"
#include "operations/patch_fields.h"
#include "scenario/names.h"

namespace orvel::patch {

namespace {

constexpr char kProcedure[] = "DiffGames";

// Collects the changes of one record.
class RecordDiff {
public:
    RecordDiff(std::vector<FieldChange>& out, const char* table, int record, std::string label)
        : out_(out), table_(table), record_(record), label_(std::move(label)) {}

    template <class T>
    void Compare(const T& a, const T& b) {
        // Picks one form per stored field, in this order: the table's chain links are dropped,
        // name codes may become a text, a packed value may become its bit fields, and the rest go
        // element by element.
        for (const StoredField<T>& field : Schema<T>().fields) {
            if (IsChainLink(table_, field.name)) continue;
            if (const NameField<T>* name = NameOfCodes<T>(field.name)) {
                CompareName(*name, field, a, b);
            } else if (HasBits<T>(field)) {
                ComparePacked(field, a, b);
            } else {
                CompareElements(field, a, b);
            }
        }
    }

private:
    void Emit(std::string field, int element, Value oldValue, Value newValue) {
        // The label is copied, not moved, because one record can emit several changes.
        out_.push_back({table_, record_, std::move(field), element, std::move(oldValue), std::move(newValue), label_});
    }

    template <class T>
    static bool HasBits(const StoredField<T>& field) {
        const auto& bits = Schema<T>().bits;
        return std::any_of(bits.begin(), bits.end(), [&](const BitField<T>& b) { return field.name == std::string_view(b.packed); });
    }

    template <class T>
    void CompareElements(const StoredField<T>& field, const T& a, const T& b) {
        // Patches number array elements from 1 and use 0 for a single value: a difference at index
        // 2 of an array goes out as element 3.
        for (int i = 0; i < field.length; ++i) {
            const std::int32_t before = field.get(a, i);
            const std::int32_t after = field.get(b, i);
            if (before != after) Emit(field.name, field.isArray() ? i + 1 : 0, std::int64_t{before}, std::int64_t{after});
        }
    }

    // The shown bit fields when only their bits differ; the packed value
    // itself when a bit nobody shows changed too.
    template <class T>
    void ComparePacked(const StoredField<T>& field, const T& a, const T& b) {
        const auto before = static_cast<unsigned>(field.get(a, 0));
        const auto after = static_cast<unsigned>(field.get(b, 0));
        if (before == after) return;
        // Gathers the bits that some shown field covers. With shown 0x0F, a change from 0x12 to
        // 0x15 differs in 0x07 and is split into bit fields; a change from 0x12 to 0x32 differs in
        // 0x20, which lies outside, and is written whole so that this bit is not lost.
        unsigned shown = 0;
        for (const BitField<T>& bits : Schema<T>().bits) {
            if (field.name == std::string_view(bits.packed)) shown |= BitMask(bits);
        }
        if (((before ^ after) & ~shown) != 0) {
            Emit(field.name, 0, std::int64_t{before}, std::int64_t{after});
            return;
        }
        for (const BitField<T>& bits : Schema<T>().bits) {
            if (field.name != std::string_view(bits.packed) || bits.get(a) == bits.get(b)) continue;
            Emit(bits.name, 0, std::int64_t{bits.get(a)}, std::int64_t{bits.get(b)});
        }
    }

    // The texts when a rename to each gives back its codes exactly, so that
    // the patch and its reverse store what the games held (code page 932 has
    // duplicate codes; a name may hold gaps or codes without a character);
    // the codes otherwise.
    template <class T>
    void CompareName(const NameField<T>& name, const StoredField<T>& codes, const T& a, const T& b) {
        const auto before = name.get(a);
        const auto after = name.get(b);
        if (std::equal(before.begin(), before.end(), after.begin(), after.end())) return;
        const std::string oldText = NameText(name, a);
        const std::string newText = NameText(name, b);
        // Equal texts here mean that the names differ in their codes alone. A text change would
        // then have the same old and new value, so the difference goes out as codes.
        if (oldText != newText && RenamesTo(name, oldText, before) && RenamesTo(name, newText, after)) {
            Emit(name.name, 0, oldText, newText);
            return;
        }
        CompareElements(codes, a, b);
    }

    template <class T>
    static bool RenamesTo(const NameField<T>& name, const std::string& text, std::span<const std::int32_t> codes) {
        // Makes the same RenameCodes call as the name slot's set in patch_fields.cpp, so the test
        // predicts what applying the text would store. Given both ends, std::equal also fails when
        // the lengths differ.
        const std::vector<std::int32_t> renamed = RenameCodes(name.bushouName, name.chars, text);
        return std::equal(renamed.begin(), renamed.end(), codes.begin(), codes.end());
    }

    std::vector<FieldChange>& out_;
    const char* table_;
    int record_;
    std::string label_;
};

// The record's name as the lists show it, by the record's type; none for
// the tables of one record.
template <class T>
std::string RecordLabel(const typSCN&, const T&, int) {
    // The overloads below win for their record types, since a plain function is preferred to an
    // equally good template; a record type added without one gets an empty label.
    return {};
}
std::string RecordLabel(const typSCN& scn, const typBSO&, int n) { return GFnc_GetBushouName(scn, n); }
std::string RecordLabel(const typSCN& scn, const typSRO&, int n) { return GFnc_GetShiroName(scn, n); }
std::string RecordLabel(const typSCN& scn, const typGND&, int n) { return GetGundanName(scn, n); }
std::string RecordLabel(const typSCN& scn, const typDMO&, int n) { return GetDaimyouName(scn, n); }
std::string RecordLabel(const typSCN& scn, const typGKO&, int n) { return GetDaimyouName(scn, n); }
std::string RecordLabel(const typSCN& scn, const typKUN&, int n) { return GFnc_GetKuniName(scn, n); }
std::string RecordLabel(const typSCN& scn, const typKAH&, int n) { return GFnc_GetKahouName(scn, n); }
std::string RecordLabel(const typSCN& scn, const typKNI&, int n) { return GFnc_GetKanniName(scn, n); }

// A record whose name was emptied by the edit falls back to the name it had before.
std::string NewerLabel(std::string newer, std::string older) { return newer.empty() ? older : newer; }

// Calls visit(table, n, before, after) for every record of the scenario's
// tables that differs, n 0 for a table of one record.
template <class Visit>
void ForEachChangedRecord(const typSCN& a, const typSCN& b, Visit visit) {
    ForEachScenarioTable([&](auto member) {
        const char* table = TableName(member);
        const auto& before = a.*member;
        const auto& after = b.*member;
        if (before == after) return;
        using Member = std::remove_cvref_t<decltype(before)>;
        // Records of a list are numbered from 1. The branch is chosen at compile time because a
        // table of one record need not have size() or take an index.
        if constexpr (TableTraits<Member>::kList) {
            for (int n = 1; n <= Member::size(); ++n) {
                if (before(n) != after(n)) visit(table, n, before(n), after(n));
            }
        } else {
            visit(table, 0, before, after);
        }
    });
}

void DiffScenario(const typSCN& a, const typSCN& b, std::vector<FieldChange>& out) {
    ForEachChangedRecord(a, b, [&](const char* table, int n, const auto& before, const auto& after) {
        const std::string label = NewerLabel(RecordLabel(b, after, n), RecordLabel(a, before, n));
        RecordDiff(out, table, n, label).Compare(before, after);
    });
}

template <class T>
int ChangedFields(const T& a, const T& b) {
    // Counts stored fields, not patch lines: returning at the first differing element makes an
    // array one field, and two bit fields sharing a packed value also count as one.
    const auto& fields = Schema<T>().fields;
    return static_cast<int>(std::count_if(fields.begin(), fields.end(), [&](const StoredField<T>& field) {
        for (int i = 0; i < field.length; ++i) {
            if (field.get(a, i) != field.get(b, i)) return true;
        }
        return false;
    }));
}

// An appearance entry is its own fields and its general's.
int ChangedFields(const typTBS& a, const typTBS& b) {
    // The explicit template arguments select the template above; a plain call with two typTBS
    // would pick this overload again and recurse without end.
    return ChangedFields<typTBS>(a, b) + ChangedFields<typBSO>(a.general, b.general);
}

void CountRecord(TableChange& change, int fields) {
    // CountAppearance passes in unchanged entries too, so a zero must leave the record count
    // alone.
    if (fields == 0) return;
    ++change.records;
    change.fields += fields;
}

void AddCount(std::vector<TableChange>& out, const TableChange& change) {
    if (change.records > 0 || change.added > 0 || change.removed > 0) out.push_back(change);
}

void CountScenario(int scenario, const typSCN& a, const typSCN& b, std::vector<TableChange>& out) {
    // One row per table is made beforehand, in the order of ForEachScenarioTable. The search below
    // thus finds a row for whatever table is visited, so its result is dereferenced without a
    // test, and the output keeps table order.
    std::vector<TableChange> tables;
    ForEachScenarioTable([&](auto member) { tables.push_back({scenario, TableName(member)}); });
    ForEachChangedRecord(a, b, [&](const char* table, int, const auto& before, const auto& after) {
        const auto it = std::find_if(tables.begin(), tables.end(), [&](const TableChange& t) { return t.table == table; });
        CountRecord(*it, ChangedFields(before, after));
    });
    for (const TableChange& change : tables) AddCount(out, change);
}

void CountAppearance(int scenario, const typTIK& a, const typTIK& b, std::vector<TableChange>& out) {
    TableChange change{scenario, kAppearanceTable};
    // With 10 old and 12 new entries, positions 1 to 10 are compared and added becomes 2. As
    // comparison is by position, an entry inserted at the front can make those after it count as
    // changed.
    const int common = std::min(a.count(), b.count());
    for (int k = 1; k <= common; ++k) CountRecord(change, ChangedFields(a(k), b(k)));
    change.added = std::max(b.count() - a.count(), 0);
    change.removed = std::max(a.count() - b.count(), 0);
    AddCount(out, change);
}

void DiffEntries(const typTIK& a, const typTIK& b, std::vector<FieldChange>& out) {
    // Indexes both lists up to the old count, which relies on EntriesRearranged having returned
    // false and so on equal counts. One RecordDiff serves the entry and its general, so both
    // report the same entry number and label.
    for (int k = 1; k <= a.count(); ++k) {
        if (a(k) == b(k)) continue;
        RecordDiff diff(out, kAppearanceTable, k, NewerLabel(GFnc_GetTBushouName(b, k), GFnc_GetTBushouName(a, k)));
        diff.Compare(a(k), b(k));
        diff.Compare(a(k).general, b(k).general);
    }
}

void DiffAppearance(const typTIK& a, const typTIK& b, ScenarioPatch& scenario) {
    if (a == b) return;
    if (EntriesRearranged(a, b)) {
        scenario.appearance = ListChange{a, b};
    } else {
        DiffEntries(a, b, scenario.changes);
    }
}

void RequireSameCount(std::size_t a, std::size_t b, const char* what) {
    if (a == b) return;
    throw OrvelError("the old game has " + std::to_string(a) + " " + what + ", the new one " + std::to_string(b) +
                         "; a patch needs the same number",
                     kProcedure);
}

}  // namespace

bool EntriesRearranged(const typTIK& oldList, const typTIK& newList) {
    if (oldList.count() != newList.count()) return true;
    for (int k = 1; k <= newList.count(); ++k) {
        if (newList(k) == oldList(k)) continue;
        // An entry that changed place shows as another position's old entry.
        for (int j = 1; j <= oldList.count(); ++j) {
            // With old A B C, new A C B is rearranged because the C at 2 was at 3. New A X C is an
            // edit, as X matches no old entry. Copying A over B also counts as rearranged, since
            // the A at 2 equals old position 1.
            if (j != k && newList(k) == oldList(j)) return true;
        }
    }
    return false;
}

std::vector<TableChange> CountChanges(const GameData& before, const GameData& after) {
    std::vector<TableChange> changes;
    // Pairs scenarios by index, and at() throws if the other side has fewer. Appearance blocks
    // past the last scenario are not visited here.
    for (std::size_t i = 0; i < before.scn.size(); ++i) {
        const int scenario = static_cast<int>(i) + 1;
        CountScenario(scenario, before.scn[i], after.scn.at(i), changes);
        CountAppearance(scenario, before.tik.at(i), after.tik.at(i), changes);
    }
    return changes;
}

Patch DiffGames(const GameData& oldData, const GameData& newData) {
    RequireSameCount(oldData.scn.size(), newData.scn.size(), "scenarios");
    RequireSameCount(oldData.tik.size(), newData.tik.size(), "appearance lists");
    Patch patch;
    for (std::size_t i = 0; i < oldData.scn.size(); ++i) {
        ScenarioPatch scenario;
        scenario.scenario = static_cast<int>(i) + 1;
        DiffScenario(oldData.scn[i], newData.scn[i], scenario.changes);
        DiffAppearance(oldData.tik.at(i), newData.tik.at(i), scenario);
        // Unchanged scenarios are left out, so a position in patch.scenarios does not give the
        // scenario's number; hence the number stored in each.
        if (!scenario.changes.empty() || scenario.appearance) patch.scenarios.push_back(std::move(scenario));
    }
    // taiki.n6p may hold more blocks than there are scenarios; a patch is
    // made of scenarios, so a change there cannot be carried.
    for (std::size_t j = oldData.scn.size(); j < oldData.tik.size(); ++j) {
        if (oldData.tik[j] == newData.tik[j]) continue;
        throw OrvelError("appearance block " + std::to_string(j + 1) + " belongs to no scenario and differs; a patch "
                         "cannot carry it",
                         kProcedure);
    }
    return patch;
}

}  // namespace orvel::patch
