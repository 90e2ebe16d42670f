#include "archive/files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <new>
#include <random>
#include <set>
#include <string_view>
#include <system_error>

#include "archive/error.h"
#include "archive/messages.h"
#include "archive/utf8_path.h"

namespace orvel {

namespace fs = std::filesystem;

namespace {

// A file read up to its limit.
struct LimitedRead {
    os::EntryType type = os::EntryType::Missing;  // Regular when it was read
    std::uint64_t size = 0;                       // as it was opened
    bool tooLarge = false;                        // refused by its limit: nothing read
    Bytes bytes;
};

// A pipe's bytes as its writer writes them, to its end or one byte past the
// limit, whichever comes first.
void ReadPipe(os::InputFile& file, ReadLimit limit, LimitedRead& read, const fs::path& path, const char* procedure) {
    constexpr std::size_t kChunk = 1u << 16;
    for (;;) {
        const std::size_t done = read.bytes.size();
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, limit.bytes + 1 - done));
        try {
            read.bytes.resize(done + wanted);
        } catch (const std::bad_alloc&) {
            throw OutOfMemoryFor(path, procedure);
        }
        const std::size_t got = file.Read(read.bytes.data() + done, wanted, procedure);
        read.bytes.resize(done + got);
        if (got < wanted) break;
        if (read.bytes.size() > limit.bytes) {
            read.size = read.bytes.size();
            read.tooLarge = true;
            read.bytes.clear();
            break;
        }
    }
    read.type = os::EntryType::Regular;  // read as a file is
}

LimitedRead ReadLimited(const fs::path& path, ReadLimit limit, const char* procedure) {
    os::InputFile file = os::InputFile::Open(path, procedure, limit.pipeAllowed);
    LimitedRead read{file.type(), file.size(), false, {}};
    if (read.type == os::EntryType::Pipe) {
        ReadPipe(file, limit, read, path, procedure);
        return read;
    }
    if (read.type != os::EntryType::Regular) return read;
    if (read.size > limit.bytes && limit.refuseLarger) {
        read.tooLarge = true;
        return read;
    }
    try {
        read.bytes.resize(static_cast<std::size_t>(std::min(read.size, limit.bytes)));
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryFor(path, procedure);
    }
    read.bytes.resize(file.Read(read.bytes.data(), read.bytes.size(), procedure));
    return read;
}

[[noreturn]] void ThrowMissing(const fs::path& path, const char* procedure, bool reported) {
    throw OrvelError(std::string(kMsgFileMissing) + ": " + path.string(), procedure, reported);
}

// The missing-file box; it names no file, the error does, for callers that
// report it elsewhere.
[[noreturn]] void ReportMissing(const fs::path& path) {
    GFnc_ShowMessage(kMsgFileMissing, MessageKind::Exclamation, kTitleInputError);
    ThrowMissing(path, "GFnc_ReadFile", true);
}

// The bytes of a file that was read, or the failure that names it.
Bytes ReadOrThrow(LimitedRead read, const fs::path& path, ReadLimit limit, const char* procedure) {
    switch (read.type) {
        case os::EntryType::Regular: break;
        case os::EntryType::Missing: ThrowMissing(path, procedure, false);
        case os::EntryType::Directory: throw OrvelError("ファイルではなくフォルダーです: " + path.string(), procedure);
        default:
            throw OrvelError(std::string(os::kCannotReadFile) + ": " + path.string() + " (" + os::kNotRegularFile + ")",
                             procedure);
    }
    if (read.tooLarge) {
        throw OrvelError("ファイルが大きすぎます: " + path.string() + " (" + std::to_string(read.size) + " バイト、上限 " +
                             std::to_string(limit.bytes) + " バイト)",
                         procedure);
    }
    return std::move(read.bytes);
}

