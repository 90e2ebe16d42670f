/*
 * Checks reading and saving of whole files against a real temporary folder. Read tests separate
 * the two readers: GFnc_ReadFile reports a missing file through the message sink and returns
 * nothing for other failures, while ReadExistingFile throws and shows no message. Save tests look
 * at the content afterwards and also at the folder's full list of names, so a forgotten temporary
 * or backup fails them. Several tests make a later file of a group fail and expect the earlier
 * ones to be unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/messages.h"
#include "support/hostile_files.h"
#include "support/test_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvel {
namespace {

namespace fs = std::filesystem;

// Gives the bare names of the folder's direct entries. A set makes the comparison independent of
// the order in which the system lists them.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Gives each test its own folder and a recording sink. The sink is installed globally, so the one
// that was there before is kept and put back; otherwise the global pointer would outlive sink_.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = SetMessageSink(&sink_); }
    void TearDown() override { SetMessageSink(previous_); }

    test::TempDir dir_;
    RecordingMessageSink sink_;

private:
    MessageSink* previous_ = nullptr;
};

TEST_F(FilesTest, ProgramPathIsTheNameInTheFolder) {
    EXPECT_EQ(ProgramPath("/game", "sndata.n6p"), fs::path("/game/sndata.n6p"));
    // Paths compare element by element, so a trailing slash must not add an element.
    EXPECT_EQ(ProgramPath("/game/", "sndata.n6p"), fs::path("/game/sndata.n6p"));
}

TEST_F(FilesTest, ReadFileGivesTheWholeFile) {
    Bytes bytes(1 << 20);
    // Since 7 is odd, the pattern runs through all 256 values before it repeats. It thus holds the
    // line ends and control bytes that a text-mode read could change.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    test::WriteTestFile(dir_.path() / "data.bin", bytes);
    EXPECT_EQ(GFnc_ReadFile(dir_.path() / "data.bin"), bytes);
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(FilesTest, ReadFileOfAMissingFileShowsTheMessageAndFailsAsReported) {
    try {
        GFnc_ReadFile(dir_.path() / "sndata.n6p");
        FAIL() << "no failure";
    } catch (const OrvelError& error) {
        // Marked as reported because the message has already gone to the sink, as the checks below
        // show.
        EXPECT_TRUE(error.reported());
        EXPECT_EQ(error.procedure(), "GFnc_ReadFile");
    }
    // Must be an ASSERT, since the next lines index the first message.
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text, "指定されたファイルは存在しません。");
    EXPECT_EQ(sink_.messages[0].kind, MessageKind::Exclamation);
    EXPECT_EQ(sink_.messages[0].title, "入力エラー");
}

TEST_F(FilesTest, ReadFileOfAnEmptyOrUnreadableFileGivesNothingQuietly) {
    test::WriteTestFile(dir_.path() / "empty.bin", {});
    // A folder exists but has no bytes to read. The result is empty, just as for an empty file, so
    // a caller of GFnc_ReadFile cannot tell the two apart.
    fs::create_directory(dir_.path() / "folder");
    EXPECT_TRUE(GFnc_ReadFile(dir_.path() / "empty.bin").empty());
    EXPECT_TRUE(GFnc_ReadFile(dir_.path() / "folder").empty());
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(FilesTest, ReadExistingFileTellsEmptyFromFailure) {
    test::WriteTestFile(dir_.path() / "empty.bin", {});
    fs::create_directory(dir_.path() / "folder");
    EXPECT_TRUE(ReadExistingFile(dir_.path() / "empty.bin", "Sub_Test").empty());
    for (const char* name : {"missing.bin", "folder"}) {
        try {
            ReadExistingFile(dir_.path() / name, "Sub_Test");
            ADD_FAILURE() << name;
        } catch (const OrvelError& error) {
            EXPECT_EQ(error.procedure(), "Sub_Test");
            // Not reported: nothing was sent to the sink, so showing the error is left to the
            // caller.
            EXPECT_FALSE(error.reported());
            EXPECT_NE(error.description().find(name), std::string::npos) << "names the file";
        }
    }
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(FilesTest, ReadsStopAtTheirLimitAndNeverOpenAPipe) {
    ORVEL_SKIP_ON_WINDOWS("named pipes (mkfifo)");
    const fs::path file = dir_.path() / "data.bin";
    Bytes bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    test::WriteTestFile(file, bytes);
    // With false as the second field a longer file is cut at the limit. With that field left out,
    // as below, a longer file is an error.
    EXPECT_EQ(ReadExistingFile(file, "Sub_Test", {10, false}), Bytes(bytes.begin(), bytes.begin() + 10));
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
    EXPECT_EQ(ReadExistingFile(file, "Sub_Test", {100}), bytes);
    try {
        ReadExistingFile(file, "Sub_Test", {99});
        ADD_FAILURE() << "read beyond its limit";
    } catch (const OrvelError& error) {
        EXPECT_NE(error.description().find(file.string()), std::string::npos) << error.description();
        EXPECT_NE(error.description().find("100"), std::string::npos) << "gives the size";
    }
    // GFnc_ReadFile gives nothing at all for a file over its limit, not the first 99 bytes.
    EXPECT_TRUE(GFnc_ReadFile(file, {99}).empty());

    const fs::path pipe = dir_.path() / "pipe";
    // Opening a pipe for reading normally blocks until a writer appears, and here none does. The
    // file type must be checked before opening, or this test would hang instead of failing.
    test::MakeFifo(pipe);
    EXPECT_TRUE(GFnc_ReadFile(pipe).empty());
    try {
        ReadExistingFile(pipe, "Sub_Test");
        ADD_FAILURE() << "read a pipe";
    } catch (const OrvelError& error) {
        EXPECT_EQ(error.description(), "ファイルを読み込めません: " + pipe.string() + " (通常のファイルではありません)");
    }
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(FilesTest, SaveFileReplacesTheWholeContentAndLeavesNoTemporary) {
    const fs::path file = dir_.path() / "sndata.n6p";
    // The three saves shrink from 1000 bytes to 3 to none, so a tail left from the longer content
    // would show.
    GSub_SaveFile(Bytes(1000, 0xAB), file);
    EXPECT_EQ(test::ReadTestFile(file), Bytes(1000, 0xAB));
    GSub_SaveFile(Bytes{1, 2, 3}, file);
    EXPECT_EQ(test::ReadTestFile(file), (Bytes{1, 2, 3})) << "never more than the array";
    GSub_SaveFile({}, file);
    EXPECT_TRUE(test::ReadTestFile(file).empty());
    EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"sndata.n6p"}));
}

TEST_F(FilesTest, SaveFileKeepsTheModeAndReplacesALinkUnlessAskedToGoThroughIt) {
    ORVEL_SKIP_ON_WINDOWS("mode bits, and links need privilege on Windows");
    const fs::path file = dir_.path() / "data.csv";
    test::WriteTestFile(file, Bytes{1});
    // Owner-only access differs from what a new file usually gets, so a replacement that did not
    // take over the old mode would be noticed.
    fs::permissions(file, fs::perms(0600));
    GSub_SaveFile(Bytes{2}, file);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));

    const fs::path link = dir_.path() / "link.csv";
    fs::create_symlink(file, link);
    // The save replaces the link itself with a plain file holding 3; the file it pointed to keeps
    // its 2.
    GSub_SaveFile(Bytes{3}, link);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadTestFile(file), (Bytes{2}));
    fs::remove(link);
    fs::create_symlink(file, link);
    // The fourth field asks for the save to go through the link, so 4 lands in data.csv. The third
    // is the backup flag, off here, and the final listing shows no backup.
    SaveFiles({{link, Bytes{4}, false, true}});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadTestFile(file), (Bytes{4}));
    EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"data.csv", "link.csv"}));
}

TEST_F(FilesTest, AFailedSaveThrowsAndLeavesNoTemporary) {
    // The target's folder is missing, and the target is a folder.
    try {
        GSub_SaveFile(Bytes{1}, dir_.path() / "missing" / "sndata.n6p");
        ADD_FAILURE() << "no failure";
    } catch (const OrvelError& error) {
        EXPECT_EQ(error.procedure(), "GSub_SaveFile");
        // The message names the file asked for, not its temporary.
        EXPECT_NE(error.description().find((dir_.path() / "missing" / "sndata.n6p").string() + " ("), std::string::npos)
            << error.description();
        EXPECT_EQ(error.description().find(".orvel-tmp"), std::string::npos) << error.description();
    }
    // The folder has a child so the test can see that its content survived too.
    fs::create_directories(dir_.path() / "taiki.n6p" / "inside");
    EXPECT_THROW(GSub_SaveFile(Bytes{1}, dir_.path() / "taiki.n6p"), OrvelError);
    EXPECT_TRUE(fs::is_directory(dir_.path() / "taiki.n6p" / "inside"));
    EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"taiki.n6p"}));
}

TEST_F(FilesTest, SaveFilesReplacesNothingWhenAnyWriteFails) {
    const fs::path first = dir_.path() / "sndata.n6p";
    test::WriteTestFile(first, Bytes{9, 9, 9});
    // The first entry could be written without trouble. It must still not be replaced before the
    // second one's write is known to have worked, and the backup asked for must not remain either.
    EXPECT_THROW(SaveFiles({{first, Bytes{1, 2}, true}, {dir_.path() / "missing" / "taiki.n6p", Bytes{3}, true}}),
                 OrvelError);
    EXPECT_EQ(test::ReadTestFile(first), (Bytes{9, 9, 9})) << "the old file stays whole";
    EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"sndata.n6p"})) << "no temporary, no backup";

    const fs::path second = dir_.path() / "taiki.n6p";
    // The same two names now save well, one over an old file and one new, so the failed attempt
    // left nothing in the way.
    SaveFiles({{first, Bytes{1, 2}, false}, {second, Bytes{3}, false}});
    EXPECT_EQ(test::ReadTestFile(first), (Bytes{1, 2}));
    EXPECT_EQ(test::ReadTestFile(second), (Bytes{3}));
}

TEST_F(FilesTest, SaveFilesPutsBackEarlierFilesWhenALaterRenameFails) {
    const fs::path first = dir_.path() / "sndata.n6p";
    // This name does not exist beforehand, so undoing its save means removing it, whereas undoing
    // the first means bringing back its old bytes.
    const fs::path fresh = dir_.path() / "new.bin";
    test::WriteTestFile(first, Bytes{9, 9, 9});
    // A folder in the second target's place: its temporary is written, but
    // renaming the temporary over the folder fails.
    const fs::path blocked = dir_.path() / "taiki.n6p";
    fs::create_directories(blocked / "inside");
    // The blocked target comes last, so there are two earlier files to put back.
    EXPECT_THROW(SaveFiles({{first, Bytes{1, 2}, false}, {fresh, Bytes{4}, false}, {blocked, Bytes{3}, false}}),
                 OrvelError);
    EXPECT_EQ(test::ReadTestFile(first), (Bytes{9, 9, 9}));
    EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"sndata.n6p", "taiki.n6p"})) << "nothing added or left over";
}

TEST_F(FilesTest, BackupIsTheFirstOriginalAndIsNeverOverwritten) {
    const fs::path file = dir_.path() / "sndata.n6p";
    const fs::path backup = BackupPath(file);
    EXPECT_EQ(backup, dir_.path() / "sndata.n6p.bak");

    SaveFiles({{file, Bytes{1}, true}});  // nothing to keep yet
    EXPECT_FALSE(fs::exists(backup));
    // The file now exists and holds 1, but the flag is off, so 1 is lost without a backup.
    SaveFiles({{file, Bytes{2}, false}});
    EXPECT_FALSE(fs::exists(backup)) << "only when asked";

    // The first save that both asks for a backup and finds a file: the backup gets the 2 that is
    // being replaced.
    SaveFiles({{file, Bytes{3}, true}});
    EXPECT_EQ(test::ReadTestFile(backup), (Bytes{2}));
    // The 3 replaced here is not kept, because a backup already exists.
    SaveFiles({{file, Bytes{4}, true}});
    EXPECT_EQ(test::ReadTestFile(backup), (Bytes{2})) << "kept once";
    EXPECT_EQ(test::ReadTestFile(file), (Bytes{4}));
    EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"sndata.n6p", "sndata.n6p.bak"}));
}

#ifdef _WIN32
// Windows refuses to replace a read-only file or one another program holds
// open; the save says which, and every file stays as it was.
TEST_F(FilesTest, WindowsASaveOntoAReadOnlyOrHeldFileSaysWhyAndChangesNothing) {
    const fs::path first = dir_.path() / "sndata.n6p";
    const fs::path second = dir_.path() / "taiki.n6p";
    test::WriteTestFile(first, Bytes{1});
    test::WriteTestFile(second, Bytes{2});
    // Tries to save both files and expects the second to be refused with a text containing why.
    // The first can be replaced, so its old byte shows that it was left alone or put back. The
    // backups made by the first call stay, and the second call must accept them.
    const auto expectRefused = [&](const char* why) {
        try {
            SaveFiles({{first, Bytes{3}, true}, {second, Bytes{4}, true}});
            ADD_FAILURE() << "saved";
        } catch (const OrvelError& error) {
            EXPECT_NE(error.description().find(why), std::string::npos) << error.description();
            EXPECT_NE(error.description().find(second.string()), std::string::npos) << error.description();
        }
        EXPECT_EQ(test::ReadTestFile(first), (Bytes{1}));
        EXPECT_EQ(test::ReadTestFile(second), (Bytes{2}));
        // The backups hold the originals; nothing else is left.
        EXPECT_EQ(Names(dir_.path()),
                  (std::set<std::string>{"sndata.n6p", "sndata.n6p.bak", "taiki.n6p", "taiki.n6p.bak"}));
    };

    ASSERT_TRUE(::SetFileAttributesW(second.c_str(), FILE_ATTRIBUTE_READONLY));
    expectRefused("読み取り専用");
    ::SetFileAttributesW(second.c_str(), FILE_ATTRIBUTE_NORMAL);

    // Sharing only reading lets the test still read the file, but forbids others to write, delete
    // or replace it while the handle is open.
    const HANDLE held = ::CreateFileW(second.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW signals failure with this value and not with null.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    expectRefused("ほかのプログラム");
    ::CloseHandle(held);

    // With the attribute and the handle gone the same save succeeds, so those two alone caused the
    // refusals.
    SaveFiles({{first, Bytes{3}, true}, {second, Bytes{4}, true}});
    EXPECT_EQ(test::ReadTestFile(second), (Bytes{4}));
}
#endif

}  // namespace
}  // namespace orvel
