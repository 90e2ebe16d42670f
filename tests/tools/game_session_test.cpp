/*
 * Loads a generated sample folder through LoadSession and checks the session it returns, then the
 * errors that come when the crest file is absent or too short. The failure tests write the
 * complete folder first and then spoil that one file, so the archives beside it stay loadable and
 * the error belongs to the crest step.
 */
#include <gtest/gtest.h>

#include "archive/error.h"
#include "archive/messages.h"
#include "game/game_session.h"
#include "image/gundan_flags.h"
#include "image/kamon.h"
#include "sample/sample_game.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

TEST(GameSession, LoadsScenariosCrestsAndFlagsOfTheFolder) {
    test::TempDir dir;
    WriteSampleGame(dir.path());
    GameSession session = LoadSession(dir.path());
    EXPECT_EQ(session.folder, dir.path());
    EXPECT_EQ(session.ScenarioCount(), 6);
    EXPECT_EQ(session.data.tik.size(), 6u);
    EXPECT_EQ(session.gKamonBig.Count(), kBigKamonCount);
    EXPECT_EQ(session.gKamonSmall.Count(), kSmallKamonCount);
    EXPECT_EQ(session.gGundanFlag.Count(), kGundanFlagCount);
    EXPECT_EQ(session.gCurScenario, 0);
    // The index counts from zero, so 5 is the last of six scenarios and 6 makes CurrentScn throw
    // instead of giving a reference past the end.
    session.gCurScenario = 5;
    EXPECT_EQ(&session.CurrentScn(), &session.data.scn[5]);
    EXPECT_EQ(&session.CurrentTik(), &session.data.tik[5]);
    session.gCurScenario = 6;
    EXPECT_THROW(session.CurrentScn(), OrvelError);
}

TEST(GameSession, AMissingCrestFileEndsTheLoadAfterBothArchives) {
    test::TempDir dir;
    WriteSampleGame(dir.path());
    std::filesystem::remove(dir.path() / kKamonFile);
    RecordingMessageSink sink;
    MessageSink* previous = SetMessageSink(&sink);
    EXPECT_THROW(LoadSession(dir.path()), OrvelError);
    // sink is a local, so the earlier sink goes back before the assertion below can leave the
    // test.
    SetMessageSink(previous);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, kMsgFileMissing);
}

TEST(GameSession, AShortCrestFileIsNamedInTheFailure) {
    test::TempDir dir;
    WriteSampleGame(dir.path());
    const std::filesystem::path kamon = dir.path() / kKamonFile;
    test::WriteTestFile(kamon, Bytes(100, 0));
    try {
        LoadSession(dir.path());
        FAIL() << "loaded";
    } catch (const OrvelError& error) {
        EXPECT_NE(error.description().find(kamon.string()), std::string::npos) << error.description();
        EXPECT_EQ(error.procedure(), "Sub_ReadKamon");
    }
}

}  // namespace
}  // namespace orvel
