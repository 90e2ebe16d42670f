// The JSON dump and load of the sample game folder's six scenarios: the
// model to text, the text parsed, the text applied to the model, and "load"
// end to end (read the folder, apply the dump, save both archives); and the
// crest sheet encoded as PNG.
#include <benchmark/benchmark.h>

#include "exchange/crest_sheet.h"
#include "exchange/dump.h"
#include "exchange/json.h"
#include "game/game_folder.h"
#include "png_file.h"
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

void BM_ParseJson(benchmark::State& state) {
    const std::string json = orvel::exchange::DumpJson(orvel::LoadGameData(SampleFolder()));
    for (auto _ : state) {
        auto document = orvel::exchange::ParseJson(json);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(json.size()) * state.iterations());
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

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

void BM_EncodeCrestSheetPng(benchmark::State& state) {
    const orvel::N6Picture sheet = orvel::exchange::crest_sheet::BuildCrestSheet(SampleFolder());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const orvel::Bytes png = orvel::mapart::EncodePng(orvel::mapart::OpaqueArt(sheet), orvel::mapart::PngLayout::Rgb);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeCrestSheetPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orvel::bench::RunBenchmarks(argc, argv); }