// --- The save transaction --------------------------------------------------
//
// A save in folder F, under the lock F/.orvel-lock:
//  1. the journal F/.orvel-save names every file of the save and a random id;
//  2. each new content goes to a work file "<target>.orvel-<id>-new" beside
//     its target, each backup to "<name>.bak.orvel-<id>-new";
//  3. the backups are renamed into place (they hold the originals, so they
//     are right whatever happens next, and nothing ever removes them);
//  4. each target is renamed aside to "<target>.orvel-<id>-old" and its new
//     file renamed into its place;
//  5. renaming the journal to F/.orvel-saved commits the save; then the old
//     files and the journal are removed.
// A save cut short at any point leaves one of the two journals. The next
// reader undoes it (.orvel-save: each old file renamed back, work files
// removed) or completes it (.orvel-saved: old files removed).

constexpr const char* kSaveProcedure = "GSub_SaveFile";
constexpr char kLockName[] = ".orvel-lock";
constexpr char kOpenJournalName[] = ".orvel-save";
constexpr char kDoneJournalName[] = ".orvel-saved";
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr char kWorkInfix[] = ".orvel-";
constexpr char kNewTag[] = "-new";
constexpr char kOldTag[] = "-old";
constexpr std::size_t kIdDigits = 16;
constexpr std::size_t kMaxJournalSize = 1u << 20;

constexpr char kJournalMagic[] = "orvel-save 1";
constexpr char kJournalId[] = "id ";
constexpr char kJournalFile[] = "file ";
constexpr char kJournalBackup[] = "backup ";
constexpr char kJournalEnd[] = "end";

// One file of a save, as the journal keeps it.
struct SaveEntry {
    std::string name;  // in the save's folder
    bool throughLink = false;
    bool existed = false;  // the target was there before the save
};

struct SaveRecord {
    std::string id;
    std::vector<SaveEntry> files;
    std::vector<std::string> backups;  // names whose .bak this save makes
};

// Where one file of a save lives while the save is open.
struct FilePaths {
    fs::path target;  // replaced by the new content
    fs::path fresh;   // the new content, until it is renamed over the target
    fs::path aside;   // the old file, from its target's rename to the end
};

// A file of the folder by the name the journal keeps (UTF-8).
fs::path InFolder(const fs::path& folder, const std::string& name) { return folder / PathFromUtf8(name); }

std::string NameOf(const fs::path& file) {
    const std::u8string name = file.filename().u8string();
    return std::string(name.begin(), name.end());
}

fs::path WorkPath(const fs::path& file, const std::string& id, const char* tag) {
    fs::path work = file;
    work += kWorkInfix + id + tag;
    return work;
}

FilePaths PathsOf(const fs::path& folder, const SaveEntry& entry, const std::string& id) {
    const fs::path named = InFolder(folder, entry.name);
    const fs::path target = entry.throughLink ? os::FollowLinks(named, kSaveProcedure) : named;
    return {target, WorkPath(target, id, kNewTag), WorkPath(target, id, kOldTag)};
}

fs::path BackupWorkPath(const fs::path& folder, const std::string& name, const std::string& id) {
    return WorkPath(BackupPath(InFolder(folder, name)), id, kNewTag);
}

// A name the journal can hold and that stays inside the folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\n\r\0", 5)) == std::string_view::npos;
}

bool IsHexDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsId(std::string_view id) { return id.size() == kIdDigits && IsHexDigits(id); }

std::string NewId() {
    std::random_device random;
    std::string id;
    while (id.size() < kIdDigits) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
        id += digits;
    }
    return id.substr(0, kIdDigits);
}

std::string JournalText(const SaveRecord& record) {
    std::string text = std::string(kJournalMagic) + "\n" + kJournalId + record.id + "\n";
    for (const SaveEntry& entry : record.files) {
        text += std::string(kJournalFile) + (entry.throughLink ? "1 " : "0 ") + (entry.existed ? "1 " : "0 ") +
                entry.name + "\n";
    }
    for (const std::string& name : record.backups) text += kJournalBackup + name + "\n";
    return text + kJournalEnd + "\n";
}

[[noreturn]] void ThrowBadJournal(const fs::path& path) {
    throw OrvelError(kMsgUnreadableSaveJournal + path.string(), kSaveProcedure);
}

