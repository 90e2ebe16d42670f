// Raw access to LS11 archives: every block out to a file of its own, and
// files back into a new archive.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/ls11.h"
#include "archive/utf8_path.h"
#include "command.h"
#include "game/game_folder.h"
#include "output.h"

namespace orvel::tool {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlockNameDigits = 3;
constexpr char kBlockExtension[] = ".bin";

// "007.bin" for block 7: at least three digits, so the files sort in block order.
std::string BlockFileName(std::size_t index) {
    std::string digits = std::to_string(index);
    if (digits.size() < kBlockNameDigits) digits.insert(0, kBlockNameDigits - digits.size(), '0');
    return digits + kBlockExtension;
}

// ------------------------------------------------------------------ unpack

struct UnpackArguments {
    std::string archive;
    std::string folder;
};

int RunUnpack(const UnpackArguments& args, CommandIo& io) {
    // The whole archive is decoded before anything is written.
    clsLS11 codec;
    std::vector<Bytes> blocks = codec.DecodeLS11(ReadExistingFile(PathFromUtf8(args.archive), "unpack"));

    const fs::path dir = PathFromUtf8(args.folder);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw OrvelError("cannot create the folder " + dir.string() + " (" + ec.message() + ")", "unpack");
    std::vector<OutputFile> files;
    files.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) files.push_back({(dir / BlockFileName(i)).string(), std::move(blocks[i])});
    WriteOutputs(io, files);
    io.out << args.archive << ": " << files.size() << " blocks written to " << dir.string() << '\n';
    return kExitOk;
}

CommandRun DefineUnpack(CLI::App& app) {
    auto args = std::make_shared<UnpackArguments>();
    app.add_option("ARCHIVE", args->archive, "the LS11 archive to read")->required();
    app.add_option("DIR", args->folder, "the folder for the block files, made when missing")->required();
    return [args](CommandIo& io) { return RunUnpack(*args, io); };
}

// ------------------------------------------------------------------ pack

struct PackArguments {
    std::string archive;
    std::vector<std::string> blocks;
};

// An archive that replaces a game file: `file` is written, `name` says which
// game file it is in `folder`.
struct GameArchiveTarget {
    fs::path file;
    fs::path folder;
    const char* name;
};

// Named as a game archive itself or through the link it is.
std::optional<GameArchiveTarget> FindGameArchive(const std::string& target) {
    if (target == kStandardOutput) return std::nullopt;
    const fs::path given = PathFromUtf8(target);
    const fs::path file = FollowLinks(given);
    for (const fs::path& named : {given, file}) {
        if (const char* name = GameArchiveName(named)) return GameArchiveTarget{file, named.parent_path(), name};
    }
    return std::nullopt;
}

// A game archive must stay readable as one: every block decodes as that
// file's blocks do, and taiki.n6p keeps a block for every scenario of the
// sndata.n6p beside it.
void CheckGameArchive(const GameArchiveTarget& target, const Bytes& archive) {
    const bool isSndata = std::string_view(target.name) == kSndataFile;
    const fs::path other = target.folder / (isSndata ? kTaikiFile : kSndataFile);
    GameData data;
    if (isSndata) {
        data.scn = DecodeSndata(archive);
    } else {
        data.tik = DecodeTaiki(archive);
    }
    std::error_code ec;
    if (!fs::exists(other, ec)) return;
    if (isSndata) {
        data.tik = Sub_ReadTaiki(target.folder);
    } else {
        data.scn = Sub_ReadSndata(target.folder);
    }
    CheckBlockCounts(data);
}

// Writes a game archive as a save does: the first time, the file as it was
// is kept as its .bak.
void PackGameArchive(const GameArchiveTarget& target, const Bytes& archive, CommandIo& io) {
    try {
        CheckGameArchive(target, archive);
    } catch (const OrvelError& error) {
        throw OrvelError("refusing to write " + target.file.string() + ", which would not read as " + target.name +
                             ": " + error.description(),
                         "pack");
    }
    const fs::path backup = BackupPath(target.file);
    std::error_code ec;
    const bool keepsBackup = fs::exists(target.file, ec) && !fs::exists(backup, ec);
    SaveFiles({FileContent{target.file, archive, true}});
    if (keepsBackup) io.out << "the file as it was is kept as " << backup.string() << '\n';
}

int RunPack(const PackArguments& args, CommandIo& io) {
    // Every input is read before the archive is touched.
    std::vector<Bytes> blocks;
    blocks.reserve(args.blocks.size());
    for (const std::string& file : args.blocks) {
        blocks.push_back(ReadExistingFile(PathFromUtf8(file), "pack", kNamedFileLimit));
    }
    clsLS11 codec;
    const Bytes archive = codec.EncodeLS11(blocks);
    if (const auto gameArchive = FindGameArchive(args.archive)) {
        PackGameArchive(*gameArchive, archive, io);
    } else {
        WriteOutput(io, args.archive, archive);
    }
    if (args.archive != kStandardOutput) {
        io.out << args.archive << ": " << blocks.size() << " blocks, " << archive.size() << " bytes\n";
    }
    return kExitOk;
}

CommandRun DefinePack(CLI::App& app) {
    auto args = std::make_shared<PackArguments>();
    app.add_option("ARCHIVE", args->archive, "the LS11 archive to write; - for the standard output")->required();
    app.add_option("FILE", args->blocks, "the blocks, in order")->required();
    return [args](CommandIo& io) { return RunPack(*args, io); };
}

const CommandRegistration kUnpack{{
    "unpack",
    "unpack ARCHIVE DIR",
    "Decodes the LS11 archive ARCHIVE (sndata.n6p, taiki.n6p) and writes block i,\n"
    "exactly as the game reads it, to DIR/NNN.bin: 000.bin, 001.bin, ... in the\n"
    "archive's block order. DIR is created when missing; files of the same name\n"
    "in it are replaced. The whole archive is decoded first, so a damaged one\n"
    "writes nothing.",
    DefineUnpack,
}};

const CommandRegistration kPack{{
    "pack",
    "pack ARCHIVE FILE...",
    "Writes a new LS11 archive ARCHIVE whose blocks are the FILEs, whole and in\n"
    "the order given (the first FILE is block 0), encoded as the editor saves:\n"
    "one dictionary by byte frequency, literal codes only. Every FILE is read\n"
    "before ARCHIVE is written, and ARCHIVE is replaced only by a complete new\n"
    "file: on any failure the old one stays as it was.\n"
    "An ARCHIVE named sndata.n6p or taiki.n6p is written as a save writes it:\n"
    "its blocks must read as that file's blocks (and taiki.n6p must keep a block\n"
    "for every scenario of sndata.n6p beside it), and the first time the file is\n"
    "overwritten it is kept as FILE.bak. kamon2.n6p and the .bak files are never\n"
    "written.",
    DefinePack,
}};

}  // namespace
}  // namespace orvel::tool
