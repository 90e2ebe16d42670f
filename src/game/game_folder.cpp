#include "game/game_folder.h"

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
    throw OrvelError("ブロック " + std::to_string(block) + ": " + error.description(), procedure);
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
    return OrvelError(path.string() + ": " + error.description(), error.procedure(), error.reported());
}

std::vector<typSCN> Sub_ReadSndata(const fs::path& folder) {
    constexpr const char* kProcedure = "Sub_ReadSndata";
    const fs::path path = ProgramPath(folder, kSndataFile);
    const Bytes archive = ReadGameFile(path, kProcedure);
    return DecodeFile(path, kProcedure, [&] { return DecodeSndata(archive); });
}

std::vector<typTIK> Sub_ReadTaiki(const fs::path& folder) {
    constexpr const char* kProcedure = "Sub_ReadTaiki";
    const fs::path path = ProgramPath(folder, kTaikiFile);
    const Bytes archive = ReadGameFile(path, kProcedure);
    return DecodeFile(path, kProcedure, [&] { return DecodeTaiki(archive); });
}

void CheckBlockCounts(const GameData& data) {
    // Every scenario is shown together with its appearance block.
    if (data.tik.size() < data.scn.size()) {
        throw OrvelError(std::string(kTaikiFile) + " のブロック数 (" + std::to_string(data.tik.size()) + ") が " +
                             kSndataFile + " のシナリオ数 (" + std::to_string(data.scn.size()) + ") より少なくなっています",
                         "Sub_ReadTaiki");
    }
}

GameData LoadGameData(const fs::path& folder) {
    // Both archives are read while no save runs, after one cut short is settled.
    const FolderReadLock lock(folder, "Sub_ReadSndata");
    GameData data;
    data.scn = Sub_ReadSndata(folder);
    data.tik = Sub_ReadTaiki(folder);
    try {
        CheckBlockCounts(data);
    } catch (const OrvelError& error) {
        throw ErrorInFile(error, ProgramPath(folder, kTaikiFile));
    }
    return data;
}

ArchiveImages BuildArchives(std::vector<typSCN>& scn, const std::vector<typTIK>& tik) {
    clsLS11 codec;
    std::vector<Bytes> blocks;
    blocks.reserve(scn.size());
    for (std::size_t i = 0; i < scn.size(); ++i) {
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
    blocks.clear();
    for (std::size_t j = 0; j < tik.size(); ++j) {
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
    ArchiveImages images = BuildArchives(scn, tik);
    SaveFiles({
        FileContent{ProgramPath(folder, kSndataFile), std::move(images.sndata), true, true},
        FileContent{ProgramPath(folder, kTaikiFile), std::move(images.taiki), true, true},
    });
}

}  // namespace orvel
