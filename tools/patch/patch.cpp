/*
 * Counts, reverses and describes the changes of a patch.
 */
#include "patch/patch.h"

#include <utility>

#include "exchange/scenario_numbers.h"

namespace orvel::patch {

int Patch::ChangeCount() const {
    int count = 0;
    for (const ScenarioPatch& scenario : scenarios) {
        // A replaced appearance list counts as one change however long it is: three field changes
        // and a list make 4.
        count += static_cast<int>(scenario.changes.size()) + (scenario.appearance ? 1 : 0);
    }
    return count;
}

// Works on its own copy, so the caller's patch stays as it was unless moved in. Reversing twice
// gives the first patch again.
Patch Reversed(Patch patch) {
    for (ScenarioPatch& scenario : patch.scenarios) {
        for (FieldChange& change : scenario.changes) std::swap(change.oldValue, change.newValue);
        if (scenario.appearance) std::swap(scenario.appearance->oldList, scenario.appearance->newList);
    }
    return patch;
}

std::string DescribeChange(int scenario, const FieldChange& change) {
    std::string text = exchange::ScenarioName(scenario) + " " + change.table;
    // Zero means that the change names no record, and likewise no element below.
    if (change.record != 0) text += " " + std::to_string(change.record);
    text += " " + change.field;
    if (change.element != 0) text += " element " + std::to_string(change.element);
    return text;
}

std::string DescribeList(int scenario) { return exchange::ScenarioName(scenario) + " " + kAppearanceTable; }

std::string ValueText(const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return "\"" + std::get<std::string>(value) + "\"";
}

}  // namespace orvel::patch
