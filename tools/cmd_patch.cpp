// Mods as patches: what changed between two copies of the game, and the same
// change carried into another copy.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/utf8_path.h"
#include "arguments.h"
#include "command.h"
#include "game/game_folder.h"
#include "output.h"
#include "operations/patch_apply.h"
#include "operations/patch_diff.h"
#include "patch/patch_json.h"
#include "operations/patch_text.h"

namespace orvel::tool {
namespace {

namespace fs = std::filesystem;

// These names serve both for the registration and as the prefix of lines on stderr. The errors
// thrown below and the help texts write them out separately.
constexpr char kDiffName[] = "diff";
constexpr char kApplyName[] = "apply";

// Lines of a report on stderr, each under the command's name as the tool's
// messages are.
void PrintLines(CommandIo& io, const char* command, const std::string& text) {
    // getline drops the line end, so a text ending in a newline yields no extra message, and an
    // empty text prints nothing.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) PrintMessage(io, command, line);
}

// ------------------------------------------------------------------ diff

// The backups of a folder's archives that the first save kept.
GameFiles BackupFiles(const fs::path& folder) {
    const GameFiles files = FolderFiles(folder);
    return {BackupPath(files.sndata), BackupPath(files.taiki)};
}

// Looks only at the last part of the path, so a backup in any folder matches, whether or not it
// exists. A renamed copy of a backup does not.
bool IsBackupName(const fs::path& path) {
    const std::string name = path.filename().string();
    return name == BackupPath(kSndataFile).string() || name == BackupPath(kTaikiFile).string();
}

// Existence is settled first, so a backup's name alone is not enough. A live archive such as
// sndata.n6p is refused: it is neither a folder nor a backup, and its folder should be named
// instead.
std::string CheckGameSource(const std::string& source) {
    std::error_code ec;
    const fs::file_status status = fs::status(PathFromUtf8(source), ec);
    if (status.type() == fs::file_type::not_found) return "no such folder or file: " + source;
    if (status.type() == fs::file_type::directory || IsBackupName(PathFromUtf8(source))) return {};
    return "not a game folder nor a backup of its archives (" + BackupPath(kSndataFile).string() + "): " + source;
}

// A folder is its archives; one of its backups stands for the pair.
GameFiles SourceFiles(const std::string& source) {
    const fs::path path = PathFromUtf8(source);
    // Either backup may be named; both are then taken from its folder, because a game can only be
    // compared as a pair of archives.
    if (IsBackupName(path)) return BackupFiles(path.parent_path());
    return FolderFiles(path);
}

// Uses the overload that does not throw, so a path that cannot be examined counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// "What have I changed since the original": the folder against its backups,
// when a save has made them.
std::optional<GameFiles> OwnBackups(CommandIo& io, const std::string& folder) {
    // There are three outcomes. With no backup the user is told so and gets nullopt, which RunDiff
    // treats as an empty patch. With just one the comparison would mix states, so it throws and
    // names the one present and the one missing. With both, their paths are returned.
    const GameFiles backups = BackupFiles(PathFromUtf8(folder));
    const bool sndata = Exists(backups.sndata);
    const bool taiki = Exists(backups.taiki);
    if (!sndata && !taiki) {
        PrintLines(io, kDiffName, "no backups in " + folder + ": nothing has been saved over its original files");
        return std::nullopt;
    }
    if (!sndata || !taiki) {
        throw OrvelError(folder + " has " + (sndata ? backups.sndata : backups.taiki).filename().string() + " but no " +
                             (sndata ? backups.taiki : backups.sndata).filename().string() + "; give OLD and NEW",
                         "diff");
    }
    return backups;
}

struct DiffArguments {
    std::string oldSource;
    // Empty when NEW was left out, which RunDiff takes as the request to compare OLD's folder with
    // its own backups.
    std::string newSource;
    std::string output = kStandardOutput;
    bool text = false;
};

int RunDiff(const DiffArguments& args, CommandIo& io) {
    // Both are declared outside the branches because the output step needs them. When the folder
    // has no backups they stay as constructed, and the command still writes a patch, one without
    // changes, and exits with success.
    patch::Patch patch;
    GameData newer;
    if (args.newSource.empty()) {
        // With a backup given as OLD and no NEW, its folder is meant: "game/sndata.n6p.bak"
        // becomes "game", which is then compared with both of its backups.
        const std::string folder = IsBackupName(PathFromUtf8(args.oldSource)) ? PathFromUtf8(args.oldSource).parent_path().string()
                                                                : args.oldSource;
        if (const std::optional<GameFiles> backups = OwnBackups(io, folder)) {
            const GameData older = LoadGameFiles(*backups);
            newer = LoadGameData(PathFromUtf8(folder));
            patch = patch::DiffGames(older, newer);
        }
    } else {
        const GameData older = LoadGameFiles(SourceFiles(args.oldSource));
        newer = LoadGameFiles(SourceFiles(args.newSource));
        patch = patch::DiffGames(older, newer);
    }
    const std::string written = args.text ? patch::PatchText(patch, newer) : patch::PatchToJson(patch);
    // Only the patch goes to the output; the summary goes to stderr, so redirecting the standard
    // output gives a file that apply can read.
    WriteOutput(io, args.output, TextBytes(written));
    PrintLines(io, kDiffName, patch::PatchSummary(patch));
    return kExitOk;
}

CommandRun DefineDiff(CLI::App& app) {
    auto args = std::make_shared<DiffArguments>();
    const CLI::Validator source(CheckGameSource, "", "game folder or backup");
    app.add_option("OLD", args->oldSource, "the game as it was: a folder, or its sndata.n6p.bak for its backups")
        ->required()
        ->type_name("")
        ->check(source);
    // Not required, and CLI11 runs the check only on a value that was given, so the string stays
    // empty when NEW is left out.
    app.add_option("NEW", args->newSource, "the game as it is now (left out: OLD's folder against its backups)")
        ->type_name("")
        ->check(source);
    app.add_option("-o,--output", args->output, "the file to write; - for the standard output")->type_name("FILE");
    app.add_flag("--text", args->text, "lines a person reads instead of JSON");
    return [args](CommandIo& io) { return RunDiff(*args, io); };
}

// ------------------------------------------------------------------ apply

struct ApplyArguments {
    std::string folder;
    std::string file;
    bool force = false;
    bool skipConflicts = false;
    bool reverse = false;
};

// Without either flag, conflicts refuse the patch. The order here matters only on paper, since
// DefineApply makes the two flags exclude each other.
patch::ConflictMode Mode(const ApplyArguments& args) {
    if (args.force) return patch::ConflictMode::Force;
    if (args.skipConflicts) return patch::ConflictMode::Skip;
    return patch::ConflictMode::Refuse;
}

std::string ConflictLine(const patch::Conflict& conflict) {
    // For a patch from 76 to 83 and a folder holding 80, the line says that the patch expects 76,
    // the folder has 80 and the patch sets 83.
    return "conflict: " + conflict.change + ": the patch expects " + conflict.expected + ", the folder has " +
           conflict.found + " (the patch sets " + conflict.wanted + ")";
}

void PrintConflicts(CommandIo& io, const patch::ApplyReport& report) {
    for (const patch::Conflict& conflict : report.conflicts) PrintLines(io, kApplyName, ConflictLine(conflict));
}

// " (2 already in place, 1 conflict skipped)", or nothing when all were applied.
std::string Tally(const patch::ApplyReport& report) {
    std::vector<std::string> parts;
    if (report.alreadyInPlace > 0) parts.push_back(std::to_string(report.alreadyInPlace) + " already in place");
    if (report.forced > 0) parts.push_back(patch::CountOf(report.forced, "conflict") + " overwritten");
    if (report.skipped > 0) parts.push_back(patch::CountOf(report.skipped, "conflict") + " skipped");
    std::string text;
    // The first part opens the bracket and later ones follow a comma; the closing bracket is added
    // only if there was a part. The leading space lets callers append the result directly to their
    // text.
    for (const std::string& part : parts) text += (text.empty() ? " (" : ", ") + part;
    return text.empty() ? text : text + ")";
}

// The patch is applied to the game in memory, and SaveGameFolder at the end is the only step that
// writes. Each earlier return, and an exception before it, therefore leaves the folder as it was.
int RunApply(const ApplyArguments& args, CommandIo& io) {
    GameData data = LoadGameData(PathFromUtf8(args.folder));
    const Bytes json = ReadExistingFile(PathFromUtf8(args.file), "apply", kNamedFileLimit);
    patch::Patch patch = patch::PatchFromJson(std::string(json.begin(), json.end()));
    // Done before applying, so conflicts are judged in the new direction: a change from 76 to 83
    // now expects 83 in the folder and sets 76.
    if (args.reverse) patch = patch::Reversed(std::move(patch));
    if (patch.empty()) {
        io.out << "the patch holds no change; nothing written\n";
        return kExitOk;
    }
    const patch::ApplyReport report = patch::ApplyPatch(data, patch, Mode(args));
    // Printed before the refusal is tested, so the conflicts are also listed when they were
    // overwritten or skipped.
    PrintConflicts(io, report);
    if (report.refused) {
        PrintLines(io, kApplyName,
                   patch::CountOf(static_cast<int>(report.conflicts.size()), "conflict") +
                       ": the folder is not the game the patch was made from; nothing written "
                       "(--force applies every change, --skip-conflicts the others)");
        return kExitFailure;
    }
    // Asked before changed(), so that a patch wholly in place gets its own message instead of the
    // general one below.
    if (report.alreadyApplied()) {
        io.out << (args.reverse ? "already undone" : "already applied") << ": all "
               << patch::CountOf(report.alreadyInPlace, "change") << " in place; nothing written\n";
        return kExitOk;
    }
    if (!report.changed()) {
        io.out << "nothing to write" << Tally(report) << '\n';
        return kExitOk;
    }
    SaveGameFolder(data, PathFromUtf8(args.folder), io.out,
                   (args.reverse ? "undid " : "applied ") + patch::CountOf(report.applied + report.forced, "change") +
                       Tally(report) + '\n');
    return kExitOk;
}

CommandRun DefineApply(CLI::App& app) {
    auto args = std::make_shared<ApplyArguments>();
    AddGameFolder(app, args->folder);
    app.add_option("PATCH", args->file, "a patch, as diff writes it")->required()->type_name("");
    CLI::Option* force = app.add_flag("--force", args->force, "apply conflicting changes too");
    // CLI11 refuses a command line that has both flags, whichever comes first.
    app.add_flag("--skip-conflicts", args->skipConflicts, "apply every change but the conflicting ones")->excludes(force);
    app.add_flag("--reverse", args->reverse, "undo the patch: from its new values back to its old ones");
    return [args](CommandIo& io) { return RunApply(*args, io); };
}

const CommandRegistration kDiff{{
    kDiffName,
    "diff OLD [NEW] [-o FILE] [--text]",
    "Writes a patch: every field of every scenario that differs between the game\n"
    "OLD and the game NEW, each with its table, record number, field name (the\n"
    "dump's names; the name texts and bit fields the editor shows stand for the\n"
    "codes and packed values they are made of), old value and new value. OLD\n"
    "and NEW are game folders, or the path of a folder's sndata.n6p.bak for the\n"
    "backups the first save kept there. With OLD alone, OLD's folder is\n"
    "compared with its own backups: what was changed since the original.\n"
    "Chain links are left out: they follow from the other fields and every save\n"
    "rebuilds them. An appearance list whose entries were inserted, deleted or\n"
    "moved is carried whole. The patch is JSON on the standard output (or FILE);\n"
    "--text writes it as the editor shows it, such as\n"
    "\"シナリオ1 武将 057 織田信長 戦才 76 → 83\".\n"
    "A summary goes to stderr.",
    DefineDiff,
}};

// The bar between --force and --skip-conflicts in the usage line stands for the exclusion set up
// in DefineApply; the two have to agree.
const CommandRegistration kApply{{
    kApplyName,
    "apply GAMEDIR PATCH [--force | --skip-conflicts] [--reverse]",
    "Applies a patch written by diff to GAMEDIR and saves it as the editor's save\n"
    "does (chains rebuilt, both archives replaced together, a .bak of each kept\n"
    "the first time). A change whose old value is not what the folder holds is a\n"
    "conflict; any conflict refuses the whole patch and lists the conflicts.\n"
    "--force applies every change anyway; --skip-conflicts applies the others.\n"
    "A change the folder already holds is left as it is, so applying a patch\n"
    "twice reports \"already applied\" and writes nothing. --reverse undoes an\n"
    "applied patch. A patch is all or nothing: a change that cannot be stored\n"
    "(an unknown table, record or field, a value out of its range, a name that\n"
    "cannot be encoded in code page 932 or would be stored otherwise) writes\n"
    "nothing, and the message names the change.",
    DefineApply,
}};

}  // namespace
}  // namespace orvel::tool
