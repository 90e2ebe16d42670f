// Text and paths between the core (UTF-8 std::string, std::filesystem::path)
// and Qt. Paths go through UTF-16 so that Windows file names survive.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

namespace orvel::ui {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStd(const QString& text) { return text.toStdString(); }

inline QString PathToQt(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }
inline std::filesystem::path PathFromQt(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace orvel::ui
