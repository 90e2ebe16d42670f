// Saving the game folder under faults: a process killed at any step of a
// save, system calls that fail, saves that run at once, links planted or
// kept in the folder. The faults are made in a child process (save_child)
// through a preloaded library (fault_shim) that breaks its N-th rename, fsync
// or write; the test process then loads the folder as start-up does.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/messages.h"
#include "game/game_folder.h"
#include "save_fixture.h"
#include "support/test_paths.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace orvel {
namespace {

namespace fs = std::filesystem;

constexpr int kNewValue = 60;  // what the child stores in both files

struct ChildRun {
    bool killed = false;  // by SIGKILL
    int status = -1;      // exit status when it ended by itself
    std::string err;
};

// Starts `program` (save_child) on `folder`: a load, then a save of `value`
// when given, with the environment variables `env` added and its stderr in
// `errFile`. A `prefix` runs it through another program.
#ifdef _WIN32
// Faults are made by a library preloaded into the child: POSIX only. The
// tests that start children skip on Windows before they would.
pid_t StartChild(const fs::path&, const fs::path&, const std::string&, const std::vector<std::string>&, const fs::path&,
                 const std::vector<std::string>& = {}) {
    ADD_FAILURE() << "no preloaded faults on Windows";
    return -1;
}

ChildRun WaitChild(pid_t, const fs::path&) { return {}; }
#else
pid_t StartChild(const fs::path& program, const fs::path& folder, const std::string& value,
                 const std::vector<std::string>& env, const fs::path& errFile,
                 const std::vector<std::string>& prefix = {}) {
    std::vector<std::string> args = prefix;
    args.push_back(program.string());
    args.push_back(folder.string());
    if (!value.empty()) args.push_back(value);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(env);
    for (char** e = environ; *e; ++e) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(started, 0) << argv[0];
    return pid;
}

ChildRun WaitChild(pid_t pid, const fs::path& errFile) {
    ChildRun run;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "waitpid";
        return run;
    }
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    const Bytes err = test::ReadTestFile(errFile);
    run.err.assign(err.begin(), err.end());
    return run;
}
#endif

// The fault the preloaded library makes.
struct Fault {
    std::string call;    // rename, fsync, write
    std::string action;  // kill, fail
    bool noLinks = false;
};

std::vector<std::string> FaultEnv(const Fault& fault, int at) {
    std::vector<std::string> env{std::string("LD_PRELOAD=") + ORVEL_FAULT_SHIM, "ORVEL_FAULT_CALL=" + fault.call,
                                 "ORVEL_FAULT_AT=" + std::to_string(at), "ORVEL_FAULT_ACTION=" + fault.action};
    if (fault.noLinks) env.push_back("ORVEL_FAULT_NO_LINKS=1");
    return env;
}

const std::set<std::string> kGameFiles{kSndataFile, kTaikiFile};
const std::set<std::string> kGameFilesAndBackups{kSndataFile, kTaikiFile, "sndata.n6p.bak", "taiki.n6p.bak"};

using test::ArchivePair;
using test::Names;

class SaveTest : public test::SaveFolderTest {
protected:
    // taiki.n6p kept in another folder, linked from the game folder.
    void LinkTaiki() {
        fs::create_directories(elsewhere_);
        fs::rename(folder_ / kTaikiFile, elsewhere_ / kTaikiFile);
        fs::create_symlink(elsewhere_ / kTaikiFile, folder_ / kTaikiFile);
        linkedTaiki_ = true;
    }

