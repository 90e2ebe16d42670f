// What one edit changed in one scenario: the records it changed, each before
// and after, and nothing else. Undo writes the "before" copies back, redo the
// "after" copies, so a step of one field of one general costs the one run of
// bytes that changed and where it goes, however large the scenario. Appearance
// entries are compared entry by entry while their count stays; a list that
// grew or shrank keeps the one run of entries between the common beginning
// and end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "scenario/types.h"

namespace orvel {

// Entries first..first + before.size() − 1 were replaced by `after`.
struct EntryRun {
    int first = 1;
    std::vector<typTBS> before;
    std::vector<typTBS> after;
};

struct ScenarioDiff {
    // The one run of bytes of a changed record that differs.
    struct Span {
        std::int32_t number;  // from 1, ascending within a list
        std::uint16_t offset;
        std::uint16_t length;
        // The record list's place in ForEachScenarioTable (scenario_tables.h);
        // the one past the last is the appearance entries.
        std::uint8_t list;
    };

    int scenario = 0;  // 0-based
    std::vector<Span> spans;  // by list, then by number
    // Every span's bytes before the edit, one after the other, then every
    // span's bytes after it.
    std::vector<std::uint8_t> bytes;
    // The entry count changed (then no span is of the appearance entries).
    std::unique_ptr<EntryRun> entries;

    bool empty() const { return spans.empty() && !entries; }
    // The memory the copies take.
    std::size_t Bytes() const;
};

// The records of scenario `scenario` that differ between `before` and `after`.
ScenarioDiff DiffScenario(int scenario, const typSCN& scnBefore, const typTIK& tikBefore, const typSCN& scnAfter,
                          const typTIK& tikAfter);

// Puts the records back as they were before the edit, or as they were after it.
void ApplyBefore(const ScenarioDiff& diff, typSCN& scn, typTIK& tik);
void ApplyAfter(const ScenarioDiff& diff, typSCN& scn, typTIK& tik);

// One diff for `older` followed by `newer` (same scenario), the scenario
// being as `newer` left it: from before the first to after the second.
// Nothing when a change of the entry count is involved, which does not
// combine record by record.
std::optional<ScenarioDiff> MergeDiffs(const ScenarioDiff& older, const ScenarioDiff& newer, const typSCN& scn,
                                       const typTIK& tik);

}  // namespace orvel
