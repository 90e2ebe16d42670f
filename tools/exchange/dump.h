// The JSON dump of a game folder's scenarios and its way back. Each record
// carries its stored fields under their own names, as stored; beside them a
// read-only "shown" object holds the name texts and the bit fields taken
// apart. Loading reads only the stored fields: they are the truth, "shown"
// is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game_folder.h"

namespace orvel::exchange {

inline constexpr char kDumpFormat[] = "orvel-dump";
// Version 2 numbers scenarios from 1; version 1 numbered them from 0.
inline constexpr int kDumpVersion = 2;
inline constexpr int kVersionNumberingScenariosFromZero = 1;
inline constexpr int kMaxAppearanceEntries = 999;

// Every scenario of `data`, or only scenario number `scenario` (from 1).
// Throws OrvelError when that scenario does not exist.
std::string DumpJson(const GameData& data, std::optional<int> scenario = std::nullopt);

// Replaces the scenarios the dump holds (and their appearance lists) in
// `data`. Throws OrvelError naming the scenario, section, record and field
// of the first problem; `data` is unchanged then.
void ApplyJson(GameData& data, std::string_view json);

}  // namespace orvel::exchange
