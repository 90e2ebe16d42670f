/*
 * Puts awkward entries at a given path and runs a test body in a forked child whose memory, time
 * and output are bounded. MakeFifo and MakeSocket clear the path first, since neither can be
 * created over an existing entry. RunInChild applies the limit inside the child, polls it from the
 * parent, then turns its wait status and captured text into a ChildRun; DataInUse supplies the
 * baseline when the limit counts from current use.
 */
#include "support/hostile_files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "archive/ls11.h"
#include "support/test_paths.h"

namespace orvel::test {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargeBlocks = 16;
constexpr std::size_t kLargeBlockSize = std::size_t{1} << 20;
constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr int kMappedAllocation = 64 << 10;

#ifndef _WIN32
[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
    throw std::runtime_error(what + ": " + path.string() + " (" + std::strerror(errno) + ")");
}
#endif

}  // namespace

void MakeSparse(const fs::path& path, std::uint64_t size) {
    // resize_file needs an existing file, so a missing one is created empty first; bytes already
    // there are kept up to `size`.
    if (!fs::exists(path)) WriteTestFile(path, {});
    fs::resize_file(path, size);
}

#ifndef _WIN32
void MakeFifo(const fs::path& path) {
    fs::remove(path);
    if (::mkfifo(path.c_str(), 0644) != 0) Fail("mkfifo", path);
}

void MakeSocket(const fs::path& path) {
    fs::remove(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The bound leaves room for the terminating null that strcpy adds: with a 108-byte sun_path,
    // 107 bytes fit and 108 throw.
    if (path.native().size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 1) != 0) {
        Fail("socket", path);
    }
    // The socket stays in the folder; its descriptor is not needed.
    ::close(fd);
}

#endif

void WriteLargeArchive(const fs::path& path) {
    clsLS11 codec;
    // Zero is the commonest byte here and so gets index 0, whose code takes two bits: one block of
    // 1 MiB packs to 256 KiB.
    WriteTestFile(path, codec.EncodeLS11(std::vector<Bytes>(kLargeBlocks, Bytes(kLargeBlockSize, 0))));
}

#ifdef _WIN32
// Pipes, sockets, forked children and memory limits are POSIX facts; the
// tests that need them skip on Windows.
void MakeFifo(const fs::path&) { throw std::runtime_error("MakeFifo: POSIX only"); }
void MakeSocket(const fs::path&) { throw std::runtime_error("MakeSocket: POSIX only"); }
ChildRun RunInChild(const std::function<int()>&, std::optional<DataLimit>, std::chrono::seconds) {
    throw std::runtime_error("RunInChild: POSIX only");
}
std::uint64_t DataInUse() { throw std::runtime_error("DataInUse: POSIX only"); }
#else
std::uint64_t DataInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // stoull skips the padding and stops at the unit: "VmData:  2048 kB" gives 2048 * 1024 =
        // 2097152.
        if (line.rfind("VmData:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    }
    throw std::runtime_error("no VmData in /proc/self/status");
}

ChildRun RunInChild(const std::function<int()>& body, std::optional<DataLimit> limit,
                    std::chrono::seconds deadline) {
    std::FILE* output = std::tmpfile();
    if (!output) throw std::runtime_error("tmpfile");
    // Flushed before the fork: text still in a buffer would be copied into the child and written
    // again into the captured output.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        ::dup2(::fileno(output), STDOUT_FILENO);
        ::dup2(::fileno(output), STDERR_FILENO);
        if (limit) {
            std::uint64_t bytes = limit->bytes;
            if (limit->aboveCurrent) {
                ::mallopt(M_MMAP_THRESHOLD, kMappedAllocation);
                bytes += DataInUse();
            }
            const rlimit cap{bytes, bytes};
            if (::setrlimit(RLIMIT_DATA, &cap) != 0) ::_exit(125);
        }
        // Stays 126 when the body throws; 125 above means that the limit could not be set.
        int status = 126;
        try {
            status = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child failed: %s\n", error.what());
        } catch (...) {
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    ChildRun run;
    const auto stop = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        // A child that ends by itself between the last poll and the kill keeps its real exit
        // status. The blocking wait also reaps it.
        if (std::chrono::steady_clock::now() >= stop) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    // The child shares this file's offset through dup2, so after its writes the parent must go
    // back to the start to read.
    std::rewind(output);
    std::ostringstream text;
    for (int c; (c = std::fgetc(output)) != EOF;) text.put(static_cast<char>(c));
    std::fclose(output);
    run.output = text.str();
    return run;
}

#endif

}  // namespace orvel::test
