// The sample game folder the benchmarks work on: written once per run into a
// temporary folder, removed when the run ends.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "sample/sample_game.h"

namespace orvel::bench {

inline const std::filesystem::path& SampleFolder() {
    static const std::filesystem::path folder = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("orvel-bench-" + std::to_string(::getpid()));
        WriteSampleGame(dir);
        return dir;
    }();
    return folder;
}

// The benchmark main, removing the sample folder afterwards.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(SampleFolder(), ec);
    return 0;
}

}  // namespace orvel::bench
