// The game folder's data files: loading sndata.n6p and taiki.n6p into the
// model at start-up, and writing both back on save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "archive/bytes.h"
#include "archive/error.h"
#include "archive/files.h"
#include "archive/os_files.h"
#include "scenario/game_data.h"
#include "scenario/types.h"

namespace orvel {

inline constexpr char kSndataFile[] = "sndata.n6p";
inline constexpr char kTaikiFile[] = "taiki.n6p";
inline constexpr char kKamonFile[] = "kamon2.n6p";

// The files of `stamps` that are no longer what they describe (another
// program changed, replaced or removed them).
std::vector<std::filesystem::path> ChangedFiles(const std::vector<FileStamp>& stamps);

// Another editor that has the folder open: one shared lock per editor, held
// from start-up to the end.
struct EditorPresence {
    std::optional<os::SharedLock> lock;
    bool othersOpen = false;
};
EditorPresence OpenInEditor(const std::filesystem::path& folder);

// An archive of the game (sndata.n6p, taiki.n6p) read whole. A missing one
// shows its message and throws an already-reported OrvelError (GFnc_ReadFile);
// a folder, a pipe or an unreadable file in its place throws OrvelError
// saying so, rather than reading as empty; so does a file larger than any
// archive can be (kLs11MaxArchiveSize), before anything of it is read.
Bytes ReadGameFile(const std::filesystem::path& path, const char* procedure);

// `error` with the game file's path put before its description, so that a
// damaged file is named wherever the failure is shown.
OrvelError ErrorInFile(const OrvelError& error, const std::filesystem::path& path);

// The two archives a game is read from: a folder's own files, or copies of
// them such as the backups that the first save keeps.
struct GameFiles {
    std::filesystem::path sndata;
    std::filesystem::path taiki;
};
GameFiles FolderFiles(const std::filesystem::path& folder);

// The stamps of both archives as they are now.
std::vector<FileStamp> StampGameFiles(const GameFiles& files);

// decode() for the file at `path`: its failure, running out of memory
// included, names the file.
template <class Decode>
auto DecodeFile(const std::filesystem::path& path, const char* procedure, Decode decode) {
    try {
        return decode();
    } catch (const OrvelError& error) {
        throw ErrorInFile(error, path);
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryFor(path, procedure);
    }
}

// Sub_ReadSndata then Sub_ReadTaiki. A missing file shows its message and
// throws an already-reported OrvelError; a damaged archive or block throws
// OrvelError naming the file and the procedure; so does a taiki.n6p with
// fewer blocks than sndata.n6p. LoadGameData reads both under the folder's
// lock, after settling a save that was cut short there (FolderReadLock);
// LoadGameFiles does the same for any pair, under the lock of the folder
// that holds `files.sndata`.
std::vector<typSCN> Sub_ReadSndata(const std::filesystem::path& folder);
std::vector<typTIK> Sub_ReadTaiki(const std::filesystem::path& folder);
GameData LoadGameData(const std::filesystem::path& folder);
GameData LoadGameFiles(const GameFiles& files);

// The game as it was before the first save: the folder's .bak pair; nullopt
// when the folder has not both.
std::optional<GameData> LoadBackups(const std::filesystem::path& folder);

// The same from archive images already in memory.
std::vector<typSCN> DecodeSndata(const Bytes& archive);
std::vector<typTIK> DecodeTaiki(const Bytes& archive);
// Refuses a taiki.n6p with fewer blocks than sndata.n6p has scenarios.
void CheckBlockCounts(const GameData& data);

// Rebuilds the chains of every scenario, builds and encodes both archives,
// and only then replaces both files together (SaveFiles: keeping a .bak of
// each original the first time, and writing through a file that is a link).
// Throws OrvelError with both files as they were when a block cannot be built
// or a file cannot be written.
void GSub_SaveSndata(std::vector<typSCN>& scn, const std::vector<typTIK>& tik, const std::filesystem::path& folder);

// The two archive images a save would write, without writing them.
struct ArchiveImages {
    Bytes sndata;
    Bytes taiki;
};
ArchiveImages BuildArchives(std::vector<typSCN>& scn, const std::vector<typTIK>& tik);

}  // namespace orvel
