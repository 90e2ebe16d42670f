// POSIX version of the system calls of the file layer.
#include "archive/os_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "archive/error.h"

namespace orvel::os {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kNewFileMode = 0644;  // before the umask
constexpr int kMaxLinkHops = 40;       // as the kernel allows
// flock has no timed wait, so Acquire polls at this interval.
constexpr auto kLockRetry = std::chrono::milliseconds(20);

// The failure of the last system call, naming the file.
OrvelError SystemFailure(const std::string& what, const fs::path& path, const char* procedure, int error = errno) {
    // The default argument reads errno at the call, so a caller that closes or unlinks first has
    // to save errno and pass it in.
    return OrvelError(what + ": " + path.string() + " (" + std::strerror(error) + ")", procedure);
}

FileTimes TimesOf(const struct stat& st) {
    return {st.st_atim.tv_sec, st.st_atim.tv_nsec, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// S_ISLNK can hold only for a mode that came from lstat; stat follows links, so TypeBehind does
// not give Link. Sockets and devices come out as Other.
EntryType TypeOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryType::Regular;
    if (S_ISDIR(mode)) return EntryType::Directory;
    if (S_ISLNK(mode)) return EntryType::Link;
    if (S_ISFIFO(mode)) return EntryType::Pipe;
    return EntryType::Other;
}

void WriteAll(int fd, const Bytes& bytes, const fs::path& path, const char* procedure) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked. Of 10000 bytes, if the first call takes 4096, the
        // next starts at offset 4096 and asks for 5904.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SystemFailure("ファイルに書き込めません", path, procedure);
        }
        done += static_cast<std::size_t>(n);
    }
}

void SetTimes(int fd, const FileTimes& times, const fs::path& path, const char* procedure) {
    const struct timespec both[2] = {
        {static_cast<time_t>(times.accessSeconds), static_cast<long>(times.accessNanoseconds)},
        {static_cast<time_t>(times.modifySeconds), static_cast<long>(times.modifyNanoseconds)},
    };
    if (::futimens(fd, both) != 0) throw SystemFailure("ファイルの日時を設定できません", path, procedure);
}

// Mode, content, times, then the sync, so the file is complete on the disk
// before anyone renames it into place. Failures name `shown`.
void FillNewFile(int fd, const fs::path& shown, const Bytes& bytes, const NewFileAttributes& attributes,
                 const char* procedure) {
    // fchmod is not subject to the umask, unlike the mode given to open: under umask 077 the file
    // starts as 0600, and this gives it exactly the mode asked for.
    if (attributes.mode && ::fchmod(fd, static_cast<mode_t>(*attributes.mode)) != 0) {
        throw SystemFailure("ファイルの属性を設定できません", shown, procedure);
    }
    WriteAll(fd, bytes, shown, procedure);
    // Times go in after the content, since each write would set the modification time to now
    // again.
    if (attributes.times) SetTimes(fd, *attributes.times, shown, procedure);
    if (::fsync(fd) != 0) throw SystemFailure("ファイルに書き込めません", shown, procedure);
}

bool IsRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A pipe or socket in the lock file's place: another program's, never ours.
OrvelError NotALockFile(const fs::path& path, const char* procedure) {
    return OrvelError(std::string(kCannotReadFile) + ": " + path.string() + " (" + kNotRegularFile + ")", procedure);
}

// Whether the open file is still the one at `path`.
bool IsAt(int fd, const fs::path& path) {
    // Device and inode together identify a file. lstat keeps a link put at `path` from passing for
    // the file it points to, and a removed name gives false.
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// What `path` leads to, links followed; Missing when nothing.
EntryType TypeBehind(const fs::path& path, const char* procedure) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path is not a folder. A link whose target is gone
        // gives ENOENT, so it is Missing too.
        if (errno == ENOENT || errno == ENOTDIR) return EntryType::Missing;
        throw SystemFailure(kCannotReadFile, path, procedure);
    }
    return TypeOf(st.st_mode);
}

}  // namespace

// Opened without waiting for a writer, then read waiting for what the writer
// writes: a pipe with no writer reads as empty at once.
InputFile InputFile::OpenPipe(const fs::path& path, const char* procedure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw SystemFailure(kCannotReadFile, path, procedure);
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    // The entry may have been swapped since its type was told, so the open handle is checked
    // again. Clearing O_NONBLOCK makes later reads wait for data instead of failing with EAGAIN.
    if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return InputFile(path, EntryType::Other, -1, 0);
    }
    // The size of a pipe is not known ahead; the 0 does not mean that it is empty.
    return InputFile(path, EntryType::Pipe, fd, 0);
}

