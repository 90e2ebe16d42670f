// The operating system's side of the file layer: what a folder entry is,
// opening a file for reading without waiting on it, creating a file that must
// not exist yet, renaming, removing, syncing, following links and locking. Everything else in the file layer is portable; a port to
// another system replaces os_files.cpp alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "archive/bytes.h"

namespace orvel::os {

enum class EntryType { Missing, Regular, Directory, Link, Other, Pipe };

// The failure of a file that cannot be read, and why, for every reader.
inline constexpr char kCannotReadFile[] = "ファイルを読み込めません";
inline constexpr char kNotRegularFile[] = "通常のファイルではありません";

// Access and modification time, as the system keeps them.
struct FileTimes {
    std::int64_t accessSeconds = 0;
    std::int64_t accessNanoseconds = 0;
    std::int64_t modifySeconds = 0;
    std::int64_t modifyNanoseconds = 0;
};

struct EntryStatus {
    EntryType type = EntryType::Missing;
    unsigned mode = 0;  // permission bits
    FileTimes times;
    std::uint64_t size = 0;
};

// What `path` itself is; a link is reported as a link, not followed. Throws
// OrvelError when it cannot be told.
EntryStatus StatusOf(const std::filesystem::path& path, const char* procedure);

// A file open for reading. Only a regular file (or a link to one) is ever
// opened, and a named pipe when asked: a socket or device is refused by its
// type before it is opened, and the open itself never waits, so nothing in
// the folder can make a reader hang.
class InputFile {
public:
    // Opens `path`, following links. type() tells what was found: Missing,
    // Directory, Other (socket, device, or a pipe not asked for), Pipe or
    // Regular; only a Regular file or a Pipe is open. A pipe is read as its
    // writer writes, to its end; one nobody writes to reads as empty. Throws
    // OrvelError naming the file when it cannot be opened for another reason
    // (no permission, for example).
    static InputFile Open(const std::filesystem::path& path, const char* procedure, bool pipeAllowed = false);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&&) = delete;
    InputFile(const InputFile&) = delete;
    ~InputFile();

    EntryType type() const { return type_; }
    // The size when it was opened; 0 for a pipe.
    std::uint64_t size() const { return size_; }
    // Reads up to `count` bytes into `out`; fewer only at the end of the file.
    // Gives the number read. Throws OrvelError naming the file.
    std::size_t Read(std::uint8_t* out, std::size_t count, const char* procedure);

private:
    static InputFile OpenPipe(const std::filesystem::path& path, const char* procedure);
    InputFile(std::filesystem::path path, EntryType type, std::intptr_t handle, std::uint64_t size)
        : path_(std::move(path)), type_(type), handle_(handle), size_(size) {}

    std::filesystem::path path_;
    EntryType type_;
    std::intptr_t handle_;  // -1 when nothing is open
    std::uint64_t size_;
};

// How a new file is created: exactly `mode` when given (otherwise the usual
// permissions for a new file; Windows has no modes and ignores it), and
// `times` when given.
struct NewFileAttributes {
    std::optional<unsigned> mode;
    std::optional<FileTimes> times;
};

// Creates `path`, which must not exist yet, not even as a link, writes
// `bytes` and syncs them to the disk. Throws OrvelError on failure naming
// `named` (the file the user asked for; `path` when empty); a file it created
// is removed again.
void CreateNewFile(const std::filesystem::path& path, const Bytes& bytes, const NewFileAttributes& attributes,
                   const char* procedure, const std::filesystem::path& named = {});

// Renames `from` to `to`, replacing whatever `to` is in one step. Throws
// OrvelError naming `named` (`to` when empty).
void Rename(const std::filesystem::path& from, const std::filesystem::path& to, const char* procedure,
            const std::filesystem::path& named = {});

// Removes the entry (a link itself, not what it leads to); a missing entry
// counts as removed. False when it is still there.
bool Remove(const std::filesystem::path& path) noexcept;

// Makes the folder's entries (renames, new and removed files) durable.
// Throws OrvelError; a file system that cannot sync folders is not a failure.
void SyncFolder(const std::filesystem::path& folder, const char* procedure);

// The path with every link along the chain at its end followed, even when
// the last one leads to nothing yet. Throws OrvelError on a loop.
std::filesystem::path FollowLinks(const std::filesystem::path& path, const char* procedure);

// An exclusive lock on a lock file, for one process at a time: a process that
// ends for any reason loses its lock. The file is removed when the lock is
// released.
class FileLock {
public:
    // Waits up to `wait` for the lock; throws OrvelError when another process
    // keeps it longer or the file cannot be made. Gives nothing when the
    // folder does not let this process create files in it at all (missing,
    // read-only, not permitted). Anything but a regular file in the lock
    // file's place (a pipe, a socket) is refused without waiting on it.
    static std::optional<FileLock> Acquire(const std::filesystem::path& path, std::chrono::milliseconds wait,
                                           const char* procedure);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    ~FileLock();

private:
    // A descriptor, or on Windows a handle.
    static constexpr std::intptr_t kNoHandle = -1;
    FileLock(std::filesystem::path path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}

    std::filesystem::path path_;
    std::intptr_t handle_;
};

// A shared lock held while the object lives, so that other processes can
// tell that this one uses the folder: every holder shares it, and a process
// that ends for any reason lets go. The last holder removes the file.
class SharedLock {
public:
    // Joins the holders of `path`; `othersHold` tells whether another process
    // held it already. Gives nothing when the folder does not let this
    // process create files in it (missing, read-only, not permitted).
    static std::optional<SharedLock> Join(const std::filesystem::path& path, bool& othersHold, const char* procedure);

    SharedLock(SharedLock&& other) noexcept;
    SharedLock& operator=(SharedLock&&) = delete;
    SharedLock(const SharedLock&) = delete;
    ~SharedLock();

private:
    // A descriptor, or on Windows a handle.
    static constexpr std::intptr_t kNoHandle = -1;
    SharedLock(std::filesystem::path path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}

    std::filesystem::path path_;
    std::intptr_t handle_;
};

}  // namespace orvel::os
