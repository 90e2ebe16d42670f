/*
 * Runs the csv-export and csv-import commands of orvel-tool on a generated game folder and
 * compares the folder before and after. A table travels as text: an export is parsed into rows, a
 * test changes cells by column name, and the rows are written back as CSV and imported. Checks
 * then look at the game data reloaded from disk, at the command's messages, or at the archive
 * contents, which must stay as they were after a refusal. Export and import share one table.csv
 * inside the test's folder, so each overwrites the last one. Two tests need no folder and call the
 * CSV functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "exchange/csv.h"
#include "exchange/csv_table.h"
#include "exchange_fixture.h"
#include "scenario/names.h"
#include "support/test_paths.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;
using exchange::CsvRow;
using exchange::CsvTable;

// An exported table, editable by column name and record number.
class Sheet {
public:
    explicit Sheet(const std::string& csv) : rows_(exchange::ParseCsv(csv)) {}

    // The header is searched anew on each call, so a column that a test has renamed or removed is
    // no longer found under its old name. A missing column throws, which fails the test at the
    // misspelt name instead of editing some other cell.
    std::size_t Column(std::string_view column) const {
        const auto& header = rows_.at(0).cells;
        const auto it = std::find(header.begin(), header.end(), column);
        if (it == header.end()) throw std::runtime_error("no column " + std::string(column));
        return static_cast<std::size_t>(it - header.begin());
    }
    // Goes by position, not by the "no" cell: row 0 is the header, and after Cell(6, "no") = "5"
    // the same row is still reached as 6. The reference points into the rows, so adding or erasing
    // rows can invalidate it.
    std::string& Cell(int no, std::string_view column) {
        return rows_.at(static_cast<std::size_t>(no)).cells.at(Column(column));
    }
    std::vector<std::string>& Header() { return rows_.at(0).cells; }
    std::vector<CsvRow>& Rows() { return rows_; }
    // The position is worked out once, before the loop, because the loop's first step already
    // erases the name from the header. The column must exist, and the rows must be long enough to
    // have it.
    void RemoveColumn(std::string_view column) {
        const auto& header = rows_.at(0).cells;
        const auto index = std::find(header.begin(), header.end(), column) - header.begin();
        for (CsvRow& row : rows_) row.cells.erase(row.cells.begin() + index);
    }
    std::string Text() const {
        std::string out;
        for (const CsvRow& row : rows_) exchange::AppendCsvRow(out, row.cells);
        return out;
    }

private:
    std::vector<CsvRow> rows_;
};

class ExchangeCsv : public ::testing::Test {
protected:
    void SetUp() override { WriteGameFolder(BuildExchangeGame(), folder()); }
    const fs::path& folder() const { return dir_.path(); }
    fs::path csvPath() const { return dir_.path() / "table.csv"; }

    // A failed run is recorded with EXPECT_EQ because googletest's ASSERT macros need a function
    // returning void; the caller therefore goes on even then.
    std::string Export(const char* table, const char* scenario = "1") const {
        const ToolRun run = RunOrvelTool({"csv-export", folder().string(), "--scenario", scenario, "--table", table,
                                          csvPath().string()});
        EXPECT_EQ(run.status, tool::kExitOk) << run.err;
        return ReadText(csvPath());
    }
    // Returns the run unchecked, so that tests of refusals can use it as well as tests of success.
    // The table is written over the last export in table.csv.
    ToolRun Import(const char* table, const std::string& csv, const char* scenario = "1") const {
        WriteText(csvPath(), csv);
        return RunOrvelTool({"csv-import", folder().string(), "--scenario", scenario, "--table", table, csvPath().string()});
    }
    // Exports `table`, lets `edit` change it, imports it; the import must succeed.
    GameData EditAndImport(const char* table, const std::function<void(Sheet&)>& edit, const char* scenario = "1") const {
        Sheet sheet(Export(table, scenario));
        edit(sheet);
        const ToolRun run = Import(table, sheet.Text(), scenario);
        EXPECT_EQ(run.status, tool::kExitOk) << run.err;
        // Reloading from disk makes the caller's checks cover what was saved, not just what the
        // command reported.
        return LoadGameData(folder());
    }

    TempDir dir_;
};

TEST_F(ExchangeCsv, UntouchedExportImportChangesNoByteOfAnyTable) {
    const auto before = ArchiveContents(folder());
    for (const char* table : {"bso", "sro", "gnd", "dmo", "kun", "kah", "kni", "tbs"}) {
        SCOPED_TRACE(table);
        const ToolRun run = Import(table, Export(table, "2"), "2");
        ASSERT_EQ(run.status, tool::kExitOk) << run.err;
        EXPECT_EQ(run.out, "no change; nothing written\n");
        EXPECT_EQ(ArchiveContents(folder()), before);
    }
}

// The names are those of the files players share: each numbered list under
// its section name, the appearance list as "tbs", and neither the header, the
// diplomacy rows nor the events.
TEST(ExchangeCsvTables, KeepTheNamesOfSharedFiles) {
    EXPECT_EQ(exchange::CsvTableNames(), "bso|sro|gnd|dmo|kun|kah|kni|tbs");
    for (const char* name : {"hed", "gko", "evt", "appearance", ""}) {
        EXPECT_FALSE(exchange::CsvTableByName(name)) << name;
    }
}

TEST_F(ExchangeCsv, ExportHasTheNumberNamesThenEveryFieldWithItsBitColumns) {
    Sheet sheet(Export("bso"));
    const auto& header = sheet.Header();
    ASSERT_GE(header.size(), 5u);
    EXPECT_EQ(header[0], "scenario");
    EXPECT_EQ(header[1], "no");
    EXPECT_EQ(header[2], "familyNameText");
    EXPECT_EQ(header[3], "givenNameText");
    EXPECT_EQ(header[4], "prevGeneral");
    // A name that is not found gives the header's size. Two missing names still fail the checks
    // below, as the size is not equal to itself plus 1 or 7.
    const auto at = [&](std::string_view name) { return std::find(header.begin(), header.end(), name) - header.begin(); };
    EXPECT_EQ(at("affinity"), at("affinityDuty") + 1);
    EXPECT_EQ(at("ironShip"), at("unitApt") + 7);
    EXPECT_EQ(sheet.Rows().size(), 1u + kBushouCount);
    EXPECT_EQ(sheet.Cell(1, "familyNameText"), "織田");
    EXPECT_EQ(sheet.Cell(2, "familyNameText"), kChousokabe);
    EXPECT_EQ(sheet.Cell(2, "familyName"), "60556 60557 60558");
    EXPECT_EQ(sheet.Cell(532, "scenario"), "1");
    EXPECT_EQ(Sheet(Export("bso", "2")).Cell(1, "scenario"), "2");

    Sheet kun(Export("kun"));
    EXPECT_EQ(std::vector<std::string>(kun.Header().begin(), kun.Header().begin() + 8),
              (std::vector<std::string>{"scenario", "no", "nameText", "name", "hidden6", "shiro1", "extra1", "shiro2"}));
}

TEST_F(ExchangeCsv, EditedBitColumnsLandInTheirPackedFields) {
    const GameData before = LoadGameData(folder());
    const GameData after = EditAndImport("bso", [](Sheet& s) {
        s.Cell(5, "affinity") = "9";
        s.Cell(6, "gunApt") = "5";
        s.Cell(6, "ashigaruApt") = "0";
        s.Cell(7, "status") = "4";
        // Flips the bit whatever the fixture holds, so the import surely has a change to make; the
        // check below is an exclusive or for the same reason.
        s.Cell(7, "skillIkkatsu") = s.Cell(7, "skillIkkatsu") == "0" ? "1" : "0";
    });
    const typBSO& was5 = before.scn[0].bso(5);
    // affinity is the upper half of the byte and the lower half has to survive: with 0x3C before,
    // 9 gives 0x9C.
    EXPECT_EQ(after.scn[0].bso(5).affinityDuty, (9 << 4) | (was5.affinityDuty & 0x0F));
    // The mask 0x01C7 covers bits 6 to 8 for gunApt and bits 0 to 2 for ashigaruApt. Storing 5 in
    // the first gives 5 << 6 = 0x0140, storing 0 in the second leaves its bits clear, and the
    // other bits keep their values.
    EXPECT_EQ(after.scn[0].bso(6).unitApt, (before.scn[0].bso(6).unitApt & ~0x01C7) | 0x0140);
    EXPECT_EQ(after.scn[0].bso(7).rankStatus, (before.scn[0].bso(7).rankStatus & 0xF0) | 4);
    EXPECT_EQ(after.scn[0].bso(7).skills, before.scn[0].bso(7).skills ^ 0x01);
    typBSO expected5 = was5;
    expected5.affinityDuty = after.scn[0].bso(5).affinityDuty;
    EXPECT_EQ(after.scn[0].bso(5), expected5);  // nothing else of the record moved

    const GameData castles = EditAndImport("sro", [](Sheet& s) { s.Cell(3, "goldMine") = "1"; });
    EXPECT_EQ(castles.scn[0].sro(3).attributes2, before.scn[0].sro(3).attributes2 | 0x02);
}

TEST_F(ExchangeCsv, AnEditedPackedColumnIsNotUndoneByItsUneditedBitColumns) {
    // 0x23 goes in as the decimal text "35". The bit columns of the row still show the old parts,
    // so the import has to tell edited cells from unedited ones by comparing them with the stored
    // record.
    const GameData after = EditAndImport("gnd", [](Sheet& s) { s.Cell(10, "postNumber") = std::to_string(0x23); });
    EXPECT_EQ(after.scn[0].gnd(10).postNumber, 0x23);

    // Both edited: the bit column wins for its part. (A number equal to the
    // record's old one would read as unedited.)
    const int oldNumber = after.scn[0].gnd(11).postNumber & 0x0F;
    const int number = oldNumber == 7 ? 8 : 7;
    const GameData both = EditAndImport("gnd", [&](Sheet& s) {
        s.Cell(11, "postNumber") = std::to_string(0x45);
        s.Cell(11, "number") = std::to_string(number);
    });
    // 0x45 supplies the upper half, 4, and the number column replaces the lower half: 0x47 for 7,
    // not 0x45.
    EXPECT_EQ(both.scn[0].gnd(11).postNumber, 0x40 | number);
}

TEST_F(ExchangeCsv, AnEditedNameIsConvertedAsARenameIs) {
    const GameData after = EditAndImport("bso", [](Sheet& s) {
        s.Cell(1, "givenNameText") = "ﾉﾌﾞｶﾞ";  // half width, five characters: three in full width
        s.Cell(4, "familyNameText") = kKousokabe;
    });
    std::string stored;
    EXPECT_EQ(std::vector<std::int32_t>(after.scn[0].bso(1).givenName.begin(), after.scn[0].bso(1).givenName.end()),
              GFnc_ConvertStringVal("ノブガ", 3, stored));
    // In decimal these are 60559 60557 60558, so this name differs from the 60556 60557 60558 of
    // kChousokabe in its first code alone.
    EXPECT_EQ(after.scn[0].bso(4).familyName, (std::array<std::int32_t, 3>{0xEC8F, 0xEC8D, 0xEC8E}));

    const GameData treasures = EditAndImport("kah", [](Sheet& s) { s.Cell(1, "nameText") = "茶入"; });
    EXPECT_EQ(GFnc_GetKahouName(treasures.scn[0], 1), "茶入");
    // Two characters fill two of the six slots, and the next one has to be 0 so that no code of
    // the old name is left behind them.
    EXPECT_EQ(treasures.scn[0].kah(1).name[2], 0);

    // The codes may be edited instead of the text.
    const GameData codes = EditAndImport("sro", [](Sheet& s) { s.Cell(1, "name") = "36281 0 0 0"; });
    // nameText in the same row still shows the old name, yet the codes win because the text was
    // left unedited.
    EXPECT_EQ(codes.scn[0].sro(1).name, (std::array<std::int32_t, 4>{36281, 0, 0, 0}));
}

TEST_F(ExchangeCsv, AnUntouchedNameKeepsADuplicateCode) {
    // The code is one of two for its character: a rename would store the other.
    const std::string text = GFnc_ConvertValString(std::vector<std::int32_t>{kDuplicateCode});
    // Proves the premise first: were the text converted back to the same code, the test could not
    // tell a kept name from a rewritten one.
    ASSERT_EQ(RenameCodes(true, 3, text), (std::vector<std::int32_t>{kDuplicateTwin, 0, 0}));

    const GameData after = EditAndImport("bso", [](Sheet& s) { s.Cell(3, "politicsTalent") = "42"; });
    EXPECT_EQ(after.scn[0].bso(3).politicsTalent, 42);
    EXPECT_EQ(after.scn[0].bso(3).familyName, (std::array<std::int32_t, 3>{kDuplicateCode, 0, 0}));
}

TEST_F(ExchangeCsv, AppearanceImportReplacesTheListAndFollowsTheCount) {
    const GameData before = LoadGameData(folder());
    const GameData after = EditAndImport(
        "tbs",
        [](Sheet& s) {
            // A copy by value, because the push_back below can move the rows. With three entries
            // in the fixture's list, number 4 is the next in order, as the import demands.
            CsvRow extra = s.Rows().at(2);
            extra.cells.at(s.Column("no")) = "4";
            s.Rows().push_back(extra);
            s.Cell(1, "appearanceYear") = "12";
            s.Cell(1, "givenNameText") = "幸村";
        },
        "2");
    ASSERT_EQ(after.tik[1].count(), 4);
    EXPECT_EQ(after.tik[1](4), before.tik[1](2));
    EXPECT_EQ(after.tik[1](1).appearanceYear, 12);
    EXPECT_EQ(GFnc_GetTBushouName(after.tik[1], 1), "真田幸村");
    EXPECT_EQ(after.scn[1].evt.tbushouCount, 4);
    EXPECT_EQ(after.scn[0], before.scn[0]);
}

TEST_F(ExchangeCsv, ATableGoesOnlyIntoItsOwnScenarioUnlessAskedOtherwise) {
    const auto before = ArchiveContents(folder());
    const std::string first = Export("bso", "1");
    Sheet withoutColumn(first);
    withoutColumn.RemoveColumn("scenario");
    Sheet oneRowMoved(Export("bso", "2"));
    oneRowMoved.Cell(7, "scenario") = "1";
    const struct {
        const char* what;
        std::string csv;
        const char* message;
    } refused[] = {
        {"scenario 1's table into scenario 2", first,
         "scenario 2 bso (line 2): the row is from scenario 1; import it into scenario 1, or give "
         "--allow-other-scenario to import it into scenario 2"},
        {"a table without the column", withoutColumn.Text(),
         "scenario 2 bso: column \"scenario\" missing, so the file does not say which scenario it was exported from"},
        {"one row of another scenario", oneRowMoved.Text(), "scenario 2 bso (line 8): the row is from scenario 1"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Import("bso", c.csv, "2");
        EXPECT_EQ(run.status, tool::kExitFailure);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ArchiveContents(folder()), before);
    }

    // Asked for, both go in.
    for (const std::string& csv : {first, withoutColumn.Text()}) {
        WriteText(csvPath(), csv);
        const ToolRun run = RunOrvelTool({"csv-import", folder().string(), "--scenario", "2", "--table", "bso",
                                          "--allow-other-scenario", csvPath().string()});
        ASSERT_EQ(run.status, tool::kExitOk) << run.err;
        const GameData data = LoadGameData(folder());
        EXPECT_EQ(GFnc_GetBushouName(data.scn[1], 1), GFnc_GetBushouName(data.scn[0], 1));
        EXPECT_EQ(data.scn[1].bso(9).politicsTalent, data.scn[0].bso(9).politicsTalent);
    }
}

TEST_F(ExchangeCsv, ImportSaysWhatItChanged) {
    Sheet sheet(Export("tbs", "2"));
    // Chosen so that the cell surely changes, whatever the fixture holds; otherwise the counts in
    // the expected message would depend on it.
    sheet.Cell(1, "appearanceYear") = sheet.Cell(1, "appearanceYear") == "7" ? "8" : "7";
    sheet.Cell(2, "politicsTalent") = sheet.Cell(2, "politicsTalent") == "7" ? "8" : "7";
    sheet.Cell(2, "warTalent") = sheet.Cell(2, "warTalent") == "7" ? "8" : "7";
    sheet.Rows().push_back(sheet.Rows().at(3));
    sheet.Rows().back().cells.at(sheet.Column("no")) = "4";
    const ToolRun run = Import("tbs", sheet.Text(), "2");
    ASSERT_EQ(run.status, tool::kExitOk) << run.err;
    // Three edited cells in two entries give the second line, where the added entry is counted
    // apart. The first line comes from the list's length in evt, going from 3 to 4.
    EXPECT_EQ(run.out, "scenario 2 evt: 1 record, 1 field changed\n"
                       "scenario 2 appearance: 2 entries, 3 fields changed, 1 entry added\n"
                       "saved sndata.n6p and taiki.n6p in " + folder().string() + "\n");
}

// One faulty edit of a fresh export and the text its refusal must contain. The message is searched
// for within the error output, so it may be just a part of it.
struct CsvRefusal {
    const char* name;
    const char* table;
    std::function<void(Sheet&)> edit;
    const char* message;
};

TEST_F(ExchangeCsv, RefusesBadTablesAndWritesNothing) {
    const std::vector<CsvRefusal> cases = {
        {"byte out of range", "bso", [](Sheet& s) { s.Cell(17, "politicsTalent") = "300"; },
         "scenario 1 bso 17 (line 18): politicsTalent 300 out of range 0..255"},
        {"bit field out of range", "bso", [](Sheet& s) { s.Cell(2, "affinity") = "16"; },
         "scenario 1 bso 2 (line 3): affinity 16 out of range 0..15"},
        {"not a number", "sro", [](Sheet& s) { s.Cell(9, "defense") = "abc"; },
         "scenario 1 sro 9 (line 10): defense \"abc\" is not a whole number"},
        {"empty cell", "dmo", [](Sheet& s) { s.Cell(9, "kamon") = ""; }, "scenario 1 dmo 9 (line 10): kamon missing"},
        {"code count", "kni", [](Sheet& s) { s.Cell(3, "name") = "1 2 3"; },
         "scenario 1 kni 3 (line 4): name must hold 6 numbers separated by spaces, not 3"},
        {"unencodable name", "bso", [](Sheet& s) { s.Cell(9, "givenNameText") = "한국"; },
         "scenario 1 bso 9 (line 10): givenNameText \"한국\" cannot be stored"},
        {"name longer than its slots", "bso", [](Sheet& s) { s.Cell(9, "givenNameText") = "長長長長長長"; },
         "scenario 1 bso 9 (line 10): givenNameText \"長長長長長長\" has 6 characters; givenName holds 3"},
        {"four characters that are not a reserved name", "bso", [](Sheet& s) { s.Cell(9, "familyNameText") = "長宗我我"; },
         "scenario 1 bso 9 (line 10): familyNameText \"長宗我我\" has 4 characters; familyName holds 3"},
        {"half-width text that is too long in full width", "kah", [](Sheet& s) { s.Cell(3, "nameText") = "ABCDEFG"; },
         "scenario 1 kah 3 (line 4): nameText \"ABCDEFG\" has 7 characters; name holds 6"},
        {"missing row", "kun", [](Sheet& s) { s.Rows().erase(s.Rows().begin() + 5); }, "scenario 1 kun 5: record missing"},
        {"row twice", "kun", [](Sheet& s) { s.Cell(6, "no") = "5"; }, "scenario 1 kun 5 (line 7): record given twice"},
        {"number out of range", "kah", [](Sheet& s) { s.Cell(6, "no") = "121"; },
         "scenario 1 kah (line 7): no 121 out of range 1..120"},
        {"short row", "gnd", [](Sheet& s) { s.Rows().at(4).cells.pop_back(); },
         "scenario 1 gnd (line 5): 15 cells, the header has 16"},
        {"missing stored column", "gnd", [](Sheet& s) { s.RemoveColumn("rice"); },
         "scenario 1 gnd: column \"rice\" missing"},
        {"unknown column", "gnd", [](Sheet& s) { s.Header().at(6) = "rices"; }, "scenario 1 gnd: unknown column \"rices\""},
        {"appearance numbering", "tbs", [](Sheet& s) { s.Cell(2, "no") = "3"; },
         "scenario 1 tbs 3 (line 3): entries must be numbered 1..N in order; expected 2"},
        {"empty appearance list", "tbs", [](Sheet& s) { s.Rows().resize(1); },
         "scenario 1 tbs: 0 entries; a list holds 1..999"},
    };
    const auto before = ArchiveContents(folder());
    for (const CsvRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet sheet(Export(c.table));
        c.edit(sheet);
        const ToolRun run = Import(c.table, sheet.Text());
        EXPECT_EQ(run.status, tool::kExitFailure);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ArchiveContents(folder()), before);
        // No backup either: the whole table has to be checked before saving begins.
        EXPECT_FALSE(fs::exists(BackupPath(folder() / kSndataFile)));
    }
}

TEST_F(ExchangeCsv, OptionalColumnsMayBeLeftOutAndSpreadsheetFormsAreRead) {
    Sheet sheet(Export("kah"));
    // A text column can go because the codes in name are still there; leaving out a stored column
    // such as rice in gnd is refused instead.
    sheet.RemoveColumn("nameText");
    sheet.RemoveColumn("lostFlag");
    sheet.Cell(2, "increase") = " 7 ";
    // A byte-order mark and CRLF line ends, as spreadsheets save them.
    std::string text = sheet.Text();
    std::string crlf = "\xEF\xBB\xBF";
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ToolRun run = Import("kah", crlf);
    ASSERT_EQ(run.status, tool::kExitOk) << run.err;
    EXPECT_EQ(LoadGameData(folder()).scn[0].kah(2).increase, 7);
}

TEST(ExchangeCsvText, QuotesWhatNeedsQuotingAndReadsItBack) {
    std::string out;
    exchange::AppendCsvRow(out, {"a,b", "say \"hi\"", "two\nlines", "", "織田"});
    EXPECT_EQ(out, "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",,織田\n");
    const auto rows = exchange::ParseCsv(out + "\n,,\nx\n");
    // The appended blank line and the row of nothing but commas are both skipped, leaving the
    // first row and x.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a,b", "say \"hi\"", "two\nlines", "", "織田"}));
    EXPECT_EQ(rows[1].line, 5);

    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"a,\"open\nb", "CSV line 1: quoted field not closed"},
             {"a,\"x\"y", "CSV line 1: unexpected character after a closing quote"},
             {"a\nb\"c", "CSV line 2: quote inside an unquoted field"},
             {"a,\xff", "CSV line 1: text is not valid UTF-8"},
         }) {
        try {
            exchange::ParseCsv(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const OrvelError& error) {
            EXPECT_NE(error.description().find(message), std::string::npos) << error.description();
        }
    }
}

}  // namespace
}  // namespace orvel::test
