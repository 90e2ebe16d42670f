// The 21-byte corps record.
#pragma once

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

// Corps n (1..214) of a scenario block.
typGND Fnc_ReadGND(const Bytes& block, int n);
void Sub_PutGND(Bytes& block, const typGND& corps, int n);

}  // namespace orvel
