/*
 * Runs orvel-tool commands against a temporary folder and checks where their output may go and
 * what happens when it cannot be written. The fixture puts a sample game in a subfolder, records
 * the bytes of its three files, and leaves the space beside it for links, devices, pipes and
 * folders. Exports of one fixed table are compared with a plain-file export of the same table, so
 * only the kind of target varies. The last tests make standard output itself fail, first inside
 * this process through a stream buffer, then in a child process through a redirection.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <streambuf>

#include "exchange_fixture.h"
#include "output.h"
#include "sample/sample_game.h"
#include "support/test_paths.h"
#include "tool_process.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

// A game folder with all three files, and room beside it for outputs.
class OutputSafety : public ::testing::Test {
protected:
    // The files are read in the same order as in GameFiles, so the two vectors can be compared
    // element by element.
    void SetUp() override {
        WriteSampleGame(game());
        for (const char* file : {kSndataFile, kTaikiFile, kKamonFile}) before_.push_back(ReadText(game() / file));
    }

    fs::path game() const { return dir_.path() / "game"; }
    fs::path Path(const std::string& name) const { return dir_.path() / name; }

    std::vector<std::string> GameFiles() const {
        std::vector<std::string> files;
        for (const char* file : {kSndataFile, kTaikiFile, kKamonFile}) files.push_back(ReadText(game() / file));
        return files;
    }

    ToolRun ExportTo(const fs::path& target) const {
        return RunOrvelTool({"csv-export", game().string(), "--scenario", "1", "--table", "kah", target.string()});
    }

    // Gives the reference bytes by exporting to an ordinary file. The status check is an EXPECT
    // because a fatal assertion cannot be used in a function that returns a value.
    std::string ExportedText() const {
        const fs::path plain = Path("plain.csv");
        EXPECT_EQ(ExportTo(plain).status, tool::kExitOk);
        return ReadText(plain);
    }

    TempDir dir_;
    std::vector<std::string> before_;
};

TEST_F(OutputSafety, NoCommandWritesOverAGameFile) {
    ORVEL_SKIP_ON_WINDOWS("links need privilege on Windows");
    WriteText(Path("block.bin"), std::string(10, 'x'));
    WriteText(game() / "sndata.n6p.bak", "kept");
    fs::create_symlink(game() / kSndataFile, Path("link.csv"));
    fs::create_directory(Path("blocks"));
    // The unpack case writes its blocks into this folder, so a block file named 000.bin would go
    // through the link into the game's own file.
    fs::create_symlink(game() / kTaikiFile, Path("blocks") / "000.bin");
    const std::string folder = game().string();
    const struct {
        const char* what;
        std::vector<std::string> args;
        // The path the message must give. For a link it is the game file the link leads to, not
        // the link.
        fs::path named;
    } cases[] = {
        {"csv-export onto sndata.n6p",
         {"csv-export", folder, "--scenario", "1", "--table", "bso", (game() / kSndataFile).string()},
         game() / kSndataFile},
        {"crest-sheet onto taiki.n6p", {"crest-sheet", folder, (game() / kTaikiFile).string()}, game() / kTaikiFile},
        {"crest-sheet onto kamon2.n6p", {"crest-sheet", folder, (game() / kKamonFile).string()}, game() / kKamonFile},
        {"another case, the same file on Windows",
         {"csv-export", folder, "--scenario", "1", "--table", "bso", (game() / "SNDATA.N6P").string()},
         game() / "SNDATA.N6P"},
        {"the backup", {"crest-sheet", folder, (game() / "sndata.n6p.bak").string()}, game() / "sndata.n6p.bak"},
        {"a link to a game file",
         {"csv-export", folder, "--scenario", "1", "--table", "kah", Path("link.csv").string()},
         game() / kSndataFile},
        {"pack onto kamon2.n6p", {"pack", (game() / kKamonFile).string(), Path("block.bin").string()}, game() / kKamonFile},
        {"unpack over a link to a game file",
         {"unpack", (game() / kSndataFile).string(), Path("blocks").string()},
         game() / kTaikiFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = RunOrvelTool(c.args);
        EXPECT_EQ(run.status, tool::kExitFailure);
        EXPECT_NE(run.err.find(c.named.string() + " is a game file"), std::string::npos) << run.err;
        EXPECT_EQ(GameFiles(), before_);
        EXPECT_EQ(ReadText(game() / "sndata.n6p.bak"), "kept");
        // Where file names are case-sensitive, the upper-case name would be a new file, so its
        // absence shows that the refusal came before anything was created.
        EXPECT_FALSE(fs::exists(game() / "SNDATA.N6P"));
    }
    EXPECT_TRUE(fs::is_symlink(Path("link.csv")));
}

TEST_F(OutputSafety, ALinkIsFollowedAndStaysALink) {
    ORVEL_SKIP_ON_WINDOWS("links need privilege on Windows");
    const std::string csv = ExportedText();
    WriteText(Path("real.csv"), "old");
    // Relative link targets resolve against the folder of the link. real.csv exists and must be
    // overwritten; later.csv does not, so the export through the dangling link has to create it.
    fs::create_symlink("real.csv", Path("link.csv"));
    fs::create_symlink("later.csv", Path("dangling.csv"));
    for (const char* link : {"link.csv", "dangling.csv"}) {
        SCOPED_TRACE(link);
        ASSERT_EQ(ExportTo(Path(link)).status, tool::kExitOk);
        EXPECT_TRUE(fs::is_symlink(Path(link)));
        EXPECT_EQ(ReadText(Path(link)), csv);
    }
    EXPECT_EQ(ReadText(Path("real.csv")), csv);
    EXPECT_EQ(ReadText(Path("later.csv")), csv);
}

#ifndef _WIN32
// Device nodes of the test's own, so that a fault replaces nothing of the system's.
bool MakeDevice(const fs::path& path, unsigned minor) {
    constexpr unsigned kMemoryDevices = 1;
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(kMemoryDevices, minor)) == 0;
}
#endif

TEST_F(OutputSafety, ADeviceIsWrittenThroughAndAFailedWriteIsAFailure) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: device nodes (mknod)";
#else
    constexpr unsigned kNullMinor = 3;
    constexpr unsigned kFullMinor = 7;
    if (!MakeDevice(Path("null"), kNullMinor) || !MakeDevice(Path("full"), kFullMinor)) {
        GTEST_SKIP() << "no device nodes can be made here";
    }
    // The null device accepts all bytes, while the full device fails each write for lack of space.
    // Both must still be character devices afterwards: writing a temporary file and renaming it
    // over the target would leave a regular file there.
    EXPECT_EQ(ExportTo(Path("null")).status, tool::kExitOk);
    const ToolRun full = ExportTo(Path("full"));
    EXPECT_EQ(full.status, tool::kExitFailure);
    EXPECT_NE(full.err.find("cannot write " + Path("full").string()), std::string::npos) << full.err;
    for (const char* device : {"null", "full"}) EXPECT_TRUE(fs::is_character_file(Path(device))) << device;
#endif
}

TEST_F(OutputSafety, APipeGetsTheBytesAndStaysAPipe) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: named pipes (mkfifo)";
#else
    const std::string csv = ExportedText();
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    // Opening a named pipe for writing waits until a reader has it open, so the reader runs on its
    // own thread and starts before the export. It finishes at end of file, when the export closes
    // its end.
    auto received = std::async(std::launch::async, [&] { return ReadText(Path("pipe")); });
    EXPECT_EQ(ExportTo(Path("pipe")).status, tool::kExitOk);
    EXPECT_EQ(received.get(), csv);
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
#endif
}

TEST_F(OutputSafety, AFolderIsRefused) {
    fs::create_directory(Path("out.csv"));
    const ToolRun run = ExportTo(Path("out.csv"));
    EXPECT_EQ(run.status, tool::kExitFailure);
    EXPECT_NE(run.err.find(Path("out.csv").string() + " is a folder"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(Path("out.csv")));
}

TEST_F(OutputSafety, DashIsTheStandardOutput) {
    const std::string csv = ExportedText();
    const ToolRun exported = ExportTo(tool::kStandardOutput);
    ASSERT_EQ(exported.status, tool::kExitOk) << exported.err;
    // Exact equality also shows that no status line is mixed into the table on standard output.
    EXPECT_EQ(exported.out, csv);
    const ToolRun sheet = RunOrvelTool({"crest-sheet", game().string(), "-"});
    ASSERT_EQ(sheet.status, tool::kExitOk) << sheet.err;
    EXPECT_EQ(sheet.out.substr(0, 4), "\x89PNG");
    // A dash taken for a file name would have made a file in the working directory.
    EXPECT_FALSE(fs::exists("-"));
}

// A stream whose every write fails, as on a full disk.
class FailingBuffer : public std::streambuf {
protected:
    // Returning end-of-file here and zero from xsputn covers both ways a stream hands over
    // characters, singly and in blocks; either one sets the stream's error state.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(OutputSafety, EveryCommandFailsWhenItsStandardOutputCannotBeWritten) {
    const std::string folder = game().string();
    // The export to kni.csv belongs here as well: its table goes to a file, yet the command must
    // still report that standard output failed.
    const std::vector<std::vector<std::string>> commands = {
        {"info", folder},
        {"dump", folder, "--scenario", "2"},
        {"csv-export", folder, "--scenario", "1", "--table", "kni", "-"},
        {"csv-export", folder, "--scenario", "1", "--table", "kni", Path("kni.csv").string()},
        {"help"},
        {"dump", "--help"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        FailingBuffer buffer;
        std::ostream out(&buffer);
        std::ostringstream err;
        tool::CommandIo io{out, err};
        EXPECT_EQ(tool::RunTool(args, io), tool::kExitFailure);
        EXPECT_NE(err.str().find("cannot write the standard output"), std::string::npos) << err.str();
    }
}

TEST_F(OutputSafety, TheProgramFailsOnAFullStandardOutput) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: /dev/full";
#else
    // Output can sit in a buffer until the process flushes it, so the exit status is right only if
    // the failure of a late flush is noticed too. The run into /dev/null is the control that the
    // same command succeeds otherwise.
    EXPECT_EQ(RunToolProcess("dump " + Quoted(game().string()) + " > /dev/full 2>/dev/null"), tool::kExitFailure);
    EXPECT_EQ(RunToolProcess("info " + Quoted(game().string()) + " > /dev/full 2>/dev/null"), tool::kExitFailure);
    EXPECT_EQ(RunToolProcess("info " + Quoted(game().string()) + " > /dev/null"), tool::kExitOk);
#endif
}

}  // namespace
}  // namespace orvel::test
