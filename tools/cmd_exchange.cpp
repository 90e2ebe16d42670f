// Data exchange for modders: the scenarios as JSON and back, one record table
// as CSV and back, and a picture of every crest.
#include <CLI/CLI.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/text.h"
#include "archive/utf8_path.h"
#include "game/game_folder.h"
#include "arguments.h"
#include "command.h"
#include "exchange/changes.h"
#include "exchange/crest_sheet.h"
#include "exchange/csv.h"
#include "exchange/csv_table.h"
#include "exchange/dump.h"
#include "scenario/scenario_numbers.h"
#include "output.h"
#include "png_file.h"

namespace orvel::tool {
namespace {

namespace fs = std::filesystem;
using namespace orvel::exchange;

// The bytes are copied one for one, without decoding or line-end changes. What encoding they are
// in is left to the caller: load hands them to ApplyJson as they are, csv-import runs them through
// DecodeCsv first.
std::string ReadTextFile(const fs::path& path, const char* procedure) {
    const Bytes bytes = ReadExistingFile(path, procedure, kNamedFileLimit);
    return std::string(bytes.begin(), bytes.end());
}

// ------------------------------------------------------------------ dump

struct DumpArguments {
    std::string folder;
    std::optional<int> scenario;
};

// Runs before the command line is parsed, so the options can only be bound to storage here, not
// read. The arguments sit in a shared_ptr that the returned function captures: CLI11 keeps
// references into them, and they would dangle if the struct were a local. The other Define
// functions here follow the same pattern.
CommandRun DefineDump(CLI::App& app) {
    auto args = std::make_shared<DumpArguments>();
    AddGameFolder(app, args->folder);
    AddScenarioOption(app, args->scenario, "only this scenario, from 1 as the game shows them");
    return [args](CommandIo& io) {
        const GameData data = LoadGameData(PathFromUtf8(args->folder));
        // An omitted --scenario leaves the optional empty, and that empty value is passed on as it
        // is rather than replaced by a number.
        io.out << DumpJson(data, args->scenario);
        return kExitOk;
    };
}

// ------------------------------------------------------------------ load

struct LoadArguments {
    std::string folder;
    std::string file;
};

CommandRun DefineLoad(CLI::App& app) {
    auto args = std::make_shared<LoadArguments>();
    AddGameFolder(app, args->folder);
    app.add_option("FILE.json", args->file, "a dump, as dump writes it")->required()->type_name("");
    return [args](CommandIo& io) {
        const GameData before = LoadGameData(PathFromUtf8(args->folder));
        // The edits go into a copy because SaveChanges needs both states, the one loaded and the
        // one wanted. If reading or applying the file throws, SaveChanges is not reached.
        GameData after = before;
        ApplyJson(after, ReadTextFile(PathFromUtf8(args->file), "load"));
        SaveChanges(before, after, PathFromUtf8(args->folder), io.out);
        return kExitOk;
    };
}

// ------------------------------------------------------------------ CSV

struct CsvArguments {
    std::string folder;
    std::optional<int> scenario;
    std::string table;
    std::string file;
    // Detect is the state when --encoding is not given. The import passes it to DecodeCsv; the
    // export compares only with Cp932, so there Detect means UTF-8.
    CsvEncoding encoding = CsvEncoding::Detect;
    // Only csv-export declares an option for noMark and only csv-import one for acrossScenarios;
    // in the other command the flag keeps its default of false.
    bool noMark = false;
    bool acrossScenarios = false;
};

// The help text of csv-export spells this option out by hand, so a new name has to be entered
// there too.
constexpr char kNoMarkOption[] = "--no-bom";

// Accepts exactly the names CsvTableByName finds. RunCsvExport and RunCsvImport dereference a
// second lookup of the same name without testing it, and rely on this check having passed.
std::string CheckTableName(const std::string& name) {
    return CsvTableByName(name) ? std::string() : "one of " + CsvTableNames() + ", not " + name;
}

// Declares what export and import have in common and leaves the file to the caller, since one
// writes it and the other reads it. GAMEDIR is added here first, so the caller's FILE.csv becomes
// the second positional. The scenario is made required, which is why both Run functions may
// dereference the optional.
std::shared_ptr<CsvArguments> AddCsvArguments(CLI::App& app) {
    auto args = std::make_shared<CsvArguments>();
    AddGameFolder(app, args->folder);
    AddScenarioOption(app, args->scenario, "the scenario, from 1 as the game shows them")->required();
    app.add_option("--table", args->table, "the table: " + CsvTableNames())
        ->required()
        ->type_name("TABLE")
        ->check(CLI::Validator(CheckTableName, "", "table"));
    return args;
}

// Pairs a word accepted by --encoding with its value. Detect has no entry, so it can be had only
// by leaving the option out. The option's type name and its refusal message list the words
// separately and must be extended along with the table.
struct EncodingName {
    const char* name;
    CsvEncoding encoding;
};
constexpr std::array<EncodingName, 2> kEncodingNames{{{"utf-8", CsvEncoding::Utf8}, {"cp932", CsvEncoding::Cp932}}};

// The option is bound to no variable: the validator itself stores the result through the captured
// reference when a name matches. That reference must stay valid until parsing is over, which holds
// because the callers pass a member of the shared CsvArguments.
void AddEncodingOption(CLI::App& app, CsvEncoding& encoding, const std::string& help) {
    const auto read = [&encoding](std::string& value) {
        for (const EncodingName& entry : kEncodingNames) {
            // The comparison is exact, so "UTF-8" in capitals is refused. On a refusal the
            // encoding keeps the value it had.
            if (value == entry.name) {
                encoding = entry.encoding;
                return std::string();
            }
        }
        return "utf-8 or cp932, not " + value;
    };
    app.add_option("--encoding", help)->type_name("utf-8|cp932")->check(CLI::Validator(read, "", "encoding"));
}

// UTF-8 with the mark that spreadsheets look for, unless left out, or code
// page 932 (which has no mark).
Bytes CsvFileBytes(const std::string& csv, const CsvArguments& args) {
    // Tested first, so --no-bom has no effect together with cp932. The text is UTF-8 up to this
    // point and is converted only here.
    if (args.encoding == CsvEncoding::Cp932) return TextBytes(EncodeCodePage932(csv));
    return TextBytes(args.noMark ? csv : std::string(kUtf8ByteOrderMark) + csv);
}

// Takes the scenario from the two archives by one index, turns it into CSV text, then into bytes
// of the chosen encoding, and writes those. The game data is const throughout.
int RunCsvExport(const CsvArguments& args, CommandIo& io) {
    const GameData data = LoadGameData(PathFromUtf8(args.folder));
    // The scenario number counts from 1 as the user typed it, while the vectors need an index. The
    // number itself is still used below, for the CSV and for the closing message.
    const std::size_t index = ScenarioIndex(data, *args.scenario);
    const CsvTable table = *CsvTableByName(args.table);
    WriteOutput(io, args.file, CsvFileBytes(ExportCsv(data.scn[index], data.tik.at(index), table, *args.scenario), args));
    // With "-" the CSV itself goes to the standard output, and this line would end up inside the
    // data.
    if (args.file != kStandardOutput) {
        io.out << "wrote " << args.table << " of " << ScenarioName(*args.scenario) << " to " << args.file << '\n';
    }
    return kExitOk;
}

CommandRun DefineCsvExport(CLI::App& app) {
    auto args = AddCsvArguments(app);
    AddOutputFile(app, "FILE.csv", args->file, "the CSV file to write");
    app.add_flag(kNoMarkOption, args->noMark, "UTF-8 without the byte-order mark, for scripts");
    AddEncodingOption(app, args->encoding, "utf-8 (the default) or cp932 (Shift-JIS, without a mark)");
    return [args](CommandIo& io) { return RunCsvExport(*args, io); };
}

// Loads the folder, decodes the CSV, applies it to a copy and hands both states to SaveChanges.
// Only the chosen scenario of the copy is passed to ImportCsv, so the others stay equal in both
// states. An exception on the way ends the command before the save.
int RunCsvImport(const CsvArguments& args, CommandIo& io) {
    const GameData before = LoadGameData(PathFromUtf8(args.folder));
    const std::size_t index = ScenarioIndex(before, *args.scenario);
    const CsvTable table = *CsvTableByName(args.table);
    // Decoding comes before parsing, so ImportCsv gets its text in one form whichever encoding the
    // file had.
    const std::string csv = DecodeCsv(ReadTextFile(PathFromUtf8(args.file), "csv-import"), args.encoding);
    GameData after = before;
    // Both the scenario and its appearance list are passed, because the table may be either one of
    // the scenario's own or tbs, the list. The last argument carries the expected scenario number
    // and whether rows of another may be taken.
    ImportCsv(after.scn[index], after.tik.at(index), table, csv, {*args.scenario, args.acrossScenarios});
    SaveChanges(before, after, PathFromUtf8(args.folder), io.out);
    return kExitOk;
}

CommandRun DefineCsvImport(CLI::App& app) {
    auto args = AddCsvArguments(app);
    app.add_option("FILE.csv", args->file, "a table, as csv-export writes it")->required()->type_name("");
    // The option's name comes from a shared constant, but the usage line and help of csv-import
    // write it out, so a rename must be repeated there.
    app.add_flag(kAcrossScenariosOption, args->acrossScenarios,
                 "import rows exported from another scenario (or without a scenario column)");
    AddEncodingOption(app, args->encoding, "read the file as this, instead of deciding by its content");
    return [args](CommandIo& io) { return RunCsvImport(*args, io); };
}

// ------------------------------------------------------------------ crests

struct CrestSheetArguments {
    std::string folder;
    std::string file;
};

// Unlike the other commands here, this one does not call LoadGameData: the folder path goes
// straight to BuildCrestSheet. The picture is then made opaque and encoded as an RGB PNG in
// memory, so an error in drawing or encoding comes before WriteOutput is called.
CommandRun DefineCrestSheet(CLI::App& app) {
    auto args = std::make_shared<CrestSheetArguments>();
    AddGameFolder(app, args->folder);
    AddOutputFile(app, "OUT.png", args->file, "the picture to write");
    return [args](CommandIo& io) {
        const N6Picture sheet = crest_sheet::BuildCrestSheet(PathFromUtf8(args->folder));
        WriteOutput(io, args->file, mapart::EncodePng(mapart::OpaqueArt(sheet), mapart::PngLayout::Rgb));
        // As in the CSV export, the message is dropped for "-", where it would follow the PNG's
        // bytes and spoil the stream.
        if (args->file != kStandardOutput) {
            io.out << "wrote " << sheet.width << " x " << sheet.height << " crest sheet to " << args->file << '\n';
        }
        return kExitOk;
    };
}

// The fields are, in order, the command's name, its usage line, its help text and the function
// that declares its options. That function returns the one to run, so a command's arguments and
// its action are tied together in a single place.
const CommandRegistration kDump{{
    "dump",
    "dump GAMEDIR [--scenario N]",
    "Writes the scenarios of GAMEDIR (or only scenario N) as JSON to stdout:\n"
    "per scenario its number (\"scenario\", from 1 as the game shows them), its\n"
    "hed, gko (72 rows of 72 cells), evt, bso, sro, gnd, dmo, kun, kah, kni and\n"
    "its appearance list, each record numbered from 1 in \"no\" as the game\n"
    "counts. Every stored field appears under its own name with its stored\n"
    "value (packed bytes and words as they are, names as arrays of character\n"
    "codes). The \"shown\" object of a record holds, read-only, the name texts\n"
    "and the bit fields taken apart; load ignores it.",
    DefineDump,
}};

const CommandRegistration kLoad{{
    "load",
    "load GAMEDIR FILE.json",
    "Writes a dump back into GAMEDIR through the editor's save (chains rebuilt,\n"
    "both archives replaced together, a .bak of each kept the first time), and\n"
    "says what changed, per scenario and table. A dump that changes nothing\n"
    "writes nothing. Only the scenarios in the file are replaced, each with its\n"
    "appearance list (1..999 entries; tbushouCount stays as evt gives it). The\n"
    "stored fields are the truth: \"shown\" objects are ignored, so edit the\n"
    "packed fields and the name codes themselves. Records are matched by \"no\".\n"
    "A field out of its range (a byte 0..255, a 16-bit field 0..65535, a\n"
    "diplomacy cell 0..15, a code array of its exact length), a missing or\n"
    "repeated record or field, an unknown field or a malformed file is refused\n"
    "with a message naming scenario, section, record and field, and nothing is\n"
    "written. Dumps of version 1 (scenarios numbered from 0) are refused.",
    DefineLoad,
}};

const CommandRegistration kCsvExport{{
    "csv-export",
    "csv-export GAMEDIR --scenario N --table TABLE FILE.csv [--no-bom] [--encoding cp932]",
    "Writes one table of scenario N as CSV with a header row (TABLE: bso\n"
    "generals, sro castles, gnd corps, dmo daimyo, kun provinces, kah\n"
    "treasures, kni court ranks, tbs the appearance list). One row per record:\n"
    "the scenario it comes from (\"scenario\"), its number (\"no\", from 1), its\n"
    "name texts, then every stored field, each packed one followed by its bit\n"
    "fields as columns of their own. Name codes are one cell of numbers\n"
    "separated by spaces. A name a spreadsheet would take for a number, date or\n"
    "formula (one with a digit, or beginning with = + - @) is written as\n"
    "=\"name\", which the spreadsheet shows and saves as the name.\n"
    "The file is UTF-8 with a byte-order mark, so Excel opens it with the names\n"
    "right; --no-bom leaves the mark out (for scripts); --encoding cp932 writes\n"
    "code page 932 (Shift-JIS) instead. FILE.csv - writes to stdout; a game\n"
    "file is never written over.",
    DefineCsvExport,
}};

const CommandRegistration kCsvImport{{
    "csv-import",
    "csv-import GAMEDIR --scenario N --table TABLE FILE.csv [--allow-other-scenario] [--encoding utf-8|cp932]",
    "Reads a table written by csv-export back into scenario N, saves GAMEDIR as\n"
    "the editor's save does and says what changed; an import that changes\n"
    "nothing writes nothing. The file may be UTF-8, with or without a byte-order\n"
    "mark, or code page 932 as Excel's \"CSV (コンマ区切り)\" saves it, with\n"
    "CRLF or LF line ends: a file with the mark or of valid UTF-8 is read as\n"
    "UTF-8, any other as code page 932; --encoding chooses instead. Bytes that\n"
    "cannot be read are refused with their line and column. Rules:\n"
    "  - every row must come from scenario N (its \"scenario\" column); to import\n"
    "    a table of another scenario, or one without that column, give\n"
    "    --allow-other-scenario;\n"
    "  - every stored column and \"no\" must be present; name and bit columns\n"
    "    may be left out; an unknown column is refused;\n"
    "  - a bit column or name text counts as edited when it differs both from\n"
    "    what the row's stored columns give and from what the record held\n"
    "    before; so edit either a packed column or its bit columns (where both\n"
    "    are edited, the bit columns win), either the codes or the name text;\n"
    "  - an edited bit column is written into its packed value; the other bits\n"
    "    of that value stay as they are;\n"
    "  - an unedited name text keeps the row's codes exactly (code page 932 has\n"
    "    duplicate codes for some characters); an edited name is stored as the\n"
    "    editor's rename stores it (in full width), and refused when it has\n"
    "    more characters than its slots or a character has no double-byte code\n"
    "    in code page 932;\n"
    "  - bso..kni need one row per record; tbs replaces the appearance list with\n"
    "    its rows, numbered 1..N in order (1..999), and when N changes sets the\n"
    "    scenario's tbushouCount to N as adding or deleting entries does.\n"
    "A value out of range or any other problem is refused with the record, its\n"
    "line and the field, and nothing is written.",
    DefineCsvImport,
}};

// The figures in this text (16 cells, 0..193, 160..177, three times) are typed in, not taken from
// BuildCrestSheet, so a change to the sheet's layout must be repeated here.
const CommandRegistration kCrestSheet{{
    "crest-sheet",
    "crest-sheet GAMEDIR OUT.png",
    "Draws every crest of GAMEDIR's kamon2.n6p into one PNG: a grid of 16 cells\n"
    "per row, each with the big crest, the small crest the map shows for it\n"
    "beside it, and below them the crest number the daimyo editor's \"家紋\"\n"
    "takes (0..193). Numbers 160..177 have no small crest: a red cross marks\n"
    "the box. Drawn three times enlarged. OUT.png - writes to stdout; a game\n"
    "file is never written over.",
    DefineCrestSheet,
}};

}  // namespace
}  // namespace orvel::tool