bool ParseFlag(std::string_view text, bool& flag) {
    if (text != "0" && text != "1") return false;
    flag = text == "1";
    return true;
}

// "T E name": through a link, existed, name.
bool ParseFileLine(std::string_view rest, SaveEntry& entry) {
    if (rest.size() < 5 || rest[1] != ' ' || rest[3] != ' ') return false;
    entry.name = std::string(rest.substr(4));
    return ParseFlag(rest.substr(0, 1), entry.throughLink) && ParseFlag(rest.substr(2, 1), entry.existed) &&
           IsPlainName(entry.name);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The journal's complete lines (its "end" taken off) into `record`; false when
// one of them is not what a save writes.
bool ParseLines(const std::vector<std::string_view>& lines, SaveRecord& record) {
    if (!lines.empty() && lines[0] != kJournalMagic) return false;
    if (lines.size() < 2) return true;
    if (!StartsWith(lines[1], kJournalId)) return false;
    record.id = std::string(lines[1].substr(std::string_view(kJournalId).size()));
    if (!IsId(record.id)) return false;
    std::set<std::string> names;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (StartsWith(line, kJournalFile)) {
            SaveEntry entry;
            if (!record.backups.empty() || !ParseFileLine(line.substr(std::string_view(kJournalFile).size()), entry) ||
                !names.insert(entry.name).second) {
                return false;
            }
            record.files.push_back(std::move(entry));
        } else if (StartsWith(line, kJournalBackup)) {
            const std::string name(line.substr(std::string_view(kJournalBackup).size()));
            if (!names.count(name)) return false;
            record.backups.push_back(name);
        } else {
            return false;
        }
    }
    return true;
}

// Whether `text`, the unfinished last line of a journal cut short, can be
// the start of line number `index` as a save writes it.
bool CanBegin(std::string_view text, std::size_t index) {
    const auto begins = [text](std::string_view line) { return StartsWith(line, text) || StartsWith(text, line); };
    if (index == 0) return StartsWith(kJournalMagic, text);
    if (index == 1) {
        return StartsWith(kJournalId, text) ||
               (StartsWith(text, kJournalId) && text.size() <= std::string_view(kJournalId).size() + kIdDigits &&
                IsHexDigits(text.substr(std::string_view(kJournalId).size())));
    }
    return begins(kJournalFile) || begins(kJournalBackup) || StartsWith(kJournalEnd, text);
}

// The journal's record; nothing when it was cut short while being written
// (what it holds is the start of a journal: the save then had not touched
// any file yet). Throws when it is anything else.
std::optional<SaveRecord> ParseJournal(std::string_view text, const fs::path& path) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string_view::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    const std::string_view unfinished = text.substr(at);
    const bool complete = unfinished.empty() && lines.size() > 2 && lines.back() == kJournalEnd;
    if (complete) lines.pop_back();
    SaveRecord record;
    if (!ParseLines(lines, record)) ThrowBadJournal(path);
    if (complete) return record;
    if (!CanBegin(unfinished, lines.size())) ThrowBadJournal(path);
    return std::nullopt;
}

// Whether the journal is there; anything but a regular file in its place is
// not one of ours and is refused.
bool HasJournal(const fs::path& path) {
    switch (os::StatusOf(path, kSaveProcedure).type) {
        case os::EntryType::Missing: return false;
        case os::EntryType::Regular: return true;
        default: ThrowBadJournal(path);
    }
}

std::optional<SaveRecord> ReadJournal(const fs::path& path) {
    const LimitedRead read = ReadLimited(path, {kMaxJournalSize}, kSaveProcedure);
    if (read.type != os::EntryType::Regular || read.tooLarge) ThrowBadJournal(path);
    return ParseJournal(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), path);
}

void RemoveOrThrow(const fs::path& path) {
    if (!os::Remove(path)) throw OrvelError("ファイルを削除できません: " + path.string(), kSaveProcedure);
}

bool IsThere(const fs::path& path) { return os::StatusOf(path, kSaveProcedure).type != os::EntryType::Missing; }

