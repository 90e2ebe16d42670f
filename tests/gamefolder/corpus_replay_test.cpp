// Replays the game-folder fuzz corpus in the normal test run: each file is a
// two-byte length, an sndata.n6p image of that length and a taiki.n6p image.
#include <gtest/gtest.h>


#include "archive/error.h"
#include "game/game_folder.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLengthPrefix = 2;

TEST(GameFolderCorpusReplay, EveryInputLoadsOrFailsCleanlyAndSavesBackEqual) {
    const fs::path corpus = test::SourcePath("fuzz/corpus/gamefolder");
    ASSERT_TRUE(fs::is_directory(corpus));
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const Bytes input = test::ReadTestFile(entry.path());
        ++files;
        if (input.size() < kLengthPrefix) continue;
        const std::size_t split = std::min<std::size_t>(input.size() - kLengthPrefix, input[0] | (input[1] << 8));
        GameData game;
        try {
            game.scn = DecodeSndata(Bytes(input.begin() + kLengthPrefix, input.begin() + kLengthPrefix + split));
            game.tik = DecodeTaiki(Bytes(input.begin() + kLengthPrefix + split, input.end()));
            CheckBlockCounts(game);
        } catch (const OrvelError&) {
            continue;
        }
        const ArchiveImages images = BuildArchives(game.scn, game.tik);
        EXPECT_EQ(DecodeSndata(images.sndata), game.scn);
        EXPECT_EQ(DecodeTaiki(images.taiki), game.tik);
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace orvel
