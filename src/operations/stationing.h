// Where generals are stationed: the generals of a castle, the castles and
// generals the transfer dialog offers, and the transfer itself. A transfer
// changes only the generals' castle; their daimyo, corps, status and chain
// links, and the castles' lord and ronin, stay as they are until the chains
// are rebuilt on saving.
#pragma once

#include <span>
#include <vector>

#include "scenario/types.h"

namespace orvel {

// Every general (ascending) whose castle is `shiro`, whatever his status.
std::vector<int> GeneralsOfShiro(const typSCN& scn, int shiro);

// The castles a general of `shiro` may move to: every other castle, ascending.
std::vector<int> OtherShiro(int shiro);

// The generals that may be called into `shiro`: those stationed in another
// castle (not `shiro`, not kNone16), ascending.
std::vector<int> CallableGenerals(const typSCN& scn, int shiro);

// Every general of `generals` gets `shiro` as his castle. OrvelError, before
// anything changes, for a general outside 1..532 or a castle outside 1..214.
void MoveBushouToShiro(typSCN& scn, std::span<const int> generals, int shiro);

}  // namespace orvel