    // Back to the original folder, then `earlierSaves` saves before the one
    // under test; gives the pair that is there when it starts.
    ArchivePair Prepare(int earlierSaves, bool linkTaiki) {
        for (const fs::path& folder : {folder_, elsewhere_}) {
            if (!fs::exists(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
        }
        test::WriteSmallFolder(folder_, 2);
        if (linkTaiki) LinkTaiki();
        for (int i = 0; i < earlierSaves; ++i) {
            GameData data = LoadGameData(folder_);
            data.scn[0].hed.startYear = 200 + i;
            GSub_SaveSndata(data.scn, data.tik, folder_);
        }
        return Files();
    }

    ChildRun Child(const std::string& value, const std::vector<std::string>& env = {},
                   const std::vector<std::string>& prefix = {}) {
        const fs::path err = dir_.path() / "child.err";
        return WaitChild(StartChild(childProgram_, folder_, value, env, err, prefix), err);
    }

    // The start-up load after the child: what it said, and the folder it left.
    GameData Load() {
        sink_.messages.clear();
        return LoadGameData(folder_);
    }

    // Only the game files and their backups are left, and every backup is
    // the very first original.
    void ExpectNoLeftOversAndOriginalBackups() {
        for (const std::string& name : Names(folder_)) {
            EXPECT_TRUE(kGameFilesAndBackups.count(name)) << "left over: " << name;
        }
        for (const auto& [file, bytes] :
             {std::pair{"sndata.n6p.bak", &original_.sndata}, {"taiki.n6p.bak", &original_.taiki}}) {
            if (fs::exists(folder_ / file)) {
                EXPECT_EQ(test::ReadTestFile(folder_ / file), *bytes) << file;
            }
        }
        for (const char* file : {kSndataFile, kTaikiFile}) EXPECT_GT(fs::file_size(folder_ / file), 0u) << file;
        if (linkedTaiki_) {
            EXPECT_TRUE(fs::is_symlink(folder_ / kTaikiFile));
            EXPECT_EQ(Names(elsewhere_), (std::set<std::string>{kTaikiFile}));
        }
    }

    // The next save makes whatever backup is still missing, from the original.
    void ExpectBackupsCompleteAfterASave(GameData data) {
        GSub_SaveSndata(data.scn, data.tik, folder_);
        EXPECT_EQ(Names(folder_), kGameFilesAndBackups);
        ExpectNoLeftOversAndOriginalBackups();
    }

    fs::path elsewhere_ = dir_.path() / "elsewhere";
    fs::path childProgram_ = ORVEL_SAVE_CHILD;
    bool linkedTaiki_ = false;
};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Steps of a save beyond which a fault loop stops looking.
constexpr int kMostSteps = 60;

struct KillCase {
    const char* what;
    int earlierSaves;  // 0: the first save, which also makes the backups
    const char* call;
    bool linkTaiki = false;  // taiki.n6p saved through a link
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class SaveKillTest : public SaveTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SaveKillTest, AKillAtAnyStepLeavesAPairTheNextLoadSettlesAndNames) {
    ORVEL_SKIP_ON_WINDOWS("LD_PRELOAD fault injection in a child; save_windows_test.cpp kills real saves on Windows");
    const KillCase& c = GetParam();
    int kills = 0;
    for (int at = 1; at <= kMostSteps; ++at) {
        SCOPED_TRACE(std::string(c.call) + " " + std::to_string(at));
        const ArchivePair before = Prepare(c.earlierSaves, c.linkTaiki);
        const ArchivePair after = Saved(LoadGameData(folder_), kNewValue);
        const ChildRun run = Child(std::to_string(kNewValue), FaultEnv({c.call, "kill"}, at));
        if (!run.killed) {
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(Files(), after);
            break;
        }
        ++kills;

        const GameData data = Load();
        const ArchivePair settled = Files();
        if (sink_.messages.empty()) {
            EXPECT_EQ(settled, after) << "killed after the last step, with nothing left to do";
        } else {
            ASSERT_EQ(sink_.messages.size(), 1u);
            const RecordingMessageSink::Message& message = sink_.messages[0];
            EXPECT_EQ(message.kind, MessageKind::Information);
            EXPECT_EQ(message.text.find('\n'), std::string::npos) << "one line";
            if (StartsWith(message.text, kMsgInterruptedSaveCompleted)) {
                EXPECT_EQ(settled, after);
            } else {
                EXPECT_TRUE(StartsWith(message.text, kMsgInterruptedSaveUndone)) << message.text;
                EXPECT_EQ(settled, before);
            }
            EXPECT_NE(message.text.find("sndata.n6p, taiki.n6p"), std::string::npos) << message.text;
        }
        ExpectNoLeftOversAndOriginalBackups();
        if (c.earlierSaves > 0) {
            EXPECT_EQ(Names(folder_), kGameFilesAndBackups);
        }

        // Settled once: the load after says nothing.
        Load();
        EXPECT_TRUE(sink_.messages.empty());
        ExpectBackupsCompleteAfterASave(data);
    }
    EXPECT_GE(kills, 4) << "the save has several steps";
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveKillTest,
                         ::testing::Values(KillCase{"FirstSaveRename", 0, "rename"},
                                           KillCase{"LaterSaveRename", 1, "rename"},
                                           KillCase{"FirstSaveFsync", 0, "fsync"},
                                           KillCase{"LaterSaveFsync", 1, "fsync"},
                                           KillCase{"FirstSaveRenameThroughALink", 0, "rename", true}),
                         [](const auto& info) { return std::string(info.param.what); });

struct FailureCase {
    const char* what;
    int earlierSaves;
    Fault fault;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class SaveFailureTest : public SaveTest, public ::testing::WithParamInterface<FailureCase> {};

// A call that fails makes the save fail with both files as they were: the
// failed save puts everything back itself, so the next load has nothing to do.
TEST_P(SaveFailureTest, AFailingCallAtAnyStepLeavesTheOldPairAndNoLeftOvers) {
    ORVEL_SKIP_ON_WINDOWS("LD_PRELOAD fault injection in a child; save_windows_test.cpp kills real saves on Windows");
    const FailureCase& c = GetParam();
    int failures = 0;
    for (int at = 1; at <= kMostSteps; ++at) {
        SCOPED_TRACE(c.fault.call + " " + std::to_string(at));
        const ArchivePair before = Prepare(c.earlierSaves, false);
        const ArchivePair after = Saved(LoadGameData(folder_), kNewValue);
        const ChildRun run = Child(std::to_string(kNewValue), FaultEnv(c.fault, at));
        ASSERT_FALSE(run.killed);
        const GameData data = Load();
        if (run.status == 0) {
            // Past the commit only tidying is left, which the load finishes;
            // with nothing left, the fault came after the last step.
            EXPECT_EQ(Files(), after);
            EXPECT_LE(sink_.messages.size(), 1u);
            ExpectNoLeftOversAndOriginalBackups();
            if (sink_.messages.empty()) break;
        } else {
            ++failures;
            EXPECT_EQ(run.status, 1);
            EXPECT_FALSE(run.err.empty());
            EXPECT_EQ(Files(), before);
            EXPECT_TRUE(sink_.messages.empty()) << sink_.messages[0].text;
        }
        ExpectNoLeftOversAndOriginalBackups();
        ExpectBackupsCompleteAfterASave(data);
    }
    EXPECT_GE(failures, 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveFailureTest,
                         ::testing::Values(FailureCase{"FirstSaveRenameWithoutHardLinks", 0, {"rename", "fail", true}},
                                           FailureCase{"LaterSaveRenameWithoutHardLinks", 1, {"rename", "fail", true}},
                                           FailureCase{"FirstSaveFsync", 0, {"fsync", "fail"}},
                                           FailureCase{"FirstSaveDiskFull", 0, {"write", "fail"}},
                                           FailureCase{"LaterSaveDiskFull", 1, {"write", "fail"}}),
                         [](const auto& info) { return std::string(info.param.what); });

// When the renames that would put the old files back fail as well, the save
// says so and leaves its journal, and the next load puts them back.
TEST_F(SaveTest, ARollbackThatFailsTooIsFinishedByTheNextLoad) {
    ORVEL_SKIP_ON_WINDOWS("LD_PRELOAD fault injection in a child; save_windows_test.cpp kills real saves on Windows");
    int deferred = 0;
    for (int at = 1; at <= kMostSteps; ++at) {
        SCOPED_TRACE("renames failing from " + std::to_string(at));
        const ArchivePair before = Prepare(1, false);
        const ChildRun run = Child(std::to_string(kNewValue), FaultEnv({"rename", "failfrom", true}, at));
        if (run.status == 0) break;
        ASSERT_EQ(run.status, 1) << run.err;
        const bool left = run.err.find("次に読み込むときに戻されます") != std::string::npos;
        Load();
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(sink_.messages.size(), left ? 1u : 0u);
        if (left) {
            ++deferred;
            EXPECT_TRUE(StartsWith(sink_.messages[0].text, kMsgInterruptedSaveUndone)) << sink_.messages[0].text;
        }
        ExpectNoLeftOversAndOriginalBackups();
    }
    EXPECT_GE(deferred, 2) << "a target renamed aside or replaced before the failure";
}

// Saves started at the same moment run one after the other: each succeeds,
// and the folder ends with one whole pair and the first originals as backups.
TEST_F(SaveTest, SavesAtOnceRunOneAfterTheOther) {
    ORVEL_SKIP_ON_WINDOWS("LD_PRELOAD fault injection in a child; save_windows_test.cpp kills real saves on Windows");
    constexpr int kRounds = 4;
    const std::vector<int> values{10, 20, 30};
    std::map<int, ArchivePair> expected;
    for (const int value : values) expected[value] = Saved(LoadGameData(folder_), value);
    const std::vector<std::string> slowRenames{std::string("LD_PRELOAD=") + ORVEL_FAULT_SHIM,
                                               "ORVEL_FAULT_DELAY_US=3000"};
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::pair<pid_t, fs::path>> children;
        for (const int value : values) {
            const fs::path err = dir_.path() / ("child-" + std::to_string(value) + ".err");
            children.emplace_back(StartChild(childProgram_, folder_, std::to_string(value), slowRenames, err), err);
        }
        for (const auto& [pid, err] : children) {
            const ChildRun run = WaitChild(pid, err);
            EXPECT_EQ(run.status, 0) << run.err;
        }
        Load();
        EXPECT_TRUE(sink_.messages.empty());
        const ArchivePair files = Files();
        EXPECT_TRUE(files == expected[10] || files == expected[20] || files == expected[30]) << "a mixed pair";
        EXPECT_EQ(Names(folder_), kGameFilesAndBackups);
        ExpectNoLeftOversAndOriginalBackups();
    }
}

// A save waits for the lock another save holds, and goes on when it is let go.
TEST_F(SaveTest, ASaveWaitsWhileTheFolderIsLocked) {
    GameData data = LoadGameData(folder_);
    std::thread holder;
    {
        auto lock = os::FileLock::Acquire(folder_ / ".orvel-lock", std::chrono::milliseconds(0), "Test");
        ASSERT_TRUE(lock);
        holder = std::thread([held = std::move(*lock)]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const os::FileLock released = std::move(held);
        });
    }
    data.scn[0].hed.startYear = 150;
    GSub_SaveSndata(data.scn, data.tik, folder_);
    holder.join();
    EXPECT_EQ(LoadGameData(folder_).scn[0].hed.startYear, 150);
    EXPECT_EQ(Names(folder_), kGameFilesAndBackups);
}

// Links planted at the names earlier versions used for their temporary and
// old files: nothing is written through them, nothing outside the folder.
TEST_F(SaveTest, PlantedLinksAreNeverWrittenThrough) {
    ORVEL_SKIP_ON_WINDOWS("links need privilege on Windows");
    const fs::path victim = dir_.path() / "victim";
    test::WriteTestFile(victim, Bytes{1, 2, 3});
    for (const char* name : {"sndata.n6p.orvel-tmp", "taiki.n6p.orvel-tmp", "sndata.n6p.orvel-old"}) {
        fs::create_symlink(victim, folder_ / name);
    }
    GameData data = LoadGameData(folder_);
    const ArchivePair after = Saved(data, kNewValue);
    ASSERT_EQ(Child(std::to_string(kNewValue)).status, 0);

    EXPECT_EQ(test::ReadTestFile(victim), (Bytes{1, 2, 3}));
    EXPECT_EQ(Files(), after);
    for (const char* name : {kSndataFile, kTaikiFile}) EXPECT_FALSE(fs::is_symlink(folder_ / name)) << name;
    EXPECT_TRUE(fs::is_symlink(folder_ / "sndata.n6p.orvel-tmp")) << "not ours to remove";
}

// A game file that is a link (the game kept elsewhere) is saved into the file
// it leads to; the link stays, the backup beside it is a copy.
TEST_F(SaveTest, AGameFileThatIsALinkIsSavedThroughIt) {
    ORVEL_SKIP_ON_WINDOWS("links need privilege on Windows");
    fs::create_directory(elsewhere_);
    fs::rename(folder_ / kSndataFile, elsewhere_ / "real-sndata.n6p");
    fs::create_symlink("../elsewhere/real-sndata.n6p", folder_ / kSndataFile);

    const ArchivePair after = Saved(LoadGameData(folder_), kNewValue);
    ASSERT_EQ(Child(std::to_string(kNewValue)).status, 0);

    EXPECT_TRUE(fs::is_symlink(folder_ / kSndataFile));
    EXPECT_EQ(fs::read_symlink(folder_ / kSndataFile), "../elsewhere/real-sndata.n6p");
    EXPECT_EQ(Files(), after);
    EXPECT_FALSE(fs::is_symlink(folder_ / "sndata.n6p.bak"));
    EXPECT_EQ(test::ReadTestFile(folder_ / "sndata.n6p.bak"), original_.sndata);
    EXPECT_EQ(Names(elsewhere_), (std::set<std::string>{"real-sndata.n6p"}));
    EXPECT_EQ(Names(folder_), kGameFilesAndBackups);
}

TEST_F(SaveTest, GameFilesKeepTheirModeAndBackupsTheOriginalsModeAndTime) {
    ORVEL_SKIP_ON_WINDOWS("mode bits and nanosecond times");
    fs::permissions(folder_ / kSndataFile, fs::perms(0640));
    fs::permissions(folder_ / kTaikiFile, fs::perms(0600));
    const auto past = fs::last_write_time(folder_ / kSndataFile) - std::chrono::hours(24 * 400);
    fs::last_write_time(folder_ / kSndataFile, past);

    GameData data = LoadGameData(folder_);
    data.scn[0].hed.startYear = 120;
    GSub_SaveSndata(data.scn, data.tik, folder_);
    data.scn[0].hed.startYear = 121;
    GSub_SaveSndata(data.scn, data.tik, folder_);

    EXPECT_EQ(fs::status(folder_ / kSndataFile).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(folder_ / kTaikiFile).permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(folder_ / "sndata.n6p.bak").permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(folder_ / "taiki.n6p.bak").permissions(), fs::perms(0600));
    EXPECT_EQ(fs::last_write_time(folder_ / "sndata.n6p.bak"), past);
    EXPECT_NE(fs::last_write_time(folder_ / kSndataFile), past);
}

TEST_F(SaveTest, ABackupThatIsNotAFileIsAnError) {
    fs::create_directory(folder_ / "taiki.n6p.bak");
    GameData data = LoadGameData(folder_);
    data.scn[0].hed.startYear = 120;
    try {
        GSub_SaveSndata(data.scn, data.tik, folder_);
        ADD_FAILURE() << "saved";
    } catch (const OrvelError& error) {
        EXPECT_NE(error.description().find("taiki.n6p.bak"), std::string::npos) << error.description();
    }
    EXPECT_EQ(Files(), original_);
    EXPECT_EQ(Names(folder_), (std::set<std::string>{kSndataFile, kTaikiFile, "taiki.n6p.bak"}));
}

// A folder this process cannot write is still read; saving there fails
// cleanly, and a save cut short there is refused rather than guessed at.
TEST_F(SaveTest, AReadOnlyFolderLoadsAndRefusesToSave) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: permission bits and setpriv; FilesTest.WindowsASaveOntoAReadOnlyOrHeldFileSaysWhyAndChangesNothing covers Windows";
#else
    std::vector<std::string> asOtherUser;
    if (geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs setpriv to drop root";
        asOtherUser = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        // A copy the other user can reach whatever the build folder's permissions.
        childProgram_ = dir_.path() / "save_child";
        fs::copy_file(ORVEL_SAVE_CHILD, childProgram_);
    }
    fs::permissions(folder_, fs::perms(0555));
    const ChildRun load = Child("", {}, asOtherUser);
    EXPECT_EQ(load.status, 0) << load.err;
    const ChildRun save = Child(std::to_string(kNewValue), {}, asOtherUser);
    EXPECT_EQ(save.status, 1);
    EXPECT_NE(save.err.find("書き込めません"), std::string::npos) << save.err;
    EXPECT_EQ(Files(), original_);

    fs::permissions(folder_, fs::perms(0755));
    test::WriteTestFile(folder_ / ".orvel-save", Bytes{'o', 'r'});
    fs::permissions(folder_, fs::perms(0555));
    const ChildRun stuck = Child("", {}, asOtherUser);
    EXPECT_EQ(stuck.status, 1);
    EXPECT_NE(stuck.err.find("直せません"), std::string::npos) << stuck.err;
    fs::permissions(folder_, fs::perms(0755));
#endif
}

// Journals that are not what a save writes: the load refuses them with one
// message, the same for both journals, and leaves them and the game files
// alone, except one cut short while being written, which no file was touched
// after.
TEST_F(SaveTest, JournalsThatCannotBeUnderstoodAreRefused) {
    const std::string id = "0123456789abcdef";
    const std::string head = "orvel-save 1\nid " + id + "\n";
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"another format", "orvel-save 2\nid " + id + "\nfile 1 1 sndata.n6p\nend\n"},
        {"a short id", "orvel-save 1\nid 0123\nfile 1 1 sndata.n6p\nend\n"},
        {"a name outside the folder", head + "file 1 1 ../sndata.n6p\nend\n"},
        {"a path", head + "file 1 1 /etc/passwd\nend\n"},
        {"the parent folder", head + "file 0 1 ..\nend\n"},
        {"a flag that is not 0 or 1", head + "file 2 1 sndata.n6p\nend\n"},
        {"a backup of no file of the save", head + "file 1 1 sndata.n6p\nbackup taiki.n6p\nend\n"},
        {"a file named twice", head + "file 1 1 sndata.n6p\nfile 1 1 sndata.n6p\nend\n"},
        {"an unknown line", head + "rename a b\nend\n"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"text of another kind", "hello\n"},
        {"an unfinished line of no journal", head + "file 1 1 sndata.n6p\nrena"},
        {"a bad line before the cut", head + "rename a b\nfile 1 1 sndata.n6p\n"},
    };
    for (const char* journal : {".orvel-save", ".orvel-saved"}) {
        for (const auto& c : refused) {
            SCOPED_TRACE(std::string(journal) + ": " + c.what);
            test::WriteTestFile(folder_ / journal, Bytes(c.text.begin(), c.text.end()));
            try {
                Load();
                ADD_FAILURE() << "loaded";
            } catch (const OrvelError& error) {
                EXPECT_EQ(error.description(), kMsgUnreadableSaveJournal + (folder_ / journal).string());
            }
            EXPECT_TRUE(sink_.messages.empty());
            EXPECT_TRUE(fs::exists(folder_ / journal));
            EXPECT_EQ(Files(), original_);
            fs::remove(folder_ / journal);
        }
    }
    fs::create_directory(folder_ / ".orvel-save");
    EXPECT_THROW(Load(), OrvelError);
    fs::remove(folder_ / ".orvel-save");

    // A journal that is the start of one: the save stopped before any file.
    // Only a journal being written can be cut short: .orvel-saved never is.
    for (const std::string& cut : {std::string(), std::string("orv"), head.substr(0, 20), head,
                                   head + "file 1 1 sndata.n6p\nfi", head + "file 1 1 sndata.n6p\nen"}) {
        SCOPED_TRACE(cut);
        test::WriteTestFile(folder_ / ".orvel-save", Bytes(cut.begin(), cut.end()));
        sink_.messages.clear();
        Load();
        ASSERT_EQ(sink_.messages.size(), 1u);
        EXPECT_EQ(sink_.messages[0].text, kMsgUnfinishedSaveJournal + (folder_ / ".orvel-save").string());
        EXPECT_EQ(Files(), original_);
        EXPECT_EQ(Names(folder_), kGameFiles);

        test::WriteTestFile(folder_ / ".orvel-saved", Bytes(cut.begin(), cut.end()));
        EXPECT_THROW(Load(), OrvelError);
        fs::remove(folder_ / ".orvel-saved");
    }
}

}  // namespace
}  // namespace orvel
