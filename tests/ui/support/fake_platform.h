// The scripted platform of the window tests: it records every message box,
// input box and file dialog, and answers each from a script set beforehand,
// so no test ever waits on a real dialog.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace orvel::ui::test {

class FakePlatform : public Platform {
public:
    struct Message {
        std::string text;
        MessageKind kind;
        std::string title;
    };
    struct Input {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };

    // The next question gets `button` (kButtonYes / kButtonNo); unscripted
    // questions are answered No, other boxes OK.
    void AnswerNextMessage(int button) { messageAnswers_.push_back(button); }
    // The next input box returns `text`; unscripted ones are cancelled ("").
    void AnswerNextInput(std::string text) { inputAnswers_.push_back(std::move(text)); }
    // The next file dialog returns `result`; unscripted ones are cancelled.
    void AnswerNextFile(FileDialogResult result) { fileAnswers_.push_back(std::move(result)); }
    void ChooseNextFile(const std::filesystem::path& path) {
        AnswerNextFile({FileDialogResult::Outcome::kChosen, path, {}});
    }

    int ShowMessage(const std::string& text, MessageKind kind, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    FileDialogResult OpenFileDialog(const FileDialogRequest& request) override;
    KeyState Keys() const override { return keys; }
    std::filesystem::path ProgramFolder() const override { return programFolder; }

    // The texts of the boxes shown, in order.
    std::vector<std::string> MessageTexts() const;

    std::vector<Message> messages;
    std::vector<Input> inputs;
    std::vector<FileDialogRequest> fileRequests;
    KeyState keys;
    std::filesystem::path programFolder;

private:
    std::deque<int> messageAnswers_;
    std::deque<std::string> inputAnswers_;
    std::deque<FileDialogResult> fileAnswers_;
};

}  // namespace orvel::ui::test
