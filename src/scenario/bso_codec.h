// The general record: a 47-byte main record and an 18-byte name record. The
// scenario block keeps them in two sections; the appearance block reuses both
// layouts at bases of its own, hence the forms that take the two bases.
#pragma once

#include <cstddef>

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

// General n (1..532) of a scenario block.
typBSO Fnc_ReadBSO(const Bytes& block, int n);
void Sub_PutBSO(Bytes& block, const typBSO& general, int n);

// Main record at mainBase, name record at nameBase.
typBSO ReadBSOAt(const Bytes& bytes, std::size_t mainBase, std::size_t nameBase);
void PutBSOAt(Bytes& bytes, const typBSO& general, std::size_t mainBase, std::size_t nameBase);

}  // namespace orvel
