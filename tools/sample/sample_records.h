// Turning a scenario plan into records.
#pragma once

#include "sample/sample_plan.h"
#include "scenario/types.h"

namespace orvel::sample {

// The general records 1..532 (slots after the last general emptied).
void FillBushou(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn);
// The appearance list: everyone who comes of age after the start year.
typTIK BuildAppearances(const Catalog& catalog, const ScenarioPlan& plan);

// Castles and provinces.
void FillLands(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn);
// Daimyo, corps and the diplomacy matrix.
void FillHouses(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn);
// Treasures and court ranks, with what they add to their holders.
void FillItems(const Catalog& catalog, const ScenarioPlan& plan, typSCN& scn);
// Header and events; tbushouCount is the appearance list's length.
void FillHeader(const ScenarioPlan& plan, int tbushouCount, typSCN& scn);

}  // namespace orvel::sample
