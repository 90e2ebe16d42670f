/*
 * Turns the two archives of a game folder into the model and back, and tells whether the files
 * have changed since they were read. Loading goes from file bytes to decoded blocks to one model
 * entry per block, stamping each file on the way. Those stamps are later compared with the disk by
 * size, then time, then content hash. Saving runs the other way: both archives are built whole in
 * memory before either file is handed over for writing.
 */
#include "game/game_folder.h"

#include <optional>
#include <system_error>

#include <string>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/ls11.h"
#include "operations/relation.h"
#include "scenario/appearance_codec.h"
#include "scenario/scenario_codec.h"

namespace orvel {

namespace fs = std::filesystem;

namespace {

// Re-raises a failure of a block codec under the reader's name, with the
// block that failed, as the unexpected-error box reports it.
[[noreturn]] void RethrowForBlock(const OrvelError& error, const char* procedure, std::size_t block) {
    // The number is the 0-based position in the archive, so a failure in the first block reads
    // ブロック 0.
    throw OrvelError("ブロック " + std::to_string(block) + ": " + error.description(), procedure);
}

constexpr char kEditorPresenceName[] = ".orvel-editors";
constexpr char kStampProcedure[] = "GSub_SaveSndata";

// FNV-1a, 64 bits: enough to tell another program's content from ours.
std::uint64_t ContentHash(const Bytes& bytes) {
    constexpr std::uint64_t kOffset = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kOffset;
    // Xor comes before the multiply, and the product wraps modulo 2^64 as unsigned arithmetic
    // does. Empty content hashes to kOffset.
    for (std::uint8_t b : bytes) hash = (hash ^ b) * kPrime;
    return hash;
}

os::EntryStatus StatusThroughLinks(const fs::path& path) {
    // Links are resolved first so that the size and times are those of the file holding the data,
    // not of the link itself.
    return os::StatusOf(os::FollowLinks(path, kStampProcedure), kStampProcedure);
}

// `content`: the file's bytes as they were just read.
FileStamp StampFile(const fs::path& path, const Bytes& content) {
    const os::EntryStatus status = StatusThroughLinks(path);
    // Size and hash come from the bytes in hand, the times from the disk. The path is kept
    // unresolved, so each later check follows links afresh.
    return {path, content.size(), status.times.modifySeconds, status.times.modifyNanoseconds, ContentHash(content)};
}

FileStamp StampFile(const fs::path& path) { return StampFile(path, ReadGameFile(path, kStampProcedure)); }

bool Unchanged(const FileStamp& stamp) {
    const os::EntryStatus status = StatusThroughLinks(stamp.path);
    // Checks run from cheap to costly: another type or size settles it without reading, and equal
    // times to the nanosecond count as unchanged. Only a file of the same size with another time
    // is read and hashed.
    if (status.type != os::EntryType::Regular || status.size != stamp.size) return false;
    if (status.times.modifySeconds == stamp.modifySeconds && status.times.modifyNanoseconds == stamp.modifyNanoseconds) {
        return true;
    }
    // Touched, perhaps rewritten with the same bytes.
    return StampFile(stamp.path).hash == stamp.hash;
}

std::vector<Bytes> DecodeArchive(const Bytes& archive) {
    clsLS11 codec;
    return codec.DecodeLS11(archive);
}

}  // namespace

std::vector<typSCN> DecodeSndata(const Bytes& archive) {
    const std::vector<Bytes> blocks = DecodeArchive(archive);
    std::vector<typSCN> scn;
    scn.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The try stands inside the loop so that i names the failing block. One bad block abandons
        // the whole list, which keeps scn[i] matched to block i.
        try {
            scn.push_back(GFnc_ReadSCN(blocks[i]));
        } catch (const OrvelError& error) {
            RethrowForBlock(error, "Sub_ReadSndata", i);
        }
    }
    return scn;
}

std::vector<typTIK> DecodeTaiki(const Bytes& archive) {
    const std::vector<Bytes> blocks = DecodeArchive(archive);
    std::vector<typTIK> tik;
    tik.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        try {
            tik.push_back(GFnc_ReadTIK(blocks[i]));
        } catch (const OrvelError& error) {
            RethrowForBlock(error, "Sub_ReadTaiki", i);
        }
    }
    return tik;
}

Bytes ReadGameFile(const fs::path& path, const char* procedure) {
    return ReadRequiredFile(path, procedure, {kLs11MaxArchiveSize});
}

OrvelError ErrorInFile(const OrvelError& error, const fs::path& path) {
    // The reported mark is carried over, so an error whose message was already shown is still
    // known as such.
    return OrvelError(path.string() + ": " + error.description(), error.procedure(), error.reported());
}

namespace {

// The archive decoded; `stamp`, when given, gets what the file was as read.
template <class Decode>
auto ReadArchive(const fs::path& path, Decode decode, const char* procedure, FileStamp* stamp = nullptr) {
    const Bytes archive = ReadGameFile(path, procedure);
    // Stamped from the same bytes that are decoded next; a second read could describe content the
    // model never had.
    if (stamp) *stamp = StampFile(path, archive);
    return DecodeFile(path, procedure, [&] { return decode(archive); });
}

constexpr char kReadSndata[] = "Sub_ReadSndata";
constexpr char kReadTaiki[] = "Sub_ReadTaiki";

}  // namespace

