// What one edit changed in one scenario: the records it changed, each before
// and after, and nothing else. Undo writes the "before" copies back, redo the
// "after" copies, so a step of one field of one general costs two general
// records, however large the scenario. Appearance entries are compared
// entry by entry while their count stays; a list that grew or shrank keeps
// the one run of entries between the common beginning and end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "scenario/types.h"

namespace orvel {

// The changed records of one list: for each, the one run of bytes of the
// record that differs, before and after (records are plain values).
template <class T>
struct RecordChanges {
    struct Span {
        int number;  // from 1, ascending
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::vector<Span> spans;
    std::vector<std::uint8_t> before;  // the runs one after the other
    std::vector<std::uint8_t> after;

    bool empty() const { return spans.empty(); }
    std::size_t size() const { return spans.size(); }
};

// Entries first..first + before.size() − 1 were replaced by `after`.
struct EntryRun {
    int first = 1;
    std::vector<typTBS> before;
    std::vector<typTBS> after;
};

struct ScenarioDiff {
    int scenario = 0;  // 0-based
    RecordChanges<typHED> hed;
    RecordChanges<typGKO> gko;
    RecordChanges<typEVT> evt;
    RecordChanges<typBSO> bso;
    RecordChanges<typSRO> sro;
    RecordChanges<typGND> gnd;
    RecordChanges<typDMO> dmo;
    RecordChanges<typKUN> kun;
    RecordChanges<typKAH> kah;
    RecordChanges<typKNI> kni;
    RecordChanges<typTBS> tbs;       // the entry count stayed
    std::optional<EntryRun> entries;  // the entry count changed

    bool empty() const;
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
