// Data exchange for modders: the scenarios as JSON and back, one record table
// as CSV and back, and a picture of every crest.
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "archive/error.h"
#include "archive/files.h"
#include "game/game_folder.h"
#include "command.h"
#include "exchange/crest_sheet.h"
#include "exchange/csv_table.h"
#include "exchange/dump.h"
#include "exchange/png.h"

namespace orvel::tool {
namespace {

namespace fs = std::filesystem;
using namespace orvel::exchange;

constexpr char kScenarioOption[] = "--scenario";
constexpr char kTableOption[] = "--table";

struct Arguments {
    std::vector<std::string> positional;
    std::optional<int> scenario;
    std::optional<CsvTable> table;
};

// Reports a usage problem; the caller then returns kExitUsage.
std::nullopt_t RefuseArguments(CommandIo& io, const char* usage, const std::string& problem) {
    UsageError(io, usage, problem);
    return std::nullopt;
}

std::optional<int> ParseScenario(const std::string& text) {
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Positional arguments and the options a command takes; a problem is
// reported as a usage error, and nullopt returned.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, bool takesScenario, bool takesTable,
                                        std::size_t positionalCount, const char* usage, CommandIo& io) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool isScenario = takesScenario && arg == kScenarioOption;
        const bool isTable = takesTable && arg == kTableOption;
        if (isScenario || isTable) {
            if (i + 1 == args.size()) return RefuseArguments(io, usage, arg + " needs a value");
            const std::string& value = args[++i];
            if (isScenario) {
                parsed.scenario = ParseScenario(value);
                if (!parsed.scenario) return RefuseArguments(io, usage, "--scenario takes a number from 0");
            } else {
                parsed.table = CsvTableByName(value);
                if (!parsed.table) {
                    return RefuseArguments(io, usage, std::string("--table takes one of ") + kCsvTableNames);
                }
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return RefuseArguments(io, usage, "unknown option " + arg);
        } else {
            parsed.positional.push_back(arg);
        }
    }
    if (parsed.positional.size() != positionalCount) return RefuseArguments(io, usage, "wrong number of arguments");
    return parsed;
}

std::string ReadTextFile(const fs::path& path, const char* procedure) {
    const Bytes bytes = ReadExistingFile(path, procedure);
    return std::string(bytes.begin(), bytes.end());
}

void CheckScenario(const GameData& data, int scenario, const char* procedure) {
    if (scenario >= static_cast<int>(data.scn.size())) {
        throw OrvelError("no scenario " + std::to_string(scenario) + " (the game folder has 0.." +
                             std::to_string(static_cast<int>(data.scn.size()) - 1) + ")",
                         procedure);
    }
}

std::string ScenarioName(int scenario) { return "scenario " + std::to_string(scenario); }

// ------------------------------------------------------------------ dump

constexpr char kDumpUsage[] = "dump GAMEDIR [--scenario N]";

int RunDump(const std::vector<std::string>& args, CommandIo& io) {
    const auto parsed = ParseArguments(args, true, false, 1, kDumpUsage, io);
    if (!parsed) return kExitUsage;
    const GameData data = LoadGameData(parsed->positional[0]);
    io.out << DumpJson(data, parsed->scenario);
    return kExitOk;
}

// ------------------------------------------------------------------ load

constexpr char kLoadUsage[] = "load GAMEDIR FILE.json";

int RunLoad(const std::vector<std::string>& args, CommandIo& io) {
    const auto parsed = ParseArguments(args, false, false, 2, kLoadUsage, io);
    if (!parsed) return kExitUsage;
    const fs::path folder = parsed->positional[0];
    GameData data = LoadGameData(folder);
    ApplyJson(data, ReadTextFile(parsed->positional[1], "load"));
    GSub_SaveSndata(data.scn, data.tik, folder);
    io.out << "saved " << kSndataFile << " and " << kTaikiFile << " in " << folder.string() << '\n';
    return kExitOk;
}

// ------------------------------------------------------------------ CSV

constexpr char kCsvExportUsage[] = "csv-export GAMEDIR --scenario N --table bso|sro|gnd|dmo|kun|kah|kni|tbs FILE.csv";
constexpr char kCsvImportUsage[] = "csv-import GAMEDIR --scenario N --table bso|sro|gnd|dmo|kun|kah|kni|tbs FILE.csv";

std::optional<Arguments> ParseCsvArguments(const std::vector<std::string>& args, const char* usage, CommandIo& io) {
    auto parsed = ParseArguments(args, true, true, 2, usage, io);
    if (!parsed) return std::nullopt;
    if (!parsed->scenario || !parsed->table) return RefuseArguments(io, usage, "--scenario and --table are required");
    return parsed;
}

int RunCsvExport(const std::vector<std::string>& args, CommandIo& io) {
    const auto parsed = ParseCsvArguments(args, kCsvExportUsage, io);
    if (!parsed) return kExitUsage;
    const GameData data = LoadGameData(parsed->positional[0]);
    const int scenario = *parsed->scenario;
    CheckScenario(data, scenario, "csv-export");
    const auto index = static_cast<std::size_t>(scenario);
    const std::string csv = ExportCsv(data.scn[index], data.tik.at(index), *parsed->table);
    GSub_SaveFile(Bytes(csv.begin(), csv.end()), parsed->positional[1]);
    io.out << "wrote " << CsvTableName(*parsed->table) << " of " << ScenarioName(scenario) << " to "
           << parsed->positional[1] << '\n';
    return kExitOk;
}

int RunCsvImport(const std::vector<std::string>& args, CommandIo& io) {
    const auto parsed = ParseCsvArguments(args, kCsvImportUsage, io);
    if (!parsed) return kExitUsage;
    const fs::path folder = parsed->positional[0];
    GameData data = LoadGameData(folder);
    const int scenario = *parsed->scenario;
    CheckScenario(data, scenario, "csv-import");
    const auto index = static_cast<std::size_t>(scenario);
    const std::string csv = ReadTextFile(parsed->positional[1], "csv-import");
    if (!ImportCsv(data.scn[index], data.tik.at(index), *parsed->table, csv, ScenarioName(scenario))) {
        io.out << "no change in " << CsvTableName(*parsed->table) << " of " << ScenarioName(scenario)
               << "; nothing written\n";
        return kExitOk;
    }
    GSub_SaveSndata(data.scn, data.tik, folder);
    io.out << "saved " << kSndataFile << " and " << kTaikiFile << " in " << folder.string() << '\n';
    return kExitOk;
}

// ------------------------------------------------------------------ crests

constexpr char kCrestSheetUsage[] = "crest-sheet GAMEDIR OUT.png";

int RunCrestSheet(const std::vector<std::string>& args, CommandIo& io) {
    const auto parsed = ParseArguments(args, false, false, 2, kCrestSheetUsage, io);
    if (!parsed) return kExitUsage;
    const typN6Picture sheet = crest_sheet::BuildCrestSheet(fs::path(parsed->positional[0]));
    GSub_SaveFile(EncodePng(sheet), parsed->positional[1]);
    io.out << "wrote " << sheet.width << " x " << sheet.height << " crest sheet to " << parsed->positional[1] << '\n';
    return kExitOk;
}

const CommandRegistration kDump{{
    "dump",
    kDumpUsage,
    "Writes the scenarios of GAMEDIR (or only scenario N, counted from 0) as JSON\n"
    "to stdout: per scenario its hed, gko (72 rows of 72 cells), evt, bso, sro,\n"
    "gnd, dmo, kun, kah, kni and its appearance list, each record numbered from 1\n"
    "in \"no\" as the game counts. Every stored field appears under its own name\n"
    "with its stored value (packed bytes and words as they are, names as arrays\n"
    "of character codes). The \"shown\" object of a record holds, read-only, the\n"
    "name texts and the bit fields taken apart; load ignores it.",
    RunDump,
}};

const CommandRegistration kLoad{{
    "load",
    kLoadUsage,
    "Writes a dump back into GAMEDIR through the editor's save (chains rebuilt,\n"
    "both archives replaced together, a .bak of each kept the first time).\n"
    "Only the scenarios in the file are replaced, each with its appearance list\n"
    "(1..999 entries; tbushouCount stays as evt gives it). The stored fields are\n"
    "the truth: \"shown\" objects are ignored, so edit the packed fields and the\n"
    "name codes themselves. Records are matched by \"no\". A field out of its\n"
    "range (a byte 0..255, a 16-bit field 0..65535, a diplomacy cell 0..15, a\n"
    "code array of its exact length), a missing or repeated record or field,\n"
    "an unknown field or a malformed file is refused with a message naming\n"
    "scenario, section, record and field, and nothing is written.",
    RunLoad,
}};

const CommandRegistration kCsvExport{{
    "csv-export",
    kCsvExportUsage,
    "Writes one table of scenario N (from 0) as UTF-8 CSV with a header row:\n"
    "bso generals, sro castles, gnd corps, dmo daimyo, kun provinces, kah\n"
    "treasures, kni court ranks, tbs the appearance list. One row per record:\n"
    "its number (\"no\", from 1), its name texts, then every stored field, each\n"
    "packed one followed by its bit fields as columns of their own. Name codes\n"
    "are one cell of numbers separated by spaces.",
    RunCsvExport,
}};

const CommandRegistration kCsvImport{{
    "csv-import",
    kCsvImportUsage,
    "Reads a table written by csv-export back into scenario N and saves GAMEDIR\n"
    "as the editor's save does; an import that changes nothing writes nothing.\n"
    "Rules:\n"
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
    "    editor's rename stores it (full width, cut to its length) and refused\n"
    "    when a character has no double-byte code in code page 932;\n"
    "  - bso..kni need one row per record; tbs replaces the appearance list with\n"
    "    its rows, numbered 1..N in order (1..999), and when N changes sets the\n"
    "    scenario's tbushouCount to N as adding or deleting entries does.\n"
    "A value out of range or any other problem is refused with the record, its\n"
    "line and the field, and nothing is written.",
    RunCsvImport,
}};

const CommandRegistration kCrestSheet{{
    "crest-sheet",
    kCrestSheetUsage,
    "Draws every crest of GAMEDIR's kamon2.n6p into one PNG: a grid of 16 cells\n"
    "per row, each with the big crest, the small crest the map shows for it\n"
    "beside it, and below them the crest number the daimyo editor's \"家紋\"\n"
    "takes (0..193). Numbers 160..177 have no small crest: a red cross marks\n"
    "the box. Drawn three times enlarged.",
    RunCrestSheet,
}};

}  // namespace
}  // namespace orvel::tool
