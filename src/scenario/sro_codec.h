// The castle record: a 33-byte main part and an 8-byte province part, each in
// a section of its own.
#pragma once

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

// Castle n (1..214) of a scenario block.
typSRO Fnc_ReadSRO(const Bytes& block, int n);
void Sub_PutSRO(Bytes& block, const typSRO& castle, int n);

}  // namespace orvel
