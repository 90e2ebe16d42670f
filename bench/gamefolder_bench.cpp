// The editor's start-up load of the sample game folder (both archives into
// the model, the crests, the corps flags), the relation rebuild of its six
// scenarios, and the whole "保存" (rebuild, encode, write both archives).
#include <benchmark/benchmark.h>

#include "game/game_session.h"
#include "operations/relation.h"
#include "sample_folder.h"

namespace {

using orvel::bench::SampleFolder;

void BM_LoadGameFolder(benchmark::State& state) {
    const auto& folder = SampleFolder();
    for (auto _ : state) {
        orvel::GameSession session = orvel::LoadSession(folder);
        benchmark::DoNotOptimize(session);
    }
}
BENCHMARK(BM_LoadGameFolder)->Unit(benchmark::kMillisecond);

void BM_RelationRebuildSixScenarios(benchmark::State& state) {
    orvel::GameSession session = orvel::LoadSession(SampleFolder());
    for (auto _ : state) {
        for (orvel::typSCN& scn : session.data.scn) orvel::Sub_UpdateRelation(scn);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RelationRebuildSixScenarios)->Unit(benchmark::kMillisecond);

void BM_SaveGameFolder(benchmark::State& state) {
    orvel::GameSession session = orvel::LoadSession(SampleFolder());
    for (auto _ : state) orvel::GSub_SaveSndata(session);
}
BENCHMARK(BM_SaveGameFolder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orvel::bench::RunBenchmarks(argc, argv); }
