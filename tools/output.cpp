/*
 * Writes command results to files, streams or the standard output, and saves game folders.
 * WriteOutputs first plans its targets, which refuses game files and folders, follows links and
 * settles the kind of output, and only then writes. Regular files are handed to SaveFiles
 * together, ahead of streams and the standard output, whose bytes cannot be taken back. Failures
 * found here are thrown as OrvelError.
 */
#include "output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <system_error>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/utf8_path.h"
#include "game/game_folder.h"

namespace orvel::tool {

namespace fs = std::filesystem;

namespace {

constexpr char kProcedure[] = "WriteOutput";
// As many links as the system itself follows before giving up.
constexpr int kMaxLinks = 40;

// Only the letters A to Z are folded, independent of the locale; other characters must match
// exactly. Names of different length are unequal, as std::equal is given both ends.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Only the last part of the path counts, so the name matches in whatever folder it stands.
bool HasName(const fs::path& path, const fs::path& name) {
    return SameNameIgnoringCase(path.filename().string(), name.string());
}

[[noreturn]] void Refuse(const std::string& what) { throw OrvelError(what, kProcedure); }

void RefuseGameFile(const fs::path& path) {
    if (!IsGameFileName(path)) return;
    Refuse(path.string() + " is a game file: orvel-tool writes game files only when it saves a game folder "
           "(load, csv-import, resave) or packs a game archive, keeping the backup; choose another output file");
}

enum class OutputKind { Standard, File, Stream };

struct PlannedOutput {
    OutputKind kind;
    fs::path path;
    // Points into the caller's OutputFile, which must outlive the plan.
    const Bytes* bytes;
};

PlannedOutput Plan(const OutputFile& output) {
    // Decided before a path is made of the target. A file really called "-" can still be reached
    // as "./-".
    if (output.target == kStandardOutput) return {OutputKind::Standard, {}, &output.bytes};
    const fs::path target = PathFromUtf8(output.target);
    RefuseGameFile(target);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    // A missing file may set the error code too, yet it is a valid target, so only other errors
    // are refused.
    if (ec && status.type() != fs::file_type::not_found) Refuse("cannot look at " + target.string() + " (" + ec.message() + ")");
    switch (status.type()) {
        case fs::file_type::directory: Refuse(target.string() + " is a folder");
        case fs::file_type::regular:
        case fs::file_type::not_found: {
            // The status above was that of the link's end, so the path is now resolved to match.
            // The name is checked a second time, because a harmless name may be a link to a game
            // file.
            const fs::path file = FollowLinks(target);
            RefuseGameFile(file);
            return {OutputKind::File, file, &output.bytes};
        }
        default: return {OutputKind::Stream, target, &output.bytes};
    }
}

void WriteStandardOutput(CommandIo& io, const Bytes& bytes) {
    io.out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the test, as a failure may show only when the buffer is passed on.
    io.out.flush();
    if (!io.out) Refuse("cannot write the standard output");
}

// A device or a pipe takes the bytes as they come; there is nothing to replace.
void WriteStream(const fs::path& path, const Bytes& bytes) {
    // Cleared so that a reason left by an earlier call is not reported. Streams need not set
    // errno, and then the message goes without a reason.
    errno = 0;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out.fail()) {
        const std::string reason = errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : std::string();
        Refuse("cannot write " + path.string() + reason);
    }
}

}  // namespace

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

void SaveGameFolder(GameData& data, const fs::path& folder, std::ostream& report, const std::string& changed) {
    // The report follows the save, so a save that throws announces nothing.
    GSub_SaveSndata(data.scn, data.tik, folder);
    report << changed << "saved " << kSndataFile << " and " << kTaikiFile << " in " << folder.string() << '\n';
}

bool IsGameFileName(const fs::path& path) {
    return GameArchiveName(path) != nullptr || HasName(path, kKamonFile) || HasName(path, BackupPath(kSndataFile)) ||
           HasName(path, BackupPath(kTaikiFile));
}

const char* GameArchiveName(const fs::path& path) {
    for (const char* name : {kSndataFile, kTaikiFile}) {
        if (HasName(path, name)) return name;
    }
    return nullptr;
}

fs::path FollowLinks(const fs::path& path) {
    fs::path current = path;
    // The limit ends a ring of links, which would otherwise be followed for ever.
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        std::error_code ec;
        // symlink_status looks at the link itself, not at its end. A path that does not exist is
        // no link and is returned as it is, which is how a link to a file not yet made is
        // resolved.
        if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) Refuse("cannot follow the link " + current.string() + " (" + ec.message() + ")");
        // A relative link counts from the folder it lies in: /a/b/x leading to ../c/y becomes
        // /a/b/../c/y.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    Refuse("too many links from " + path.string());
}

void WriteOutput(CommandIo& io, const std::string& target, const Bytes& bytes) {
    WriteOutputs(io, {OutputFile{target, bytes}});
}

void WriteOutputs(CommandIo& io, const std::vector<OutputFile>& outputs) {
    std::vector<PlannedOutput> planned;
    planned.reserve(outputs.size());
    for (const OutputFile& output : outputs) planned.push_back(Plan(output));

    std::vector<FileContent> files;
    for (const PlannedOutput& output : planned) {
        if (output.kind == OutputKind::File) files.push_back({output.path, *output.bytes, false});
    }
    // If this throws, no stream and no standard output has received a byte. A failure in the loop
    // below, however, leaves the files already replaced.
    SaveFiles(files);
    for (const PlannedOutput& output : planned) {
        if (output.kind == OutputKind::Stream) WriteStream(output.path, *output.bytes);
        if (output.kind == OutputKind::Standard) WriteStandardOutput(io, *output.bytes);
    }
}

}  // namespace orvel::tool
