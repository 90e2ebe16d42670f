// What changed between two copies of the game, as a patch.
#pragma once

#include <string>
#include <vector>

#include "scenario/game_data.h"
#include "operations/patch.h"

namespace orvel::patch {

// Every field that differs between `oldData` and `newData`, scenario by
// scenario in table and record order. Chain links are left out. A bit field
// stands for its packed field when the differing bits are all shown ones; a
// name text for its codes when a rename to the old text and one to the new
// text store exactly the old and the new codes. Throws OrvelError when the two hold different numbers of
// scenarios or appearance lists, or differ in an appearance block beyond the
// last scenario.
Patch DiffGames(const GameData& oldData, const GameData& newData);

// What changed in one table of one scenario, counted.
struct TableChange {
    int scenario;       // number from 1
    std::string table;  // the dump's section name: "bso", "evt", "appearance" …
    int records = 0;    // records (or appearance entries) with a changed field
    int fields = 0;     // changed stored fields; an array counts once
    int added = 0;      // appearance entries beyond the old list's end
    int removed = 0;    // appearance entries no longer there
};

// Every table whose stored fields differ between `before` and `after`, in
// scenario and table order, chain links included; empty when the two hold
// the same. Appearance entries are compared by position. Both must have the
// same scenarios.
std::vector<TableChange> CountChanges(const GameData& before, const GameData& after);

// Whether the entries of `oldList` were inserted, deleted or moved in
// `newList` (rather than edited in place).
bool EntriesRearranged(const typTIK& oldList, const typTIK& newList);

}  // namespace orvel::patch
