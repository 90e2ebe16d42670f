// Whole-file reading and writing. Writes go to a temporary file in the target's
// folder and are renamed over the target only when complete, so a failed write
// leaves the old file whole; several files can be staged and replaced together.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archive/bytes.h"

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
    // Keep the file as it was in `path`.bak the first time it is overwritten.
    bool keepBackup = false;
};

// Writes every file to its temporary first and renames them only when all
// were written; throws OrvelError (with the temporaries removed) when any
// write fails before the renames.
void SaveFiles(const std::vector<FileContent>& files);

// "sndata.n6p" -> "sndata.n6p.bak".
std::filesystem::path BackupPath(const std::filesystem::path& path);

}  // namespace orvel
