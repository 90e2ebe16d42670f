/*
 * Checks what a user of the command line sees: the exit status, the wording of errors and help,
 * and the stream that carries them. Tests on the CommandLine fixture go through RunOrvelTool and
 * have one sample game made for the whole suite, so they must not alter it; the test that damages
 * files builds its own copy. The last test starts the built tool through a shell instead, because
 * it needs a different user.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <functional>

#include "archive/messages.h"
#include "exchange_fixture.h"
#include "sample/sample_game.h"
#include "support/test_paths.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempDir;
        WriteSampleGame(game());
    }
    static void TearDownTestSuite() { delete folder_; }
    static fs::path game() { return folder_->path() / "game"; }

    // A pointer lets the folder be made in SetUpTestSuite and removed in TearDownTestSuite, not
    // during static initialization.
    static TempDir* folder_;
};

TempDir* CommandLine::folder_ = nullptr;

TEST_F(CommandLine, UsageErrorsSayWhatWasWrong) {
    const std::string g = game().string();
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"dump"}, "GAMEDIR is required"},
        {{"dump", g, "--scenario=0"}, "--scenario: scenarios are numbered from 1 as the game shows them, not 0"},
        {{"dump", g, "--scenario", "x"}, "not x"},
        {{"dump", g, "--scenario", "2", "--scenario", "3"}, "--scenario given 2 times; give it once"},
        {{"csv-export", g, "--table", "kah", "--scenario=1", "--table", "kni", "out.csv"}, "--table given 2 times"},
        {{"dump", g, "--bogus"}, "--bogus"},
        {{"dump", g, "extra"}, "extra"},
        {{"info", (game() / "missing").string()}, "no such folder: "},
        {{"info", (game() / kSndataFile).string()}, "not a folder: "},
        {{"csv-export", g, "--scenario", "1", "--table", "xyz", "out.csv"}, "--table: one of bso|sro"},
        {{"csv-import", g, "--table", "bso", "in.csv"}, "--scenario is required"},
        {{"pack", "a.n6p"}, "FILE is required"},
        {{"unpack", "-x", "a.n6p", "dir"}, "-x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 2 ? c.args[2] : c.args[0]);
        const ToolRun run = RunOrvelTool(c.args);
        EXPECT_EQ(run.status, tool::kExitUsage);
        // rfind with position 0 tests for a prefix: it returns 0 on a match at the start and npos
        // otherwise.
        EXPECT_EQ(run.err.rfind("orvel-tool " + c.args[0] + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: orvel-tool " + c.args[0]), std::string::npos) << run.err;
    }
}

TEST_F(CommandLine, OptionsTakeTheirValueAfterAnEqualsSign) {
    const ToolRun spaced = RunOrvelTool({"dump", game().string(), "--scenario", "4"});
    // The option also moves ahead of the folder, so equal output shows that neither the form nor
    // the position matters.
    const ToolRun joined = RunOrvelTool({"dump", "--scenario=4", game().string()});
    ASSERT_EQ(joined.status, tool::kExitOk) << joined.err;
    EXPECT_EQ(joined.out, spaced.out);
    EXPECT_NE(joined.out.find("\"scenario\": 4"), std::string::npos);
}

TEST_F(CommandLine, DoubleDashEndsTheOptions) {
    TempDir dir;
    const fs::path previous = fs::current_path();
    // The operand must begin with a dash to look like an option, which an absolute path cannot, so
    // the tool runs with the scratch folder as its working directory. The old one is restored
    // before the ASSERT, whose early return would otherwise leave later tests in a removed folder.
    fs::current_path(dir.path());
    const ToolRun run = RunOrvelTool({"csv-export", game().string(), "--scenario", "1", "--table", "kni", "--", "-odd.csv"});
    fs::current_path(previous);
    ASSERT_EQ(run.status, tool::kExitOk) << run.err;
    EXPECT_TRUE(fs::exists(dir.path() / "-odd.csv"));
}

TEST_F(CommandLine, HelpForEveryCommand) {
    const ToolRun list = RunOrvelTool({"help"});
    ASSERT_EQ(list.status, tool::kExitOk);
    EXPECT_EQ(RunOrvelTool({"--help"}).out, list.out);
    EXPECT_EQ(RunOrvelTool({}).status, tool::kExitUsage);
    for (const tool::Command& command : tool::Commands()) {
        SCOPED_TRACE(command.name);
        // The newline pins the end of the line, so a usage text followed by anything more does not
        // match.
        EXPECT_NE(list.out.find("  " + command.usage + "\n"), std::string::npos);
        const ToolRun help = RunOrvelTool({"help", command.name});
        ASSERT_EQ(help.status, tool::kExitOk);
        EXPECT_EQ(help.out.rfind("usage: orvel-tool " + command.usage + "\n", 0), 0u) << help.out;
        EXPECT_NE(help.out.find(command.description), std::string::npos);
        EXPECT_EQ(RunOrvelTool({command.name, "--help"}).out, help.out);
    }
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"help", "bogus"}, {"bogus"}}) {
        const ToolRun run = RunOrvelTool(wrong);
        EXPECT_EQ(run.status, tool::kExitUsage);
        EXPECT_NE(run.err.find("unknown command 'bogus'"), std::string::npos) << run.err;
    }
}

TEST_F(CommandLine, FailuresNameTheCommandAndTheFileWithoutProcedureNames) {
    TempDir dir;
    WriteSampleGame(dir.path());
    const fs::path sndata = dir.path() / kSndataFile;
    const fs::path taiki = dir.path() / kTaikiFile;
    const fs::path kamon = dir.path() / kKamonFile;
    const std::string original = ReadText(sndata);
    const struct {
        const char* what;
        std::function<void()> damage;
        fs::path named;
        const char* says;
    } cases[] = {
        {"missing sndata.n6p", [&] { fs::remove(sndata); }, sndata, kMsgFileMissing},
        {"missing kamon2.n6p", [&] { fs::remove(kamon); }, kamon, kMsgFileMissing},
        {"a folder for taiki.n6p",
         [&] {
             fs::remove(taiki);
             fs::create_directory(taiki);
         },
         taiki, "フォルダー"},
        {"a damaged sndata.n6p", [&] { WriteText(sndata, original.substr(0, 500)); }, sndata, ""},
    };
    // The damage functions run after the folder is rebuilt, so no case sees the harm done by an
    // earlier one. The empty `says` of the last case matches any text; there the file name and the
    // format are what is tested.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path());
        WriteSampleGame(dir.path());
        c.damage();
        const ToolRun run = RunOrvelTool({"info", dir.path().string()});
        EXPECT_EQ(run.status, tool::kExitFailure);
        EXPECT_EQ(run.err.rfind("orvel-tool info: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.named.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        for (const char* internal : {"(Sub_", "(GFnc_", "(Fnc_", kTitleInputError}) {
            EXPECT_EQ(run.err.find(internal), std::string::npos) << run.err;
        }
        // A single newline means that the failure is reported without the usage text that goes
        // with a usage error.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    }
}

// Permission bits stop only other users: the tool runs as nobody here.
TEST(CommandLineAsUser, AnUnreadableGameFileSaysSo) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: permission bits and setpriv";
#else
    // Root reads files whatever their mode, so the tool has to run as another user, and switching
    // to one takes root's privilege.
    if (::geteuid() != 0 || std::system("command -v setpriv > /dev/null") != 0) {
        GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    }
    TempDir dir;
    WriteSampleGame(dir.path() / "game");
    const fs::path sndata = dir.path() / "game" / kSndataFile;
    // Another user must be able to enter both folders to reach the file; otherwise the failure
    // would concern a folder and not sndata.
    for (const fs::path& folder : {dir.path(), dir.path() / "game"}) {
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }
    fs::permissions(sndata, fs::perms::none);
    const fs::path err = dir.path() / "err.txt";
    // The shell opens err.txt as root before setpriv changes the user, since user 65534 cannot
    // write in this folder. Single quotes keep paths with spaces whole.
    const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups '" + std::string(ORVEL_TOOL_PATH) +
                                "' info '" + (dir.path() / "game").string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, so the macros take the exit code out of it: on Linux,
    // exit code 1 arrives as 256.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == tool::kExitFailure) << status;
    const std::string message = ReadText(err);
    EXPECT_NE(message.find("ファイルを読み込めません: " + sndata.string()), std::string::npos) << message;
#endif
}

}  // namespace
}  // namespace orvel::test
