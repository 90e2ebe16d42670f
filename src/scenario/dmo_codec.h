// The 22-byte daimyo record.
#pragma once

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

// Daimyo n (1..72) of a scenario block.
typDMO Fnc_ReadDMO(const Bytes& block, int n);
void Sub_PutDMO(Bytes& block, const typDMO& daimyou, int n);

}  // namespace orvel
