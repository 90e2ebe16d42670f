// Scratch folders for tests that write files.
#pragma once

#include <filesystem>
#include <string>

#include "archive/bytes.h"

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
