/*
 * Drives loading and saving of a whole game folder on archives built in a temporary directory. The
 * fixture encodes hand-made blocks straight through the codec, LoadGameData turns them into a
 * model, and GSub_SaveSndata writes that model back. Results are then checked either as decoded
 * blocks, as raw file bytes or as a reloaded model. Message boxes go to a recording sink for the
 * length of each test, so a test can tell an error that was already shown from one that was only
 * thrown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "archive/error.h"
#include "archive/files.h"
#include "game/game_folder.h"
#include "archive/ls11.h"
#include "archive/messages.h"
#include "operations/relation.h"
#include "scenario/appearance_codec.h"
#include "scenario/bit_fields.h"
#include "scenario/field_schema.h"
#include "scenario/layout.h"
#include "scenario/scenario_codec.h"
#include "small_folder.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;
using test::MakeAppearance;
using test::MakeScenario;

// Looks a field up by name in the schema of T and gives its byte offset within one record. The
// name must exist in that schema, because the lookup result is dereferenced at once.
template <class T>
std::size_t FieldOffset(const char* name) {
    return Schema<T>().FindField(name)->offset;
}

class GameFolderTest : public ::testing::Test {
protected:
    // The sink is swapped for the whole test and the earlier one put back in TearDown, since sink_
    // is destroyed with the fixture and must not stay installed.
    void SetUp() override { previous_ = SetMessageSink(&sink_); }
    void TearDown() override { SetMessageSink(previous_); }

    // Writes sndata.n6p and taiki.n6p straight through the codec, so the
    // files hold exactly these blocks.
    void WriteFolder(const std::vector<Bytes>& scenarioBlocks, const std::vector<Bytes>& appearanceBlocks) {
        clsLS11 codec;
        test::WriteTestFile(dir_.path() / kSndataFile, codec.EncodeLS11(scenarioBlocks));
        test::WriteTestFile(dir_.path() / kTaikiFile, codec.EncodeLS11(appearanceBlocks));
    }

    // Links are computed before encoding, so a later save that rebuilds the chains finds them
    // already right and has nothing to alter. Block i gets i + 1 appearance entries: three
    // scenarios give blocks of 1, 2 and 3 entries, which makes a mixed-up pairing visible.
    void WriteConsistentFolder(int scenarios) {
        std::vector<Bytes> scenarioBlocks, appearanceBlocks;
        for (int i = 0; i < scenarios; ++i) {
            typSCN scn = MakeScenario(i);
            Sub_UpdateRelation(scn);
            scenarioBlocks.push_back(GFnc_PutSCN(scn));
            appearanceBlocks.push_back(GFnc_PutTIK(MakeAppearance(i + 1)));
        }
        WriteFolder(scenarioBlocks, appearanceBlocks);
    }

    // Bypasses LoadGameData and decodes only the archive layer, so blocks can be compared byte for
    // byte without going through the model.
    std::vector<Bytes> DecodeFile(const char* name) {
        clsLS11 codec;
        return codec.DecodeLS11(test::ReadTestFile(dir_.path() / name));
    }

    RecordingMessageSink sink_;
    MessageSink* previous_ = nullptr;
    test::TempDir dir_;
};

TEST_F(GameFolderTest, LoadsEveryScenarioWithItsAppearanceBlock) {
    WriteConsistentFolder(3);
    const GameData data = LoadGameData(dir_.path());
    ASSERT_EQ(data.scn.size(), 3u);
    ASSERT_EQ(data.tik.size(), 3u);
    EXPECT_EQ(data.scn[2].hed.startYear, 82);
    // Index 2 was written with MakeAppearance(3), hence three entries.
    EXPECT_EQ(data.tik[2].count(), 3);
    EXPECT_EQ(data.tik[0](1).general.prevGeneral, 0x1234);
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(GameFolderTest, MissingFilesAreReportedInOrderWithTheFixedMessage) {
    // sndata.n6p first: with neither file present only it is reported.
    EXPECT_THROW(LoadGameData(dir_.path()), OrvelError);
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text, kMsgFileMissing);
    EXPECT_EQ(sink_.messages[0].title, kTitleInputError);

    // taiki.n6p missing: reported after sndata.n6p decoded, the error already shown.
    WriteConsistentFolder(1);
    fs::remove(dir_.path() / kTaikiFile);
    sink_.messages.clear();
    try {
        LoadGameData(dir_.path());
        FAIL() << "a missing taiki.n6p must stop the load";
    } catch (const OrvelError& error) {
        EXPECT_TRUE(error.reported());
    }
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text, kMsgFileMissing);
}

TEST_F(GameFolderTest, RefusesBrokenFolders) {
    typSCN scn = MakeScenario(0);
    const Bytes good = GFnc_PutSCN(scn);
    const Bytes shortBlock(good.begin(), good.end() - 1);
    const Bytes tikBlock = GFnc_PutTIK(MakeAppearance(2));
    // Each case breaks one thing and leaves the rest valid, so the failure can be put down to the
    // block named in what.
    const struct {
        const char* what;
        std::vector<Bytes> scenarios;
        std::vector<Bytes> appearance;
    } cases[] = {
        {"fewer appearance blocks than scenarios", {good, good}, {tikBlock}},
        {"a scenario block one byte short", {shortBlock}, {tikBlock}},
        {"an appearance block of 35 bytes", {good}, {Bytes(35, 0)}},
        {"an appearance block shorter than its entries", {good}, {Bytes(139, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFolder(c.scenarios, c.appearance);
        try {
            LoadGameData(dir_.path());
            ADD_FAILURE() << "loaded";
        } catch (const OrvelError& error) {
            // Unlike a missing file, broken content raises an error that has not been shown yet
            // and that names the procedure it came from.
            EXPECT_FALSE(error.reported());
            EXPECT_FALSE(error.procedure().empty());
        }
    }
    // A file that is not an archive at all.
    test::WriteTestFile(dir_.path() / kSndataFile, Bytes(100, 0x41));
    EXPECT_THROW(LoadGameData(dir_.path()), OrvelError);
}

TEST_F(GameFolderTest, EveryLoadFailureNamesTheFileAndItsPath) {
    const fs::path sndata = dir_.path() / kSndataFile;
    const fs::path taiki = dir_.path() / kTaikiFile;
    // Each case prepares the folder, then names the file whose path the error description must
    // contain and a further text expected in it.
    const struct {
        const char* what;
        std::function<void()> prepare;
        fs::path file;
        const char* says;
    } cases[] = {
        {"missing sndata.n6p", [] {}, sndata, kMsgFileMissing},
        {"a folder in place of sndata.n6p", [&] { fs::create_directory(sndata); }, sndata, "フォルダー"},
        {"an archive that is not one", [&] { test::WriteTestFile(sndata, Bytes(100, 0x41)); }, sndata, ""},
        {"an empty taiki.n6p",
         [&] {
             // A valid pair is written first so that sndata.n6p loads and the failure falls on
             // taiki.n6p.
             WriteConsistentFolder(1);
             test::WriteTestFile(taiki, {});
         },
         taiki, "276"},
        {"fewer appearance blocks than scenarios",
         [&] {
             WriteConsistentFolder(2);
             clsLS11 codec;
             // One appearance block against two scenarios: the error gives the path of taiki.n6p
             // and also mentions sndata.n6p, the file it disagrees with.
             test::WriteTestFile(taiki, codec.EncodeLS11({GFnc_PutTIK(MakeAppearance(1))}));
         },
         taiki, kSndataFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so both names are cleared before each. remove_all accepts a
        // path that does not exist as well as the directory the second case leaves behind.
        fs::remove_all(sndata);
        fs::remove_all(taiki);
        c.prepare();
        try {
            LoadGameData(dir_.path());
            ADD_FAILURE() << "loaded";
        } catch (const OrvelError& error) {
            EXPECT_NE(error.description().find(c.file.string()), std::string::npos) << error.description();
            EXPECT_NE(error.description().find(c.says), std::string::npos) << error.description();
        }
    }
    // The box itself keeps its fixed text.
    ASSERT_FALSE(sink_.messages.empty());
    // The sink is not cleared between cases, so the first message belongs to the first case, the
    // missing sndata.n6p.
    EXPECT_EQ(sink_.messages[0].text, kMsgFileMissing);
}

TEST_F(GameFolderTest, UneditedSaveKeepsEveryBlockAndSavingTwiceIsStable) {
    WriteConsistentFolder(6);
    // The first comparison uses decoded blocks and so does not depend on how the encoder packs
    // them. The second, further down, uses raw file bytes and so also requires that packing the
    // same data twice gives the same file.
    const std::vector<Bytes> scenarioBefore = DecodeFile(kSndataFile);
    const std::vector<Bytes> appearanceBefore = DecodeFile(kTaikiFile);

    GameData data = LoadGameData(dir_.path());
    GSub_SaveSndata(data.scn, data.tik, dir_.path());
    EXPECT_EQ(DecodeFile(kSndataFile), scenarioBefore);
    EXPECT_EQ(DecodeFile(kTaikiFile), appearanceBefore);

    const Bytes sndataOnce = test::ReadTestFile(dir_.path() / kSndataFile);
    const Bytes taikiOnce = test::ReadTestFile(dir_.path() / kTaikiFile);
    GSub_SaveSndata(data.scn, data.tik, dir_.path());
    EXPECT_EQ(test::ReadTestFile(dir_.path() / kSndataFile), sndataOnce);
    EXPECT_EQ(test::ReadTestFile(dir_.path() / kTaikiFile), taikiOnce);
}

// Random scenario blocks whose owner fields point at real records: a save
// changes nothing but the link fields of the chains it rebuilds.
TEST_F(GameFolderTest, SaveChangesOnlyChainLinksOfAnyWellFormedBlock) {
    // A fixed seed gives the same blocks on each run, so a failure can be repeated.
    std::mt19937 random(20261220);
    std::vector<Bytes> scenarioBlocks;
    for (int i = 0; i < 2; ++i) {
        Bytes block(kScenarioBlockSize);
        for (std::uint8_t& b : block) b = static_cast<std::uint8_t>(random());
        // Stores a value from 0 to max inclusive as two bytes, low byte first: 300 becomes 0x2C,
        // 0x01.
        const auto smallWord = [&](std::size_t at, int max) {
            const int value = static_cast<int>(random() % (max + 1));
            block[at] = static_cast<std::uint8_t>(value & 0xFF);
            block[at + 1] = static_cast<std::uint8_t>(value >> 8);
        };
        // Overwrites the owner field in every record of a section, counting records from 1. Left
        // random, a field could hold up to 65535 and point past the last record.
        const auto owners = [&](const Section& section, std::size_t owner, int max) {
            for (int n = 1; n <= section.count; ++n) smallWord(section.RecordStart(n, "test") + owner, max);
        };
        owners(kBsoSection, FieldOffset<typBSO>("shiro"), kShiroCount);
        owners(kSroSection, FieldOffset<typSRO>("gundan"), kGundanCount);
        owners(kGndSection, FieldOffset<typGND>("daimyou"), kDaimyouCount);
        scenarioBlocks.push_back(block);
    }
    WriteFolder(scenarioBlocks, {GFnc_PutTIK(MakeAppearance(3)), GFnc_PutTIK(MakeAppearance(1))});

    // Offsets within a block at which a save may differ. One set serves both scenarios because the
    // sections lie at the same place in each block. Every link is a word, so both of its bytes are
    // entered.
    std::set<std::size_t> linkBytes;
    const auto addLinks = [&](const Section& section, std::size_t prev, std::size_t next) {
        for (int n = 1; n <= section.count; ++n) {
            for (const std::size_t field : {prev, next}) {
                linkBytes.insert(section.RecordStart(n, "test") + field);
                linkBytes.insert(section.RecordStart(n, "test") + field + 1);
            }
        }
    };
    addLinks(kBsoSection, FieldOffset<typBSO>("prevGeneral"), FieldOffset<typBSO>("nextGeneral"));
    addLinks(kSroSection, FieldOffset<typSRO>("prevShiro"), FieldOffset<typSRO>("nextShiro"));
    addLinks(kGndSection, FieldOffset<typGND>("prevGundan"), FieldOffset<typGND>("nextGundan"));

    GameData data = LoadGameData(dir_.path());
    GSub_SaveSndata(data.scn, data.tik, dir_.path());
    const std::vector<Bytes> saved = DecodeFile(kSndataFile);
    ASSERT_EQ(saved.size(), scenarioBlocks.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        ASSERT_EQ(saved[i].size(), kScenarioBlockSize);
        for (std::size_t at = 0; at < kScenarioBlockSize; ++at) {
            if (saved[i][at] == scenarioBlocks[i][at]) continue;
            EXPECT_TRUE(linkBytes.count(at)) << "block " << i << " byte " << at;
            ++changed;
        }
    }
    EXPECT_GT(changed, 0u);  // random links never all happen to be right
}

TEST_F(GameFolderTest, SaveRebuildsChainsOfEveryScenarioAndReloadsToTheSavedModel) {
    std::vector<Bytes> scenarioBlocks;
    for (int i = 0; i < 2; ++i) scenarioBlocks.push_back(GFnc_PutSCN(MakeScenario(i)));  // chains all 0
    WriteFolder(scenarioBlocks, {GFnc_PutTIK(MakeAppearance(1)), GFnc_PutTIK(MakeAppearance(1))});

    GameData data = LoadGameData(dir_.path());
    data.scn[1].bso(4).rankStatus = kStatusRetired;  // an edit in a scenario not shown first
    GSub_SaveSndata(data.scn, data.tik, dir_.path());

    const GameData reloaded = LoadGameData(dir_.path());
    // The file started with all links 0 and the reloaded chains are not, so equality here also
    // means that the save updated the links in the caller's model.
    EXPECT_EQ(reloaded.scn, data.scn);
    EXPECT_EQ(reloaded.tik, data.tik);
    for (const typSCN& scn : reloaded.scn) {
        EXPECT_EQ(scn.gnd(1).prevGundan, 0);
        // Record 1 leads to record 2, and kNone16 closes the chain; a previous link of 0 marks its
        // head.
        EXPECT_EQ(scn.gnd(1).nextGundan, 2);
        EXPECT_EQ(scn.gnd(2).nextGundan, kNone16);
        EXPECT_EQ(scn.bso(1).prevGeneral, 0);  // the castle lord leads the chain
    }
    EXPECT_EQ(reloaded.scn[1].bso(3).nextGeneral, kNone16);  // general 4 left the serving chain
    EXPECT_EQ(reloaded.scn[1].bso(4).prevGeneral, 0);
}

TEST_F(GameFolderTest, OutOfRangeFieldWritesNothing) {
    WriteConsistentFolder(2);
    const Bytes sndataBefore = test::ReadTestFile(dir_.path() / kSndataFile);
    const Bytes taikiBefore = test::ReadTestFile(dir_.path() / kTaikiFile);
    GameData data = LoadGameData(dir_.path());

    // The bad value sits in the second scenario, so the first one encodes without trouble. Files
    // stay untouched only if everything is encoded before anything is written.
    data.scn[1].bso(7).merit = 70000;
    EXPECT_THROW(GSub_SaveSndata(data.scn, data.tik, dir_.path()), OrvelError);
    // Reset so that the next exception can come only from the appearance data, which belongs to
    // the other archive; sndata.n6p must not have been replaced by then.
    data.scn[1].bso(7).merit = 0;
    data.tik[0](1).appearanceShiro = -1;
    EXPECT_THROW(GSub_SaveSndata(data.scn, data.tik, dir_.path()), OrvelError);

    EXPECT_EQ(test::ReadTestFile(dir_.path() / kSndataFile), sndataBefore);
    EXPECT_EQ(test::ReadTestFile(dir_.path() / kTaikiFile), taikiBefore);
}

TEST_F(GameFolderTest, FirstSaveKeepsTheOriginalsAsBackupsOnce) {
    WriteConsistentFolder(1);
    const Bytes sndataOriginal = test::ReadTestFile(dir_.path() / kSndataFile);
    const Bytes taikiOriginal = test::ReadTestFile(dir_.path() / kTaikiFile);
    GameData data = LoadGameData(dir_.path());
    data.scn[0].hed.startYear = 100;
    GSub_SaveSndata(data.scn, data.tik, dir_.path());
    // A second save with another year tells the two outcomes apart: a backup renewed by it would
    // hold year 100 instead of the original bytes.
    data.scn[0].hed.startYear = 101;
    GSub_SaveSndata(data.scn, data.tik, dir_.path());

    EXPECT_EQ(test::ReadTestFile(dir_.path() / "sndata.n6p.bak"), sndataOriginal);
    EXPECT_EQ(test::ReadTestFile(dir_.path() / "taiki.n6p.bak"), taikiOriginal);
    EXPECT_EQ(LoadGameData(dir_.path()).scn[0].hed.startYear, 101);
}

}  // namespace
}  // namespace orvel
