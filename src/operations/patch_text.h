// The patch for people: one line per change, and a short summary.
#pragma once

#include <string>

#include "operations/patch.h"

namespace orvel::patch {

// One line per change, in the editor's words:
//   シナリオ1 武将 57 織田信長: 戦才 76 → 83
//   シナリオ1 城 3 清洲: 城名 「清洲」 → 「清須」
//   シナリオ1 外交 3 織田信長: 関係[5] 0 → 3
// and for an appearance list carried whole, its size and the entries only
// the old list ("-") or only the new one ("+") holds:
//   シナリオ2 未登場武将: 一覧 3 件 → 4 件
//     + 002 - 天草四郎
std::string PatchText(const Patch& patch);

// "scenario 1: 12 changes (bso 10, sro 2), appearance list replaced (3 → 4
// entries)" per scenario, then the total.
std::string PatchSummary(const Patch& patch);

// "1 change", "3 changes".
std::string CountOf(int count, const char* noun);

}  // namespace orvel::patch
