// The patch reader and applier (orvel-tool apply) on any text: the reader
// either refuses it with an OrvelError or gives a patch that it reads back
// from its own JSON unchanged; applying that patch (the conflict mode picked
// by the input's length) either stores it or changes nothing, whether it
// fails with an OrvelError or is refused for its conflicts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/error.h"
#include "operations/patch_apply.h"
#include "patch/patch_json.h"
#include "sample_game.h"

namespace {

using orvel::patch::ConflictMode;

constexpr ConflictMode kModes[] = {ConflictMode::Refuse, ConflictMode::Force, ConflictMode::Skip};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    orvel::patch::Patch patch;
    try {
        patch = orvel::patch::PatchFromJson(json);
    } catch (const orvel::OrvelError&) {
        return 0;
    }
    try {
        if (orvel::patch::PatchFromJson(orvel::patch::PatchToJson(patch)) != patch) std::abort();
    } catch (const orvel::OrvelError&) {
        std::abort();  // the JSON of a patch must read
    }
    const orvel::GameData& sample = orvel::fuzz::SampleScenario();
    orvel::GameData game = sample;
    try {
        const orvel::patch::ApplyReport report =
            orvel::patch::ApplyPatch(game, patch, kModes[size % std::size(kModes)]);
        if ((report.refused || !report.changed()) && !orvel::fuzz::SameGame(game, sample)) std::abort();
    } catch (const orvel::OrvelError&) {
        if (!orvel::fuzz::SameGame(game, sample)) std::abort();
    }
    return 0;
}
