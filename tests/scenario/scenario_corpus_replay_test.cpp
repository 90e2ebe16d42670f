// Replays the fuzz seed corpus: every file either fails to read with an
// OrvelError or reads and writes back its leading bytes unchanged.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/files.h"
#include "scenario/appearance_codec.h"
#include "scenario/scenario_codec.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

// count must not exceed bytes.size(), since the end iterator is not checked; the callers below get
// here only after a successful read.
Bytes Leading(const Bytes& bytes, std::size_t count) { return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(count)); }

TEST(ScenarioCorpusReplay, EveryFileFailsCleanlyOrRoundTrips) {
    const auto folder = test::SourcePath("fuzz/corpus/scenario");
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        ++files;
        const Bytes bytes = ReadExistingFile(item.path(), "ScenarioCorpusReplay");
        SCOPED_TRACE(item.path().filename().string());
        // The same bytes go through both decoders in separate try blocks, so a file too short for
        // a scenario is still tried as appearance entries.
        try {
            const typSCN scn = GFnc_ReadSCN(bytes);
            EXPECT_EQ(GFnc_PutSCN(scn), Leading(bytes, kScenarioBlockSize));
        } catch (const OrvelError&) {
            EXPECT_LT(bytes.size(), kScenarioBlockSize);
        }
        try {
            const typTIK tik = GFnc_ReadTIK(bytes);
            EXPECT_EQ(GFnc_PutTIK(tik), Leading(bytes, kTbsLineSize * static_cast<std::size_t>(tik.count())));
        } catch (const OrvelError&) {
            const auto count = static_cast<std::size_t>(TikEntryCount(bytes.size()));
            // A refusal is accepted only when the size yields no entries or the file is shorter
            // than the entries it should hold.
            EXPECT_TRUE(count == 0 || bytes.size() < kTbsLineSize * count);
        }
    }
    // Without this an empty folder would pass with nothing checked.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace orvel
