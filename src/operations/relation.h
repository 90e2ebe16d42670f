// Relation rebuild: recomputes the membership chains the game threads through
// the records (corps of a daimyo, castles of a corps, generals of a castle)
// from the owner fields, in place.
#pragma once

#include <utility>
#include <vector>

#include "scenario/types.h"

namespace orvel {

// (sort key, member number), positions from 1 as the chain is written.
using RelationList = std::vector<std::pair<std::int32_t, int>>;

void Sub_UpdateRelation(typSCN& scn);
void Sub_UpdateRelationGND(typSCN& scn);
void Sub_UpdateRelationSRO(typSCN& scn);
void Sub_UpdateRelationBSO(typSCN& scn);
// Stable ascending sort by key.
void Sub_SortRelation(RelationList& list);

}  // namespace orvel
