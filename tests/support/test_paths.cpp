/*
 * Gives each TempDir its own folder under the system's temporary directory and moves whole files
 * in and out as bytes.
 */
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace orvel::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // Null outside a running test, as in SetUpTestSuite; the name is then "orvel".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "orvel";
    for (char& c : name) {
        // Parameterized test names contain slashes, which would otherwise nest folders.
        if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() /
            ("orvel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // A failed removal is dropped, since a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Bytes ReadTestFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteTestFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path SourcePath(const std::string& relative) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / relative;
}

}  // namespace orvel::test
