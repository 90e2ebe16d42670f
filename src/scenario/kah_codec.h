// The 19-byte treasure record.
#pragma once

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

// Treasure n (1..120) of a scenario block.
typKAH Fnc_ReadKAH(const Bytes& block, int n);
void Sub_PutKAH(Bytes& block, const typKAH& treasure, int n);

}  // namespace orvel
