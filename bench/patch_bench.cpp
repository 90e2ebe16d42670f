// Patches touching every general of all six scenarios of the sample game
// (war talent and one skill bit of each, 6384 changes): the diff of two
// games, the patch to JSON and back, applying it, and both commands end to
// end (read the folders, diff, write JSON; read folder and patch, apply, save).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/game_folder.h"
#include "operations/patch_apply.h"
#include "operations/patch_diff.h"
#include "patch/patch_json.h"
#include "sample_folder.h"

namespace {

namespace fs = std::filesystem;
using orvel::bench::SampleFolder;

constexpr std::uint8_t kYakiuchi = 0x40;

orvel::GameData EveryGeneralEdited(orvel::GameData data) {
    for (orvel::typSCN& scn : data.scn) {
        for (orvel::typBSO& general : scn.bso) {
            general.warTalent = static_cast<std::uint8_t>(general.warTalent % 100 + 1);
            general.skills ^= kYakiuchi;
        }
    }
    return data;
}

fs::path EditedPath() { return SampleFolder().string() + "-edited"; }

// Beside the sample folder, a copy with every general edited.
const fs::path& EditedFolder() {
    static const fs::path folder = [] {
        const fs::path dir = EditedPath();
        fs::create_directories(dir);
        orvel::GameData data = EveryGeneralEdited(orvel::LoadGameData(SampleFolder()));
        orvel::GSub_SaveSndata(data.scn, data.tik, dir);
        return dir;
    }();
    return folder;
}

void BM_DiffEveryGeneral(benchmark::State& state) {
    const orvel::GameData before = orvel::LoadGameData(SampleFolder());
    const orvel::GameData after = EveryGeneralEdited(before);
    for (auto _ : state) {
        const orvel::patch::Patch patch = orvel::patch::DiffGames(before, after);
        benchmark::DoNotOptimize(patch.scenarios.data());
    }
    state.counters["changes"] = orvel::patch::DiffGames(before, after).ChangeCount();
}
BENCHMARK(BM_DiffEveryGeneral)->Unit(benchmark::kMillisecond);

void BM_PatchJsonRoundTrip(benchmark::State& state) {
    const orvel::GameData before = orvel::LoadGameData(SampleFolder());
    const orvel::patch::Patch patch = orvel::patch::DiffGames(before, EveryGeneralEdited(before));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = orvel::patch::PatchToJson(patch);
        const orvel::patch::Patch read = orvel::patch::PatchFromJson(json);
        bytes = json.size();
        benchmark::DoNotOptimize(read.scenarios.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_PatchJsonRoundTrip)->Unit(benchmark::kMillisecond);

void BM_ApplyEveryGeneral(benchmark::State& state) {
    const orvel::GameData before = orvel::LoadGameData(SampleFolder());
    const orvel::patch::Patch patch = orvel::patch::DiffGames(before, EveryGeneralEdited(before));
    for (auto _ : state) {
        orvel::GameData target = before;
        const orvel::patch::ApplyReport report = orvel::patch::ApplyPatch(target, patch, orvel::patch::ConflictMode::Refuse);
        benchmark::DoNotOptimize(report.applied);
    }
}
BENCHMARK(BM_ApplyEveryGeneral)->Unit(benchmark::kMillisecond);

// What `orvel-tool diff OLD NEW` does.
void BM_DiffCommand(benchmark::State& state) {
    const fs::path& edited = EditedFolder();
    for (auto _ : state) {
        const std::string json =
            orvel::patch::PatchToJson(orvel::patch::DiffGames(orvel::LoadGameData(SampleFolder()), orvel::LoadGameData(edited)));
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_DiffCommand)->Unit(benchmark::kMillisecond);

// What `orvel-tool apply GAMEDIR PATCH` does, saving into a scratch folder so
// that every run starts from the unedited game.
void BM_ApplyCommand(benchmark::State& state) {
    const std::string json = orvel::patch::PatchToJson(
        orvel::patch::DiffGames(orvel::LoadGameData(SampleFolder()), orvel::LoadGameData(EditedFolder())));
    const fs::path scratch = SampleFolder().string() + "-scratch";
    fs::create_directories(scratch);
    for (auto _ : state) {
        orvel::GameData data = orvel::LoadGameData(SampleFolder());
        orvel::patch::ApplyPatch(data, orvel::patch::PatchFromJson(json), orvel::patch::ConflictMode::Refuse);
        orvel::GSub_SaveSndata(data.scn, data.tik, scratch);
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
}
BENCHMARK(BM_ApplyCommand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = orvel::bench::RunBenchmarks(argc, argv);
    std::error_code ec;
    fs::remove_all(EditedPath(), ec);
    return status;
}
