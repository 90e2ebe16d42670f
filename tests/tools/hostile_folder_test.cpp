// orvel-tool on game folders that hold something hostile in place of a file:
// each ends, quickly and with its memory bounded, in a message naming the
// file; nothing blocks on a pipe.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/game_folder.h"
#include "sample/sample_game.h"
#include "support/hostile_files.h"
#include "support/test_paths.h"

namespace orvel::tool {
namespace {

namespace fs = std::filesystem;

// Far more than a load of the sample needs (about 4 MiB), far less than
// reading any of the huge files whole would take.
constexpr std::uint64_t kToolDataLimit = std::uint64_t{12} << 20;

const fs::path& Sample() {
    static const test::TempDir dir;
    static const bool written = (WriteSampleGame(dir.path()), true);
    (void)written;
    return dir.path();
}

// orvel-tool ARGUMENTS in a child process, its data segment capped unless
// AddressSanitizer is there.
test::ChildRun RunTool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), ORVEL_TOOL_PATH);
    return test::RunInChild(
        [&] {
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(ORVEL_TOOL_PATH, argv.data());
            return 127;
        },
        test::kUnderAddressSanitizer ? std::nullopt : std::optional(test::DataLimit{kToolDataLimit}));
}

TEST(HostileFolderTest, EveryHostileFileEndsInAMessageNamingIt) {
    ORVEL_SKIP_ON_WINDOWS("pipes, sockets, forked children and memory limits");
    const struct {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        const char* command;
        const char* file;  // the file the message names; nullptr: the command succeeds
        const char* says;
        bool needsLimit = false;
    } cases[] = {
        {"a 2 GiB sndata.n6p", [](const fs::path& d) { test::MakeSparse(d / kSndataFile); }, "info", kSndataFile,
         "大きすぎます"},
        {"a 2 GiB taiki.n6p", [](const fs::path& d) { test::MakeSparse(d / kTaikiFile); }, "info", kTaikiFile,
         "大きすぎます"},
        {"a valid sndata.n6p with a 2 GiB tail, saved",
         [](const fs::path& d) { test::MakeSparse(d / kSndataFile); }, "resave", kSndataFile, "大きすぎます"},
        {"a 2 GiB kamon2.n6p: only its crests are read",
         [](const fs::path& d) { test::MakeSparse(d / kKamonFile); }, "info", nullptr, ""},
        {"a 2 GiB journal", [](const fs::path& d) { test::MakeSparse(d / ".orvel-save"); }, "info", ".orvel-save",
         "記録"},
        {"a garbage journal", [](const fs::path& d) { test::WriteTestFile(d / ".orvel-save", Bytes(64, 0xA5)); },
         "info", ".orvel-save", "記録を読めません。何もせず、ファイルはそのままです"},
        {"a garbage journal of a finished save",
         [](const fs::path& d) { test::WriteTestFile(d / ".orvel-saved", Bytes(64, 0xA5)); }, "info", ".orvel-saved",
         "記録を読めません。何もせず、ファイルはそのままです"},
        {"a pipe for sndata.n6p", [](const fs::path& d) { test::MakeFifo(d / kSndataFile); }, "info", kSndataFile,
         "読み込めません"},
        {"a pipe for taiki.n6p", [](const fs::path& d) { test::MakeFifo(d / kTaikiFile); }, "info", kTaikiFile,
         "読み込めません"},
        {"a pipe for kamon2.n6p", [](const fs::path& d) { test::MakeFifo(d / kKamonFile); }, "info", kKamonFile,
         "読み込めません"},
        {"a pipe for the lock", [](const fs::path& d) { test::MakeFifo(d / ".orvel-lock"); }, "info", ".orvel-lock",
         "読み込めません"},
        {"a pipe for the lock, saved", [](const fs::path& d) { test::MakeFifo(d / ".orvel-lock"); }, "resave",
         ".orvel-lock", "読み込めません"},
        {"a socket for sndata.n6p", [](const fs::path& d) { test::MakeSocket(d / kSndataFile); }, "info",
         kSndataFile, "読み込めません"},
        {"a link to a device for taiki.n6p",
         [](const fs::path& d) {
             fs::remove(d / kTaikiFile);
             fs::create_symlink("/dev/zero", d / kTaikiFile);
         },
         "info", kTaikiFile, "読み込めません"},
        {"a link to a regular file still loads",
         [](const fs::path& d) {
             fs::rename(d / kSndataFile, d / "real.n6p");
             fs::create_symlink("real.n6p", d / kSndataFile);
         },
         "info", nullptr, ""},
        {"an archive of 16 MiB of blocks under a 12 MiB limit",
         [](const fs::path& d) { test::WriteLargeArchive(d / kSndataFile); }, "info", kSndataFile, "メモリが足りません",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsLimit && test::kUnderAddressSanitizer) continue;  // no limit fits beside its shadow memory
        const test::TempDir dir;
        const fs::path folder = dir.path() / "game";
        fs::copy(Sample(), folder);
        c.prepare(folder);
        const test::ChildRun run = RunTool({c.command, folder.string()});
        ASSERT_TRUE(run.exited) << "still running at the deadline, or killed:\n" << run.output;
        if (!c.file) {
            EXPECT_EQ(run.status, 0) << run.output;
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find((folder / c.file).string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder / (std::string(kSndataFile) + ".bak"))) << "nothing saved";
    }
}

// A file named on the command line may be a pipe, as a shell's process
// substitution gives one (/dev/fd/N): it is read to its end. A named pipe
// nobody writes to reads as empty, at once.
TEST(HostileFolderTest, ANamedInputFileMayBeAPipe) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: /dev/fd and named pipes (mkfifo)";
#else
    const test::TempDir dir;
    const fs::path folder = dir.path() / "game";
    fs::copy(Sample(), folder);
    const std::string csv = "scenario,no,nameText\n1,1,古今集\n";
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], csv.data(), csv.size()), static_cast<ssize_t>(csv.size()));
    ::close(ends[1]);
    const test::ChildRun read = RunTool({"csv-import", folder.string(), "--scenario", "1", "--table", "kah",
                                         "/dev/fd/" + std::to_string(ends[0])});
    ::close(ends[0]);
    ASSERT_TRUE(read.exited) << read.output;
    EXPECT_EQ(read.status, 1) << read.output;
    EXPECT_NE(read.output.find("column \"name\" missing"), std::string::npos) << "the table was read:\n" << read.output;

    const fs::path fifo = dir.path() / "kah.csv";
    test::MakeFifo(fifo);
    const test::ChildRun empty =
        RunTool({"csv-import", folder.string(), "--scenario", "1", "--table", "kah", fifo.string()});
    ASSERT_TRUE(empty.exited) << empty.output;
    EXPECT_EQ(empty.status, 1) << empty.output;
    EXPECT_NE(empty.output.find("header"), std::string::npos) << empty.output;
#endif
}

}  // namespace
}  // namespace orvel::tool
