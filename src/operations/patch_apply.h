// Applying a patch to a copy of the game: every change whose old value is
// what the copy holds, and what to do with those that are not (conflicts).
#pragma once

#include <string>
#include <vector>

#include "scenario/game_data.h"
#include "operations/patch.h"

namespace orvel::patch {

enum class ConflictMode {
    Refuse,  // any conflict refuses the whole patch
    Force,   // conflicting changes are applied anyway
    Skip,    // conflicting changes are left out, the others applied
};

// A change whose old value is not what the game holds (nor its new value).
struct Conflict {
    std::string change;    // as DescribeChange names it
    std::string expected;  // the old value of the patch
    std::string found;     // what the game holds
    std::string wanted;    // the new value of the patch
};

struct ApplyReport {
    int applied = 0;         // changes written whose old value matched
    int alreadyInPlace = 0;  // changes whose new value the game already held
    int forced = 0;          // conflicts written anyway
    int skipped = 0;         // conflicts left out
    std::vector<Conflict> conflicts;
    bool refused = false;    // there were conflicts and nothing was changed

    bool changed() const { return applied + forced > 0; }
    // Every change of the patch is in place already.
    bool alreadyApplied() const { return !refused && !changed() && skipped == 0 && alreadyInPlace > 0; }
};

// Applies `patch` to `data` as `mode` says. Throws OrvelError naming the
// change when a change cannot be stored: an unknown scenario, table, record,
// field or element, a value of the wrong kind or out of its range, a name
// that cannot be encoded or would be stored otherwise, two changes of the same
// bits, a list of a size the game cannot hold. Nothing is changed then, nor
// when the patch is refused for its conflicts.
ApplyReport ApplyPatch(GameData& data, const Patch& patch, ConflictMode mode);

}  // namespace orvel::patch
