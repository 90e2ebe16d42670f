/*
 * Applies a patch to a game through a working copy, so the game is changed by one move at the end
 * or not at all. ApplyPatch turns the changes into steps, each with its state and a write bound to
 * its place, then gathers the conflicts and runs the writes the mode allows. A patch that is
 * malformed or does not fit the game throws, while a value that merely differs becomes a conflict
 * in the report. Steps refer to the working copy and to the patch, so both must stay in place
 * until the writes are done.
 */
#include "patch/patch_apply.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "archive/error.h"
#include "exchange/scenario_numbers.h"
#include "operations/appearance_list.h"
#include "patch/patch_fields.h"

namespace orvel::patch {

namespace {

constexpr char kProcedure[] = "ApplyPatch";

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw OrvelError(where + ": " + what, kProcedure);
}

// Where a change stands against the game it is applied to.
enum class State { Apply, InPlace, Conflict };

template <class V>
State StateOf(const V& current, const V& oldValue, const V& newValue) {
    // The new value is tested first, so applying a patch twice finds it in place. For a change
    // from 5 to 8, a game with 8 is InPlace, one with 5 is Apply and one with 6 is Conflict.
    if (current == newValue) return State::InPlace;
    if (current == oldValue) return State::Apply;
    return State::Conflict;
}

// One change, checked and bound to its place in the working copy.
struct Step {
    State state;
    // Filled in for all steps, but reported only when the state is Conflict.
    Conflict conflict;
    // Building a step changes nothing; ApplyPatch decides whether this runs.
    std::function<void()> write;
};

std::string ListText(const typTIK& list) { return "a list of " + std::to_string(list.count()) + " entries"; }

void CheckListSize(const typTIK& list, const std::string& where, const char* side) {
    if (list.count() < 1 || list.count() > kMaxTBushouEntries) {
        Refuse(where, std::string(side) + " list has " + std::to_string(list.count()) + " entries; a list holds 1.." +
                          std::to_string(kMaxTBushouEntries));
    }
}

Step ListStep(typTIK& tik, int scenario, const ListChange& change) {
    const std::string where = DescribeList(scenario);
    CheckListSize(change.oldList, where, "the old");
    CheckListSize(change.newList, where, "the new");
    const State state = StateOf(tik, change.oldList, change.newList);
    Conflict conflict{where, ListText(change.oldList), ListText(tik) + " that differs", ListText(change.newList)};
    // Both captures are references, so the list is copied only when the write runs.
    return {state, std::move(conflict), [&tik, &change] { tik = change.newList; }};
}

// Two changes of one record may not touch the same bits: which would win is
// not for the patch to leave open.
void CheckOverlaps(const std::vector<FieldSlot>& slots, const std::vector<const FieldChange*>& changes, int scenario) {
    std::map<std::pair<std::string, int>, std::vector<std::size_t>> byRecord;
    // Indexes are grouped by table and record, so only changes of the same record are compared.
    for (std::size_t i = 0; i < changes.size(); ++i) byRecord[{changes[i]->table, changes[i]->record}].push_back(i);
    for (const auto& [record, indexes] : byRecord) {
        for (std::size_t a = 0; a < indexes.size(); ++a) {
            for (std::size_t b = a + 1; b < indexes.size(); ++b) {
                // Pairs are compared once: for three changes, 0 with 1, 0 with 2 and 1 with 2. The
                // message names the later one as the culprit.
                if (!slots[indexes[a]].Overlaps(slots[indexes[b]])) continue;
                Refuse(DescribeChange(scenario, *changes[indexes[b]]),
                       "changes the same value as " + changes[indexes[a]]->field);
            }
        }
    }
}

Step FieldStep(FieldSlot slot, int scenario, const FieldChange& change) {
    const std::string where = DescribeChange(scenario, change);
    // An empty text from either check means there is no problem.
    if (const std::string problem = slot.KindProblem(change.oldValue); !problem.empty()) Refuse(where, "old value " + problem);
    if (const std::string problem = slot.problem(change.newValue); !problem.empty()) Refuse(where, "new value " + problem);
    const Value current = slot.get();
    const State state = StateOf(current, change.oldValue, change.newValue);
    Conflict conflict{where, ValueText(change.oldValue), ValueText(current), ValueText(change.newValue)};
    // The setter is moved out last, when the checks and the reading of the current value are done
    // with the slot.
    return {state, std::move(conflict), [set = std::move(slot.set), &change] { set(change.newValue); }};
}

void AddScenarioSteps(GameData& work, const ScenarioPatch& scenario, std::vector<Step>& steps) {
    const int count = static_cast<int>(work.scn.size());
    const std::string where = exchange::ScenarioName(scenario.scenario);
    if (scenario.scenario < 1 || scenario.scenario > count) {
        Refuse(where, "no such scenario (the game has 1.." + std::to_string(count) + ")");
    }
    // Scenarios are numbered from 1 and stored from 0, so scenario 1 is index 0. The range was
    // checked above, and `at` below throws should there be fewer lists than scenarios.
    const auto index = static_cast<std::size_t>(scenario.scenario - 1);
    typSCN& scn = work.scn[index];
    typTIK& tik = work.tik.at(index);
    const bool entryChanges = std::any_of(scenario.changes.begin(), scenario.changes.end(),
                                          [](const FieldChange& c) { return c.table == kAppearanceTable; });
    // The list step comes after the field steps and would overwrite what they had put into the
    // entries.
    if (scenario.appearance && entryChanges) {
        Refuse(where, "the appearance list is given whole and changed entry by entry; give one or the other");
    }

    // The two vectors run in parallel: slot i belongs to change i, which CheckOverlaps and the
    // loop after it rely on.
    std::vector<FieldSlot> slots;
    std::vector<const FieldChange*> changes;
    for (const FieldChange& change : scenario.changes) {
        slots.push_back(FindSlot(scn, tik, scenario.scenario, change));
        changes.push_back(&change);
    }
    // Must come before the next loop, which moves the slots away.
    CheckOverlaps(slots, changes, scenario.scenario);
    for (std::size_t i = 0; i < slots.size(); ++i) steps.push_back(FieldStep(std::move(slots[i]), scenario.scenario, *changes[i]));
    if (scenario.appearance) steps.push_back(ListStep(tik, scenario.scenario, *scenario.appearance));
}

void CheckScenariosOnce(const Patch& patch) {
    std::vector<int> numbers;
    for (const ScenarioPatch& scenario : patch.scenarios) numbers.push_back(scenario.scenario);
    // Sorting brings equal numbers together: 3, 1, 3 becomes 1, 3, 3. A repeated scenario would
    // have both its parts judged against the same unchanged values, so neither would see what the
    // other writes.
    std::sort(numbers.begin(), numbers.end());
    const auto twice = std::adjacent_find(numbers.begin(), numbers.end());
    if (twice != numbers.end()) Refuse(exchange::ScenarioName(*twice), "given twice");
}

}  // namespace