// Puts every file of the save back as it was. Each step may be repeated, so
// a rollback cut short is simply run again. Backups stay.
void RollBack(const fs::path& folder, const SaveRecord& record) {
    for (const std::string& name : record.backups) RemoveOrThrow(BackupWorkPath(folder, name, record.id));
    for (auto entry = record.files.rbegin(); entry != record.files.rend(); ++entry) {
        const FilePaths paths = PathsOf(folder, *entry, record.id);
        if (IsThere(paths.aside)) {
            os::Rename(paths.aside, paths.target, kSaveProcedure);
        } else if (!entry->existed && !IsThere(paths.fresh) && IsThere(paths.target)) {
            RemoveOrThrow(paths.target);  // a file the save added
        }
        RemoveOrThrow(paths.fresh);
    }
}

// Removes what a committed save leaves behind.
void Complete(const fs::path& folder, const SaveRecord& record) {
    for (const SaveEntry& entry : record.files) {
        const FilePaths paths = PathsOf(folder, entry, record.id);
        RemoveOrThrow(paths.aside);
        RemoveOrThrow(paths.fresh);
    }
    for (const std::string& name : record.backups) RemoveOrThrow(BackupWorkPath(folder, name, record.id));
}

std::string NamesOf(const SaveRecord& record) {
    std::string names;
    for (const SaveEntry& entry : record.files) names += (names.empty() ? "" : ", ") + entry.name;
    return names;
}

void Report(const char* message, const SaveRecord& record) {
    GFnc_ShowMessage(message + NamesOf(record), MessageKind::Information, "");
}

// Completes or undoes a save that was cut short in `folder`, under its lock,
// and says which.
void SettleInterruptedSave(const fs::path& folder) {
    const fs::path done = folder / kDoneJournalName;
    const fs::path open = folder / kOpenJournalName;
    if (HasJournal(done)) {
        const std::optional<SaveRecord> record = ReadJournal(done);
        if (!record) ThrowBadJournal(done);
        Complete(folder, *record);
        RemoveOrThrow(done);
        os::SyncFolder(folder, kSaveProcedure);
        Report(kMsgInterruptedSaveCompleted, *record);
    } else if (HasJournal(open)) {
        const std::optional<SaveRecord> record = ReadJournal(open);
        if (record) RollBack(folder, *record);
        RemoveOrThrow(open);
        os::SyncFolder(folder, kSaveProcedure);
        if (record) {
            Report(kMsgInterruptedSaveUndone, *record);
        } else {
            GFnc_ShowMessage(kMsgUnfinishedSaveJournal + open.string(), MessageKind::Information, "");
        }
    }
}

fs::path FolderOf(const fs::path& file) { return file.parent_path(); }

// The one folder of all the files.
fs::path CommonFolder(const std::vector<FileContent>& files) {
    const fs::path folder = FolderOf(files.front().path);
    for (const FileContent& file : files) {
        if (FolderOf(file.path).lexically_normal() != folder.lexically_normal()) {
            throw OrvelError("一度に保存するファイルは同じフォルダに置いてください: " + file.path.string(),
                             kSaveProcedure);
        }
    }
    return folder;
}

// The folder's lock for a save of `file` (the first one asked for, named
// when the folder cannot hold the lock).
os::FileLock LockForSave(const fs::path& folder, const fs::path& file) {
    std::optional<os::FileLock> lock = os::FileLock::Acquire(folder / kLockName, kLockWait, kSaveProcedure);
    if (!lock) {
        throw OrvelError("ファイルを作成できません: " + file.string() + " (フォルダがないか、書き込めません)",
                         kSaveProcedure);
    }
    return std::move(*lock);
}

// One file of a save, with what its replacement must keep.
struct PlannedFile {
    const FileContent* content;
    SaveEntry entry;
    FilePaths paths;
    os::NewFileAttributes attributes;  // the mode of the file it replaces
    os::EntryStatus original;
    bool backup = false;
};

