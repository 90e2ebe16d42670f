// What an import changed, per scenario and table, for the summary that
// csv-import and load print (and for deciding that nothing needs saving).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/game_folder.h"

namespace orvel::exchange {

struct TableChange {
    int scenario;       // number from 1
    std::string table;  // the dump's section name: "bso", "evt", "appearance" …
    int records = 0;    // records (or appearance entries) with a changed field
    int fields = 0;     // changed stored fields; an array counts once
    int added = 0;      // appearance entries beyond the old list's end
    int removed = 0;    // appearance entries no longer there
};

// Every table whose stored fields differ between `before` and `after`, in
// scenario and layout order; empty when the two hold the same. Both must
// have the same scenarios.
std::vector<TableChange> CompareGames(const GameData& before, const GameData& after);

// One line per table: "scenario 2 bso: 3 records, 5 fields changed".
std::string ChangeSummary(const std::vector<TableChange>& changes);

// Saves `after` into `folder` as the editor's save does when it differs from
// `before`, and reports what changed; a change of nothing writes nothing (and
// so makes no backup), and reports "no change; nothing written".
void SaveChanges(const GameData& before, GameData& after, const std::filesystem::path& folder, std::ostream& report);

}  // namespace orvel::exchange
