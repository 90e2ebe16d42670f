// Whole-file reading and writing. A save is one transaction over its files:
// every new file is written beside its target first, and the targets are
// replaced only when all were written; the old files are renamed aside (never
// linked) until the new set is complete, and a journal in the folder lets the
// next reader finish or undo a save that was cut short. One save or read at a
// time per folder, through a lock file there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/bytes.h"
#include "archive/error.h"
#include "archive/os_files.h"

namespace orvel {

// `name` in the program's folder.
std::filesystem::path ProgramPath(const std::filesystem::path& programFolder, std::string_view name);

// How much of a file a reader takes. No file is read without a bound: a file
// larger than `bytes` is either refused before anything is read, or read only
// up to `bytes` (the rest of it is of no use to the reader).
struct ReadLimit {
    std::uint64_t bytes;
    bool refuseLarger = true;
    // A named pipe is read to its end (a file the user names, such as a
    // process substitution of a shell); otherwise it is refused.
    bool pipeAllowed = false;
};
// For files of no fixed size (imports, dumps, tables, patches), far above
// what any of them holds.
inline constexpr ReadLimit kAnyFileLimit{std::uint64_t{256} << 20};
// The same for a file named on the command line, which may be a pipe.
inline constexpr ReadLimit kNamedFileLimit{kAnyFileLimit.bytes, true, true};

// Every reader below opens only regular files (a link to one included), and
// pipes where the limit allows them, and never waits on what it opens: a
// named pipe, socket or device fails as a file that cannot be read. Running
// out of memory while reading fails naming the file.

// The whole file. A missing file shows "指定されたファイルは存在しません。" and
// throws an already-reported OrvelError whose description adds the path
// (start-up ends there); any other failure, an empty file or one larger than
// `limit` refuses gives an empty array.
Bytes GFnc_ReadFile(const std::filesystem::path& path, ReadLimit limit = kAnyFileLimit);

// The whole file (up to `limit`), for callers that must tell an empty file
// from a failure: throws OrvelError (nothing shown) naming the path when the
// file is missing, a folder, not a regular file, unreadable or larger than
// `limit` refuses.
Bytes ReadExistingFile(const std::filesystem::path& path, const char* procedure, ReadLimit limit = kAnyFileLimit);

// As ReadExistingFile, but a missing file shows its message and throws an
// already-reported OrvelError, as GFnc_ReadFile does: the game's own files.
Bytes ReadRequiredFile(const std::filesystem::path& path, const char* procedure, ReadLimit limit);

// The failure of running out of memory while `path` is read or decoded.
OrvelError OutOfMemoryFor(const std::filesystem::path& path, const char* procedure);

// Replaces the file's whole content with `bytes`; throws OrvelError on failure,
// leaving the old file as it was.
void GSub_SaveFile(const Bytes& bytes, const std::filesystem::path& path);

struct FileContent {
    std::filesystem::path path;
    Bytes bytes;
    // Keep the file as it was in `path`.bak (with its mode and modification
    // time) the first time it is overwritten; the backup is never replaced.
    bool keepBackup = false;
    // When `path` is a link, replace the file it leads to and keep the link.
    bool throughLink = false;
};

// Replaces the files together, all in one folder: afterwards either every
// file has its new content, or (with OrvelError thrown) every file is as it
// was, with no work file left behind. A replaced file keeps its permission
// bits. A save interrupted earlier in the folder is settled first, as
// FolderReadLock does.
void SaveFiles(const std::vector<FileContent>& files);

// While it lives, no save runs in `folder`, so the files read meanwhile
// belong together. Taking it waits briefly for a running save, then completes
// or undoes a save that was interrupted there and says which in one line (an
// information message). A folder that cannot be written is read without the
// lock, as no save can run there. Throws OrvelError naming `procedure`.
class FolderReadLock {
public:
    FolderReadLock(const std::filesystem::path& folder, const char* procedure);

private:
    std::optional<os::FileLock> lock_;
};

// True when a save can create its files in `folder`; false for a folder that
// is read-only, not permitted or missing. Another process saving there does
// not make it read-only.
bool CanWriteFolder(const std::filesystem::path& folder);

// "sndata.n6p" -> "sndata.n6p.bak".
std::filesystem::path BackupPath(const std::filesystem::path& path);

}  // namespace orvel
