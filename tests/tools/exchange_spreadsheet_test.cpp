// CSV tables through a spreadsheet: the encodings and cell forms that Excel
// on a Japanese Windows reads and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "archive/text.h"
#include "exchange/csv.h"
#include "exchange_fixture.h"
#include "sample/sample_game.h"
#include "scenario/names.h"
#include "support/test_paths.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;
using exchange::CsvEncoding;
using exchange::CsvRow;

constexpr const char* kTables[] = {"bso", "sro", "gnd", "dmo", "kun", "kah", "kni", "tbs"};
// Full-width digits, then the marks of a date, in the order of kNarrowForms.
constexpr std::string_view kWideForms[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９", "－", "／"};
// Each character stands at the index of its wide form in kWideForms, so the two lists must be
// changed together.
constexpr char kNarrowForms[] = "0123456789-/";
// Excel keeps 15 significant digits of a number.
constexpr std::size_t kSpreadsheetDigits = 15;

// Half-width digits and date marks for full-width ones, as Excel reads a
// number or date typed in full width.
std::string NarrowDigits(std::string_view cell) {
    // Works on UTF-8 bytes. A wide form is replaced whole and every other byte is copied as it is,
    // so "１－２" becomes "1-2" and kanji pass through unchanged. A wide form can't match inside
    // another character, because UTF-8 lead bytes differ from continuation bytes.
    std::string out;
    for (std::size_t i = 0; i < cell.size();) {
        // substr stops at the end of the cell, so a short remainder simply doesn't match.
        const auto wide = std::find_if(std::begin(kWideForms), std::end(kWideForms),
                                       [&](std::string_view d) { return cell.substr(i, d.size()) == d; });
        if (wide != std::end(kWideForms)) {
            out += kNarrowForms[wide - std::begin(kWideForms)];
            i += wide->size();
        } else {
            out += cell[i++];
        }
    }
    return out;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// What a spreadsheet saves for a cell it opened: a formula's value, a number
// without leading zeros and cut to its digits, "1-2" and "1/2" as dates.
std::string SpreadsheetValue(const std::string& cell) {
    // This must come before the test for a leading "=", which would turn the protected form into
    // an error. Three characters are the least that hold the opening =" and a separate closing
    // quote; =""  gives an empty text.
    if (cell.size() >= 3 && cell.substr(0, 2) == "=\"" && cell.back() == '"') {
        std::string text;
        for (std::size_t i = 2; i + 1 < cell.size(); ++i) {
            text += cell[i];
            // A quote inside the formula's text is written twice, so the second one is skipped:
            // ="a""b" gives a"b.
            if (cell[i] == '"') ++i;
        }
        return text;
    }
    // Any other cell that opens like a formula is taken to fail, so its text is lost and an import
    // would see a different value.
    if (!cell.empty() && std::string_view("=+-@").find(cell.front()) != std::string_view::npos) return "#NAME?";
    const std::string narrow = NarrowDigits(cell);
    if (AllDigits(narrow)) {
        // The min keeps the last digit when all are zeros: "007" becomes "7" and "000" becomes
        // "0".
        std::string number = narrow.substr(std::min(narrow.find_first_not_of('0'), narrow.size() - 1));
        // Digits past the fifteenth turn to zeros but the length stays: 12345678901234567 becomes
        // 12345678901234500.
        for (std::size_t i = kSpreadsheetDigits; i < number.size(); ++i) number[i] = '0';
        return number;
    }
    const std::size_t dash = narrow.find_first_of("-/");
    if (dash != std::string::npos && AllDigits(narrow.substr(0, dash)) && AllDigits(narrow.substr(dash + 1))) {
        return "2026/" + narrow.substr(0, dash) + "/" + narrow.substr(dash + 1);
    }
    // The cell itself goes back, not its narrowed copy, so full-width digits within other text
    // keep their width.
    return cell;
}

// An exported table as Excel saves it in "CSV (コンマ区切り)": every cell as
// the spreadsheet holds it, quoted only where it must be, CRLF line ends,
// code page 932 without a mark.
std::string AsExcelSavesIt(const std::vector<CsvRow>& rows) {
    std::string text;
    for (const CsvRow& row : rows) {
        std::vector<std::string> cells;
        for (const std::string& cell : row.cells) cells.push_back(SpreadsheetValue(cell));
        exchange::AppendCsvRow(text, cells);
        // Relies on AppendCsvRow ending the row with a single line feed, which is overwritten here
        // to make CRLF.
        text.back() = '\r';
        text += '\n';
    }
    // Encoding comes last because the cell rules above compare UTF-8 text.
    return EncodeCodePage932(text);
}

// Detect lets the same helper read an export in either encoding. The cells come out as UTF-8.
std::vector<CsvRow> Rows(const std::string& file) { return exchange::ParseCsv(exchange::DecodeCsv(file, CsvEncoding::Detect)); }

// A name missing from the header gives the header's size, which at() in CellOf then rejects with
// an exception for a row of that width.
std::size_t ColumnOf(const std::vector<CsvRow>& rows, std::string_view name) {
    const auto& header = rows.at(0).cells;
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

// Row 0 is the header, so record number no is also its row index. That holds because Export writes
// a single scenario with its records in order from 1. The reference lets a test edit the cell in
// place.
std::string& CellOf(std::vector<CsvRow>& rows, int no, std::string_view column) {
    return rows.at(static_cast<std::size_t>(no)).cells.at(ColumnOf(rows, column));
}

// Runs the tool's export and import on scenario 1 of a game in a temporary folder. A derived class
// must write the game in SetUp before either is called. The CSV file lies in the same folder, and
// ArchiveContents reads just the two archives, so it doesn't disturb the comparisons. googletest
// makes a new fixture object for each test, so no edits carry over.
class SpreadsheetCsv : public ::testing::Test {
protected:
    const fs::path& folder() const { return dir_.path(); }
    fs::path csvPath() const { return dir_.path() / "table.csv"; }

    std::string Export(const char* table, std::vector<std::string> options = {}) const {
        std::vector<std::string> args{"csv-export", folder().string(), "--scenario", "1", "--table", table, csvPath().string()};
        args.insert(args.end(), options.begin(), options.end());
        const ToolRun run = RunOrvelTool(args);
        // ASSERT needs a function returning void, so a failed export is only recorded here and the
        // test goes on with whatever the file holds.
        EXPECT_EQ(run.status, tool::kExitOk) << run.err;
        return ReadText(csvPath());
    }
    // Replaces table.csv with the given bytes and hands back the run unchecked, because several
    // tests expect a refusal.
    ToolRun Import(const char* table, const std::string& file, std::vector<std::string> options = {}) const {
        WriteText(csvPath(), file);
        std::vector<std::string> args{"csv-import", folder().string(), "--scenario", "1", "--table", table, csvPath().string()};
        args.insert(args.end(), options.begin(), options.end());
        return RunOrvelTool(args);
    }

    TempDir dir_;
};

class SampleSpreadsheet : public SpreadsheetCsv {
protected:
    void SetUp() override { WriteSampleGame(folder()); }
};

TEST_F(SampleSpreadsheet, ExportBeginsWithTheMarkUnlessLeftOutOrInCodePage932) {
    const std::string marked = Export("bso");
    ASSERT_EQ(marked.substr(0, exchange::kUtf8ByteOrderMark.size()), exchange::kUtf8ByteOrderMark);
    const std::string plain = Export("bso", {"--no-bom"});
    // Leaving out the mark must change nothing else, so the rest is compared byte for byte.
    EXPECT_EQ(plain, marked.substr(exchange::kUtf8ByteOrderMark.size()));
    EXPECT_EQ(plain.substr(0, 12), "scenario,no,");
    EXPECT_EQ(Export("bso", {"--encoding", "cp932"}), EncodeCodePage932(plain));
}

TEST_F(SampleSpreadsheet, EveryTableAsExcelSavesItImportsWithNoChange) {
    // Read once before the loop: no table's import may touch the archives, so the same contents
    // hold for all of them.
    const auto before = ArchiveContents(folder());
    for (const char* table : kTables) {
        SCOPED_TRACE(table);
        const std::string excel = AsExcelSavesIt(Rows(Export(table)));
        ASSERT_NE(excel.find("\r\n"), std::string::npos);
        const ToolRun run = Import(table, excel);
        ASSERT_EQ(run.status, tool::kExitOk) << run.err;
        EXPECT_EQ(run.out, "no change; nothing written\n");
        EXPECT_EQ(ArchiveContents(folder()), before);
    }
}

TEST_F(SampleSpreadsheet, AnEditedNameAndValueInCodePage932AreExactlyWhatChanges) {
    const GameData before = LoadGameData(folder());
    std::vector<CsvRow> rows = Rows(Export("bso"));
    // Picks a value that differs from the stored one; otherwise only one field would count as
    // changed.
    const int politics = before.scn[0].bso(1).politicsTalent == 77 ? 78 : 77;
    CellOf(rows, 1, "familyNameText") = "羽柴";
    CellOf(rows, 1, "politicsTalent") = std::to_string(politics);
    const std::string excel = AsExcelSavesIt(rows);
    ASSERT_LT(ValidUtf8Length(excel), excel.size()) << "the names make it code page 932, not UTF-8";
    const ToolRun run = Import("bso", excel);
    ASSERT_EQ(run.status, tool::kExitOk) << run.err;
    // Only the first line of the report is compared. The name counts as one field although it is
    // stored as several codes.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "scenario 1 bso: 1 record, 2 fields changed");

    // The same two edits are made on a copy of the loaded game, and the whole data is compared, so
    // a change to any other record or field would show.
    GameData expected = before;
    typBSO& general = expected.scn[0].bso(1);
    const std::vector<std::int32_t> codes = RenameCodes(true, kBushouNameChars, "羽柴");
    std::copy(codes.begin(), codes.end(), general.familyName.begin());
    general.politicsTalent = static_cast<std::uint8_t>(politics);
    const GameData after = LoadGameData(folder());
    EXPECT_EQ(after.scn, expected.scn);
    EXPECT_EQ(after.tik, expected.tik);
}

TEST_F(SampleSpreadsheet, AFileWithAnUndecodableByteIsRefusedAtItsLine) {
    const auto before = ArchiveContents(folder());
    std::vector<CsvRow> rows = Rows(Export("kah"));
    const std::string excel = AsExcelSavesIt(rows);
    // The name of treasure 3 (line 4) begins with 0x85 0x40, which has no
    // character in code page 932.
    std::size_t at = 0;
    for (int line = 1; line < 4; ++line) at = excel.find("\r\n", at) + 2;
    const std::string prefix = "1,3,";
    ASSERT_EQ(excel.substr(at, prefix.size()), prefix);
    std::string damaged = excel;
    damaged.insert(at + prefix.size(), "\x85\x40");

    // Both cases import the same damaged file; the message names the encodings that were tried.
    // The column is 5 because "1,3," fills the first four.
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{}, "CSV line 4, column 5: text is neither UTF-8 nor code page 932"},
        {{"--encoding", "cp932"}, "CSV line 4, column 5: text is not valid code page 932"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Import("kah", damaged, c.options);
        EXPECT_EQ(run.status, tool::kExitFailure);
        EXPECT_EQ(run.err, "orvel-tool csv-import: " + c.message + "\n");
        EXPECT_EQ(ArchiveContents(folder()), before);
    }
}

TEST_F(SampleSpreadsheet, TheEncodingCanBeForced) {
    const auto before = ArchiveContents(folder());
    const std::string excel = AsExcelSavesIt(Rows(Export("kah")));
    const ToolRun asUtf8 = Import("kah", excel, {"--encoding", "utf-8"});
    EXPECT_EQ(asUtf8.status, tool::kExitFailure);
    EXPECT_NE(asUtf8.err.find("CSV line 2, column 5: text is not valid UTF-8"), std::string::npos) << asUtf8.err;
    // The mark of UTF-8 is no code page 932.
    const ToolRun markedAsCp932 = Import("kah", Export("kah"), {"--encoding", "cp932"});
    EXPECT_EQ(markedAsCp932.status, tool::kExitFailure);
    EXPECT_NE(markedAsCp932.err.find("CSV line 1, column 1: text is not valid code page 932"), std::string::npos)
        << markedAsCp932.err;
    EXPECT_EQ(ArchiveContents(folder()), before);

    // The same bytes pass once the right encoding is named, so the first refusal came from the
    // forced encoding and not from the table.
    const ToolRun asCp932 = Import("kah", excel, {"--encoding", "cp932"});
    ASSERT_EQ(asCp932.status, tool::kExitOk) << asCp932.err;
    EXPECT_EQ(asCp932.out, "no change; nothing written\n");
    // An unknown encoding name is an error of usage, with its own exit status, unlike text that
    // fails to decode.
    EXPECT_EQ(RunOrvelTool({"csv-import", folder().string(), "--scenario", "1", "--table", "kah", "--encoding", "sjis",
                            csvPath().string()})
                  .status,
              tool::kExitUsage);
}

// Names a spreadsheet would take for numbers, dates or formulas.
class RiskyNames : public SpreadsheetCsv {
protected:
    // The names must be set before WriteGameFolder, which takes the data by value and saves it.
    // The last three are put in as character codes directly, and a trailing 0 fills the unused
    // place of "=A".
    void SetUp() override {
        GameData data = BuildExchangeGame(1, 1);
        typSCN& scn = data.scn[0];
        SetName(scn.sro(2).name, "００７");
        SetName(scn.kah(2).name, "１２３４５６");
        SetName(scn.kun(2).name, "１－２");
        scn.bso(5).givenName = {'0', '0', '7'};    // single-byte codes
        scn.bso(6).familyName = {'=', 'A', 0};      // a formula
        scn.bso(6).givenName = {'1', '/', '2'};     // a date
        WriteGameFolder(data, folder());
    }
};

TEST_F(RiskyNames, ASpreadsheetWouldChangeThemAsTheyAreSoTheyGoOutAsFormulas) {
    // Checks the premise first: SpreadsheetValue must alter each of these names, or the round trip
    // in the next test would prove nothing. "００７" turns into "7", while "１２３４５６" loses only its
    // width.
    for (const char* text : {"００７", "１２３４５６", "１－２", "007", "=A", "1/2"}) {
        EXPECT_NE(SpreadsheetValue(text), text) << text;
    }
    std::vector<CsvRow> castles = Rows(Export("sro"));
    EXPECT_EQ(CellOf(castles, 2, "nameText"), "=\"００７\"");
    // An ordinary name goes out bare, so the formula form is kept for names at risk.
    EXPECT_EQ(CellOf(castles, 1, "nameText"), "清洲");
    std::vector<CsvRow> generals = Rows(Export("bso"));
    EXPECT_EQ(CellOf(generals, 6, "familyNameText"), "=\"=A\"");
    EXPECT_EQ(CellOf(generals, 1, "familyNameText"), "織田");
}

TEST_F(RiskyNames, ComeBackUnchangedFromTheSpreadsheetAndWithout) {
    const auto before = ArchiveContents(folder());
    for (const char* table : {"bso", "sro", "kun", "kah"}) {
        SCOPED_TRACE(table);
        const std::string exported = Export(table);
        // The first file has passed through the spreadsheet, which resolves the formulas; the
        // second is the raw export, where the importer must unwrap them itself.
        for (const std::string& file : {AsExcelSavesIt(Rows(exported)), exported}) {
            const ToolRun run = Import(table, file);
            ASSERT_EQ(run.status, tool::kExitOk) << run.err;
            EXPECT_EQ(run.out, "no change; nothing written\n");
            EXPECT_EQ(ArchiveContents(folder()), before);
        }
    }
    // A name typed into the formula form is the name.
    std::vector<CsvRow> castles = Rows(Export("sro"));
    CellOf(castles, 3, "nameText") = "=\"１２\"";
    std::string file;
    for (const CsvRow& row : castles) exchange::AppendCsvRow(file, row.cells);
    ASSERT_EQ(Import("sro", file).status, tool::kExitOk);
    // The stored name keeps its full-width digits: the importer takes the quoted text as it stands
    // and doesn't narrow it.
    EXPECT_EQ(GFnc_GetShiroName(LoadGameData(folder()).scn[0], 3), "１２");
}

struct DecodingCase {
    const char* what;
    std::string bytes;
    CsvEncoding encoding;
    std::string expected;  // the text, or the message of the refusal
};

TEST(CsvDecoding, ReadsUtf8AndCodePage932ByContent) {
    const std::string name = "織田,∵";
    const std::string cp932 = EncodeCodePage932(name);
    // The mark stays in the decoded text, so DecodeCsv leaves it to its caller. The ASCII case
    // checks that bytes 0x5C and 0x7E remain a backslash and a tilde in code page 932.
    const DecodingCase read[] = {
        {"UTF-8", name, CsvEncoding::Detect, name},
        {"UTF-8 with its mark", std::string(exchange::kUtf8ByteOrderMark) + name, CsvEncoding::Detect,
         std::string(exchange::kUtf8ByteOrderMark) + name},
        {"code page 932", cp932 + "\r\n", CsvEncoding::Detect, name + "\r\n"},
        {"code page 932 forced", cp932, CsvEncoding::Cp932, name},
        {"plain ASCII either way", "a,\\~", CsvEncoding::Cp932, "a,\\~"},
    };
    for (const auto& c : read) EXPECT_EQ(exchange::DecodeCsv(c.bytes, c.encoding), c.expected) << c.what;

    // Columns count characters, not bytes: the name has four characters in seven bytes, so the
    // stray lead byte after it is in column 5. A leading mark isn't counted, and it settles the
    // encoding, so the last message doesn't mention code page 932.
    const DecodingCase refused[] = {
        {"no character", "a\r\nb,\x85\x40", CsvEncoding::Detect, "CSV line 2, column 3: text is neither UTF-8 nor code page 932"},
        {"a lead byte at the end", "ab\n" + cp932 + "\x81", CsvEncoding::Detect,
         "CSV line 2, column 5: text is neither UTF-8 nor code page 932"},
        {"code page 932 as UTF-8", "x\n" + cp932, CsvEncoding::Utf8, "CSV line 2, column 1: text is not valid UTF-8"},
        {"a mark and then no UTF-8", std::string(exchange::kUtf8ByteOrderMark) + "a" + cp932, CsvEncoding::Detect,
         "CSV line 1, column 2: text is not valid UTF-8"},
    };
    for (const auto& c : refused) {
        try {
            exchange::DecodeCsv(c.bytes, c.encoding);
            // Reached only if nothing was thrown; without it a wrongly accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.what;
        } catch (const OrvelError& error) {
            EXPECT_EQ(error.description(), c.expected) << c.what;
        }
    }
}

}  // namespace
}  // namespace orvel::test
