/*
 * Renders a patch as text in two forms. PatchText gives a line for each changed value and, for a
 * replaced appearance list, the entries that differ; PatchSummary gives a line of counts for each
 * scenario and a closing total. Both walk the scenarios in the order the patch holds them and
 * append pieces that end in their own newline, so no caller adds separators. Nothing is kept
 * between calls.
 */
#include "patch/patch_text.h"

#include <algorithm>
#include <map>
#include <vector>

#include "exchange/scenario_numbers.h"
#include "operations/list_lines.h"
#include "patch/patch_captions.h"
#include "scenario/names.h"

namespace orvel::patch {

namespace {

constexpr char kArrow[] = " → ";
constexpr char kEmptyEntry[] = "（空）";

// Text is set in 「」, so the text 12 and the number 12 read differently and an empty text still
// shows as a pair of brackets.
std::string ShownValue(const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return "「" + std::get<std::string>(value) + "」";
}

std::string ScenarioCaption(int scenario) { return "シナリオ" + std::to_string(scenario); }

// Zero for record or element and an empty label mean "not applicable" and are left out. With
// record 12, no label and element 2, the line reads: scenario, table, 12, colon, field[2], old
// value, arrow, new value.
std::string ChangeLine(int scenario, const FieldChange& change) {
    std::string line = ScenarioCaption(scenario) + " " + TableCaption(change.table);
    if (change.record != 0) line += " " + std::to_string(change.record);
    if (!change.label.empty()) line += " " + change.label;
    line += ": " + FieldCaption(change.table, change.field);
    if (change.element != 0) line += "[" + std::to_string(change.element) + "]";
    return line + " " + ShownValue(change.oldValue) + kArrow + ShownValue(change.newValue) + "\n";
}

// k counts from one. A nameless entry gets the placeholder, so its line still shows that something
// is there.
std::string EntryLine(char mark, const typTIK& list, int k) {
    const std::string name = GFnc_GetTBushouName(list, k);
    return std::string("  ") + mark + " " + ListLine(k, name.empty() ? kEmptyEntry : name) + "\n";
}

// The entries only one of the lists holds ("-" old, "+" new), found by a
// longest common run of equal entries; a moved entry shows as both.
std::string EntryDifferences(const typTIK& a, const typTIK& b) {
    // The table has one row and one column more than the lists. They stay zero and stand for an
    // exhausted list, so the fill below needs no edge tests. Time and memory grow with the product
    // of both lengths.
    const auto n = static_cast<std::size_t>(a.count());
    const auto m = static_cast<std::size_t>(b.count());
    // common[i][j]: the longest common subsequence of a from i and b from j.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // Runs backwards because each cell reads its neighbours at i + 1 and j + 1. The test comes
    // before the decrement, so the unsigned index stops after 0 instead of wrapping inside the
    // body.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = a.entries[i] == b.entries[j] ? common[i + 1][j + 1] + 1
                                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::string lines;
    std::size_t i = 0;
    std::size_t j = 0;
    // Equal entries are passed over silently; otherwise the side whose removal keeps the longer
    // common run is printed, the old entry first on a tie. For A B C against B C D this gives "- 1
    // A", then skips B and C, then "+ 3 D". The tests on i and j keep the reads inside the table
    // and let the longer list run out.
    while (i < n || j < m) {
        if (i < n && j < m && a.entries[i] == b.entries[j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            // Incrementing before the cast turns the zero-based index into the one-based number
            // EntryLine expects.
            lines += EntryLine('-', a, static_cast<int>(++i));
        } else {
            lines += EntryLine('+', b, static_cast<int>(++j));
        }
    }
    return lines;
}

std::string ListLines(int scenario, const ListChange& change) {
    return ScenarioCaption(scenario) + " " + TableCaption(kAppearanceTable) + ": 一覧 " +
           std::to_string(change.oldList.count()) + " 件" + kArrow + std::to_string(change.newList.count()) + " 件\n" +
           EntryDifferences(change.oldList, change.newList);
}

std::string ScenarioSummary(const ScenarioPatch& scenario) {
    std::string line = exchange::ScenarioName(scenario.scenario) + ":";
    if (!scenario.changes.empty()) {
        // The map sorts by table name, so the counts come out in that order whatever the order of
        // the changes, for example "5 changes (x 3, y 2)".
        std::map<std::string, int> perTable;
        for (const FieldChange& change : scenario.changes) ++perTable[change.table];
        line += " " + CountOf(static_cast<int>(scenario.changes.size()), "change") + " (";
        bool first = true;
        for (const auto& [table, count] : perTable) {
            line += (first ? "" : ", ") + table + " " + std::to_string(count);
            first = false;
        }
        line += ")";
    }
    if (scenario.appearance) {
        // The list note follows the colon directly when it stands alone, and a comma when field
        // counts precede it.
        line += scenario.changes.empty() ? " " : ", ";
        line += "appearance list replaced (" + std::to_string(scenario.appearance->oldList.count()) + kArrow +
                std::to_string(scenario.appearance->newList.count()) + " entries)";
    }
    return line + "\n";
}

}  // namespace

// Just 1 takes the bare noun; 0 gives "0 changes". The plural is a plain "s", so the noun must
// form it that way.
std::string CountOf(int count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string PatchText(const Patch& patch) {
    std::string text;
    for (const ScenarioPatch& scenario : patch.scenarios) {
        for (const FieldChange& change : scenario.changes) text += ChangeLine(scenario.scenario, change);
        if (scenario.appearance) text += ListLines(scenario.scenario, *scenario.appearance);
    }
    return text;
}

std::string PatchSummary(const Patch& patch) {
    if (patch.empty()) return "no changes\n";
    std::string text;
    for (const ScenarioPatch& scenario : patch.scenarios) text += ScenarioSummary(scenario);
    return text + CountOf(patch.ChangeCount(), "change") + " in " +
           CountOf(static_cast<int>(patch.scenarios.size()), "scenario") + "\n";
}

}  // namespace orvel::patch
