/*
 * Assembles a session from the folder's archives, the crests and the drawn flags, and gives access
 * to the scenario being shown. One index, gCurScenario, serves both the scenario and the
 * appearance list, which works because loading refuses fewer appearance blocks than scenarios.
 */
#include "game/game_session.h"

#include "archive/error.h"
#include "archive/files.h"
#include "image/gundan_flags.h"
#include "image/kamon.h"

namespace orvel {

namespace {

template <class List>
auto& CurrentOf(List& list, int scenario, const char* what) {
    // The index counts from 0 but the message from 1: index 3 in a list of 3 is refused as number
    // 4. An empty list refuses every index.
    if (scenario < 0 || static_cast<std::size_t>(scenario) >= list.size()) {
        throw OrvelError(std::string(what) + " " + std::to_string(scenario + 1) + " はありません", "GameSession");
    }
    return list[static_cast<std::size_t>(scenario)];
}

}  // namespace

typSCN& GameSession::CurrentScn() { return CurrentOf(data.scn, gCurScenario, "シナリオ"); }
const typSCN& GameSession::CurrentScn() const { return CurrentOf(data.scn, gCurScenario, "シナリオ"); }
typTIK& GameSession::CurrentTik() { return CurrentOf(data.tik, gCurScenario, "登場ブロック"); }
const typTIK& GameSession::CurrentTik() const { return CurrentOf(data.tik, gCurScenario, "登場ブロック"); }

void LoadKamon(GameSession& session) {
    constexpr const char* kProcedure = "Sub_ReadKamon";
    const std::filesystem::path path = ProgramPath(session.folder, kKamonFile);
    // Only the crests are read, however long the file is.
    const Bytes file = ReadRequiredFile(path, kProcedure, {kKamonFileUsedSize, false});
    DecodeFile(path, kProcedure, [&] { Sub_ReadKamon(file, session.gKamonBig, session.gKamonSmall); });
}

GameSession LoadSession(const std::filesystem::path& folder) {
    GameSession session;
    session.folder = folder;
    session.data = LoadGameData(folder);
    LoadKamon(session);
    Sub_SetGundanPic(session.gGundanFlag);
    return session;
}

void GSub_SaveSndata(GameSession& session) {
    GSub_SaveSndata(session.data.scn, session.data.tik, session.folder);
    // Taken after the write, so that ChangedFiles does not report this save as a foreign change.
    // When the save throws, the old stamps stay.
    session.data.stamps = StampGameFiles(FolderFiles(session.folder));
}

}  // namespace orvel
