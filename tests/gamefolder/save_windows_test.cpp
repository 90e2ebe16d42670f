// Saving on Windows, with real processes: the folder's lock between two of
// them, and saves killed at any moment, settled by the next load. (The POSIX
// save tests make their faults through a preloaded library instead.)
#ifdef _WIN32
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/messages.h"
#include "archive/os_files.h"
#include "archive/utf8_path.h"
#include "game/game_folder.h"
#include "save_fixture.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstValue = 60;  // the child saves this and the next by turns
constexpr auto kPatience = std::chrono::seconds(20);
constexpr int kRoundsPerStep = 3;

// save_child on `folder` with `arguments`, until it is killed.
class Child {
public:
    Child(const fs::path& folder, const std::string& arguments) {
        std::wstring line = L"\"" + fs::path(ORVEL_SAVE_CHILD).native() + L"\" \"" + folder.native() + L"\" " +
                            PathFromUtf8(arguments).native();
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                    &process_);
    }
    ~Child() { Kill(); }
    bool started() const { return started_; }
    bool Running() const { return started_ && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    // As the task manager ends a process: at once, wherever it is.
    void Kill() {
        if (!started_) return;
        ::TerminateProcess(process_.hProcess, 9);
        ::WaitForSingleObject(process_.hProcess, INFINITE);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
        started_ = false;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

// Waits until `ready` holds or the child has ended.
template <class Ready>
bool WaitFor(const Child& child, Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!ready()) {
        if (!child.Running() || std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

using test::ArchivePair;
using test::Names;

class WindowsSaveTest : public test::SaveFolderTest {};

TEST_F(WindowsSaveTest, TheLockKeepsASecondProcessOutUntilTheFirstEndsInAnyWay) {
    const fs::path lockFile = folder_ / ".orvel-lock";
    Child holder(folder_, "--hold");
    ASSERT_TRUE(holder.started());
    ASSERT_TRUE(WaitFor(holder, [&] { return fs::exists(lockFile); })) << "the child took no lock";
    try {
        os::FileLock::Acquire(lockFile, std::chrono::milliseconds(100), "Test");
        ADD_FAILURE() << "locked by two processes";
    } catch (const OrvelError& error) {
        EXPECT_NE(error.description().find("使用中"), std::string::npos) << error.description();
    }
    holder.Kill();
    EXPECT_FALSE(fs::exists(lockFile)) << "the system removes the lock file with its last handle";
    EXPECT_TRUE(os::FileLock::Acquire(lockFile, std::chrono::milliseconds(0), "Test"));
}

TEST_F(WindowsSaveTest, ASaveKilledAtAnyMomentIsSettledByTheNextLoad) {
    const ArchivePair first = Saved(LoadGameData(folder_), kFirstValue);
    const ArchivePair second = Saved(LoadGameData(folder_), kFirstValue + 1);
    // The child is killed as soon as the folder shows one step of a save: the
    // journal, a new file beside its target, an old file renamed aside, the
    // committed journal.
    const struct {
        const char* step;
        const char* marker;
    } steps[] = {{"journal written", ".orvel-save"}, {"new files", "-new"}, {"old files aside", "-old"},
                 {"committed", ".orvel-saved"}};
    int settled = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const auto showsStep = [&] {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(folder_, ec)) {
                if (entry.path().filename().string().find(step.marker) != std::string::npos) return true;
            }
            return false;
        };
        for (int round = 0; round < kRoundsPerStep; ++round) {
            {
                Child saver(folder_, std::to_string(kFirstValue) + " --repeat");
                ASSERT_TRUE(saver.started());
                WaitFor(saver, showsStep);
                saver.Kill();
            }
            sink_.messages.clear();
            LoadGameData(folder_);
            if (!sink_.messages.empty()) ++settled;
            const ArchivePair now = Files();
            EXPECT_TRUE(now == original_ || now == first || now == second) << "the two archives of one save, whole";
            for (const std::string& name : Names(folder_)) {
                EXPECT_TRUE(name == kSndataFile || name == kTaikiFile || name == "sndata.n6p.bak" ||
                            name == "taiki.n6p.bak")
                    << "left over: " << name;
            }
            for (const char* backup : {"sndata.n6p.bak", "taiki.n6p.bak"}) {
                if (fs::exists(folder_ / backup)) {
                    EXPECT_EQ(test::ReadTestFile(folder_ / backup),
                              std::string_view(backup).starts_with("sndata") ? original_.sndata : original_.taiki);
                }
            }
        }
    }
    RecordProperty("settled", settled);
    EXPECT_GT(settled, 0) << "no kill fell inside a save";
}

TEST_F(WindowsSaveTest, AFolderWithAJapaneseNameLoadsAndSaves) {
    const fs::path japanese = dir_.path() / PathFromUtf8("天翔記");
    fs::create_directory(japanese);
    test::WriteSmallFolder(japanese, 2);
    EXPECT_EQ(japanese.filename().wstring(), L"\u5929\u7FD4\u8A18");
    GameData data = LoadGameData(japanese);
    data.scn[0].hed.startYear = 123;
    GSub_SaveSndata(data.scn, data.tik, japanese);
    EXPECT_EQ(LoadGameData(japanese).scn[0].hed.startYear, 123);
    EXPECT_TRUE(fs::exists(japanese / "sndata.n6p.bak"));
}

}  // namespace
}  // namespace orvel
#endif
