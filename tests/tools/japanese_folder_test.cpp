// A game folder whose name is Japanese, given to the program on its command
// line: the name must reach the files intact and come back in its output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archive/utf8_path.h"
#include "exchange_fixture.h"
#include "support/test_paths.h"
#include "tool_process.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

TEST(JapaneseFolder, TheProgramMakesReadsAndResavesIt) {
    TempDir dir;
    const fs::path game = dir.path() / PathFromUtf8("天翔記");
    const std::string folder = game.string();
    const fs::path out = dir.path() / "out.txt";
    const std::string toOut = " > " + Quoted(out.string());

    ASSERT_EQ(RunToolProcess("make-sample " + Quoted(folder) + toOut), tool::kExitOk) << ReadText(out);
    ASSERT_TRUE(fs::exists(game / kSndataFile));
    const std::vector<std::string> made = ArchiveContents(game);

    ASSERT_EQ(RunToolProcess("info " + Quoted(folder) + toOut), tool::kExitOk);
    const ToolRun info = RunOrvelTool({"info", folder});
    EXPECT_EQ(ReadText(out), info.out) << "the same lines, in UTF-8";
    EXPECT_EQ(info.out.rfind(folder + ": ", 0), 0u) << info.out;

    ASSERT_EQ(RunToolProcess("resave " + Quoted(folder) + toOut), tool::kExitOk) << ReadText(out);
    EXPECT_EQ(ArchiveContents(game), made) << "a resave without edits writes the same bytes";
    EXPECT_TRUE(fs::exists(game / "sndata.n6p.bak"));
}

}  // namespace
}  // namespace orvel::test
