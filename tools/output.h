// Where commands write their results. No output ever goes over a game file:
// sndata.n6p, taiki.n6p, kamon2.n6p and the backups of the first two are
// refused by name (in any case, as Windows matches names), also when a link
// leads to them. Game archives are written only by saving, which keeps the
// backup.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "archive/bytes.h"
#include "command.h"
#include "game/game_folder.h"

namespace orvel::tool {

// The target that writes to the standard output.
inline constexpr char kStandardOutput[] = "-";

// The bytes of a text, to be written as they are.
Bytes TextBytes(std::string_view text);

struct OutputFile {
    std::string target;
    Bytes bytes;
};

// Writes `bytes` to `target`:
// - "-": the standard output, flushed and checked;
// - a regular file, or none yet: replaced whole through a temporary, so a
//   failure leaves the old file as it was;
// - a symbolic link: followed, so the file it leads to is replaced and the
//   link stays;
// - a device or a pipe: written through as it is, never replaced;
// - a folder or a game file: refused.
// Throws OrvelError naming the target on any failure.
void WriteOutput(CommandIo& io, const std::string& target, const Bytes& bytes);

// The same for several targets, every one checked before any is written; the
// files are replaced together, all or none.
void WriteOutputs(CommandIo& io, const std::vector<OutputFile>& outputs);

// Saves `data` into `folder` as the editor's save does (GSub_SaveSndata),
// then reports `changed` (what the command changed, in lines of its own) and
// "saved sndata.n6p and taiki.n6p in FOLDER" on `report`.
void SaveGameFolder(GameData& data, const std::filesystem::path& folder, std::ostream& report,
                    const std::string& changed = {});

// sndata.n6p, taiki.n6p, kamon2.n6p or a backup of a game archive.
bool IsGameFileName(const std::filesystem::path& path);
// kSndataFile or kTaikiFile when `path` names that file, otherwise nullptr.
const char* GameArchiveName(const std::filesystem::path& path);

// The path that `path` leads to through symbolic links, also when the last
// one points at nothing yet; `path` itself when it is not a link.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

}  // namespace orvel::tool