GameFiles FolderFiles(const fs::path& folder) {
    return {ProgramPath(folder, kSndataFile), ProgramPath(folder, kTaikiFile)};
}

std::vector<typSCN> Sub_ReadSndata(const fs::path& folder) {
    return ReadArchive(FolderFiles(folder).sndata, DecodeSndata, kReadSndata);
}

std::vector<typTIK> Sub_ReadTaiki(const fs::path& folder) {
    return ReadArchive(FolderFiles(folder).taiki, DecodeTaiki, kReadTaiki);
}

// Surplus appearance blocks are accepted: 3 scenarios with 4 blocks pass, with 2 they throw.
void CheckBlockCounts(const GameData& data) {
    // Every scenario is shown together with its appearance block.
    if (data.tik.size() < data.scn.size()) {
        throw OrvelError(std::string(kTaikiFile) + " のブロック数 (" + std::to_string(data.tik.size()) + ") が " +
                             kSndataFile + " のシナリオ数 (" + std::to_string(data.scn.size()) + ") より少なくなっています",
                         "Sub_ReadTaiki");
    }
}

GameData LoadGameData(const fs::path& folder) { return LoadGameFiles(FolderFiles(folder)); }

GameData LoadGameFiles(const GameFiles& files) {
    // Both archives are read while no save runs, after one cut short is settled.
    const FolderReadLock lock(files.sndata.parent_path(), "Sub_ReadSndata");
    GameData data;
    // Both slots must exist before ReadArchive writes through their addresses. Slot 0 is sndata
    // and slot 1 taiki, the order StampGameFiles also gives.
    data.stamps.resize(2);
    data.scn = ReadArchive(files.sndata, DecodeSndata, kReadSndata, &data.stamps[0]);
    data.tik = ReadArchive(files.taiki, DecodeTaiki, kReadTaiki, &data.stamps[1]);
    // The count check knows no paths, so that of taiki is added here, being the file with too few
    // blocks.
    try {
        CheckBlockCounts(data);
    } catch (const OrvelError& error) {
        throw ErrorInFile(error, files.taiki);
    }
    return data;
}

std::optional<GameData> LoadBackups(const fs::path& folder) {
    const fs::path sndata = BackupPath(ProgramPath(folder, kSndataFile));
    const fs::path taiki = BackupPath(ProgramPath(folder, kTaikiFile));
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as absent instead of
    // throwing, so an incomplete pair ends in nullopt.
    if (!fs::is_regular_file(sndata, ec) || !fs::is_regular_file(taiki, ec)) return std::nullopt;
    return LoadGameFiles({sndata, taiki});
}

std::vector<FileStamp> StampGameFiles(const GameFiles& files) { return {StampFile(files.sndata), StampFile(files.taiki)}; }

std::vector<fs::path> ChangedFiles(const std::vector<FileStamp>& stamps) {
    std::vector<fs::path> changed;
    for (const FileStamp& stamp : stamps) {
        if (!Unchanged(stamp)) changed.push_back(stamp.path);
    }
    return changed;
}

EditorPresence OpenInEditor(const fs::path& folder) {
    bool othersOpen = false;
    std::optional<os::SharedLock> lock = os::SharedLock::Join(folder / kEditorPresenceName, othersOpen, "Main");
    return {std::move(lock), othersOpen};
}

ArchiveImages BuildArchives(std::vector<typSCN>& scn, const std::vector<typTIK>& tik) {
    clsLS11 codec;
    std::vector<Bytes> blocks;
    blocks.reserve(scn.size());
    for (std::size_t i = 0; i < scn.size(); ++i) {
        // Must come before GFnc_PutSCN, which encodes the scenario as it stands then. The chains
        // are rebuilt in place, which is why scn is not const.
        Sub_UpdateRelation(scn[i]);
        Bytes block = GFnc_PutSCN(scn[i]);
        // An empty block means a field out of its range; nothing may be written.
        if (block.empty()) {
            throw OrvelError("シナリオ " + std::to_string(i + 1) + " に範囲外の値があります", "GSub_SaveSndata");
        }
        blocks.push_back(std::move(block));
    }
    ArchiveImages images;
    images.sndata = codec.EncodeLS11(blocks);
    // Without this the taiki archive would begin with the scenario blocks.
    blocks.clear();
    for (std::size_t j = 0; j < tik.size(); ++j) {
        // GFnc_PutTIK fails by throwing, where GFnc_PutSCN returns an empty block.
        try {
            blocks.push_back(GFnc_PutTIK(tik[j]));
        } catch (const OrvelError& error) {
            throw OrvelError("登場ブロック " + std::to_string(j) + ": " + error.description(), "GSub_SaveSndata");
        }
    }
    images.taiki = codec.EncodeLS11(blocks);
    return images;
}

void GSub_SaveSndata(std::vector<typSCN>& scn, const std::vector<typTIK>& tik, const fs::path& folder) {
    // A block that cannot be built throws here, before SaveFiles is called, so neither file is
    // touched.
    ArchiveImages images = BuildArchives(scn, tik);
    const GameFiles files = FolderFiles(folder);
    SaveFiles({
        FileContent{files.sndata, std::move(images.sndata), true, true},
        FileContent{files.taiki, std::move(images.taiki), true, true},
    });
}

}  // namespace orvel
