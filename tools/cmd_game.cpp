// Commands on a whole game folder: a summary of its scenarios, and a load +
// save round trip exactly as the editor's start-up and "保存" do it.
#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "archive/utf8_path.h"
#include "game/game_session.h"
#include "arguments.h"
#include "command.h"
#include "output.h"
#include "scenario/names.h"
#include "scenario/scenario_titles.h"

namespace orvel::tool {
namespace {

// Daimyo slots in use: those whose daimyo general is a general.
int CountDaimyou(const typSCN& scn) {
    int count = 0;
    for (const typDMO& dmo : scn.dmo) {
        // General numbers start at 1, so both ends are inclusive: 0 and anything above
        // kBushouCount mark a slot that is not counted.
        if (dmo.daimyouBushou >= 1 && dmo.daimyouBushou <= kBushouCount) ++count;
    }
    return count;
}

int CountNamedGenerals(const typSCN& scn) {
    int count = 0;
    // Runs from 1 to kBushouCount inclusive because GFnc_GetBushouName is given the general's
    // number, not an index. A record with an empty name is not counted.
    for (int n = 1; n <= kBushouCount; ++n) {
        if (!GFnc_GetBushouName(scn, n).empty()) ++count;
    }
    return count;
}

// The index counts from 0, the titles shown from 1: an index of 20 beyond the end of the table
// gives "シナリオ21".
std::string ScenarioTitle(std::size_t index) {
    return index < kScenarioTitles.size() ? std::string(kScenarioTitles[index])
                                          : "シナリオ" + std::to_string(index + 1);
}

std::string SeasonName(std::uint8_t season) {
    // The value is unsigned, so one upper bound covers it; an unknown season prints "?" instead of
    // reading past the table.
    return season < kSeasonNames.size() ? std::string(kSeasonNames[season]) : "?";
}

int RunInfo(const std::string& folder, CommandIo& io) {
    const GameSession session = LoadSession(PathFromUtf8(folder));
    const GameData& data = session.data;
    io.out << folder << ": " << data.scn.size() << " scenarios\n";
    for (std::size_t i = 0; i < data.scn.size(); ++i) {
        const typSCN& scn = data.scn[i];
        // The year is stored as an offset from kYearBase. The appearance list of scenario i is
        // block i of tik, so one index serves both.
        io.out << "  " << ScenarioTitle(i) << ": " << scn.hed.startYear + kYearBase << "年 "
               << SeasonName(scn.hed.season) << ", 大名 " << CountDaimyou(scn) << ", 武将 "
               << CountNamedGenerals(scn) << ", 未登場武将 " << data.tik[i].count() << '\n';
    }
    return kExitOk;
}

// Nothing is edited between load and save, and no comparison is made here as load and csv-import
// do through SaveChanges.
int RunResave(const std::string& folder, CommandIo& io) {
    const std::filesystem::path path = PathFromUtf8(folder);
    GameSession session = LoadSession(path);
    SaveGameFolder(session.data, path, io.out);
    return kExitOk;
}

// A command whose only argument is the game folder.
std::function<CommandRun(CLI::App&)> OnGameFolder(int (*run)(const std::string& folder, CommandIo& io)) {
    // The outer function declares the argument, the inner one runs later. Both need the same
    // string, so it is shared: CLI11 writes into it during parsing and run reads it afterwards.
    return [run](CLI::App& app) {
        auto folder = std::make_shared<std::string>();
        AddGameFolder(app, *folder);
        return CommandRun([folder, run](CommandIo& io) { return run(*folder, io); });
    };
}

const CommandRegistration kInfo{{
    "info",
    "info GAMEDIR",
    "Loads sndata.n6p, taiki.n6p and kamon2.n6p of GAMEDIR as the editor does at\n"
    "start-up and prints one line per scenario: start year and season, daimyo,\n"
    "named generals and not-yet-appeared generals.",
    OnGameFolder(RunInfo),
}};

const CommandRegistration kResave{{
    "resave",
    "resave GAMEDIR",
    "Loads the game folder GAMEDIR as the editor's start-up does and\n"
    "saves them as its \"保存\" does: the membership chains of every scenario are\n"
    "rebuilt, both archives re-encoded and replaced only when both were written.\n"
    "The first time a file is overwritten, the original is kept as FILE.bak.\n"
    "On any error nothing is changed and the exit status is non-zero.",
    OnGameFolder(RunResave),
}};

}  // namespace
}  // namespace orvel::tool
