// A small game folder for the exchange tests: every stored field of every
// record filled from a fixed-seed generator (so every bit of every packed
// byte is exercised), a few real names, and one name holding a code that
// code page 932 has twice.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/files.h"
#include "game/game_folder.h"
#include "archive/text.h"
#include "command.h"
#include "scenario/field_schema.h"

namespace orvel::test {

// NEC row 13 "∵": the same character as 0x81E6, which a rename would store.
inline constexpr std::int32_t kDuplicateCode = 0x879A;
inline constexpr std::int32_t kDuplicateTwin = 0x81E6;

class FixtureRandom {
public:
    explicit FixtureRandom(std::uint64_t seed) : state_(seed) {}
    // splitmix64
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::int32_t Below(std::int32_t bound) { return static_cast<std::int32_t>(Next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_;
};

template <class T>
void FillRecord(T& record, FixtureRandom& random) {
    for (const StoredField<T>& field : Schema<T>().fields) {
        for (int i = 0; i < field.length; ++i) field.set(record, i, random.Below(field.maxValue + 1));
    }
}

template <class T, int N>
void FillList(RecordList<T, N>& list, FixtureRandom& random) {
    for (T& record : list) FillRecord(record, random);
}

inline void SetName(std::span<std::int32_t> codes, std::string_view text) {
    const std::vector<std::int32_t> stored = RenameCodes(codes.size() == kBushouNameChars, static_cast<int>(codes.size()), text);
    std::copy(stored.begin(), stored.end(), codes.begin());
}

inline GameData BuildExchangeGame(int scenarios = 2, int appearanceEntries = 3) {
    FixtureRandom random(20240601);
    GameData data;
    data.scn.resize(static_cast<std::size_t>(scenarios));
    data.tik.resize(static_cast<std::size_t>(scenarios));
    for (int i = 0; i < scenarios; ++i) {
        typSCN& scn = data.scn[static_cast<std::size_t>(i)];
        FillRecord(scn.hed, random);
        FillList(scn.gko, random);
        FillRecord(scn.evt, random);
        FillList(scn.bso, random);
        FillList(scn.sro, random);
        FillList(scn.gnd, random);
        FillList(scn.dmo, random);
        FillList(scn.kun, random);
        FillList(scn.kah, random);
        FillList(scn.kni, random);
        SetName(scn.bso(1).familyName, "織田");
        SetName(scn.bso(1).givenName, "信長");
        scn.bso(2).familyName = {kChousokabeCodes[0], kChousokabeCodes[1], kChousokabeCodes[2]};
        SetName(scn.bso(2).givenName, "元親");
        scn.bso(3).familyName = {kDuplicateCode, 0, 0};
        SetName(scn.sro(1).name, "清洲");
        SetName(scn.kun(1).name, "尾張");
        SetName(scn.kah(1).name, "九十九髪茄子");

        typTIK& tik = data.tik[static_cast<std::size_t>(i)];
        tik.entries.resize(static_cast<std::size_t>(appearanceEntries));
        for (typTBS& entry : tik.entries) {
            FillRecord(entry, random);
            FillRecord(entry.general, random);
        }
        SetName(tik(1).general.familyName, "真田");
        SetName(tik(1).general.givenName, "信繁");
    }
    return data;
}

// Saves the game into `folder` as the editor's save does (chains rebuilt).
inline void WriteGameFolder(GameData data, const std::filesystem::path& folder) {
    GSub_SaveSndata(data.scn, data.tik, folder);
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Both archives of a folder, to compare a folder before and after.
inline std::vector<std::string> ArchiveContents(const std::filesystem::path& folder) {
    return {ReadText(folder / kSndataFile), ReadText(folder / kTaikiFile)};
}

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

inline ToolRun RunOrvelTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    tool::CommandIo io{out, err};
    const int status = tool::RunTool(args, io);
    return {status, out.str(), err.str()};
}

}  // namespace orvel::test
