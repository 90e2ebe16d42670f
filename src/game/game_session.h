// The game session: everything the editor works on from start-up to the end.
// The folder, the scenarios (gSCN) and appearance lists (gTIK), the three
// picture lists and the scenario being shown.
#pragma once

#include <filesystem>

#include "game/game_folder.h"
#include "image/n6img.h"
#include "scenario/types.h"

namespace orvel {

struct GameSession {
    std::filesystem::path folder;
    GameData data;  // data.scn is gSCN, data.tik is gTIK
    clsN6IMG gKamonBig;
    clsN6IMG gKamonSmall;
    clsN6IMG gGundanFlag;
    int gCurScenario = 0;  // 0-based, as gSCN is indexed

    int ScenarioCount() const { return static_cast<int>(data.scn.size()); }
    // gSCN(gCurScenario) and gTIK(gCurScenario); OrvelError when no such scenario.
    typSCN& CurrentScn();
    const typSCN& CurrentScn() const;
    typTIK& CurrentTik();
    const typTIK& CurrentTik() const;
};

// The loading steps of start-up, in their order: sndata.n6p, taiki.n6p,
// kamon2.n6p and its crests, then the corps flags. The first missing file
// shows its message and throws an already-reported OrvelError; any other
// failure throws OrvelError naming the procedure.
GameSession LoadSession(const std::filesystem::path& folder);

// The session's crests from kamon2.n6p (Sub_ReadKamon), for callers that need
// only the pictures.
void LoadKamon(GameSession& session);

// Saves every scenario and appearance list of the session into its folder;
// the files' stamps are then those of the files written.
void GSub_SaveSndata(GameSession& session);

}  // namespace orvel
