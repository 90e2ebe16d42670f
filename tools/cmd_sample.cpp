// make-sample: a game folder for trying the editor without the game.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <ostream>

#include "archive/error.h"
#include "archive/utf8_path.h"
#include "game/game_folder.h"
#include "command.h"
#include "sample/sample_game.h"

namespace orvel::tool {

namespace {

int RunMakeSample(const std::string& folder, CommandIo& io) {
    // A folder that already holds game files may be the real game: its
    // kamon2.n6p has no backup, so nothing there is replaced.
    for (const char* file : {kSndataFile, kTaikiFile, kKamonFile}) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(folder) / file, ec))) {
            throw OrvelError(folder + " already holds " + file + "; choose a folder without game files", "make-sample");
        }
    }
    WriteSampleGame(PathFromUtf8(folder));
    io.out << "wrote sndata.n6p, taiki.n6p and kamon2.n6p to " << folder << '\n';
    return kExitOk;
}

CommandRun DefineMakeSample(CLI::App& app) {
    auto folder = std::make_shared<std::string>();
    app.add_option("DIR", *folder, "the folder to write, made when missing")->required();
    return [folder](CommandIo& io) { return RunMakeSample(*folder, io); };
}

const CommandRegistration kMakeSample(Command{
    "make-sample",
    "make-sample DIR",
    "Writes a synthetic game folder into DIR (created when missing): sndata.n6p with\n"
    "six scenarios of the Sengoku period, taiki.n6p with their generals who appear\n"
    "later, and kamon2.n6p with 194 crests. Everything is made by orvel itself, so\n"
    "the editor can be tried without the game; the same command always writes the\n"
    "same bytes. A folder that already holds sndata.n6p, taiki.n6p or kamon2.n6p\n"
    "is refused, so a real game folder is never overwritten.",
    DefineMakeSample,
});

}  // namespace

}  // namespace orvel::tool
