// Value transfers between generals when a treasure or a court rank changes
// hands: a general's value carries only the best treasure of each category
// group and the best court rank he holds.
#pragma once

#include <cstdint>
#include <vector>

#include "scenario/types.h"

namespace orvel {

// The general value that treasures of `category` raise: 0–4 politicsTalent,
// 5–10 warTalent, 11–12 intellectTalent, 13 and above ambition.
std::uint8_t typBSO::*KahouValueField(int category);

// How much treasure `kahou` adds to `general`'s value of the group of
// `category`: its own increase (whoever holds it) beyond the best other
// treasure of that group that `general` holds; 0 when it brings nothing more.
std::uint8_t GFnc_GetAdjustValueKAH(const typSCN& scn, int kahou, int category, int general);

// How much court rank `kanni` adds to `general`'s charisma: its increase,
// counted only while `general` holds it, beyond the best other rank he holds.
std::uint8_t GFnc_GetAdjustValueKNI(const typSCN& scn, int kanni, int general);

// Outcome of a holder change, every list ascending.
struct HolderChange {
    std::vector<int> changed;   // records now held by the new holder
    std::vector<int> refused;   // records left wholly unchanged: a value would leave 0..255
    std::vector<int> generals;  // generals whose value changed
};

// Gives every selected treasure (1..120) or court rank (1..250) to `holder`
// (a general 1..532, or kNone16 for nobody), in ascending record order,
// moving the value from the old holder to the new one first. Each record's
// transfer is applied whole or, when a value would fall below 0 or rise above
// 255, not at all; the records after a refused one still proceed. A record
// number or holder out of range is an OrvelError before anything changes.
// A treasure takes from the old holder what it adds to him and gives the new
// holder what it adds to her; a court rank moves one amount, computed once
// for the old holder, from the old holder to the new one.
HolderChange SetKahouHolder(typSCN& scn, const std::vector<int>& selected, std::int32_t holder);
HolderChange SetKanniHolder(typSCN& scn, const std::vector<int>& selected, std::int32_t holder);

}  // namespace orvel
