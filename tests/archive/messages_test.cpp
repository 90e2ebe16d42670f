/*
 * Checks how message boxes are requested, with a sink standing in for the screen. The fixture
 * installs a recording sink, the calls under test go through it, and the tests then read back
 * text, kind, title and the returned button. The sink is shared by the whole program, so whoever
 * replaces it must put the previous one back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "archive/error.h"
#include "archive/messages.h"

namespace orvel {
namespace {

// Routes messages to a recording sink for one test.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = SetMessageSink(&sink_); }
    // Runs before the fixture and its sink_ are destroyed, so no pointer to a dead sink stays
    // installed.
    void TearDown() override { SetMessageSink(previous_); }

    RecordingMessageSink sink_;

private:
    MessageSink* previous_ = nullptr;
};

TEST_F(MessagesTest, EmptyTextShowsNothingAndGivesZero) {
    for (const char* text : {"", " ", " \t\r\n "}) {
        EXPECT_EQ(GFnc_ShowMessage(text, MessageKind::Information, kTitleDone), kButtonNone);
    }
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(MessagesTest, ShowsTextKindAndTitleAndGivesTheButton) {
    EXPECT_EQ(GFnc_ShowMessage(kMsgSaved, MessageKind::Information, kTitleDone), kButtonOk);
    sink_.answer = kButtonNo;
    EXPECT_EQ(GFnc_ShowMessage("上書きしますか？", MessageKind::QuestionYesNo, "確認"), kButtonNo);
    // ASSERT rather than EXPECT, since the lines below index both entries.
    ASSERT_EQ(sink_.messages.size(), 2u);
    EXPECT_EQ(sink_.messages[0].text, "保存が完了しました。");
    EXPECT_EQ(sink_.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(sink_.messages[0].title, "完了");
}

TEST_F(MessagesTest, EmptyTitleBecomesTheProgramTitle) {
    GFnc_ShowMessage("x", MessageKind::Exclamation, "");
    GFnc_ShowMessage("y", MessageKind::Exclamation, "  ");
    ASSERT_EQ(sink_.messages.size(), 2u);
    EXPECT_EQ(sink_.messages[0].title, kProgramTitle);
    EXPECT_EQ(sink_.messages[1].title, kProgramTitle);
}

TEST(Messages, AFailingBoxIsIgnored) {
    struct ThrowingSink : MessageSink {
        int Show(const std::string&, MessageKind, const std::string&) override { throw std::runtime_error("no display"); }
    } sink;
    // The sink is a local object, so it must be uninstalled before the test returns; the check in
    // between is an EXPECT, which does not leave early.
    MessageSink* previous = SetMessageSink(&sink);
    EXPECT_EQ(GFnc_ShowMessage("x", MessageKind::Critical, "t"), kButtonNone);
    SetMessageSink(previous);
}

TEST(Messages, UnexpectedErrorText) {
    EXPECT_EQ(UnexpectedErrorText("範囲外です", "GFnc_ReadSCN"), "予期せぬエラーが発生しました。\n範囲外です\nGFnc_ReadSCN\n");
    EXPECT_EQ(UnexpectedErrorText("範囲外です", ""), "予期せぬエラーが発生しました。\n範囲外です\n");
}

TEST_F(MessagesTest, UnexpectedErrorBoxUnlessAlreadyReported) {
    ShowUnexpectedError(OrvelError("壊れています", "Fnc_DecodeLS11"));
    ShowUnexpectedError(OrvelError("壊れています", "Main"), false);
    ShowUnexpectedError(OrvelError(kMsgFileMissing, "GFnc_ReadFile", true));
    // Three calls give two boxes: the error built with true shows none, and passing false keeps
    // the box but drops the procedure line, so "Main" is absent below.
    ASSERT_EQ(sink_.messages.size(), 2u);
    EXPECT_EQ(sink_.messages[0].text, "予期せぬエラーが発生しました。\n壊れています\nFnc_DecodeLS11\n");
    EXPECT_EQ(sink_.messages[0].kind, MessageKind::Critical);
    EXPECT_EQ(sink_.messages[0].title, "予期せぬエラー");
    EXPECT_EQ(sink_.messages[1].text, "予期せぬエラーが発生しました。\n壊れています\n");
}

}  // namespace
}  // namespace orvel
