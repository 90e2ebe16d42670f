/*
 * Drives the diff and apply commands over two copies of one sample folder. EditNewCopy changes
 * "new" through csv-import and load, Diff writes the difference to mod.json, and the tests apply
 * that patch to "old" and compare the archives of both folders. Edits have to come before Diff,
 * and Diff before an apply, since each step reads what the one before left on disk. The refusal
 * tests also take the archive contents beforehand, to show that a failed command wrote nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/csv.h"
#include "exchange/dump.h"
#include "exchange_fixture.h"
#include "sample/sample_game.h"
#include "support/test_paths.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

// Two copies of the sample folder: "old" as made, "new" edited through the
// tool as a modder would.
class PatchCommands : public testing::Test {
protected:
    void SetUp() override {
        WriteSampleGame(oldDir());
        // Copied and not generated a second time, so a later difference between the folders can
        // only come from an edit.
        fs::copy(oldDir(), newDir());
    }

    fs::path oldDir() const { return dir_.path() / "old"; }
    fs::path newDir() const { return dir_.path() / "new"; }
    fs::path file(const char* name) const { return dir_.path() / name; }

    static ToolRun Run(const std::vector<std::string>& args) { return RunOrvelTool(args); }

    // General 2's warTalent, general 3's given name and general 4's 焼討 in
    // scenario 1 by csv-import; one diplomacy cell and an inserted appearance entry in
    // scenario 2 by load.
    void EditNewCopy() const {
        // Exports the table, changes cells in memory and imports the result, so the edits pass
        // through the tool's own reading and writing.
        const fs::path csv = file("bso.csv");
        ASSERT_EQ(Run({"csv-export", newDir().string(), "--scenario", "1", "--table", "bso", csv.string()}).status, 0);
        std::vector<exchange::CsvRow> rows = exchange::ParseCsv(ReadText(csv));
        // Row 0 is the header, which makes rows[n] the row of general n. A name that is not in the
        // header would give an index one past the last cell, so the names used below must match it
        // exactly.
        const auto column = [&](std::string_view name) {
            const auto& header = rows[0].cells;
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        };
        // Picks a value that differs from the present one: "83" becomes "84", and anything else
        // becomes "83".
        rows[2].cells[column("warTalent")] = rows[2].cells[column("warTalent")] == "83" ? "84" : "83";
        rows[3].cells[column("givenNameText")] = "信忠";
        std::string& skill = rows[4].cells[column("skillYakiuchi")];
        skill = skill == "0" ? "1" : "0";
        std::string edited;
        for (const exchange::CsvRow& row : rows) exchange::AppendCsvRow(edited, row.cells);
        WriteText(csv, edited);
        ASSERT_EQ(Run({"csv-import", newDir().string(), "--scenario", "1", "--table", "bso", csv.string()}).status, 0);

        GameData data = LoadGameData(newDir());
        // The remainder keeps the cell in 0..15 and still changes it: 7 becomes 8, and 15 wraps to
        // 0.
        data.scn[1].gko(3).cells(5) = static_cast<std::uint8_t>((data.scn[1].gko(3).cells(5) + 1) % 16);
        // A copy of the last entry goes in at index 1, so the text form lists it as an added entry
        // 002.
        data.tik[1].entries.insert(data.tik[1].entries.begin() + 1, data.tik[1].entries.back());
        // The scenario stores the length of the list separately, so it has to follow the
        // insertion. It then counts as a change of its own in the patch.
        data.scn[1].evt.tbushouCount = data.tik[1].count();
        const fs::path dump = file("dump.json");
        // The edited game exists only in memory up to here; the load command below is what saves
        // it to "new".
        WriteText(dump, exchange::DumpJson(data, 2));
        ASSERT_EQ(Run({"load", newDir().string(), dump.string()}).status, 0);
    }

    ToolRun Diff() const {
        const ToolRun run = Run({"diff", oldDir().string(), newDir().string(), "-o", file("mod.json").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }

    TempDir dir_;
};

TEST_F(PatchCommands, APatchTurnsTheOtherCopyIntoTheSameFiles) {
    EditNewCopy();
    const ToolRun diff = Diff();
    // The six are the three edited fields of generals, the diplomacy cell, the entry count of
    // scenario 2, and its appearance list, which counts as one change.
    EXPECT_NE(diff.err.find("orvel-tool diff: 6 changes in 2 scenarios"), std::string::npos) << diff.err;

    const ToolRun apply = Run({"apply", oldDir().string(), file("mod.json").string()});
    ASSERT_EQ(apply.status, 0) << apply.err;
    EXPECT_NE(apply.out.find("applied 6 changes\n"), std::string::npos) << apply.out;
    EXPECT_EQ(ArchiveContents(oldDir()), ArchiveContents(newDir()));

    // The target now holds the new values, so a second run finds nothing to do and still succeeds.
    const ToolRun again = Run({"apply", oldDir().string(), file("mod.json").string()});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("already applied"), std::string::npos) << again.out;
}

TEST_F(PatchCommands, TextFormReadsWellAndDiffAloneComparesWithTheBackups) {
    EditNewCopy();
    const ToolRun text = Run({"diff", oldDir().string(), newDir().string(), "--text"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("シナリオ1 武将 003 "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" 名 「"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("」 → 「信忠」\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("シナリオ2 未登場武将 一覧 "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  + 002 - "), std::string::npos) << text.out;

    // The first save in "new" kept the sample's files as backups.
    const ToolRun own = Run({"diff", newDir().string(), "--text"});
    EXPECT_EQ(own.status, 0) << own.err;
    // EditNewCopy saves twice. The backups match the untouched "old" copy only if the second save
    // left those of the first in place.
    EXPECT_EQ(own.out, text.out);
    const ToolRun named = Run({"diff", (newDir() / "sndata.n6p.bak").string(), newDir().string(), "--text"});
    EXPECT_EQ(named.out, text.out);

    // "old" has not been saved through the tool, so it has no backups. That is reported as no
    // changes, not as an error.
    const ToolRun untouched = Run({"diff", oldDir().string()});
    EXPECT_EQ(untouched.status, 0);
    EXPECT_NE(untouched.err.find("no backups in"), std::string::npos) << untouched.err;
    EXPECT_NE(untouched.err.find("no changes"), std::string::npos) << untouched.err;
}

TEST_F(PatchCommands, ADifferentTargetIsRefusedCleanlyUnlessTold) {
    EditNewCopy();
    Diff();
    // The target's general 2 was changed otherwise.
    GameData target = LoadGameData(oldDir());
    target.scn[0].bso(2).warTalent = 1;
    // The contents are taken after this save, so the later comparison covers only what apply does.
    WriteGameFolder(target, oldDir());
    const std::vector<std::string> before = ArchiveContents(oldDir());

    const ToolRun refused = Run({"apply", oldDir().string(), file("mod.json").string()});
    EXPECT_EQ(refused.status, tool::kExitFailure);
    EXPECT_NE(refused.err.find("conflict: scenario 1 bso 2 warTalent: the patch expects "), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("the folder has 1 "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nothing written"), std::string::npos) << refused.err;
    EXPECT_EQ(ArchiveContents(oldDir()), before);

    // The two options give opposite answers to a conflict, so together they are a usage error.
    const ToolRun both = Run({"apply", oldDir().string(), file("mod.json").string(), "--force", "--skip-conflicts"});
    EXPECT_EQ(both.status, tool::kExitUsage);

    const ToolRun skipped = Run({"apply", oldDir().string(), file("mod.json").string(), "--skip-conflicts"});
    ASSERT_EQ(skipped.status, 0) << skipped.err;
    // One of the six changes conflicts and is left out, which leaves five; general 2 keeps the
    // value 1.
    EXPECT_NE(skipped.out.find("applied 5 changes (1 conflict skipped)"), std::string::npos) << skipped.out;
    EXPECT_EQ(LoadGameData(oldDir()).scn[0].bso(2).warTalent, 1);

    // Five changes are already in place after the previous run, so forcing only has to overwrite
    // the one that was skipped.
    const ToolRun forced = Run({"apply", oldDir().string(), file("mod.json").string(), "--force"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(ArchiveContents(oldDir()), ArchiveContents(newDir()));
}

TEST_F(PatchCommands, ReverseUndoesAnAppliedPatch) {
    EditNewCopy();
    Diff();
    const std::vector<std::string> original = ArchiveContents(oldDir());
    ASSERT_EQ(Run({"apply", oldDir().string(), file("mod.json").string()}).status, 0);
    const ToolRun undo = Run({"apply", oldDir().string(), file("mod.json").string(), "--reverse"});
    ASSERT_EQ(undo.status, 0) << undo.err;
    EXPECT_NE(undo.out.find("undid 6 changes"), std::string::npos) << undo.out;
    // The archives return to their original bytes, so a second reverse finds the old values
    // already there.
    EXPECT_EQ(ArchiveContents(oldDir()), original);
    EXPECT_NE(Run({"apply", oldDir().string(), file("mod.json").string(), "--reverse"}).out.find("already undone"),
              std::string::npos);
}

TEST_F(PatchCommands, ABadChangeWritesNothingAndIsNamed) {
    EditNewCopy();
    Diff();
    std::string json = ReadText(file("mod.json"));
    const std::string from = "\"field\": \"warTalent\"";
    // The misspelt name leaves the JSON well formed, so the failure comes from looking up the
    // field. --force overrides differing values, not an unknown field.
    json.replace(json.find(from), from.size(), "\"field\": \"warTalant\"");
    WriteText(file("bad.json"), json);
    const std::vector<std::string> before = ArchiveContents(oldDir());
    const ToolRun run = Run({"apply", oldDir().string(), file("bad.json").string(), "--force"});
    EXPECT_EQ(run.status, tool::kExitFailure);
    EXPECT_NE(run.err.find("orvel-tool apply: scenario 1 bso 2 warTalant: unknown field"), std::string::npos) << run.err;
    EXPECT_EQ(ArchiveContents(oldDir()), before);
    // A backup would show that a save had begun, so its absence places the refusal before any
    // writing.
    EXPECT_FALSE(fs::exists(oldDir() / "sndata.n6p.bak"));
}

TEST_F(PatchCommands, DiffNeverWritesOverAGameFile) {
    const std::vector<std::string> before = ArchiveContents(oldDir());
    const ToolRun run = Run({"diff", oldDir().string(), newDir().string(), "-o", (oldDir() / "sndata.n6p").string()});
    // The output path is one of the files being compared, so writing there would destroy an input
    // of the diff.
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(ArchiveContents(oldDir()), before);
    EXPECT_NE(Run({"diff", file("nowhere").string()}).status, 0);
}

}  // namespace
}  // namespace orvel::test
