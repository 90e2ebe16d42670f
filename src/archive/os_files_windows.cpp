// Windows version of the system calls of the file layer. Windows has no mode bits,
// only the read-only attribute: a new file is always writable, and a rename
// onto or away from a read-only file is refused, as is one of a file another
// program holds open; both refusals say so, so the user knows what to change.
// A folder cannot be synced.
#include "archive/os_files.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

#include "archive/error.h"

namespace orvel::os {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::intptr_t kNothingOpen = -1;  // an InputFile's handle when nothing is open
constexpr auto kLockRetry = std::chrono::milliseconds(20);
constexpr int kDeletingRetries = 50;  // a second of kLockRetry for a file its last holder is deleting
constexpr std::size_t kChunk = std::size_t{1} << 30;  // bytes per ReadFile or WriteFile, which count in 32 bits
constexpr unsigned kWritableMode = 0666;  // what a file without the read-only attribute reports
constexpr unsigned kReadOnlyMode = 0444;

// FILETIME counts 100 ns from 1601; FileTimes counts from 1970.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kEpochOffsetSeconds = 11'644'473'600;
constexpr std::int64_t kNanosecondsPerTick = 100;

std::string Utf8(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// The system's own words for `error`, as UTF-8.
std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.')) wide.pop_back();
    return Utf8(fs::path(wide));
}

// The failure of the last system call, naming the file; the two refusals a
// user can do something about are said plainly.
OrvelError SystemFailure(const std::string& what, const fs::path& path, const char* procedure,
                         DWORD error = ::GetLastError()) {
    std::string reason;
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            reason = "ほかのプログラムがこのファイルを開いています。閉じてからやり直してください";
            break;
        default: reason = SystemMessage(error);
    }
    return OrvelError(what + ": " + Utf8(path) + " (" + reason + ")", procedure);
}

OrvelError ReadOnlyFailure(const std::string& what, const fs::path& path, const char* procedure) {
    return OrvelError(what + ": " + Utf8(path) + " (読み取り専用のファイルです。読み取り専用を外してからやり直してください)",
                      procedure);
}

std::int64_t TicksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME FileTimeOf(std::int64_t seconds, std::int64_t nanoseconds) {
    const auto ticks =
        static_cast<std::uint64_t>((seconds + kEpochOffsetSeconds) * kTicksPerSecond + nanoseconds / kNanosecondsPerTick);
    return {static_cast<DWORD>(ticks & 0xffffffffu), static_cast<DWORD>(ticks >> 32)};
}

void SplitTicks(const FILETIME& time, std::int64_t& seconds, std::int64_t& nanoseconds) {
    const std::int64_t ticks = TicksOf(time);
    seconds = ticks / kTicksPerSecond - kEpochOffsetSeconds;
    nanoseconds = ticks % kTicksPerSecond * kNanosecondsPerTick;
}

bool IsMissingError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

// A reparse point is a link when it is a symbolic link or a junction; other
// kinds (cloud placeholders, deduplicated files) are ordinary files.
bool IsLinkTag(DWORD tag) { return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT; }

void WriteAll(HANDLE file, const Bytes& bytes, const fs::path& path, const char* procedure) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min(kChunk, bytes.size() - done));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, want, &written, nullptr) || written == 0) {
            throw SystemFailure("ファイルに書き込めません", path, procedure);
        }
        done += written;
    }
}

void SetTimes(HANDLE file, const FileTimes& times, const fs::path& path, const char* procedure) {
    const FILETIME access = FileTimeOf(times.accessSeconds, times.accessNanoseconds);
    const FILETIME modify = FileTimeOf(times.modifySeconds, times.modifyNanoseconds);
    if (!::SetFileTime(file, nullptr, &access, &modify)) {
        throw SystemFailure("ファイルの日時を設定できません", path, procedure);
    }
}

// Whether another program holds the file open without letting it be
// renamed (as most editors hold the files they show).
bool IsHeldOpen(const fs::path& path) {
    const HANDLE probe = ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

bool IsReadOnly(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The reparse data of a symbolic link or junction, as the system returns it.
struct ReparseData {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteOffset;
    WORD substituteLength;
    WORD printOffset;
    WORD printLength;
};
constexpr DWORD kSymlinkRelative = 1;  // SYMLINK_FLAG_RELATIVE

// Where the link `path` leads, as written in it.
fs::path LinkTarget(const fs::path& path, const char* procedure) {
    const HANDLE link = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                      nullptr);
    if (link == INVALID_HANDLE_VALUE) throw SystemFailure("リンクを読めません", path, procedure);
    alignas(8) unsigned char buffer[MAXIMUM_REPARSE_DATA_BUFFER_SIZE];
    DWORD size = 0;
    const BOOL read = ::DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer, sizeof buffer, &size, nullptr);
    const DWORD error = ::GetLastError();
    ::CloseHandle(link);
    if (!read) throw SystemFailure("リンクを読めません", path, procedure, error);

    ReparseData header;
    std::memcpy(&header, buffer, sizeof header);
    // Symbolic links carry a flags word before their names; junctions do not.
    const std::size_t names = sizeof header + (header.tag == IO_REPARSE_TAG_SYMLINK ? sizeof(DWORD) : 0);
    DWORD flags = 0;
    if (header.tag == IO_REPARSE_TAG_SYMLINK) std::memcpy(&flags, buffer + sizeof header, sizeof flags);
    const std::size_t begin = names + header.printOffset;
    if (!IsLinkTag(header.tag) || begin + header.printLength > size) {
        throw OrvelError("リンクを読めません: " + Utf8(path), procedure);
    }
    std::wstring target(header.printLength / sizeof(wchar_t), L'\0');
    std::memcpy(target.data(), buffer + begin, header.printLength);
    if (target.empty()) {
        // Some links keep only the substitute name, with its \??\ prefix.
        const std::size_t start = names + header.substituteOffset;
        target.assign(header.substituteLength / sizeof(wchar_t), L'\0');
        std::memcpy(target.data(), buffer + start, header.substituteLength);
        if (target.rfind(L"\\??\\", 0) == 0) target.erase(0, 4);
    }
    fs::path result(target);
    if (header.tag == IO_REPARSE_TAG_SYMLINK && (flags & kSymlinkRelative)) result = path.parent_path() / result;
    return result.lexically_normal();
}

