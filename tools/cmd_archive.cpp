// Raw access to LS11 archives: every block out to a file of its own, and
// files back into a new archive.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/ls11.h"
#include "command.h"

namespace orvel::tool {
namespace {

namespace fs = std::filesystem;

constexpr char kUnpackUsage[] = "unpack ARCHIVE DIR";
constexpr char kPackUsage[] = "pack ARCHIVE FILE...";
constexpr std::size_t kBlockNameDigits = 3;
constexpr char kBlockExtension[] = ".bin";

// Arguments are paths; anything that looks like an option is a mistake.
const std::string* FindOption(const std::vector<std::string>& args) {
    const auto it = std::find_if(args.begin(), args.end(), [](const std::string& a) { return a.size() > 1 && a[0] == '-'; });
    return it == args.end() ? nullptr : &*it;
}

// "007.bin" for block 7: at least three digits, so the files sort in block order.
std::string BlockFileName(std::size_t index) {
    std::string digits = std::to_string(index);
    if (digits.size() < kBlockNameDigits) digits.insert(0, kBlockNameDigits - digits.size(), '0');
    return digits + kBlockExtension;
}

int RunUnpack(const std::vector<std::string>& args, CommandIo& io) {
    constexpr const char* kProcedure = "unpack";
    if (const std::string* option = FindOption(args)) return UsageError(io, kUnpackUsage, "unknown option " + *option);
    if (args.size() != 2) return UsageError(io, kUnpackUsage, "wrong number of arguments");

    // The whole archive is decoded before anything is written.
    clsLS11 codec;
    std::vector<Bytes> blocks = codec.DecodeLS11(ReadExistingFile(args[0], kProcedure));

    const fs::path dir = args[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw OrvelError("cannot create the folder " + dir.string() + " (" + ec.message() + ")", kProcedure);
    std::vector<FileContent> files;
    files.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) files.push_back({dir / BlockFileName(i), std::move(blocks[i]), false});
    SaveFiles(files);
    io.out << args[0] << ": " << files.size() << " blocks written to " << dir.string() << '\n';
    return kExitOk;
}

int RunPack(const std::vector<std::string>& args, CommandIo& io) {
    constexpr const char* kProcedure = "pack";
    if (const std::string* option = FindOption(args)) return UsageError(io, kPackUsage, "unknown option " + *option);
    if (args.size() < 2) return UsageError(io, kPackUsage, "an archive and at least one block file are needed");

    // Every input is read before the archive is touched.
    std::vector<Bytes> blocks;
    blocks.reserve(args.size() - 1);
    for (std::size_t i = 1; i < args.size(); ++i) blocks.push_back(ReadExistingFile(args[i], kProcedure));
    clsLS11 codec;
    const Bytes archive = codec.EncodeLS11(blocks);
    GSub_SaveFile(archive, args[0]);
    io.out << args[0] << ": " << blocks.size() << " blocks, " << archive.size() << " bytes\n";
    return kExitOk;
}

const CommandRegistration kUnpack{{
    "unpack",
    kUnpackUsage,
    "Decodes the LS11 archive ARCHIVE (sndata.n6p, taiki.n6p) and writes block i,\n"
    "exactly as the game reads it, to DIR/NNN.bin: 000.bin, 001.bin, ... in the\n"
    "archive's block order. DIR is created when missing; files of the same name\n"
    "in it are replaced. The whole archive is decoded first, so a damaged one\n"
    "writes nothing.",
    RunUnpack,
}};

const CommandRegistration kPack{{
    "pack",
    kPackUsage,
    "Writes a new LS11 archive ARCHIVE whose blocks are the FILEs, whole and in\n"
    "the order given (the first FILE is block 0), encoded as the editor saves:\n"
    "one dictionary by byte frequency, literal codes only. Every FILE is read\n"
    "before ARCHIVE is written, and ARCHIVE is replaced only by a complete new\n"
    "file: on any failure the old one stays as it was.",
    RunPack,
}};

}  // namespace
}  // namespace orvel::tool
