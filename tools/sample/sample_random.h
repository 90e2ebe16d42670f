// The sample's one source of variety: splitmix64, written out so that every
// platform and standard library makes the same numbers from the same seed.
#pragma once

#include <cstdint>

namespace orvel::sample {

class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : state_(seed) {}
    // A stream of its own for (kind, number): the same record always gets the
    // same values, however many other records were made before it.
    SampleRandom(std::uint64_t kind, std::uint64_t number) : state_(kind * kKindSpread + number) {}

    std::uint64_t Next() {
        state_ += kGamma;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * kMix1;
        z = (z ^ (z >> 27)) * kMix2;
        return z ^ (z >> 31);
    }

    // lo..hi inclusive (hi >= lo).
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }

    // True with the chance percent / 100.
    bool Chance(int percent) { return Range(0, 99) < percent; }

private:
    static constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ull;
    static constexpr std::uint64_t kMix1 = 0xBF58476D1CE4E5B9ull;
    static constexpr std::uint64_t kMix2 = 0x94D049BB133111EBull;
    static constexpr std::uint64_t kKindSpread = 0x100000000ull;
    std::uint64_t state_;
};

// Stream kinds, so two kinds of record never share a stream.
enum SampleStream : std::uint64_t {
    kStreamPerson = 1,     // a general's lifelong values
    kStreamCareer = 2,     // a general's values in one scenario
    kStreamCastle = 3,
    kStreamScenario = 4,
    kStreamCrest = 5,
    kStreamClan = 6,
};

}  // namespace orvel::sample