// A pipe or device in the lock file's place: another program's, never ours.
OrvelError NotALockFile(const fs::path& path, const char* procedure) {
    return OrvelError(std::string(kCannotReadFile) + ": " + Utf8(path) + " (" + kNotRegularFile + ")", procedure);
}

// Whether the open handle is a file on a disk (not a pipe, console or device).
bool IsDiskFile(HANDLE file) { return ::GetFileType(file) == FILE_TYPE_DISK; }

}  // namespace

InputFile InputFile::Open(const fs::path& path, const char* procedure, bool pipeAllowed) {
    // Opening never waits on Windows: a busy pipe fails at once. What was
    // opened is then told by its handle: a file on a disk is kept, a pipe
    // only when asked for.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissingError(error)) return InputFile(path, EntryType::Missing, kNothingOpen, 0);
        if (error == ERROR_PIPE_BUSY) return InputFile(path, EntryType::Other, kNothingOpen, 0);
        throw SystemFailure(kCannotReadFile, path, procedure, error);
    }
    if (pipeAllowed && ::GetFileType(file) == FILE_TYPE_PIPE) {
        return InputFile(path, EntryType::Pipe, reinterpret_cast<std::intptr_t>(file), 0);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    EntryType type = EntryType::Other;
    if (IsDiskFile(file) && ::GetFileInformationByHandle(file, &information)) {
        type = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryType::Directory : EntryType::Regular;
    }
    if (type != EntryType::Regular) {
        ::CloseHandle(file);
        return InputFile(path, type, kNothingOpen, 0);
    }
    const std::uint64_t size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    return InputFile(path, EntryType::Regular, reinterpret_cast<std::intptr_t>(file), size);
}

InputFile::InputFile(InputFile&& other) noexcept
    : path_(std::move(other.path_)), type_(other.type_), handle_(other.handle_), size_(other.size_) {
    other.handle_ = kNothingOpen;
}

InputFile::~InputFile() {
    if (handle_ != kNothingOpen) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::size_t InputFile::Read(std::uint8_t* out, std::size_t count, const char* procedure) {
    std::size_t done = 0;
    while (done < count) {
        const DWORD want = static_cast<DWORD>(std::min(kChunk, count - done));
        DWORD read = 0;
        if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), out + done, want, &read, nullptr)) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) break;  // the writer closed its end
            throw SystemFailure(kCannotReadFile, path_, procedure);
        }
        if (read == 0) break;
        done += read;
    }
    return done;
}

EntryStatus StatusOf(const fs::path& path, const char* procedure) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissingError(error)) return {};
        throw SystemFailure("ファイルを確認できません", path, procedure, error);
    }
    ::FindClose(search);
    // A wildcard in the name would have matched some other entry.
    if (path.filename().native().find_first_of(L"*?") != std::wstring::npos) return {};

    EntryStatus status;
    const DWORD attributes = found.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsLinkTag(found.dwReserved0)) {
        status.type = EntryType::Link;
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        status.type = EntryType::Directory;
    } else if (attributes & FILE_ATTRIBUTE_DEVICE) {
        status.type = EntryType::Other;
    } else {
        status.type = EntryType::Regular;
    }
    status.mode = (attributes & FILE_ATTRIBUTE_READONLY) ? kReadOnlyMode : kWritableMode;
    status.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    SplitTicks(found.ftLastAccessTime, status.times.accessSeconds, status.times.accessNanoseconds);
    SplitTicks(found.ftLastWriteTime, status.times.modifySeconds, status.times.modifyNanoseconds);
    return status;
}

