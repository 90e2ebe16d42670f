/*
 * Checks that ChangedFiles compares file content with the stamps LoadGameData took, and that
 * OpenInEditor reports an earlier editor for as long as that editor's result object lives. Both
 * tests run on a temporary folder and depend on order: stamps are taken once and compared after
 * each change, and presence ends where a scope closes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "archive/files.h"
#include "game/game_folder.h"
#include "small_folder.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;

TEST(FileStamps, OnlyAnotherContentCountsAsAChange) {
    test::TempDir dir;
    test::WriteSmallFolder(dir.path(), 2);
    const GameData data = LoadGameData(dir.path());
    ASSERT_EQ(data.stamps.size(), 2u);
    EXPECT_TRUE(ChangedFiles(data.stamps).empty());

    const fs::path sndata = dir.path() / kSndataFile;
    const fs::path taiki = dir.path() / kTaikiFile;
    const Bytes original = test::ReadTestFile(sndata);
    // The same bytes, written anew.
    fs::last_write_time(sndata, fs::last_write_time(sndata) + std::chrono::seconds(3));
    test::WriteTestFile(taiki, test::ReadTestFile(taiki));
    EXPECT_TRUE(ChangedFiles(data.stamps).empty());

    Bytes other = original;
    other.back() ^= 1;  // the same size
    test::WriteTestFile(sndata, other);
    EXPECT_EQ(ChangedFiles(data.stamps), std::vector<fs::path>{sndata});
    fs::remove(taiki);
    // The stamps still date from the load, so the altered sndata.n6p stays listed next to the
    // removed taiki.n6p, and a missing file counts as changed.
    EXPECT_EQ(ChangedFiles(data.stamps), (std::vector<fs::path>{sndata, taiki}));
}

TEST(EditorPresence, EachEditorSeesTheOnesBeforeItAndTheLastRemovesTheFile) {
    test::TempDir dir;
    const fs::path file = dir.path() / ".orvel-editors";
    {
        const EditorPresence first = OpenInEditor(dir.path());
        EXPECT_TRUE(first.lock.has_value());
        EXPECT_FALSE(first.othersOpen);
        {
            const EditorPresence second = OpenInEditor(dir.path());
            EXPECT_TRUE(second.othersOpen);
        }
        EXPECT_TRUE(fs::exists(file));
        // This third presence is a temporary that ends with the statement; the file must outlast
        // it because first is still open.
        EXPECT_TRUE(OpenInEditor(dir.path()).othersOpen);
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(OpenInEditor(dir.path()).othersOpen);
    // A folder that cannot hold the file: no presence, no failure.
    EXPECT_FALSE(OpenInEditor(dir.path() / "missing").lock.has_value());
}

}  // namespace
}  // namespace orvel
