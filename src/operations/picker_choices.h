// What a choice in a reference picker stores. Each picker array has one
// chooser; `member` is the member's index in its array, and its row of the
// member table (picker_members.h) names the records and the one field that
// receive the choice. Only that field changes (apart from the holder
// transfers of cmbBushou(5) and (6)): giving a corps to another daimyo
// touches neither daimyo, the chains follow at the next save or export.
//
// `position` is the chosen picker entry: entry p ≥ 1 is record p, entry 0
// ("000 - なし") is none, 0xFFFF in 16-bit fields and 255 in one-byte ones.
// `selected` are the record numbers (from 1, ascending) of the entries
// selected in the member's list. With nothing selected nothing is stored.
// Every selected record is stored into, including one that already holds the
// value. The province slots go to the one focused province of lstName(3), a
// single-selection list: it is the first element of `selected` (further
// elements are not used).
//
// A member, position or record number out of range is an OrvelError, thrown
// before anything is stored.
#pragma once

#include <span>

#include "operations/list_lines.h"
#include "operations/picker_members.h"
#include "operations/transfers.h"
#include "scenario/types.h"

namespace orvel {

void ChooseDaimyou(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position);
void ChooseGundan(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position);
void ChooseShiro(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position);
void ChooseKuni(typSCN& scn, int member, std::span<const int> selected, int position);

// What the window refreshes after a general choice.
struct BushouChoice {
    // cmbBushou(0) and (2): the chosen general's name on the selected daimyo
    // or corps lines and picker entries.
    Relabels relabels;
    // cmbBushou(5) and (6): the holder change, with the generals whose value
    // moved.
    HolderChange holder;
};

BushouChoice ChooseBushou(typSCN& scn, int member, std::span<const int> selected, int position);

}  // namespace orvel