InputFile InputFile::Open(const fs::path& path, const char* procedure, bool pipeAllowed) {
    // The type is told before opening, so that no device is ever opened; the
    // open cannot wait (O_NONBLOCK), and what it opened is checked again, in
    // case the entry was swapped in between.
    const EntryType type = TypeBehind(path, procedure);
    if (type == EntryType::Pipe && pipeAllowed) return OpenPipe(path, procedure);
    // A pipe the caller did not allow is reported as Other, so the type Pipe always comes with an
    // open handle. Missing and Directory pass through unchanged, without a handle.
    if (type != EntryType::Regular) return InputFile(path, type == EntryType::Pipe ? EntryType::Other : type, -1, 0);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The file was removed between the type check and the open.
        if (errno == ENOENT) return InputFile(path, EntryType::Missing, -1, 0);
        if (errno == ENXIO) return InputFile(path, EntryType::Other, -1, 0);  // a socket
        throw SystemFailure(kCannotReadFile, path, procedure);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // close may overwrite errno, so the cause is kept first.
        const int error = errno;
        ::close(fd);
        throw SystemFailure(kCannotReadFile, path, procedure, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return InputFile(path, EntryType::Other, -1, 0);
    }
    return InputFile(path, EntryType::Regular, fd, static_cast<std::uint64_t>(st.st_size));
}

InputFile::InputFile(InputFile&& other) noexcept
    : path_(std::move(other.path_)), type_(other.type_), handle_(other.handle_), size_(other.size_) {
    // The destructor closes handles of 0 and up; -1 leaves the descriptor to the new owner alone.
    other.handle_ = -1;
}

InputFile::~InputFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

// Keeps reading until `count` bytes are there or the input ends, so a result below `count` means
// the end. Asked for 100 bytes with 60 left, it gets 60, then 0, and returns 60.
std::size_t InputFile::Read(std::uint8_t* out, std::size_t count, const char* procedure) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(static_cast<int>(handle_), out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SystemFailure(kCannotReadFile, path_, procedure);
        }
        // Zero is the end of a file or, for a pipe, that every writer has closed it.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// Describes the entry itself: lstat does not follow a link, unlike TypeBehind. A missing entry
// gives a default EntryStatus rather than an error.
EntryStatus StatusOf(const fs::path& path, const char* procedure) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        throw SystemFailure("ファイルを確認できません", path, procedure);
    }
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    return {TypeOf(st.st_mode), static_cast<unsigned>(st.st_mode & 07777), TimesOf(st),
            static_cast<std::uint64_t>(st.st_size)};
}

void CreateNewFile(const fs::path& path, const Bytes& bytes, const NewFileAttributes& attributes,
                   const char* procedure, const fs::path& named) {
    const fs::path& shown = named.empty() ? path : named;
    // O_EXCL makes the open fail when anything is at `path`, even a dangling link, so an existing
    // file is not overwritten, and the unlinks below remove a name created here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd < 0) throw SystemFailure("ファイルを作成できません", shown, procedure);
    try {
        FillNewFile(fd, shown, bytes, attributes, procedure);
    } catch (...) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    // close can still report a failed write. The descriptor is not closed a second time after
    // that; only the name is removed, with errno saved before unlink can change it.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        throw SystemFailure("ファイルに書き込めません", shown, procedure, error);
    }
}

void Rename(const fs::path& from, const fs::path& to, const char* procedure, const fs::path& named) {
    // rename replaces an existing `to` in one step, so others see either the old file or the new
    // one. Both paths have to be on the same file system. `named` changes only the path in the
    // message.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        throw SystemFailure("ファイルを置き換えられません", named.empty() ? to : named, procedure);
    }
}

