// The game folders opened last, newest first, kept in the platform's
// settings between runs.
#pragma once

#include <filesystem>
#include <vector>

class QSettings;

namespace orvel::ui {

inline constexpr int kRecentFolderCount = 8;

std::vector<std::filesystem::path> RecentFolders(const QSettings& settings);
// `folder` becomes the newest; the oldest beyond kRecentFolderCount is dropped.
void RememberFolder(QSettings& settings, const std::filesystem::path& folder);

}  // namespace orvel::ui
