// Clearing: writes the fixed empty values into records of a scenario and of
// its appearance list. Nothing is removed and no other record is touched: a
// cleared record's dependants still name it until the whole scenario is
// cleared. The chains are rebuilt at the next save or scenario export.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "scenario/list_item.h"
#include "scenario/types.h"

namespace orvel {

// The question the window asks before GSub_ClearScenario (question icon, Yes/No);
// anything but Yes clears nothing.
inline constexpr char kMsgClearScenarioQuestion[] = "シナリオを消去してもよろしいですか？";
inline constexpr char kTitleClearScenario[] = "シナリオ消去";

// The general an emptied general or appearance entry holds ("死亡", no name,
// no daimyo, corps or castle, birth year 1709, chain fields 0xFFFF).
typBSO EmptyBushou();

// Single records; a number outside the record range throws OrvelError.
void GSub_ClearDaimyou(typSCN& scn, int n);
void GSub_ClearGundan(typSCN& scn, int n);
void GSub_ClearShiro(typSCN& scn, int n);
void GSub_ClearGaikou(typSCN& scn, int row);
void GSub_ClearBushou(typSCN& scn, int n);
void GSub_ClearTBushou(typTIK& tik, int n);
void GSub_ClearKahou(typSCN& scn, int n);
void GSub_ClearKanni(typSCN& scn, int n);

// Every record of the scenario, the start year, season, event flags and
// not-yet-appeared count; every appearance entry is emptied and kept.
void GSub_ClearScenario(typSCN& scn, typTIK& tik);

// The four list buttons: clear each selected record (numbers from 1) and
// return the list items to relabel, in the order given. The daimyo lists show
// the daimyo general's name, the corps list the leader's; the window also
// rewrites picker entry `number` of the daimyo, corps or general pickers (the
// appearance list has none).
std::vector<ListItemText> ClearSelectedDaimyou(typSCN& scn, std::span<const int> numbers);
std::vector<ListItemText> ClearSelectedGundan(typSCN& scn, std::span<const int> numbers);
std::vector<ListItemText> ClearSelectedBushou(typSCN& scn, std::span<const int> numbers);
std::vector<ListItemText> ClearSelectedTBushou(typTIK& tik, std::span<const int> numbers);

}  // namespace orvel
