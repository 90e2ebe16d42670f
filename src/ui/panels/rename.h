// The input box of the rename operations.
#pragma once

#include <string>

#include <QString>

#include "platform/platform.h"
#include "platform/qt_text.h"

namespace orvel::ui {

// The answer as typed, or an empty text when it is empty or blank (the box
// cancelled included): then nothing is renamed.
inline std::string AskName(Platform& platform, const char* prompt, const char* title, const std::string& current) {
    const std::string answer = platform.InputBox(prompt, title, current);
    return ToQt(answer).trimmed().isEmpty() ? std::string() : answer;
}

}  // namespace orvel::ui
