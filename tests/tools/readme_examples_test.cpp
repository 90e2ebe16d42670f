#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "exchange_fixture.h"
#include "support/test_paths.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
constexpr std::string_view kCodeIndent = "    ";

// The command lines of the README's orvel-tool examples: the indented block
// after the paragraph that starts "Examples.", without comments.
std::vector<std::string> ExampleCommands() {
    const std::string readme = ReadText(SourcePath("README.md"));
    std::istringstream in(readme.substr(readme.find("## orvel-tool")));
    std::vector<std::string> commands;
    bool inExamples = false;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Examples.", 0) == 0) inExamples = true;
        if (!inExamples) continue;
        const bool code = line.rfind(kCodeIndent, 0) == 0;
        if (inBlock && !code && !line.empty()) break;
        inBlock = inBlock || code;
        if (!code) continue;
        const std::string command = line.substr(kCodeIndent.size());
        if (command.rfind('#', 0) != 0) commands.push_back(command);
    }
    return commands;
}

// Runs one line through bash in `home`, as a user whose home it is, with the
// built orvel-tool first on the path.
int RunAsWritten(const fs::path& home, const std::string& command) {
    const fs::path script = home / "example.sh";
    WriteText(script, "set -e\n" + command + "\n");
    const std::string tools = fs::path(ORVEL_TOOL_PATH).parent_path().string();
    const std::string shell = "cd '" + home.string() + "' && HOME='" + home.string() + "' PATH='" + tools +
                              "':\"$PATH\" bash example.sh > /dev/null";
    const int status = std::system(shell.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

TEST(ReadmeExamples, RunAsWrittenOnASampleFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: the README's examples are bash command lines";
#else
    const std::vector<std::string> commands = ExampleCommands();
    ASSERT_GE(commands.size(), 10u);
    EXPECT_EQ(commands.front(), "orvel-tool make-sample ~/tenshouki");
    TempDir home;
    for (const std::string& command : commands) {
        EXPECT_EQ(RunAsWritten(home.path(), command), 0) << command;
    }
    const fs::path game = home.path() / "tenshouki";
    EXPECT_EQ(RunOrvelTool({"info", game.string()}).status, 0);
    EXPECT_TRUE(fs::exists(home.path() / "crests.png"));
    // The deliberate import into scenario 2 and the pack both kept the original.
    EXPECT_TRUE(fs::exists(game / "sndata.n6p.bak"));
#endif
}

}  // namespace
}  // namespace orvel::test
