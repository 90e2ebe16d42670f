/*
 * Writes patches as text in three forms: full lines with captions, lines for a list of changes,
 * and a short English summary. PatchText and ChangeListLines share ChangeLine, which finds the
 * field's caption and renders both values through it, and ListLines for a replaced appearance
 * list. Both need game data beside the patch, because a value that refers to another record is
 * shown by looking it up there. PatchSummary works from the patch alone.
 */
#include "operations/patch_text.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "scenario/scenario_numbers.h"
#include "operations/field_captions.h"
#include "operations/list_lines.h"
#include "operations/patch_diff.h"
#include "scenario/field_schema.h"
#include "scenario/names.h"

namespace orvel::patch {

namespace {

constexpr char kArrow[] = " → ";
constexpr char kEmptyEntry[] = "（空）";

constexpr std::size_t kRecordDigits = 3;

std::string ScenarioCaption(int scenario) { return "シナリオ" + std::to_string(scenario); }

// "005": the record number as the lists start their lines.
std::string RecordNumber(int record) {
    std::string digits = std::to_string(record);
    // Pads to three digits: 5 becomes 005, and 1234 stays as it is. The size test also keeps the
    // unsigned subtraction from wrapping on longer numbers.
    if (digits.size() < kRecordDigits) digits.insert(0, kRecordDigits - digits.size(), '0');
    return digits;
}

const FieldCaption* CaptionOf(const FieldChange& change) {
    // The caption of a diplomacy cell depends on its record and element, so this case is taken
    // before the lookup by field name.
    if (change.table == Schema<typGKO>().section && change.field == "cells") {
        return &DiplomacyCellCaption(change.record, change.element);
    }
    return FindFieldCaption(change.table, change.field);
}

// A value as the field's control shows it; a text in 「」.
std::string ShownText(const Value& value, const FieldCaption* caption, const typSCN& shown) {
    // The order matters: std::get below throws on a text, and the caption may be null and is
    // tested before it is read. A reference is looked up by the stored number, without conversion.
    if (const auto* text = std::get_if<std::string>(&value)) return "「" + *text + "」";
    const auto stored = static_cast<std::int32_t>(std::get<std::int64_t>(value));
    if (caption == nullptr) return std::to_string(stored);
    if (caption->reference) return PickerLine(shown, *caption->reference, stored);
    const std::int32_t number = ShownValue(caption->conversion, stored);
    if (caption->items.empty()) return std::to_string(number);
    // A value without an item still prints, as its number: with three items, 2 gives the third and
    // 3 prints as 3.
    if (number < 0 || static_cast<std::size_t>(number) >= caption->items.size()) return std::to_string(number);
    return caption->items[static_cast<std::size_t>(number)];
}

std::string EntryLine(char mark, const typTIK& list, int k) {
    const std::string name = GFnc_GetTBushouName(list, k);
    return std::string("  ") + mark + " " + ListLine(k, name.empty() ? kEmptyEntry : name) + "\n";
}

// The entries only one of the lists holds ("-" old, "+" new), found by a
// longest common run of equal entries; a moved entry shows as both.
std::string EntryDifferences(const typTIK& a, const typTIK& b) {
    const auto n = static_cast<std::size_t>(a.count());
    const auto m = static_cast<std::size_t>(b.count());
    // common[i][j]: the longest common subsequence of a from i and b from j.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // Filled from the end because a cell needs its neighbours at i + 1 and j + 1. The extra row
    // and column stay 0, standing for a list with nothing left.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = a.entries[i] == b.entries[j] ? common[i + 1][j + 1] + 1
                                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::string lines;
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both lists from the front. For old A B C and new A C B, A matches, B is a tie and goes
    // out as "-" at position 2, C matches, and B follows as "+" at position 3. Ties favour "-",
    // and the i < n test guards the read at i + 1.
    while (i < n || j < m) {
        if (i < n && j < m && a.entries[i] == b.entries[j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            lines += EntryLine('-', a, static_cast<int>(++i));
        } else {
            lines += EntryLine('+', b, static_cast<int>(++j));
        }
    }
    return lines;
}

std::string ListLines(int scenario, const ListChange& change) {
    return ScenarioCaption(scenario) + " " + TableCaption(kAppearanceTable) + " 一覧 " +
           std::to_string(change.oldList.count()) + " 件" + kArrow + std::to_string(change.newList.count()) + " 件\n" +
           EntryDifferences(change.oldList, change.newList);
}

std::string ScenarioSummary(const ScenarioPatch& scenario) {
    std::string line = ScenarioName(scenario.scenario) + ":";
    if (!scenario.changes.empty()) {
        // The map yields tables in alphabetical order, as in "3 changes (bso 2, sro 1)", which
        // need not be the order of the changes.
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
        line += scenario.changes.empty() ? " " : ", ";
        line += "appearance list replaced (" + std::to_string(scenario.appearance->oldList.count()) + kArrow +
                std::to_string(scenario.appearance->newList.count()) + " entries)";
    }
    return line + "\n";
}

}  // namespace

std::string CountOf(int count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string ChangeLine(int scenario, const FieldChange& change, const typSCN& shown) {
    const FieldCaption* caption = CaptionOf(change);
    std::string line = ScenarioCaption(scenario) + " " + TableCaption(change.table);
    // Zero marks a part that does not apply, so a table of one record prints no number and a
    // single value no index. Record 5, element 2 gives 005 before the label and [2] after the
    // caption.
    if (change.record != 0) line += " " + RecordNumber(change.record);
    if (!change.label.empty()) line += " " + change.label;
    line += " " + (caption != nullptr ? std::string(caption->caption) : change.field);
    if (change.element != 0) line += "[" + std::to_string(change.element) + "]";
    return line + " " + ShownText(change.oldValue, caption, shown) + kArrow + ShownText(change.newValue, caption, shown);
}

std::string PatchText(const Patch& patch, const GameData& shown) {
    std::string text;
    for (const ScenarioPatch& scenario : patch.scenarios) {
        // Scenario numbers start at 1 and the vector at 0; at() throws if the patch names a
        // scenario the shown game lacks.
        const typSCN& scn = shown.scn.at(static_cast<std::size_t>(scenario.scenario - 1));
        for (const FieldChange& change : scenario.changes) text += ChangeLine(scenario.scenario, change, scn) + "\n";
        if (scenario.appearance) text += ListLines(scenario.scenario, *scenario.appearance);
    }
    return text;
}

std::vector<ChangeListLine> ChangeListLines(const GameData& originals, const GameData& saved, const GameData& current) {
    // The first patch decides which lines appear, the second which of them are unsaved. With
    // original 50 and saved 60, a current 60 gives a line that is not unsaved, 70 gives an unsaved
    // one, and 50 gives no line, as nothing differs from the original.
    const Patch all = DiffGames(originals, current);
    const Patch unsaved = DiffGames(saved, current);
    // Where a change lies: scenario, table, record, field, element.
    using Place = std::tuple<int, std::string_view, int, std::string_view, int>;
    std::set<Place> unsavedPlaces;
    std::set<int> unsavedLists;
    for (const ScenarioPatch& scenario : unsaved.scenarios) {
        for (const FieldChange& c : scenario.changes) {
            // The places hold string views into unsaved, so that patch must stay alive and
            // unmodified while the set is searched.
            unsavedPlaces.emplace(scenario.scenario, c.table, c.record, c.field, c.element);
        }
        if (scenario.appearance) unsavedLists.insert(scenario.scenario);
    }
    std::vector<ChangeListLine> lines;
    lines.reserve(static_cast<std::size_t>(all.ChangeCount()));
    for (const ScenarioPatch& scenario : all.scenarios) {
        const typSCN& scn = current.scn.at(static_cast<std::size_t>(scenario.scenario - 1));
        for (const FieldChange& c : scenario.changes) {
            const bool isUnsaved = unsavedPlaces.contains({scenario.scenario, c.table, c.record, c.field, c.element});
            lines.push_back({ChangeLine(scenario.scenario, c, scn), scenario.scenario, c.table, c.record, isUnsaved});
        }
        if (scenario.appearance) {
            const std::string text = ListLines(scenario.scenario, *scenario.appearance);
            // ListLines puts its heading before the first line break, so this keeps the heading
            // and drops the entries. Record 0 is given because the line stands for the whole list.
            lines.push_back({text.substr(0, text.find('\n')), scenario.scenario, kAppearanceTable, 0,
                             unsavedLists.contains(scenario.scenario)});
        }
    }
    return lines;
}

std::string PatchSummary(const Patch& patch) {
    if (patch.empty()) return "no changes\n";
    std::string text;
    for (const ScenarioPatch& scenario : patch.scenarios) text += ScenarioSummary(scenario);
    return text + CountOf(patch.ChangeCount(), "change") + " in " +
           CountOf(static_cast<int>(patch.scenarios.size()), "scenario") + "\n";
}

}  // namespace orvel::patch
