// The input box of the rename operations.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <QString>

#include "archive/text.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace orvel::ui {

// The answer as typed, or an empty text when it is empty or blank (the box
// cancelled included): then nothing is renamed.
inline std::string AskName(Platform& platform, const char* prompt, const char* title, const std::string& current) {
    const std::string answer = platform.InputBox(prompt, title, current);
    return ToQt(answer).trimmed().isEmpty() ? std::string() : answer;
}

// A rename that stored nothing says which character the game cannot write.
inline void ShowRenameRefusal(Platform& platform, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        const std::string character = FirstUnstorableChar(name);
        if (character.empty()) continue;
        platform.ShowMessage("「" + character + "」はゲームの文字で書けません。", MessageKind::Exclamation, kTitleInputError);
        return;
    }
}

}  // namespace orvel::ui
