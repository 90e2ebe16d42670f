// Whole game-folder load from two archive images: the input's first two
// bytes give the length of the sndata.n6p part, the rest is taiki.n6p. A load
// that succeeds must also save (build both archives) and load back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "archive/error.h"
#include "game/game_folder.h"
#include "sample_game.h"

namespace {

constexpr std::size_t kLengthPrefix = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kLengthPrefix) return 0;
    const std::size_t split = std::min<std::size_t>(size - kLengthPrefix, data[0] | (data[1] << 8));
    const orvel::Bytes sndata(data + kLengthPrefix, data + kLengthPrefix + split);
    const orvel::Bytes taiki(data + kLengthPrefix + split, data + size);
    orvel::GameData game;
    try {
        game.scn = orvel::DecodeSndata(sndata);
        game.tik = orvel::DecodeTaiki(taiki);
        orvel::CheckBlockCounts(game);
    } catch (const orvel::OrvelError&) {
        return 0;
    }
    try {
        const orvel::ArchiveImages images = orvel::BuildArchives(game.scn, game.tik);
        orvel::GameData again;
        again.scn = orvel::DecodeSndata(images.sndata);
        again.tik = orvel::DecodeTaiki(images.taiki);
        if (!orvel::fuzz::SameGame(again, game)) std::abort();
    } catch (const orvel::OrvelError&) {
        // A model read from bytes always fits its fields, so it always saves.
        std::abort();
    }
    return 0;
}
