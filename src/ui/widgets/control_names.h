// Controls carry the names of the window design: an array member is
// "name_index" (txtDataDaimyou_2, chkSeason_0), a single control its name
// (btnSave). Tests find them with findChild by these names.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace orvel::ui {

inline constexpr int kNoIndex = -1;

inline std::string ControlName(std::string_view name, int index = kNoIndex) {
    std::string result(name);
    if (index != kNoIndex) result += "_" + std::to_string(index);
    return result;
}

inline QString QControlName(std::string_view name, int index = kNoIndex) {
    return QString::fromStdString(ControlName(name, index));
}

}  // namespace orvel::ui
