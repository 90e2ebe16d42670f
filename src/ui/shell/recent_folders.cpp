#include "shell/recent_folders.h"

#include <QSettings>
#include <QStringList>

#include "platform/qt_text.h"

namespace orvel::ui {

namespace {

constexpr char kRecentFoldersKey[] = "recentFolders";

QString Key() { return QString::fromLatin1(kRecentFoldersKey); }

// One spelling per folder: absolute, without "." or ".." or a closing separator.
QString Entry(const std::filesystem::path& folder) {
    std::filesystem::path normal = std::filesystem::absolute(folder).lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) normal = normal.parent_path();
    return PathToQt(normal);
}

}  // namespace

std::vector<std::filesystem::path> RecentFolders(const QSettings& settings) {
    std::vector<std::filesystem::path> folders;
    for (const QString& folder : settings.value(Key()).toStringList()) {
        if (static_cast<int>(folders.size()) == kRecentFolderCount) break;
        folders.push_back(PathFromQt(folder));
    }
    return folders;
}

// Unchanged (the folder opened last time, opened again), the settings are
// not written: every write rewrites and syncs the whole file.
void RememberFolder(QSettings& settings, const std::filesystem::path& folder) {
    const QString entry = Entry(folder);
    const QStringList stored = settings.value(Key()).toStringList();
    QStringList folders = stored;
    folders.removeAll(entry);
    folders.prepend(entry);
    while (folders.size() > kRecentFolderCount) folders.removeLast();
    if (folders != stored) settings.setValue(Key(), folders);
}

}  // namespace orvel::ui