void CreateNewFile(const fs::path& path, const Bytes& bytes, const NewFileAttributes& attributes,
                   const char* procedure, const fs::path& named) {
    const fs::path& shown = named.empty() ? path : named;
    // CREATE_NEW fails on any existing name, a link (even a dangling one)
    // included, and the reparse flag keeps the open from ever following one.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw SystemFailure("ファイルを作成できません", shown, procedure);
    try {
        WriteAll(file, bytes, shown, procedure);
        if (attributes.times) SetTimes(file, *attributes.times, shown, procedure);
        if (!::FlushFileBuffers(file)) throw SystemFailure("ファイルに書き込めません", shown, procedure);
    } catch (...) {
        ::CloseHandle(file);
        ::DeleteFileW(path.c_str());
        throw;
    }
    if (!::CloseHandle(file)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(path.c_str());
        throw SystemFailure("ファイルに書き込めません", shown, procedure, error);
    }
}

void Rename(const fs::path& from, const fs::path& to, const char* procedure, const fs::path& named) {
    const fs::path& shown = named.empty() ? to : named;
    // A read-only file is neither replaced nor moved away to be replaced.
    if (IsReadOnly(from) || IsReadOnly(to)) throw ReadOnlyFailure("ファイルを置き換えられません", shown, procedure);
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DWORD error = ::GetLastError();
        // Windows often says only "access denied" for a file held open.
        if (error == ERROR_ACCESS_DENIED && (IsHeldOpen(from) || IsHeldOpen(to))) error = ERROR_SHARING_VIOLATION;
        throw SystemFailure("ファイルを置き換えられません", shown, procedure, error);
    }
}

bool Remove(const fs::path& path) noexcept {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissingError(::GetLastError());
    // A link to a folder is removed as a folder; the folder it leads to stays.
    const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ::RemoveDirectoryW(path.c_str())
                                                                 : ::DeleteFileW(path.c_str());
    return removed || IsMissingError(::GetLastError());
}

// Windows cannot sync a folder; its renames are written through instead
// (MOVEFILE_WRITE_THROUGH above).
void SyncFolder(const fs::path&, const char*) {}

fs::path FollowLinks(const fs::path& path, const char* procedure) {
    fs::path current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (StatusOf(current, procedure).type != EntryType::Link) return current;
        current = LinkTarget(current, procedure);
    }
    throw OrvelError("リンクをたどりきれません: " + Utf8(path), procedure);
}

std::optional<FileLock> FileLock::Acquire(const fs::path& path, std::chrono::milliseconds wait, const char* procedure) {
    if (StatusOf(path, procedure).type == EntryType::Link) {
        throw OrvelError("ロックファイルがリンクです: " + Utf8(path), procedure);
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Opened without sharing, the file is the lock; the system deletes
        // it when the handle closes, also when the process is killed.
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                          nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            if (IsDiskFile(file)) return FileLock(path, reinterpret_cast<std::intptr_t>(file));
            ::CloseHandle(file);
            throw NotALockFile(path, procedure);
        }
        const DWORD error = ::GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION ||
                          // a lock file that its holder is just deleting
                          (error == ERROR_ACCESS_DENIED && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES);
        if (!held) {
            if (IsMissingError(error) || error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return std::nullopt;
            throw SystemFailure("ロックファイルを作成できません", path, procedure, error);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw OrvelError("別の ORVEL がこのフォルダを使用中です。しばらくしてからやり直してください: " +
                                 Utf8(path.parent_path()),
                             procedure);
        }
        std::this_thread::sleep_for(kLockRetry);
    }
}

// Every holder opens the file sharing it with the others; the system deletes
// it when the last handle closes, also when a process is killed. Each holder
// keeps a shared lock on its first byte, so an exclusive one cannot be had
// while another holder is there.
std::optional<SharedLock> SharedLock::Join(const fs::path& path, bool& othersHold, const char* procedure) {
    if (StatusOf(path, procedure).type == EntryType::Link) {
        throw OrvelError("ロックファイルがリンクです: " + Utf8(path), procedure);
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0;; ++attempt) {
        file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) break;
        const DWORD error = ::GetLastError();
        // The last holder's file, just being deleted: join the new one.
        const bool deleting = error == ERROR_ACCESS_DENIED &&
                              ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
                              attempt < kDeletingRetries;
        if (deleting) {
            std::this_thread::sleep_for(kLockRetry);
            continue;
        }
        if (IsMissingError(error) || error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return std::nullopt;
        throw SystemFailure("ロックファイルを作成できません", path, procedure, error);
    }
    if (!IsDiskFile(file)) {
        ::CloseHandle(file);
        throw NotALockFile(path, procedure);
    }
    OVERLAPPED start{};
    othersHold = !::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start);
    if (!othersHold) ::UnlockFileEx(file, 0, 1, 0, &start);
    if (!::LockFileEx(file, 0, 0, 1, 0, &start)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        throw SystemFailure("ロックできません", path, procedure, error);
    }
    return SharedLock(path, reinterpret_cast<std::intptr_t>(file));
}

SharedLock::SharedLock(SharedLock&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = kNoHandle;
}

SharedLock::~SharedLock() {
    if (handle_ == kNoHandle) return;
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

FileLock::FileLock(FileLock&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = kNoHandle;
}

FileLock::~FileLock() {
    if (handle_ == kNoHandle) return;
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace orvel::os
