// The JSON libraries at hand, parsing the sample folder's whole dump with the
// checks a load needs (UTF-8 validated): RapidJSON into its DOM and through
// its SAX reader alone, simdjson's DOM and on-demand parsers, nlohmann-json.
// The figures set the library's own cost apart from the dump reader's.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <simdjson.h>

#include "exchange/dump.h"
#include "game/game_folder.h"
#include "sample_folder.h"

namespace {

// The dump is made on the first call and kept in a function-local static, so every benchmark here
// parses the same bytes, and later calls cost only a check that the static is ready.
const std::string& DumpText() {
    static const std::string json = orvel::exchange::DumpJson(orvel::LoadGameData(orvel::bench::SampleFolder()));
    return json;
}

// RapidJSON checks UTF-8 only when asked, while simdjson and nlohmann-json do so by default;
// without the first flag the figures would compare different work. The iterative flag keeps the
// nesting state on a heap stack, so deep input cannot exhaust the call stack.
constexpr unsigned kRapidJsonFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;

// Called after the timing loop, when state.iterations() holds the final count.
void Processed(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(DumpText().size()) * state.iterations());
}

void BM_RapidJsonDom(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<kRapidJsonFlags>(DumpText().data(), DumpText().size());
        if (document.HasParseError()) state.SkipWithError("parse error");
        benchmark::DoNotOptimize(document);
    }
    Processed(state);
}
BENCHMARK(BM_RapidJsonDom)->Unit(benchmark::kMillisecond);

void BM_RapidJsonSaxOnly(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Reader reader;
        rapidjson::MemoryStream stream(DumpText().data(), DumpText().size());
        // This handler accepts every event and stores nothing, so no DOM is built. Numbers arrive
        // as their raw text, which leaves their conversion out of the figure too.
        rapidjson::BaseReaderHandler<> handler;
        if (reader.Parse<kRapidJsonFlags | rapidjson::kParseNumbersAsStringsFlag>(stream, handler).IsError()) {
            state.SkipWithError("parse error");
        }
    }
    Processed(state);
}
BENCHMARK(BM_RapidJsonSaxOnly)->Unit(benchmark::kMillisecond);

void BM_SimdjsonDom(benchmark::State& state) {
    // The parser lives outside the loop, so its buffers are reused from pass to pass. simdjson may
    // read beyond the end of its input, hence the padded copy, made once and untimed.
    simdjson::dom::parser parser;
    const simdjson::padded_string text(DumpText());
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) state.SkipWithError("parse error");
        benchmark::DoNotOptimize(root);
    }
    Processed(state);
}
BENCHMARK(BM_SimdjsonDom)->Unit(benchmark::kMillisecond);

// On demand parses only what is visited: every value is visited.
std::size_t CountValues(simdjson::ondemand::value value) {
    switch (value.type()) {
        case simdjson::ondemand::json_type::object: {
            std::size_t count = 1;
            for (auto field : value.get_object()) count += CountValues(field.value());
            return count;
        }
        case simdjson::ondemand::json_type::array: {
            std::size_t count = 1;
            for (auto item : value.get_array()) count += CountValues(item.value());
            return count;
        }
        // Reading the number forces its conversion, and using the result keeps that work alive. A
        // negative number adds 0, so [3, -1] gives 1 + 1 + 0 = 2. A number that is not a 64-bit
        // integer makes value() throw.
        case simdjson::ondemand::json_type::number: return static_cast<std::size_t>(value.get_int64().value() >= 0);
        default: return 1;
    }
}

void BM_SimdjsonOnDemand(benchmark::State& state) {
    simdjson::ondemand::parser parser;
    const simdjson::padded_string text(DumpText());
    for (auto _ : state) {
        // iterate() only indexes the structure of the text; the values are parsed during the walk
        // in CountValues, so both belong in the timed pass.
        auto document = parser.iterate(text);
        benchmark::DoNotOptimize(CountValues(document.get_value()));
    }
    Processed(state);
}
BENCHMARK(BM_SimdjsonOnDemand)->Unit(benchmark::kMillisecond);

void BM_NlohmannJson(benchmark::State& state) {
    for (auto _ : state) {
        // Bad input throws here, so no error check follows. Building and freeing the tree both
        // fall within the pass.
        nlohmann::json document = nlohmann::json::parse(DumpText());
        benchmark::DoNotOptimize(document);
    }
    Processed(state);
}
BENCHMARK(BM_NlohmannJson)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orvel::bench::RunBenchmarks(argc, argv); }
