// make-sample: a game folder for trying the editor without the game.
#include <filesystem>
#include <ostream>

#include "game/game_folder.h"
#include "command.h"
#include "sample/sample_game.h"

namespace orvel::tool {

namespace {

constexpr char kMakeSampleUsage[] = "make-sample DIR";

int RunMakeSample(const std::vector<std::string>& args, CommandIo& io) {
    if (args.size() != 1) return UsageError(io, kMakeSampleUsage);
    // A folder that already holds game files may be the real game: its
    // kamon2.n6p has no backup, so nothing there is replaced.
    for (const char* file : {kSndataFile, kTaikiFile, kKamonFile}) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(args[0]) / file, ec)) {
            io.err << "orvel-tool make-sample: " << args[0] << " already holds " << file
                   << "; choose a folder without game files\n";
            return kExitFailure;
        }
    }
    WriteSampleGame(args[0]);
    io.out << "wrote sndata.n6p, taiki.n6p and kamon2.n6p to " << args[0] << '\n';
    return kExitOk;
}

const CommandRegistration kMakeSample(Command{
    "make-sample",
    kMakeSampleUsage,
    "Writes a synthetic game folder into DIR (created when missing): sndata.n6p with\n"
    "six scenarios of the Sengoku period, taiki.n6p with their generals who appear\n"
    "later, and kamon2.n6p with 194 crests. Everything is made by orvel itself, so\n"
    "the editor can be tried without the game; the same command always writes the\n"
    "same bytes. A folder that already holds sndata.n6p, taiki.n6p or kamon2.n6p\n"
    "is refused, so a real game folder is never overwritten.",
    RunMakeSample,
});

}  // namespace

}  // namespace orvel::tool
