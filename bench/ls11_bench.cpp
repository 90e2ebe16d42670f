// LS11 decode and encode of a six-scenario archive, beside zlib inflate and
// deflate (level 6) of the same six blocks. Decoding is measured on two
// archives of those blocks: the codec's own (literals only) and one with
// back-references from a greedy matcher, the kind the game ships. Each runs
// on two sets of six blocks: scenario-like random records, and the scenario
// blocks of the sample game folder. Small archives (one block of a few
// bytes to a few KiB, as the fuzz target and damaged files give) show the
// decoder's cost per archive.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "archive/ls11.h"
#include "sample/sample_game.h"
#include "scenario/scenario_codec.h"
#include "support/ls11_match_encoder.h"

namespace orvel {
namespace {

constexpr std::size_t kScenarioCount = 6;
constexpr std::size_t kBlockSize = 60848;
constexpr std::size_t kRecordSize = 40;
constexpr std::size_t kNameBytes = 12;
constexpr int kZlibLevel = 6;

// Deterministic records roughly like generals and castles: a name from a
// small set of Shift-JIS characters, mostly small values, "none" references
// and zero runs, and the odd random byte. Raw engine output only, so every
// standard library gives the same bytes.
Bytes ScenarioLikeBlock(std::uint32_t seed) {
    std::mt19937 random(seed);
    static constexpr std::uint8_t kNameChars[][2] = {
        {0x8F, 0x97}, {0x93, 0x63}, {0x95, 0x90}, {0x8F, 0xE3}, {0x90, 0x4D}, {0x92, 0xB7}, {0x8B, 0x76},
        {0x89, 0xC6}, {0x8E, 0x9E}, {0x8D, 0x4E}, {0x96, 0xD8}, {0x8F, 0x8D}, {0x94, 0x6E}, {0x93, 0xA1},
        {0x8B, 0x67}, {0x8E, 0x81}, {0x90, 0x60}, {0x95, 0xBD}, {0x8C, 0x5B}, {0x8A, 0x91}};
    Bytes block;
    block.reserve(kBlockSize);
    while (block.size() < kBlockSize) {
        for (std::size_t i = 0; i < kNameBytes; i += 2) {
            if (random() % 4 == 0) {  // unused slot
                block.insert(block.end(), {0, 0});
                continue;
            }
            const auto& c = kNameChars[random() % std::size(kNameChars)];
            block.insert(block.end(), {c[0], c[1]});
        }
        std::size_t field = kNameBytes;
        while (field < kRecordSize) {
            const std::uint32_t kind = random() % 16;
            if (kind < 2) {  // a "none" reference
                block.insert(block.end(), {0xFF, 0xFF});
                field += 2;
            } else if (kind < 6) {  // a zero run
                const std::size_t run = 1 + random() % 6;
                block.insert(block.end(), run, 0);
                field += run;
            } else if (kind < 7) {  // a random byte
                block.push_back(static_cast<std::uint8_t>(random()));
                ++field;
            } else {  // a small value, most often tiny
                block.push_back(static_cast<std::uint8_t>(random() % 2 ? random() % 8 : random() % 120));
                ++field;
            }
        }
    }
    block.resize(kBlockSize);
    return block;
}

const std::vector<Bytes>& ScenarioLikeBlocks() {
    static const std::vector<Bytes> blocks = [] {
        std::vector<Bytes> made;
        for (std::size_t i = 0; i < kScenarioCount; ++i) made.push_back(ScenarioLikeBlock(static_cast<std::uint32_t>(i + 1)));
        return made;
    }();
    return blocks;
}

const std::vector<Bytes>& SampleGameBlocks() {
    static const std::vector<Bytes> blocks = [] {
        std::vector<Bytes> made;
        for (const typSCN& scn : BuildSampleGame().scn) made.push_back(GFnc_PutSCN(scn));
        return made;
    }();
    return blocks;
}

using BlockSet = const std::vector<Bytes>& (*)();

std::int64_t TotalBytes(const std::vector<Bytes>& blocks) {
    std::int64_t total = 0;
    for (const Bytes& block : blocks) total += static_cast<std::int64_t>(block.size());
    return total;
}

Bytes Deflate(const Bytes& block) {
    uLongf size = compressBound(static_cast<uLong>(block.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, block.data(), static_cast<uLong>(block.size()), kZlibLevel) != Z_OK) {
        throw std::runtime_error("deflate failed");
    }
    packed.resize(size);
    return packed;
}

void DecodeArchive(benchmark::State& state, const Bytes& archive, const std::vector<Bytes>& blocks) {
    clsLS11 codec;
    for (auto _ : state) benchmark::DoNotOptimize(codec.DecodeLS11(archive));
    state.SetBytesProcessed(state.iterations() * TotalBytes(blocks));
    state.counters["packed"] = static_cast<double>(archive.size());
}

void BM_Ls11DecodeLiterals(benchmark::State& state, BlockSet blocks) {
    DecodeArchive(state, clsLS11().EncodeLS11(blocks()), blocks());
}

void BM_Ls11DecodeBackReferences(benchmark::State& state, BlockSet blocks) {
    DecodeArchive(state, test::EncodeLs11WithMatches(blocks()), blocks());
}

// One block of the first `state.range(0)` bytes of a scenario-like block.
void BM_Ls11DecodeSmallArchive(benchmark::State& state) {
    const Bytes& whole = ScenarioLikeBlocks()[0];
    const std::vector<Bytes> blocks{Bytes(whole.begin(), whole.begin() + state.range(0))};
    DecodeArchive(state, test::EncodeLs11WithMatches(blocks), blocks);
}

void BM_Ls11Encode(benchmark::State& state, BlockSet blocks) {
    clsLS11 codec;
    for (auto _ : state) benchmark::DoNotOptimize(codec.EncodeLS11(blocks()));
    state.SetBytesProcessed(state.iterations() * TotalBytes(blocks()));
}

void BM_ZlibInflate(benchmark::State& state, BlockSet blocks) {
    std::vector<Bytes> packed;
    std::size_t packedTotal = 0;
    for (const Bytes& block : blocks()) {
        packed.push_back(Deflate(block));
        packedTotal += packed.back().size();
    }
    Bytes out(kBlockSize);
    for (auto _ : state) {
        for (const Bytes& p : packed) {
            uLongf size = static_cast<uLongf>(out.size());
            if (uncompress(out.data(), &size, p.data(), static_cast<uLong>(p.size())) != Z_OK) {
                state.SkipWithError("inflate failed");
                return;
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(blocks()));
    state.counters["packed"] = static_cast<double>(packedTotal);
}

void BM_ZlibDeflate(benchmark::State& state, BlockSet blocks) {
    for (auto _ : state) {
        for (const Bytes& block : blocks()) benchmark::DoNotOptimize(Deflate(block));
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(blocks()));
}

#define ORVEL_ON_BOTH_SETS(bench)                                \
    BENCHMARK_CAPTURE(bench, scenario_like, ScenarioLikeBlocks); \
    BENCHMARK_CAPTURE(bench, sample_game, SampleGameBlocks)

ORVEL_ON_BOTH_SETS(BM_Ls11DecodeLiterals);
ORVEL_ON_BOTH_SETS(BM_Ls11DecodeBackReferences);
BENCHMARK(BM_Ls11DecodeSmallArchive)->RangeMultiplier(4)->Range(64, 16384);
ORVEL_ON_BOTH_SETS(BM_ZlibInflate);
ORVEL_ON_BOTH_SETS(BM_Ls11Encode);
ORVEL_ON_BOTH_SETS(BM_ZlibDeflate);

}  // namespace
}  // namespace orvel

BENCHMARK_MAIN();
