// Start-up load of the sample game folder (decode + model), the relation
// rebuild of its six scenarios, and the whole "保存" (rebuild, encode, write).
#include <benchmark/benchmark.h>

#include "game/game_folder.h"
#include "operations/relation.h"
#include "sample_folder.h"

namespace {

using orvel::bench::SampleFolder;

void BM_LoadGameFolder(benchmark::State& state) {
    const auto& folder = SampleFolder();
    for (auto _ : state) {
        orvel::GameData data = orvel::LoadGameData(folder);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadGameFolder)->Unit(benchmark::kMillisecond);

void BM_RelationRebuildSixScenarios(benchmark::State& state) {
    orvel::GameData data = orvel::LoadGameData(SampleFolder());
    for (auto _ : state) {
        for (orvel::typSCN& scn : data.scn) orvel::Sub_UpdateRelation(scn);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RelationRebuildSixScenarios)->Unit(benchmark::kMillisecond);

void BM_SaveGameFolder(benchmark::State& state) {
    orvel::GameData data = orvel::LoadGameData(SampleFolder());
    for (auto _ : state) orvel::GSub_SaveSndata(data.scn, data.tik, SampleFolder());
}
BENCHMARK(BM_SaveGameFolder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orvel::bench::RunBenchmarks(argc, argv); }
