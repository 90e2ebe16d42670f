/*
 * Drives the unpack and pack commands inside the test process and compares the files they leave
 * with blocks that clsLS11 encodes or decodes directly. Tool captures the status and both streams;
 * ArchiveCommandsTest gives a test its own folder; PackGameArchive adds a sample game whose
 * scenario archive is already unpacked, so tests can repack it in other orders. Failure cases
 * check the files as well as the status, because a refused command must leave what was there
 * before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/files.h"
#include "archive/ls11.h"
#include "command.h"
#include "game/game_folder.h"
#include "sample/sample_game.h"
#include "support/test_paths.h"

namespace orvel::tool {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// RunTool is called directly, without a new process, so a relative path counts from the test
// program's own working directory.
ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CommandIo io{out, err};
    const int status = RunTool(args, io);
    return {status, out.str(), err.str()};
}

// "007.bin"
std::string BlockName(std::size_t index) {
    const std::string digits = std::to_string(index);
    // Pads to three digits and leaves longer numbers whole: 7 gives "007.bin", 1000 gives
    // "1000.bin". The guard keeps the unsigned subtraction from wrapping.
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits + ".bin";
}

std::vector<Bytes> SomeBlocks() {
    std::vector<Bytes> blocks;
    for (int i = 0; i < 12; ++i) {
        // Block 0 is empty and block 11 has 407 bytes. Values wrap at 256: in block 11, j = 22
        // gives 264, stored as 8.
        Bytes block(static_cast<std::size_t>(i * 37));
        for (std::size_t j = 0; j < block.size(); ++j) block[j] = static_cast<std::uint8_t>(j * (i + 1));
        blocks.push_back(block);
    }
    return blocks;
}

class ArchiveCommandsTest : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return dir_.path() / name; }
    test::TempDir dir_;
};

TEST_F(ArchiveCommandsTest, UnpackWritesEveryBlockAsNumberedFilesInANewFolder) {
    const std::vector<Bytes> blocks = SomeBlocks();
    clsLS11 codec;
    orvel::test::WriteTestFile(Path("sndata.n6p"), codec.EncodeLS11(blocks));

    // Neither out nor out/blocks exists yet, so unpack has to make both levels.
    const ToolRun run = Tool({"unpack", Path("sndata.n6p").string(), Path("out/blocks").string()});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(orvel::test::ReadTestFile(Path("out/blocks") / BlockName(i)), blocks[i]) << BlockName(i);
    }
    // The literal name checks the numbering independently of BlockName. The count below is needed
    // too: block 0 is empty, and a missing 000.bin would also read as empty.
    EXPECT_TRUE(fs::exists(Path("out/blocks/011.bin")));
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("out/blocks")), fs::directory_iterator()), 12);
}

TEST_F(ArchiveCommandsTest, PackMakesTheFilesTheBlocksInTheOrderGiven) {
    orvel::test::WriteTestFile(Path("a.bin"), Bytes{1, 2, 3});
    orvel::test::WriteTestFile(Path("b.bin"), Bytes{});
    orvel::test::WriteTestFile(Path("c.bin"), Bytes(1000, 0xFF));
    // One file is given twice and one is empty: each argument must give a block of its own, in
    // argument order and not in name order.
    const ToolRun run = Tool({"pack", Path("new.n6p").string(), Path("c.bin").string(), Path("b.bin").string(),
                          Path("a.bin").string(), Path("c.bin").string()});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    clsLS11 codec;
    EXPECT_EQ(codec.DecodeLS11(orvel::test::ReadTestFile(Path("new.n6p"))),
              (std::vector<Bytes>{Bytes(1000, 0xFF), Bytes{}, Bytes{1, 2, 3}, Bytes(1000, 0xFF)}));
}

TEST_F(ArchiveCommandsTest, UnpackThenPackGivesTheSameArchiveBack) {
    clsLS11 codec;
    // Comparing bytes works because encoding the same blocks again is expected to give the same
    // archive, dictionary included.
    const Bytes original = codec.EncodeLS11(SomeBlocks());
    orvel::test::WriteTestFile(Path("taiki.n6p"), original);
    ASSERT_EQ(Tool({"unpack", Path("taiki.n6p").string(), Path("blocks").string()}).status, kExitOk);
    std::vector<std::string> pack{"pack", Path("again.n6p").string()};
    for (std::size_t i = 0; i < 12; ++i) pack.push_back((Path("blocks") / BlockName(i)).string());
    ASSERT_EQ(Tool(pack).status, kExitOk);
    EXPECT_EQ(orvel::test::ReadTestFile(Path("again.n6p")), original);
}

TEST_F(ArchiveCommandsTest, AFailedUnpackWritesNothing) {
    orvel::test::WriteTestFile(Path("damaged.n6p"), Bytes(100, 0x4C));
    orvel::test::WriteTestFile(Path("file"), Bytes{1});
    clsLS11 codec;
    orvel::test::WriteTestFile(Path("good.n6p"), codec.EncodeLS11(SomeBlocks()));
    orvel::test::WriteTestFile(Path("too-many.n6p"), codec.EncodeLS11(std::vector<Bytes>(kLs11MaxBlockCount + 1)));
    const struct {
        std::string archive;
        std::string dir;
    } cases[] = {
        {"missing.n6p", "out1"},
        {"damaged.n6p", "out2"},
        {"too-many.n6p", "out4"},  // a table of empty blocks, one more than any archive may hold
        {"good.n6p", "file/out3"},  // the folder cannot be made
    };
    // In the last case `file` is a regular file, so no folder can be made beneath it. In the
    // others the target is usable and the archive is at fault, so unpack must not leave even an
    // empty folder.
    for (const auto& c : cases) {
        const ToolRun run = Tool({"unpack", Path(c.archive).string(), Path(c.dir).string()});
        EXPECT_EQ(run.status, kExitFailure) << c.archive;
        EXPECT_NE(run.err.find("orvel-tool unpack: "), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(Path(c.dir))) << c.dir;
    }
}

TEST_F(ArchiveCommandsTest, AFailedPackLeavesTheOldArchiveAlone) {
    orvel::test::WriteTestFile(Path("old.n6p"), Bytes{7, 7, 7});
    orvel::test::WriteTestFile(Path("a.bin"), Bytes{1});
    fs::create_directory(Path("folder.bin"));
    // The readable a.bin comes first, so the failure strikes after one good input; the old three
    // bytes must survive it.
    for (const char* bad : {"missing.bin", "folder.bin"}) {
        const ToolRun run = Tool({"pack", Path("old.n6p").string(), Path("a.bin").string(), Path(bad).string()});
        EXPECT_EQ(run.status, kExitFailure) << bad;
        EXPECT_NE(run.err.find(bad), std::string::npos) << "names the file: " << run.err;
        EXPECT_EQ(orvel::test::ReadTestFile(Path("old.n6p")), (Bytes{7, 7, 7}));
    }
    // Here the input is good and the destination is at fault: pack is expected not to create a
    // missing parent folder, unlike unpack.
    const ToolRun run = Tool({"pack", Path("missing-folder/new.n6p").string(), Path("a.bin").string()});
    EXPECT_EQ(run.status, kExitFailure);
}

// A game folder and its sndata.n6p unpacked into blocks/.
class PackGameArchive : public ArchiveCommandsTest {
protected:
    // A failed ASSERT here keeps the test body from running on blocks that were not written.
    void SetUp() override {
        WriteSampleGame(Path("game"));
        original_ = orvel::test::ReadTestFile(Path("game") / kSndataFile);
        ASSERT_EQ(Tool({"unpack", (Path("game") / kSndataFile).string(), Path("blocks").string()}).status, kExitOk);
    }
    // Indices may be repeated or reordered: {5, 0} packs 005.bin as block 0 and 000.bin as block
    // 1.
    std::vector<std::string> PackArgs(const fs::path& archive, const std::vector<std::size_t>& blocks) const {
        std::vector<std::string> args{"pack", archive.string()};
        for (const std::size_t i : blocks) args.push_back((Path("blocks") / BlockName(i)).string());
        return args;
    }
    Bytes original_;
};

TEST_F(PackGameArchive, PackingOntoAGameArchiveKeepsTheBackup) {
    const fs::path sndata = Path("game") / kSndataFile;
    const ToolRun run = Tool(PackArgs(sndata, {5, 4, 3, 2, 1, 0}));
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_NE(run.out.find("kept as " + BackupPath(sndata).string()), std::string::npos) << run.out;
    EXPECT_EQ(orvel::test::ReadTestFile(BackupPath(sndata)), original_);
    clsLS11 codec;
    const std::vector<Bytes> blocks = codec.DecodeLS11(orvel::test::ReadTestFile(sndata));
    ASSERT_EQ(blocks.size(), 6u);
    // The reversed order puts old block 5 first, which shows that the archive really was
    // rewritten.
    EXPECT_EQ(blocks[0], orvel::test::ReadTestFile(Path("blocks") / BlockName(5)));

    // The backup stays the original.
    ASSERT_EQ(Tool(PackArgs(sndata, {0, 1, 2, 3, 4, 5})).status, kExitOk);
    EXPECT_EQ(orvel::test::ReadTestFile(BackupPath(sndata)), original_);
    EXPECT_EQ(orvel::test::ReadTestFile(sndata), original_);
}

TEST_F(PackGameArchive, RefusesBlocksThatWouldNotReadAsTheGameFile) {
    const fs::path game = Path("game");
    const Bytes taiki = orvel::test::ReadTestFile(game / kTaikiFile);
    ASSERT_EQ(Tool({"unpack", (game / kTaikiFile).string(), Path("appearance").string()}).status, kExitOk);
    orvel::test::WriteTestFile(Path("short.bin"), Bytes{1, 2, 3});
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"not a scenario block", {"pack", (game / kSndataFile).string(), Path("short.bin").string()}},
        {"more scenarios than taiki.n6p has blocks", PackArgs(game / kSndataFile, {0, 1, 2, 3, 4, 5, 0})},
        {"fewer appearance blocks than scenarios",
         {"pack", (game / kTaikiFile).string(), (Path("appearance") / BlockName(0)).string()}},
        {"through another case of the name", PackArgs(game / "Sndata.N6P", {0, 1, 2, 3, 4, 5, 0})},
    };
    // The seventh scenario repeats the game's own block 0, so the count is what makes it unfit.
    // The cases share one game folder: a refusal must leave both archives alone and create no
    // backup, or later cases would start from a changed game.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.status, kExitFailure);
        EXPECT_NE(run.err.find("which would not read as"), std::string::npos) << run.err;
        EXPECT_EQ(orvel::test::ReadTestFile(game / kSndataFile), original_);
        EXPECT_EQ(orvel::test::ReadTestFile(game / kTaikiFile), taiki);
        EXPECT_FALSE(fs::exists(BackupPath(game / kSndataFile)));
        EXPECT_FALSE(fs::exists(BackupPath(game / kTaikiFile)));
    }
}

TEST_F(ArchiveCommandsTest, UsageErrorsAndHelp) {
    // Covers too few arguments, too many, and unknown options before the operands.
    const std::vector<std::vector<std::string>> wrong = {
        {"unpack"}, {"unpack", "a.n6p"}, {"unpack", "a.n6p", "dir", "extra"}, {"unpack", "-x", "a.n6p", "dir"},
        {"pack"},   {"pack", "a.n6p"},   {"pack", "--level", "a.n6p", "b.bin"},
    };
    for (const auto& args : wrong) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status, kExitUsage) << args.size();
        EXPECT_NE(run.err.find("usage: orvel-tool " + args[0]), std::string::npos) << run.err;
    }
    // The usage cases name a.n6p relative to the working directory, where a pack that ran anyway
    // would have put it.
    EXPECT_FALSE(fs::exists("a.n6p"));

    for (const char* command : {"unpack", "pack"}) {
        const ToolRun help = Tool({command, "--help"});
        EXPECT_EQ(help.status, kExitOk);
        EXPECT_NE(help.out.find(std::string("usage: orvel-tool ") + command), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("ARCHIVE"), std::string::npos);
    }
    const ToolRun list = Tool({"--help"});
    EXPECT_NE(list.out.find("unpack ARCHIVE DIR"), std::string::npos);
    EXPECT_NE(list.out.find("pack ARCHIVE FILE..."), std::string::npos);
}

}  // namespace
}  // namespace orvel::tool
