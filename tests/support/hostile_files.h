// What a hostile or broken game folder can hold in place of a file, and a
// child process to meet it in: a reader that hangs, or a load that runs out
// of memory, then fails one child and not the whole test program.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvel::test {

// 2 GiB, sparse: it costs no disk, but a reader that takes it whole asks
// for 2 GiB of memory.
inline constexpr std::uint64_t kHugeFileSize = std::uint64_t{2} << 30;

// Grows (or cuts) the file to `size` bytes without writing them.
void MakeSparse(const std::filesystem::path& path, std::uint64_t size = kHugeFileSize);
// Replaces the entry with a named pipe nobody writes to.
void MakeFifo(const std::filesystem::path& path);
// Replaces the entry with a listening Unix socket (removed with its folder).
void MakeSocket(const std::filesystem::path& path);
// An archive that is valid but unpacks to 16 blocks of 1 MiB: about 4 MiB
// on disk, 16 MiB in memory.
void WriteLargeArchive(const std::filesystem::path& path);

// Whether this build runs under AddressSanitizer, whose shadow memory no
// memory limit leaves room for.
constexpr bool kUnderAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

struct ChildRun {
    bool exited = false;  // false: killed at the deadline or by a signal
    int status = -1;
    std::string output;  // stdout and stderr together
};

// A cap on a child's data segment (heap and private mappings): `bytes` in
// all, or `bytes` more than the child holds when it starts. The latter also
// makes every large allocation a mapping of its own, so memory the parent
// had freed cannot serve it.
struct DataLimit {
    std::uint64_t bytes;
    bool aboveCurrent = false;
};

// Runs `body` in a forked child whose stdout and stderr are collected, under
// `limit` when given; the child exits with what `body` returns. A child that
// is still running at `deadline` is killed.
ChildRun RunInChild(const std::function<int()>& body, std::optional<DataLimit> limit = std::nullopt,
                    std::chrono::seconds deadline = std::chrono::seconds(60));

// The data segment this process uses now (VmData), in bytes.
std::uint64_t DataInUse();

}  // namespace orvel::test
