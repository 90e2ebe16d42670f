// The JSON dump and load of the sample game folder's six scenarios: the
// model to text and back in memory, and "load" end to end (read the folder,
// apply the dump, save both archives).
#include <benchmark/benchmark.h>

#include "game/game_folder.h"
#include "exchange/dump.h"
#include "sample_folder.h"

namespace {

using orvel::bench::SampleFolder;

void BM_DumpJson(benchmark::State& state) {
    const orvel::GameData data = orvel::LoadGameData(SampleFolder());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = orvel::exchange::DumpJson(data);
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_DumpJson)->Unit(benchmark::kMillisecond);

void BM_ApplyJson(benchmark::State& state) {
    const orvel::GameData data = orvel::LoadGameData(SampleFolder());
    const std::string json = orvel::exchange::DumpJson(data);
    for (auto _ : state) {
        orvel::GameData target = data;
        orvel::exchange::ApplyJson(target, json);
        benchmark::DoNotOptimize(target);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(json.size()) * state.iterations());
}
BENCHMARK(BM_ApplyJson)->Unit(benchmark::kMillisecond);

// What `orvel-tool load` does with an unedited dump.
void BM_LoadDumpIntoFolder(benchmark::State& state) {
    const std::string json = orvel::exchange::DumpJson(orvel::LoadGameData(SampleFolder()));
    for (auto _ : state) {
        orvel::GameData data = orvel::LoadGameData(SampleFolder());
        orvel::exchange::ApplyJson(data, json);
        orvel::GSub_SaveSndata(data.scn, data.tik, SampleFolder());
    }
}
BENCHMARK(BM_LoadDumpIntoFolder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orvel::bench::RunBenchmarks(argc, argv); }
