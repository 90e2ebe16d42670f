// What changed between two copies of the game, as a patch.
#pragma once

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

// Whether the entries of `oldList` were inserted, deleted or moved in
// `newList` (rather than edited in place).
bool EntriesRearranged(const typTIK& oldList, const typTIK& newList);

}  // namespace orvel::patch
