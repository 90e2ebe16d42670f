// Whole-file reading and writing. A save is one transaction over its files:
// every new file is written beside its target first, and the targets are
// replaced only when all were written; the old files are renamed aside (never
// linked) until the new set is complete, and a journal in the folder lets the
// next reader finish or undo a save that was cut short. One save or read at a
// time per folder, through a lock file there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/bytes.h"
#include "archive/os_files.h"

namespace orvel {

// `name` in the program's folder.
std::filesystem::path ProgramPath(const std::filesystem::path& programFolder, std::string_view name);

// The whole file. A missing file shows "指定されたファイルは存在しません。" and
// throws an already-reported OrvelError whose description adds the path
// (start-up ends there); any other
// failure, or an empty file, gives an empty array.
Bytes GFnc_ReadFile(const std::filesystem::path& path);

// The whole file, for callers that must tell an empty file from a failure:
// throws OrvelError (nothing shown) naming the path when the file is missing,
// a folder or unreadable.
Bytes ReadExistingFile(const std::filesystem::path& path, const char* procedure);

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
