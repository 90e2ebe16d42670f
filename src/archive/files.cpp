#include "archive/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "archive/error.h"
#include "archive/messages.h"

namespace orvel {

namespace fs = std::filesystem;

namespace {

constexpr char kTempSuffix[] = ".orvel-tmp";
constexpr char kPreviousSuffix[] = ".orvel-old";

std::string SystemError(const std::string& what, const fs::path& path) {
    return what + ": " + path.string() + " (" + std::strerror(errno) + ")";
}

fs::path TempPathFor(const fs::path& path) {
    fs::path temp = path;
    temp += kTempSuffix;
    return temp;
}

// Writes and syncs `bytes` into `path`, replacing what it held. Failures name
// `target`, the file the user asked for, not its temporary.
void WriteWhole(const Bytes& bytes, const fs::path& path, const fs::path& target, const char* procedure) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw OrvelError(SystemError("ファイルを作成できません", target), procedure);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string message = SystemError("ファイルに書き込めません", target);
            ::close(fd);
            throw OrvelError(message, procedure);
        }
        done += static_cast<std::size_t>(n);
    }
    // Close even when the sync fails, so no descriptor is left behind.
    const bool synced = ::fsync(fd) == 0;
    const int syncErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced) errno = syncErrno;
    if (!synced || !closed) throw OrvelError(SystemError("ファイルに書き込めません", target), procedure);
}

// A temporary file that disappears unless it was renamed over its target.
class StagedFile {
public:
    StagedFile(const fs::path& target, const Bytes& bytes, const char* procedure)
        : target_(target), temp_(TempPathFor(target)) {
        try {
            WriteWhole(bytes, temp_, target_, procedure);
        } catch (...) {
            Discard();
            throw;
        }
    }
    StagedFile(StagedFile&& other) noexcept
        : target_(std::move(other.target_)), temp_(std::move(other.temp_)), committed_(other.committed_) {
        other.committed_ = true;
    }
    StagedFile(const StagedFile&) = delete;
    ~StagedFile() {
        if (!committed_) Discard();
    }

    void Commit(const char* procedure) {
        std::error_code ec;
        fs::rename(temp_, target_, ec);
        if (ec) throw OrvelError("ファイルを置き換えられません: " + target_.string() + " (" + ec.message() + ")", procedure);
        committed_ = true;
    }

    const fs::path& target() const { return target_; }

private:
    void Discard() {
        std::error_code ec;
        fs::remove(temp_, ec);
    }

    fs::path target_;
    fs::path temp_;
    bool committed_ = false;
};

// What a target held before it was replaced, so that a failure further on can
// put it back: a hard link to the old file, renamed back over the target. A
// target that did not exist is removed again. Where the file system has no
// hard links the old file cannot be kept, and only the failure is reported.
class PreviousVersion {
public:
    explicit PreviousVersion(const fs::path& target) : target_(target), saved_(target) {
        saved_ += kPreviousSuffix;
        std::error_code ec;
        fs::remove(saved_, ec);
        existed_ = fs::exists(target_, ec);
        if (existed_) {
            fs::create_hard_link(target_, saved_, ec);
            linked_ = !ec;
        }
    }
    PreviousVersion(PreviousVersion&& other) noexcept
        : target_(std::move(other.target_)), saved_(std::move(other.saved_)),
          existed_(other.existed_), linked_(other.linked_) {
        other.linked_ = false;
    }
    PreviousVersion(const PreviousVersion&) = delete;
    ~PreviousVersion() {
        std::error_code ec;
        if (linked_) fs::remove(saved_, ec);
    }

    // Undoes the replacement of the target.
    void Restore() {
        std::error_code ec;
        if (linked_) {
            fs::rename(saved_, target_, ec);
            if (!ec) linked_ = false;
        } else if (!existed_) {
            fs::remove(target_, ec);
        }
    }

private:
    fs::path target_;
    fs::path saved_;
    bool existed_ = false;
    bool linked_ = false;
};

// The whole content of a regular file; false when it cannot be read.
bool ReadWhole(const fs::path& path, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return static_cast<bool>(in) || bytes.empty();
}

// What the file is, with "cannot tell" kept apart from "not there".
fs::file_status StatusOf(const fs::path& path, std::error_code& ec) {
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) ec.clear();
    return status;
}

// When it cannot be told whether a file is there, nothing is replaced rather
// than risk overwriting an earlier backup.
bool Exists(const fs::path& path, const char* procedure) {
    std::error_code ec;
    const fs::file_status status = StatusOf(path, ec);
    if (ec) throw OrvelError("ファイルを確認できません: " + path.string() + " (" + ec.message() + ")", procedure);
    return fs::exists(status);
}

}  // namespace

fs::path ProgramPath(const fs::path& programFolder, std::string_view name) {
    return programFolder / fs::path(std::string(name));
}

fs::path BackupPath(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

Bytes GFnc_ReadFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = StatusOf(path, ec);
    if (ec) return {};
    if (status.type() == fs::file_type::not_found) {
        GFnc_ShowMessage(kMsgFileMissing, MessageKind::Exclamation, kTitleInputError);
        // The box names no file; the error does, for callers that report it elsewhere.
        throw OrvelError(std::string(kMsgFileMissing) + ": " + path.string(), "GFnc_ReadFile", true);
    }
    Bytes bytes;
    if (status.type() == fs::file_type::directory || !ReadWhole(path, bytes)) return {};
    return bytes;
}

Bytes ReadExistingFile(const fs::path& path, const char* procedure) {
    std::error_code ec;
    const fs::file_status status = StatusOf(path, ec);
    if (status.type() == fs::file_type::not_found) {
        throw OrvelError(std::string(kMsgFileMissing) + ": " + path.string(), procedure);
    }
    if (status.type() == fs::file_type::directory) {
        throw OrvelError("ファイルではなくフォルダーです: " + path.string(), procedure);
    }
    Bytes bytes;
    if (ec || !ReadWhole(path, bytes)) throw OrvelError("ファイルを読み込めません: " + path.string(), procedure);
    return bytes;
}

void GSub_SaveFile(const Bytes& bytes, const fs::path& path) {
    SaveFiles({FileContent{path, bytes, false}});
}

void SaveFiles(const std::vector<FileContent>& files) {
    constexpr const char* kProcedure = "GSub_SaveFile";
    std::vector<StagedFile> staged;
    staged.reserve(files.size() * 2);
    for (const FileContent& file : files) {
        const fs::path backup = BackupPath(file.path);
        if (file.keepBackup && Exists(file.path, kProcedure) && !Exists(backup, kProcedure)) {
            staged.emplace_back(backup, ReadExistingFile(file.path, kProcedure), kProcedure);
        }
        staged.emplace_back(file.path, file.bytes, kProcedure);
    }
    // Backups come before their file in `staged`, so a backup is in place
    // before the file it keeps is replaced. A rename that fails puts back
    // every file replaced before it, so the files change together or not at all.
    std::vector<PreviousVersion> previous;
    previous.reserve(staged.size());
    for (const StagedFile& file : staged) previous.emplace_back(file.target());
    for (std::size_t i = 0; i < staged.size(); ++i) {
        try {
            staged[i].Commit(kProcedure);
        } catch (...) {
            for (std::size_t j = i; j-- > 0;) previous[j].Restore();
            throw;
        }
    }
}

}  // namespace orvel
