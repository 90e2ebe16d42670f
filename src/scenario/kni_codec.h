// The 18-byte court-rank record.
#pragma once

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

// Court rank n (1..250) of a scenario block.
typKNI Fnc_ReadKNI(const Bytes& block, int n);
void Sub_PutKNI(Bytes& block, const typKNI& rank, int n);

}  // namespace orvel
