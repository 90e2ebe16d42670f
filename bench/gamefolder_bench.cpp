// The editor's start-up load of the sample game folder (both archives into
// the model, the crests, the corps flags), the relation rebuild of its six
// scenarios, and the whole "保存" (rebuild, encode, write both archives);
// then the record codecs alone, without the archive codec and the files.
#include <benchmark/benchmark.h>

#include "game/game_session.h"
#include "operations/relation.h"
#include "scenario/appearance_codec.h"
#include "scenario/scenario_codec.h"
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

// The decoded blocks of the sample folder: six scenarios, six appearance lists.
struct SampleBlocks {
    std::vector<orvel::Bytes> scenarios;
    std::vector<orvel::Bytes> appearances;
};

const SampleBlocks& Blocks() {
    static const SampleBlocks blocks = [] {
        const orvel::GameSession session = orvel::LoadSession(SampleFolder());
        SampleBlocks made;
        for (const orvel::typSCN& scn : session.data.scn) made.scenarios.push_back(orvel::GFnc_PutSCN(scn));
        for (const orvel::typTIK& tik : session.data.tik) made.appearances.push_back(orvel::GFnc_PutTIK(tik));
        return made;
    }();
    return blocks;
}

void BM_ReadRecordsSixScenarios(benchmark::State& state) {
    const SampleBlocks& blocks = Blocks();
    for (auto _ : state) {
        for (const orvel::Bytes& block : blocks.scenarios) benchmark::DoNotOptimize(orvel::GFnc_ReadSCN(block));
        for (const orvel::Bytes& block : blocks.appearances) benchmark::DoNotOptimize(orvel::GFnc_ReadTIK(block));
    }
}
BENCHMARK(BM_ReadRecordsSixScenarios)->Unit(benchmark::kMicrosecond);

void BM_PutRecordsSixScenarios(benchmark::State& state) {
    const orvel::GameSession session = orvel::LoadSession(SampleFolder());
    for (auto _ : state) {
        for (const orvel::typSCN& scn : session.data.scn) benchmark::DoNotOptimize(orvel::GFnc_PutSCN(scn));
        for (const orvel::typTIK& tik : session.data.tik) benchmark::DoNotOptimize(orvel::GFnc_PutTIK(tik));
    }
}
BENCHMARK(BM_PutRecordsSixScenarios)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return orvel::bench::RunBenchmarks(argc, argv); }
