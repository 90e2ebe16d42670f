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

std::string SystemError(const std::string& what, const fs::path& path) {
    return what + ": " + path.string() + " (" + std::strerror(errno) + ")";
}

fs::path TempPathFor(const fs::path& path) {
    fs::path temp = path;
    temp += kTempSuffix;
    return temp;
}

// Writes and syncs `bytes` into `path`, replacing what it held.
void WriteWhole(const Bytes& bytes, const fs::path& path, const char* procedure) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw OrvelError(SystemError("ファイルを作成できません", path), procedure);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string message = SystemError("ファイルに書き込めません", path);
            ::close(fd);
            throw OrvelError(message, procedure);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw OrvelError(SystemError("ファイルに書き込めません", path), procedure);
    }
}

// A temporary file that disappears unless it was renamed over its target.
class StagedFile {
public:
    StagedFile(const fs::path& target, const Bytes& bytes, const char* procedure)
        : target_(target), temp_(TempPathFor(target)) {
        try {
            WriteWhole(bytes, temp_, procedure);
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

private:
    void Discard() {
        std::error_code ec;
        fs::remove(temp_, ec);
    }

    fs::path target_;
    fs::path temp_;
    bool committed_ = false;
};

Bytes ReadExisting(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return bytes;
}

}  // namespace

fs::path GFnc_ProgramPath(const fs::path& programFolder, std::string_view name) {
    return programFolder / fs::path(std::string(name));
}

fs::path GFnc_BackupPath(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

Bytes GFnc_ReadFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        GFnc_ShowMessage(kMsgFileMissing, MessageKind::Exclamation, kTitleInputError);
        throw OrvelError(kMsgFileMissing, "GFnc_ReadFile", true);
    }
    if (fs::is_directory(path, ec)) return {};
    return ReadExisting(path);
}

void GSub_SaveFile(const Bytes& bytes, const fs::path& path) {
    GSub_SaveFiles({FileContent{path, bytes, false}});
}

void GSub_SaveFiles(const std::vector<FileContent>& files) {
    constexpr const char* kProcedure = "GSub_SaveFile";
    std::vector<StagedFile> staged;
    staged.reserve(files.size() * 2);
    std::vector<bool> isBackup;
    for (const FileContent& file : files) {
        std::error_code ec;
        const fs::path backup = GFnc_BackupPath(file.path);
        if (file.keepBackup && fs::exists(file.path, ec) && !fs::exists(backup, ec)) {
            const Bytes original = ReadExisting(file.path);
            staged.emplace_back(backup, original, kProcedure);
        }
        staged.emplace_back(file.path, file.bytes, kProcedure);
    }
    // Backups come before their file in `staged`, so a backup is in place
    // before the file it keeps is replaced.
    for (StagedFile& file : staged) file.Commit(kProcedure);
}

}  // namespace orvel
