// The patch for people: one line per change, and a short summary.
#pragma once

#include <string>
#include <vector>

#include "operations/patch.h"
#include "scenario/game_data.h"

namespace orvel::patch {

// One change as the editor shows it: the scenario, the table's caption, the
// record number and name, the field's caption and both values as its control
// shows them (a year as the year, a friendship level as its percentage, a
// list item as its text, a reference as its picker line, a name in 「」), the
// names read in `shown`, the scenario the values belong to:
//   シナリオ1 武将 005 今川義元 戦才 68 → 90
//   シナリオ1 シナリオ設定 開始年 1534 → 1540
//   シナリオ1 城 003 清洲 城名 「清洲」 → 「清須」
//   シナリオ1 武将 057 織田信長 大名 001 - 織田信長 → 005 - 今川義元
std::string ChangeLine(int scenario, const FieldChange& change, const typSCN& shown);

// Every change's line, and for an appearance list carried whole, its size
// and the entries only the old list ("-") or only the new one ("+") holds:
//   シナリオ2 未登場武将 一覧 3 件 → 4 件
//     + 002 - 天草四郎
// `shown` is the game the names are read in, holding every scenario of the patch.
std::string PatchText(const Patch& patch, const GameData& shown);

// A line of the list of changes, with the record it names.
struct ChangeListLine {
    std::string text;   // ChangeLine, or for a list carried whole its first line
    int scenario = 1;   // from 1
    std::string table;  // the dump's section name
    int record = 0;     // 0 for hed, evt and a list carried whole
    bool unsaved = false;
};

// Every change from `originals` to `current`, in scenario, table and record
// order; a change whose value the folder's files (`saved`) do not hold yet is
// unsaved. OrvelError as DiffGames.
std::vector<ChangeListLine> ChangeListLines(const GameData& originals, const GameData& saved, const GameData& current);

// "scenario 1: 12 changes (bso 10, sro 2), appearance list replaced (3 → 4
// entries)" per scenario, then the total.
std::string PatchSummary(const Patch& patch);

// "1 change", "3 changes".
std::string CountOf(int count, const char* noun);

}  // namespace orvel::patch
