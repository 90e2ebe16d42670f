// What an import changed, per scenario and table (the core's count), as the
// summary that csv-import and load print; saving only when something changed.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/game_folder.h"
#include "operations/patch_diff.h"

namespace orvel::exchange {

using patch::TableChange;

// One line per table: "scenario 2 bso: 3 records, 5 fields changed".
std::string ChangeSummary(const std::vector<TableChange>& changes);

// Saves `after` into `folder` as the editor's save does when it differs from
// `before`, and reports what changed; a change of nothing writes nothing (and
// so makes no backup), and reports "no change; nothing written".
void SaveChanges(const GameData& before, GameData& after, const std::filesystem::path& folder, std::ostream& report);

}  // namespace orvel::exchange
