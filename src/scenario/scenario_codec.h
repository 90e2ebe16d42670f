// The 60848-byte scenario block and its twelve sections.
#pragma once

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

inline constexpr std::size_t kScenarioBlockSize = 60848;

// Reads every section of a decoded block. Throws OrvelError when the block is
// too short for the layout.
typSCN GFnc_ReadSCN(const Bytes& block);

// A new 60848-byte block; an empty block when a field is out of its range
// (a 16-bit field above 65535, a diplomacy cell above 15 …).
Bytes GFnc_PutSCN(const typSCN& scn);

}  // namespace orvel
