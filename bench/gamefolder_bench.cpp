// Start-up load of the sample game folder (decode + model), the relation
// rebuild of its six scenarios, and the whole "保存" (rebuild, encode, write).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "archive/game_folder.h"
#include "operations/relation.h"
#include "sample/sample_game.h"

namespace {

namespace fs = std::filesystem;

// One sample folder for the whole run.
const fs::path& SampleFolder() {
    static const fs::path folder = [] {
        const fs::path dir = fs::temp_directory_path() / ("orvel-bench-" + std::to_string(::getpid()));
        orvel::GSub_WriteSampleGame(dir);
        return dir;
    }();
    return folder;
}

void BM_LoadGameFolder(benchmark::State& state) {
    const fs::path& folder = SampleFolder();
    for (auto _ : state) {
        orvel::GameData data = orvel::GFnc_LoadGameData(folder);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadGameFolder)->Unit(benchmark::kMillisecond);

void BM_RelationRebuildSixScenarios(benchmark::State& state) {
    orvel::GameData data = orvel::GFnc_LoadGameData(SampleFolder());
    for (auto _ : state) {
        for (orvel::typSCN& scn : data.scn) orvel::Sub_UpdateRelation(scn);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RelationRebuildSixScenarios)->Unit(benchmark::kMillisecond);

void BM_SaveGameFolder(benchmark::State& state) {
    orvel::GameData data = orvel::GFnc_LoadGameData(SampleFolder());
    for (auto _ : state) orvel::GSub_SaveSndata(data.scn, data.tik, SampleFolder());
}
BENCHMARK(BM_SaveGameFolder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(SampleFolder());
    return 0;
}
