/*
 * Exercises the os file layer against real files in a temporary folder: creating files, reading
 * their status, following links, locking and renaming. Each test sets up its entries with the test
 * helpers or std::filesystem, makes the os call, and then looks at the disk again, so that a
 * refused operation is also shown to have changed nothing. Failures are expected as OrvelError.
 * Tests that need links or mode bits are skipped on Windows, where the tests in the _WIN32 section
 * take over what can be checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "archive/error.h"
#include "archive/os_files.h"
#include "support/test_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvel {
namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture object for each test, so every test has its own dir_ and names such
// as "file" or "target" can be reused between tests.
class OsFilesTest : public ::testing::Test {
protected:
    fs::path Path(const char* name) const { return dir_.path() / name; }
    test::TempDir dir_;
};

TEST_F(OsFilesTest, ANewFileIsNeverMadeThroughALinkOrOverAFile) {
    ORVEL_SKIP_ON_WINDOWS("links need privilege on Windows; WindowsANewFileIsNeverMadeOverAnother covers the rest");
    test::WriteTestFile(Path("victim"), Bytes{1, 2, 3});
    fs::create_symlink(Path("victim"), Path("planted"));
    fs::create_symlink(Path("nowhere"), Path("dangling"));
    // Three ways a name can be taken: a link to an existing file, a link to nothing, and a plain
    // file. Each must be refused.
    for (const char* name : {"planted", "dangling", "victim"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(os::CreateNewFile(Path(name), Bytes{9}, {}, "Test"), OrvelError);
    }
    // Covers both "planted" and "victim": a write through the link or over the file would have
    // left the single byte 9 here.
    EXPECT_EQ(test::ReadTestFile(Path("victim")), (Bytes{1, 2, 3}));
    EXPECT_TRUE(fs::is_symlink(Path("planted")));
    // Stays absent only if the dangling link was not followed, since opening through it with
    // creation allowed would make its target.
    EXPECT_FALSE(fs::exists(Path("nowhere")));
}

TEST_F(OsFilesTest, ANewFileGetsExactlyTheModeAndTimesAsked) {
    ORVEL_SKIP_ON_WINDOWS("mode bits and nanosecond times; WindowsANewFileGetsTheTimesAsked covers the times");
    const os::FileTimes times{1000000000, 5, 1200000000, 123456789};
    os::CreateNewFile(Path("new"), Bytes{4, 5}, {0604u, times}, "Test");
    EXPECT_EQ(test::ReadTestFile(Path("new")), (Bytes{4, 5}));
    const os::EntryStatus status = os::StatusOf(Path("new"), "Test");
    EXPECT_EQ(status.type, os::EntryType::Regular);
    // A mode given only when the file is opened is reduced by the umask: under 077, 0604 would
    // come out as 0600.
    EXPECT_EQ(status.mode, 0604u) << "whatever the umask";
    EXPECT_EQ(status.times.modifySeconds, times.modifySeconds);
    EXPECT_EQ(status.times.modifyNanoseconds, times.modifyNanoseconds);
}

TEST_F(OsFilesTest, StatusTellsWhatTheEntryItselfIs) {
    ORVEL_SKIP_ON_WINDOWS("links need privilege on Windows; WindowsStatusTellsFilesFoldersAndReadOnly covers the rest");
    test::WriteTestFile(Path("file"), Bytes{1});
    fs::create_directory(Path("folder"));
    fs::create_symlink(Path("file"), Path("link"));
    EXPECT_EQ(os::StatusOf(Path("file"), "Test").type, os::EntryType::Regular);
    EXPECT_EQ(os::StatusOf(Path("folder"), "Test").type, os::EntryType::Directory);
    // Following the link would report Regular, the type of its target.
    EXPECT_EQ(os::StatusOf(Path("link"), "Test").type, os::EntryType::Link);
    EXPECT_EQ(os::StatusOf(Path("missing"), "Test").type, os::EntryType::Missing);
    // A path below a regular file fails with a different system error (ENOTDIR) than an absent
    // name (ENOENT), yet both must read as Missing.
    EXPECT_EQ(os::StatusOf(Path("file") / "below", "Test").type, os::EntryType::Missing);
}

TEST_F(OsFilesTest, FollowLinksFollowsTheWholeChainEvenToNothing) {
    ORVEL_SKIP_ON_WINDOWS("links need privilege on Windows");
    fs::create_directory(Path("sub"));
    fs::create_symlink("sub/b", Path("a"));            // relative to the link's folder
    fs::create_symlink(Path("c"), Path("sub") / "b");  // absolute
    fs::create_symlink("missing", Path("c"));
    // The chain is a to sub/b to c to missing. The last name does not exist and is still the
    // answer, because a missing target is a valid end.
    EXPECT_EQ(os::FollowLinks(Path("a"), "Test"), Path("missing"));
    // Nothing named "plain" exists either; a path that is not a link comes back unchanged.
    EXPECT_EQ(os::FollowLinks(Path("plain"), "Test"), Path("plain"));

    // Two links that point at each other have no end, so the call must give up with an error
    // instead of running forever.
    fs::create_symlink("loop2", Path("loop1"));
    fs::create_symlink("loop1", Path("loop2"));
    EXPECT_THROW(os::FollowLinks(Path("loop1"), "Test"), OrvelError);
}

// Both attempts come from the same process, so the lock has to exclude a second holder there too;
// POSIX fcntl record locks, for one, would not. The inner block sets the moment of release.
TEST_F(OsFilesTest, ALockHasOneHolderAndItsFileGoesWithIt) {
    const fs::path lockFile = Path(".lock");
    {
        std::optional<os::FileLock> first = os::FileLock::Acquire(lockFile, std::chrono::milliseconds(0), "Test");
        ASSERT_TRUE(first);
        try {
            os::FileLock::Acquire(lockFile, std::chrono::milliseconds(50), "Test");
            ADD_FAILURE() << "locked twice";
        } catch (const OrvelError& error) {
            EXPECT_NE(error.description().find("使用中"), std::string::npos) << error.description();
            EXPECT_EQ(error.procedure(), "Test");
        }
    }
    // The first lock went out of scope with the block above, and its file must have gone with it.
    EXPECT_FALSE(fs::exists(lockFile));
    // The returned lock is a temporary that dies within this statement, so the file is already
    // gone again on the next line.
    EXPECT_TRUE(os::FileLock::Acquire(lockFile, std::chrono::milliseconds(0), "Test"));
    EXPECT_FALSE(fs::exists(lockFile));
}

TEST_F(OsFilesTest, NoLockInAFolderThatCannotHoldOne) {
    ORVEL_SKIP_ON_WINDOWS("links need privilege on Windows; WindowsNoLockInAMissingFolder covers the rest");
    // A missing folder gives an empty result, not an exception; a lock that is already held, or a
    // link in its place, throws.
    EXPECT_FALSE(os::FileLock::Acquire(Path("missing") / ".lock", std::chrono::milliseconds(0), "Test"));
    // A link planted in the lock's place is not followed.
    fs::create_symlink(Path("elsewhere"), Path(".lock"));
    EXPECT_THROW(os::FileLock::Acquire(Path(".lock"), std::chrono::milliseconds(0), "Test"), OrvelError);
    EXPECT_FALSE(fs::exists(Path("elsewhere")));
}

#ifdef _WIN32
// Windows: no modes, only the read-only attribute, times in 100 ns steps,
// and files that another program holds open.

TEST_F(OsFilesTest, WindowsANewFileIsNeverMadeOverAnother) {
    test::WriteTestFile(Path("victim"), Bytes{1, 2, 3});
    EXPECT_THROW(os::CreateNewFile(Path("victim"), Bytes{9}, {}, "Test"), OrvelError);
    EXPECT_EQ(test::ReadTestFile(Path("victim")), (Bytes{1, 2, 3}));
}

TEST_F(OsFilesTest, WindowsANewFileGetsTheTimesAsked) {
    // 123456700 ns is 1234567 steps of 100 ns and reads back exactly; a value such as 123456789
    // would lose its last two digits.
    const os::FileTimes times{1000000000, 500, 1200000000, 123456700};  // whole 100 ns steps
    os::CreateNewFile(Path("new"), Bytes{4, 5}, {0604u, times}, "Test");
    EXPECT_EQ(test::ReadTestFile(Path("new")), (Bytes{4, 5}));
    const os::EntryStatus status = os::StatusOf(Path("new"), "Test");
    EXPECT_EQ(status.times.modifySeconds, times.modifySeconds);
    EXPECT_EQ(status.times.modifyNanoseconds, times.modifyNanoseconds);
    EXPECT_EQ(status.mode, 0666u) << "a new file is writable whatever the mode asked";
}

TEST_F(OsFilesTest, WindowsStatusTellsFilesFoldersAndReadOnly) {
    test::WriteTestFile(Path("file"), Bytes{1});
    fs::create_directory(Path("folder"));
    EXPECT_EQ(os::StatusOf(Path("file"), "Test").type, os::EntryType::Regular);
    EXPECT_EQ(os::StatusOf(Path("folder"), "Test").type, os::EntryType::Directory);
    EXPECT_EQ(os::StatusOf(Path("missing"), "Test").type, os::EntryType::Missing);
    EXPECT_EQ(os::StatusOf(Path("file") / "below", "Test").type, os::EntryType::Missing);
    // "file" exists and matches this pattern, so a lookup that expands wildcards, as
    // FindFirstFileW does, would wrongly report it.
    EXPECT_EQ(os::StatusOf(Path("fi*"), "Test").type, os::EntryType::Missing) << "no wildcards";
    EXPECT_EQ(os::StatusOf(Path("file"), "Test").mode, 0666u);
    ASSERT_TRUE(::SetFileAttributesW(Path("file").c_str(), FILE_ATTRIBUTE_READONLY));
    // The read-only attribute takes away the write bits: 0666 becomes 0444.
    EXPECT_EQ(os::StatusOf(Path("file"), "Test").mode, 0444u);
    ::SetFileAttributesW(Path("file").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(OsFilesTest, WindowsAReadOnlyFileIsNeitherReplacedNorMovedAway) {
    test::WriteTestFile(Path("target"), Bytes{1});
    test::WriteTestFile(Path("fresh"), Bytes{2});
    ASSERT_TRUE(::SetFileAttributesW(Path("target").c_str(), FILE_ATTRIBUTE_READONLY));
    // The first round would replace the read-only file, the second would move it away. Both must
    // fail and name target in the error.
    for (const auto& [from, to] : {std::pair{"fresh", "target"}, {"target", "aside"}}) {
        SCOPED_TRACE(from);
        try {
            os::Rename(Path(from), Path(to), "Test", Path("target"));
            ADD_FAILURE() << "renamed";
        } catch (const OrvelError& error) {
            EXPECT_NE(error.description().find("読み取り専用"), std::string::npos) << error.description();
            EXPECT_NE(error.description().find(Path("target").string()), std::string::npos) << error.description();
        }
    }
    ::SetFileAttributesW(Path("target").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(test::ReadTestFile(Path("target")), (Bytes{1}));
    EXPECT_FALSE(fs::exists(Path("aside")));
}

// The handle is opened without FILE_SHARE_DELETE, so Windows refuses to replace the file until the
// handle is closed.
TEST_F(OsFilesTest, WindowsAFileHeldOpenByAnotherProgramIsNotReplaced) {
    test::WriteTestFile(Path("target"), Bytes{1});
    test::WriteTestFile(Path("fresh"), Bytes{2});
    // As an editor holds a file: shared for reading only.
    const HANDLE held = ::CreateFileW(Path("target").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Catching the error here lets the test go on to close the handle before it reads the file
    // again.
    try {
        os::Rename(Path("fresh"), Path("target"), "Test");
        ADD_FAILURE() << "replaced a file held open";
    } catch (const OrvelError& error) {
        EXPECT_NE(error.description().find("ほかのプログラム"), std::string::npos) << error.description();
    }
    ::CloseHandle(held);
    EXPECT_EQ(test::ReadTestFile(Path("target")), (Bytes{1}));
}

TEST_F(OsFilesTest, WindowsNoLockInAMissingFolder) {
    EXPECT_FALSE(os::FileLock::Acquire(Path("missing") / ".lock", std::chrono::milliseconds(0), "Test"));
}
#endif

}  // namespace
}  // namespace orvel
