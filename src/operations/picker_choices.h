// What a choice in a reference picker stores. Each picker array has one
// chooser; `member` is the member's index in its array and decides the
// records and the one field that receive the choice. Only that field
// changes (apart from the holder transfers of cmbBushou(5) and (6)): giving a
// corps to another daimyo touches neither daimyo, the chains follow at the
// next save or export.
//
// `position` is the chosen picker entry: entry p ≥ 1 is record p, entry 0
// ("000 - なし") is none, 0xFFFF in 16-bit fields and 255 in one-byte ones.
// `selected` are the record numbers (from 1, ascending) of the entries
// selected in the member's list: lstName(0) daimyo, (1) corps, (2) castles,
// (6) generals, (7) appearance entries, (8) treasures, (9) court ranks. With
// nothing selected nothing is stored. Every selected record is stored into,
// including one that already holds the value.
//
// The province slots cmbShiro(2)…(9) go to the one focused province of
// lstName(3), a single-selection list: it is the first element of `selected`
// (further elements are not used).
//
// A member, position or record number out of range is an OrvelError, thrown
// before anything is stored.
#pragma once

#include <span>

#include "operations/list_lines.h"
#include "operations/transfers.h"
#include "scenario/types.h"

namespace orvel {

// Member counts of the picker arrays.
inline constexpr int kCmbDaimyouMembers = 8;
inline constexpr int kCmbGundanMembers = 4;
inline constexpr int kCmbShiroMembers = 13;
inline constexpr int kCmbKuniMembers = 1;
inline constexpr int kCmbBushouMembers = 7;

// cmbDaimyou(i): 0 hostileDaimyou, 1 friendlyDaimyou of daimyo (one byte);
// 2 daimyou of corps; 3 daimyou, 4 betrayDaimyou of generals; 5
// appearanceDaimyou, 6 daimyou, 7 betrayDaimyou of the general of appearance
// entries.
void ChooseDaimyou(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position);

// cmbGundan(i): gundan of 0 daimyo, 1 castles, 2 generals, 3 the general of
// appearance entries.
void ChooseGundan(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position);

// cmbShiro(i): 0 shiro of daimyo; 1 shiro of corps; 2..9 castle slot i − 1 of
// the focused province (one byte); 10 shiro of generals; 11 appearanceShiro,
// 12 shiro of the general of appearance entries.
void ChooseShiro(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position);

// cmbKuni(0): kuni of castles (one byte).
void ChooseKuni(typSCN& scn, int member, std::span<const int> selected, int position);

// What the window refreshes after a general choice.
struct typBushouChoice {
    // cmbBushou(0) and (2): the chosen general's name on the selected daimyo
    // or corps lines and picker entries.
    typRelabels relabels;
    // cmbBushou(5) and (6): the holder change, with the generals whose value
    // moved.
    typHolderChange holder;
};

// cmbBushou(i): 0 daimyouBushou, 1 retiredBushou of daimyo; 2 leader of
// corps; 3 lord, 4 ronin of castles; 5 holder of treasures, 6 holder of court
// ranks, each after moving its value from the old holder to the new one
// (SetKahouHolder, SetKanniHolder).
typBushouChoice ChooseBushou(typSCN& scn, int member, std::span<const int> selected, int position);

}  // namespace orvel