ApplyReport ApplyPatch(GameData& data, const Patch& patch, ConflictMode mode) {
    CheckScenariosOnce(patch);
    GameData work = data;
    std::vector<Step> steps;
    // The states are all settled before the first write, so a change is judged against the game as
    // it was and not against the result of another change.
    for (const ScenarioPatch& scenario : patch.scenarios) AddScenarioSteps(work, scenario, steps);

    ApplyReport report;
    for (const Step& step : steps) {
        if (step.state == State::Conflict) report.conflicts.push_back(step.conflict);
    }
    // In Refuse mode one conflict is enough to leave the game untouched, and the report lists all
    // the conflicts, not just the first.
    if (!report.conflicts.empty() && mode == ConflictMode::Refuse) {
        report.refused = true;
        return report;
    }
    for (const Step& step : steps) {
        switch (step.state) {
            case State::InPlace: ++report.alreadyInPlace; break;
            case State::Apply:
                step.write();
                ++report.applied;
                break;
            case State::Conflict:
                // Forced conflicts remain listed in the report. In the mode left over, the step is
                // passed by and the others still apply.
                if (mode == ConflictMode::Force) {
                    step.write();
                    ++report.forced;
                } else {
                    ++report.skipped;
                }
                break;
        }
    }
    // The steps must not be run after this move, as they refer to places in `work`.
    if (report.changed()) data = std::move(work);
    return report;
}

}  // namespace orvel::patch
