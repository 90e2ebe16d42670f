// The 25-byte province record.
#pragma once

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

// Province n (1..74) of a scenario block.
typKUN Fnc_ReadKUN(const Bytes& block, int n);
void Sub_PutKUN(Bytes& block, const typKUN& province, int n);

}  // namespace orvel