// Whether the save makes the file's backup: only when there is none yet. A
// backup that is not a regular file is refused rather than passed over.
bool NeedsBackup(const fs::path& backup) {
    const os::EntryType type = os::StatusOf(backup, kSaveProcedure).type;
    if (type == os::EntryType::Missing) return true;
    if (type == os::EntryType::Regular) return false;
    throw OrvelError("バックアップが通常のファイルではありません: " + backup.string(), kSaveProcedure);
}

PlannedFile Plan(const fs::path& folder, const FileContent& file, const std::string& id) {
    PlannedFile planned{&file, {NameOf(file.path), file.throughLink, false}, {}, {}, {}, false};
    if (!IsPlainName(planned.entry.name)) {
        throw OrvelError("この名前では保存できません: " + file.path.string(), kSaveProcedure);
    }
    planned.paths = PathsOf(folder, planned.entry, id);
    planned.original = os::StatusOf(planned.paths.target, kSaveProcedure);
    switch (planned.original.type) {
        case os::EntryType::Missing: break;
        case os::EntryType::Regular:
            planned.attributes.mode = planned.original.mode;
            planned.backup = file.keepBackup && NeedsBackup(BackupPath(InFolder(folder, planned.entry.name)));
            [[fallthrough]];
        case os::EntryType::Link: planned.entry.existed = true; break;
        default: throw OrvelError("通常のファイルではありません: " + planned.paths.target.string(), kSaveProcedure);
    }
    return planned;
}

class SaveTransaction {
public:
    SaveTransaction(const fs::path& folder, const std::vector<FileContent>& files) : folder_(folder) {
        record_.id = NewId();
        std::set<fs::path> targets;
        for (const FileContent& file : files) {
            PlannedFile planned = Plan(folder_, file, record_.id);
            if (!targets.insert(planned.paths.target).second) {
                throw OrvelError("同じファイルが二度指定されています: " + file.path.string(), kSaveProcedure);
            }
            record_.files.push_back(planned.entry);
            if (planned.backup) record_.backups.push_back(planned.entry.name);
            planned_.push_back(std::move(planned));
        }
    }

    void Run() {
        os::CreateNewFile(folder_ / kOpenJournalName, JournalBytes(), {}, kSaveProcedure, FirstAsked());
        try {
            os::SyncFolder(folder_, kSaveProcedure);
            WriteWorkFiles();
            PlaceBackups();
            ReplaceTargets();
            os::Rename(folder_ / kOpenJournalName, folder_ / kDoneJournalName, kSaveProcedure, FirstAsked());
        } catch (const std::exception& error) {
            Undo(error);
        }
        // Committed: what is left is only tidying, which the next reader
        // finishes if it fails here.
        try {
            os::SyncFolder(folder_, kSaveProcedure);
            Complete(folder_, record_);
            RemoveOrThrow(folder_ / kDoneJournalName);
            os::SyncFolder(folder_, kSaveProcedure);
        } catch (const OrvelError&) {
        }
    }

private:
    // Failures of steps that belong to no one file name the first file asked for.
    const fs::path& FirstAsked() const { return planned_.front().content->path; }

    Bytes JournalBytes() const {
        const std::string text = JournalText(record_);
        return Bytes(text.begin(), text.end());
    }

    void WriteWorkFiles() {
        for (const PlannedFile& file : planned_) {
            if (!file.backup) continue;
            const fs::path work = BackupWorkPath(folder_, file.entry.name, record_.id);
            os::CreateNewFile(work, ReadExistingFile(file.paths.target, kSaveProcedure),
                              {file.original.mode, file.original.times}, kSaveProcedure,
                              BackupPath(InFolder(folder_, file.entry.name)));
        }
        for (const PlannedFile& file : planned_) {
            os::CreateNewFile(file.paths.fresh, file.content->bytes, file.attributes, kSaveProcedure,
                              file.content->path);
        }
    }

    void PlaceBackups() {
        for (const std::string& name : record_.backups) {
            os::Rename(BackupWorkPath(folder_, name, record_.id), BackupPath(InFolder(folder_, name)), kSaveProcedure);
        }
        os::SyncFolder(folder_, kSaveProcedure);
    }

