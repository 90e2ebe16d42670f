// An LS11 encoder that writes back-references, as the game's own archives
// do, for tests and benchmarks of the decoder: a simple greedy matcher over
// each block, independent of the codec under test (whose encoder writes
// literals only).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <vector>

#include "support/ls11_builder.h"

namespace orvel::test {

// The dictionary the codec itself builds: byte values by count, most
// frequent first, equal counts in ascending order.
inline std::vector<std::uint8_t> FrequencyDictionary(const std::vector<Bytes>& blocks) {
    std::array<std::uint64_t, 256> counts{};
    for (const Bytes& block : blocks) {
        for (const std::uint8_t b : block) ++counts[b];
    }
    std::vector<std::uint8_t> dict(256);
    std::iota(dict.begin(), dict.end(), 0);
    std::stable_sort(dict.begin(), dict.end(), [&](std::uint8_t a, std::uint8_t b) { return counts[a] > counts[b]; });
    return dict;
}

// Bits of the code of value v: an n-bit prefix and an n-bit suffix.
inline unsigned Ls11CodeBits(std::uint64_t v) { return 2 * (static_cast<unsigned>(std::bit_width(v + 2)) - 1); }

// The codes of one block of dictionary indices: at each position the longest
// earlier match of at least three indices (among the last kChainDepth
// positions that start with the same three), taken when its distance and
// length codes are shorter than the literals it replaces.
inline Ls11BitWriter GreedyMatchCodes(const Bytes& indices) {
    constexpr std::size_t kMinMatch = 3;
    constexpr int kChainDepth = 32;
    constexpr unsigned kHashBits = 16;
    constexpr std::uint32_t kNoPosition = 0xFFFFFFFFu;
    const std::size_t size = indices.size();
    std::vector<std::uint32_t> head(std::size_t{1} << kHashBits, kNoPosition);
    std::vector<std::uint32_t> previous(size, kNoPosition);
    const auto hashAt = [&](std::size_t p) {
        const std::uint32_t key = indices[p] | indices[p + 1] << 8 | indices[p + 2] << 16;
        return (key * 2654435761u) >> (32 - kHashBits);
    };
    const auto insert = [&](std::size_t p) {
        if (p + kMinMatch > size) return;
        const std::uint32_t h = hashAt(p);
        previous[p] = head[h];
        head[h] = static_cast<std::uint32_t>(p);
    };

    Ls11BitWriter code;
    std::size_t at = 0;
    while (at < size) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        if (at + kMinMatch <= size) {
            std::uint32_t candidate = head[hashAt(at)];
            for (int depth = 0; depth < kChainDepth && candidate != kNoPosition; ++depth, candidate = previous[candidate]) {
                std::size_t length = 0;
                while (at + length < size && indices[candidate + length] == indices[at + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = at - candidate;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            unsigned literalBits = 0;
            for (std::size_t k = 0; k < bestLength; ++k) literalBits += Ls11CodeBits(indices[at + k]);
            if (Ls11CodeBits(256 + bestDistance) + Ls11CodeBits(bestLength - kMinMatch) < literalBits) {
                code.Copy(bestDistance, bestLength - kMinMatch);
                for (std::size_t k = 0; k < bestLength; ++k) insert(at + k);
                at += bestLength;
                continue;
            }
        }
        code.Literal(indices[at]);
        insert(at);
        ++at;
    }
    return code;
}

// The blocks as an archive with back-references, under the codec's dictionary.
inline Bytes EncodeLs11WithMatches(const std::vector<Bytes>& blocks) {
    const std::vector<std::uint8_t> dict = FrequencyDictionary(blocks);
    std::array<std::uint8_t, 256> indexOf{};
    for (std::size_t k = 0; k < dict.size(); ++k) indexOf[dict[k]] = static_cast<std::uint8_t>(k);
    std::vector<Ls11RawBlock> raw;
    for (const Bytes& block : blocks) {
        Bytes indices(block.size());
        std::transform(block.begin(), block.end(), indices.begin(), [&](std::uint8_t b) { return indexOf[b]; });
        raw.push_back({GreedyMatchCodes(indices).bytes(), static_cast<std::uint32_t>(block.size())});
    }
    return MakeLs11Archive(raw, dict);
}

}  // namespace orvel::test
