// Scratch folders for tests that write files.
#pragma once

#include <filesystem>
#include <string>

#include "archive/bytes.h"

// Skips a test of a POSIX fact that Windows does not have (modes, links made
// without privilege, preloaded libraries), saying which.
#ifdef _WIN32
#define ORVEL_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "POSIX only: " << (reason)
#else
#define ORVEL_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

namespace orvel::test {

// A fresh, empty folder unique to the running test; removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Whole-file helpers for checking what code under test wrote.
Bytes ReadTestFile(const std::filesystem::path& path);
void WriteTestFile(const std::filesystem::path& path, const Bytes& bytes);

// A file of the source tree (fuzz corpora and the like).
std::filesystem::path SourcePath(const std::string& relative);

}  // namespace orvel::test