// A file that is already gone counts as removed.
bool Remove(const fs::path& path) noexcept { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

void SyncFolder(const fs::path& folder, const char* procedure) {
    // The parent path of a bare file name is empty and means the current folder.
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw SystemFailure("フォルダを開けません", name, procedure);
    // Syncing the folder makes a created or renamed entry last through a crash. Some file systems
    // cannot sync a folder and answer EINVAL or ENOTSUP, which counts as done.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int error = errno;
    ::close(fd);
    if (!synced) throw SystemFailure("フォルダを書き込めません", name, procedure, error);
}

fs::path FollowLinks(const fs::path& path, const char* procedure) {
    fs::path current = path;
    // Hops 0 to 40 allow 40 links to be followed, with the last pass checking where the 40th led.
    // A loop of links ends in the error below.
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (StatusOf(current, procedure).type != EntryType::Link) return current;
        std::error_code ec;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) throw OrvelError("リンクを読めません: " + current.string() + " (" + ec.message() + ")", procedure);
        // A relative target counts from the link's own folder: /a/link pointing to b/c gives
        // /a/b/c.
        current = (target.is_absolute() ? target : current.parent_path() / target).lexically_normal();
    }
    throw OrvelError("リンクをたどりきれません: " + path.string(), procedure);
}

// Holds the lock on return, or gives nullopt when the file cannot be opened or created for lack of
// rights, a read-only file system or a missing folder. The deadline is checked after each try, so
// a wait of zero still makes one.
std::optional<FileLock> FileLock::Acquire(const fs::path& path, std::chrono::milliseconds wait, const char* procedure) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // There is no O_EXCL, since a file left by another holder is to be opened and waited on.
        // O_NONBLOCK lets the open of a pipe return at once, so that the check below can refuse
        // it.
        const int fd =
            ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kNewFileMode);
        if (fd < 0) {
            if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOENT || errno == ENOTDIR) {
                return std::nullopt;
            }
            if (errno == ENXIO) throw NotALockFile(path, procedure);  // a socket
            throw SystemFailure("ロックファイルを作成できません", path, procedure);
        }
        if (!IsRegular(fd)) {
            ::close(fd);
            throw NotALockFile(path, procedure);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before us removes the file as it lets go; a lock on
            // a removed file locks nothing, so try again on the new one.
            if (IsAt(fd, path)) return FileLock(path, fd);
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(fd);
            throw SystemFailure("ロックできません", path, procedure, error);
        }
        ::close(fd);
        // Reached both when another process holds the lock and when the locked file was no longer
        // the one at `path`. The descriptor is closed by then, and the next round opens the path
        // afresh.
        if (std::chrono::steady_clock::now() >= deadline) {
            throw OrvelError("別の ORVEL がこのフォルダを使用中です。しばらくしてからやり直してください: " +
                                 path.parent_path().string(),
                             procedure);
        }
        std::this_thread::sleep_for(kLockRetry);
    }
}

std::optional<SharedLock> SharedLock::Join(const fs::path& path, bool& othersHold, const char* procedure) {
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd < 0) {
            if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOENT || errno == ENOTDIR) {
                return std::nullopt;
            }
            throw SystemFailure("ロックファイルを作成できません", path, procedure);
        }
        // An exclusive lock that cannot be had means another holder.
        othersHold = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (othersHold && errno != EWOULDBLOCK) {
            const int error = errno;
            ::close(fd);
            throw SystemFailure("ロックできません", path, procedure, error);
        }
        // Turns the exclusive lock into a shared one, or takes a shared one beside the other
        // holders. It waits while another process has the file exclusively, as Join and the
        // destructor do for a moment.
        if (::flock(fd, LOCK_SH) != 0) {
            const int error = errno;
            ::close(fd);
            throw SystemFailure("ロックできません", path, procedure, error);
        }
        // The last holder removes the file as it lets go: join the new one.
        if (IsAt(fd, path)) return SharedLock(path, fd);
        ::close(fd);
    }
}

SharedLock::SharedLock(SharedLock&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = kNoHandle;
}

SharedLock::~SharedLock() {
    if (handle_ == kNoHandle) return;
    const int fd = static_cast<int>(handle_);
    // The exclusive lock is granted only when no other holder is left. With two holders, the first
    // to go fails here and just closes; the second succeeds and removes the file. Removing before
    // closing keeps the lock until the name is gone, so a process that opened the old file finds
    // out through IsAt.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path_.c_str());
    ::close(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = kNoHandle;
}

// The name goes while the lock is still held. Closing first would let another process lock this
// same file and then lose its name to our unlink, after which a third could create and lock a new
// one.
FileLock::~FileLock() {
    if (handle_ == kNoHandle) return;
    ::unlink(path_.c_str());
    ::close(static_cast<int>(handle_));
}

}  // namespace orvel::os
