// Every file of every fuzz corpus, whatever its target, read as an LS11
// archive: it may fail only with OrvelError, and what decodes must survive a
// round trip, as in the fuzz target.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "archive/error.h"
#include "archive/ls11.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpusReplay, EveryFileDecodesOrFailsWithOrvelError) {
    const fs::path root = test::SourcePath("fuzz/corpus");
    ASSERT_TRUE(fs::is_directory(root / "ls11")) << root;
    clsLS11 codec;
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const Bytes archive = test::ReadTestFile(entry.path());
        SCOPED_TRACE(entry.path().string());
        try {
            const std::vector<Bytes> blocks = codec.DecodeLS11(archive);
            EXPECT_EQ(codec.DecodeLS11(codec.EncodeLS11(blocks)), blocks);
        } catch (const OrvelError& error) {
            EXPECT_FALSE(error.procedure().empty());
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not an OrvelError: " << error.what();
        }
    }
    EXPECT_GT(files, 0u);
}

}  // namespace
}  // namespace orvel
