// LS11 decode and encode of a six-scenario archive, beside zlib inflate and
// deflate (level 6) of the same six blocks.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "archive/ls11.h"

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

const std::vector<Bytes>& Blocks() {
    static const std::vector<Bytes> blocks = [] {
        std::vector<Bytes> made;
        for (std::size_t i = 0; i < kScenarioCount; ++i) made.push_back(ScenarioLikeBlock(static_cast<std::uint32_t>(i + 1)));
        return made;
    }();
    return blocks;
}

std::int64_t TotalBytes() { return static_cast<std::int64_t>(kScenarioCount * kBlockSize); }

Bytes Deflate(const Bytes& block) {
    uLongf size = compressBound(static_cast<uLong>(block.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, block.data(), static_cast<uLong>(block.size()), kZlibLevel) != Z_OK) {
        throw std::runtime_error("deflate failed");
    }
    packed.resize(size);
    return packed;
}

void BM_Ls11Decode(benchmark::State& state) {
    clsLS11 codec;
    const Bytes archive = codec.EncodeLS11(Blocks());
    for (auto _ : state) benchmark::DoNotOptimize(codec.DecodeLS11(archive));
    state.SetBytesProcessed(state.iterations() * TotalBytes());
    state.counters["packed"] = static_cast<double>(archive.size());
}
BENCHMARK(BM_Ls11Decode);

void BM_Ls11Encode(benchmark::State& state) {
    clsLS11 codec;
    for (auto _ : state) benchmark::DoNotOptimize(codec.EncodeLS11(Blocks()));
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_Ls11Encode);

void BM_ZlibInflate(benchmark::State& state) {
    std::vector<Bytes> packed;
    std::size_t packedTotal = 0;
    for (const Bytes& block : Blocks()) {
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
    state.SetBytesProcessed(state.iterations() * TotalBytes());
    state.counters["packed"] = static_cast<double>(packedTotal);
}
BENCHMARK(BM_ZlibInflate);

void BM_ZlibDeflate(benchmark::State& state) {
    for (auto _ : state) {
        for (const Bytes& block : Blocks()) benchmark::DoNotOptimize(Deflate(block));
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_ZlibDeflate);

}  // namespace
}  // namespace orvel

BENCHMARK_MAIN();