    void ReplaceTargets() {
        std::set<fs::path> folders{folder_};
        for (const PlannedFile& file : planned_) {
            const fs::path& asked = file.content->path;
            if (file.entry.existed) os::Rename(file.paths.target, file.paths.aside, kSaveProcedure, asked);
            os::Rename(file.paths.fresh, file.paths.target, kSaveProcedure, asked);
            folders.insert(FolderOf(file.paths.target));
        }
        for (const fs::path& folder : folders) os::SyncFolder(folder, kSaveProcedure);
    }

    // Puts everything back and rethrows; what cannot be put back now stays
    // in the journal for the next reader.
    [[noreturn]] void Undo(const std::exception& error) {
        const OrvelError* orvel = dynamic_cast<const OrvelError*>(&error);
        const std::string description = orvel ? orvel->description() : error.what();
        const std::string procedure = orvel ? orvel->procedure() : kSaveProcedure;
        try {
            RollBack(folder_, record_);
            RemoveOrThrow(folder_ / kOpenJournalName);
            os::SyncFolder(folder_, kSaveProcedure);
        } catch (const OrvelError& undo) {
            throw OrvelError(description + "\n" + undo.description() + " (元のファイルは次に読み込むときに戻されます)",
                             procedure);
        }
        throw OrvelError(description, procedure);
    }

    fs::path folder_;
    SaveRecord record_;
    std::vector<PlannedFile> planned_;
};

}  // namespace

fs::path ProgramPath(const fs::path& programFolder, std::string_view name) {
    return programFolder / PathFromUtf8(name);
}

fs::path BackupPath(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

OrvelError OutOfMemoryFor(const fs::path& path, const char* procedure) {
    return OrvelError("メモリが足りません: " + path.string(), procedure);
}

Bytes GFnc_ReadFile(const fs::path& path, ReadLimit limit) {
    constexpr const char* kProcedure = "GFnc_ReadFile";
    LimitedRead read;
    try {
        read = ReadLimited(path, limit, kProcedure);
    } catch (const OrvelError&) {
        return {};
    }
    if (read.type == os::EntryType::Missing) ReportMissing(path);
    if (read.type != os::EntryType::Regular || read.tooLarge) return {};
    return std::move(read.bytes);
}

Bytes ReadExistingFile(const fs::path& path, const char* procedure, ReadLimit limit) {
    return ReadOrThrow(ReadLimited(path, limit, procedure), path, limit, procedure);
}

Bytes ReadRequiredFile(const fs::path& path, const char* procedure, ReadLimit limit) {
    LimitedRead read = ReadLimited(path, limit, procedure);
    if (read.type == os::EntryType::Missing) ReportMissing(path);
    return ReadOrThrow(std::move(read), path, limit, procedure);
}

bool CanWriteFolder(const fs::path& folder) {
    try {
        return os::FileLock::Acquire(folder / kLockName, std::chrono::milliseconds(0), "CanWriteFolder").has_value();
    } catch (const OrvelError&) {
        // The lock file could be made: another process holds it, or the disk
        // failed in a way the save itself will report.
        return true;
    }
}

FolderReadLock::FolderReadLock(const fs::path& folder, const char* procedure)
    : lock_(os::FileLock::Acquire(folder / kLockName, kLockWait, procedure)) {
    try {
        if (lock_) {
            SettleInterruptedSave(folder);
        } else if (HasJournal(folder / kOpenJournalName) || HasJournal(folder / kDoneJournalName)) {
            throw OrvelError("前回中断された保存を直せません (フォルダに書き込めません): " + folder.string(),
                             procedure);
        }
    } catch (const OrvelError& error) {
        throw OrvelError(error.description(), procedure);
    }
}

void SaveFiles(const std::vector<FileContent>& files) {
    if (files.empty()) return;
    const fs::path folder = CommonFolder(files);
    const os::FileLock lock = LockForSave(folder, files.front().path);
    SettleInterruptedSave(folder);
    SaveTransaction(folder, files).Run();
}

void GSub_SaveFile(const Bytes& bytes, const fs::path& path) { SaveFiles({FileContent{path, bytes, false, false}}); }

}  // namespace orvel
