// The dump reader (orvel-tool load) on any text: it either refuses it with an
// OrvelError and leaves the game as it was, or replaces the scenarios the
// text holds; the dump of that result then loads back to the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/error.h"
#include "exchange/dump.h"
#include "sample_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvel::GameData& sample = orvel::fuzz::SampleScenario();
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    orvel::GameData game = sample;
    try {
        orvel::exchange::ApplyJson(game, json);
    } catch (const orvel::OrvelError&) {
        if (!orvel::fuzz::SameGame(game, sample)) std::abort();
        return 0;
    }
    orvel::GameData again = sample;
    try {
        orvel::exchange::ApplyJson(again, orvel::exchange::DumpJson(game));
    } catch (const orvel::OrvelError&) {
        std::abort();  // a dump of what loaded must load
    }
    if (!orvel::fuzz::SameGame(again, game)) std::abort();
    return 0;
}
