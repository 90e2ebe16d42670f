// The scripted platform of the window tests: it records every message box,
// input box and file dialog, and answers each from a script set beforehand,
// so no test ever waits on a real dialog.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include "platform/platform.h"

namespace orvel::ui::test {

class FakePlatform : public Platform {
public:
    struct Message {
        std::string text;
        MessageKind kind;
        std::string title;
        bool yesNo = false;  // asked with はい / いいえ
    };
    struct Input {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };

    // The next question gets `button` (kButtonYes / kButtonNo); unscripted
    // questions are answered No, other boxes OK.
    void AnswerNextMessage(int button) { messageAnswers_.push_back(button); }
    // The next question with buttons of its own gets button `index`;
    // unscripted ones get their Escape button.
    void AnswerNextQuestion(int index) { questionAnswers_.push_back(index); }
    // The next input box returns `text`; unscripted ones are cancelled ("").
    void AnswerNextInput(std::string text) { inputAnswers_.push_back(std::move(text)); }
    // The next file dialog returns `result`; unscripted ones are cancelled.
    void AnswerNextFile(FileDialogResult result) { fileAnswers_.push_back(std::move(result)); }
    void ChooseNextFile(const std::filesystem::path& path) {
        AnswerNextFile({FileDialogResult::Outcome::kChosen, path, {}});
    }

    // The next folder chooser returns `folder`; unscripted ones are cancelled.
    void AnswerNextFolder(std::filesystem::path folder) { folderAnswers_.push_back(std::move(folder)); }

    // The next dialog of the window is shown (modal, not waited on) and
    // driven by `script`; a dialog still open afterwards is closed as the
    // user's cancel. Unscripted dialogs are closed at once.
    void DriveNextDialog(std::function<void(QDialog&)> script) { dialogScripts_.push_back(std::move(script)); }

    int ShowMessage(const std::string& text, MessageKind kind, const std::string& title) override;
    int AskYesNo(const std::string& text, MessageKind icon, const std::string& title) override;
    int Ask(const Question& question) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    FileDialogResult OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::filesystem::path& start) override;
    // Answered from the same script as the file-open dialog.
    FileDialogResult SaveFileDialog(const FileDialogRequest& request) override;
    void RunDialog(QDialog& dialog) override;
    KeyState Keys() const override { return keys; }
    std::filesystem::path ProgramFolder() const override { return programFolder; }
    // An ini file of the test's own, so no test sees the user's settings.
    QSettings& Settings() override;

    // The texts of the boxes shown, in order.
    std::vector<std::string> MessageTexts() const;

    std::vector<Message> messages;
    std::vector<Question> questions;
    std::vector<Input> inputs;
    std::vector<FileDialogRequest> fileRequests;
    // Where each folder chooser opened.
    std::vector<std::filesystem::path> folderRequests;
    // The object name of every dialog run.
    std::vector<std::string> dialogs;
    KeyState keys;
    std::filesystem::path programFolder;

private:
    int NextAnswer();

    std::deque<int> messageAnswers_;
    std::deque<std::filesystem::path> folderAnswers_;
    QTemporaryDir settingsDir_;
    std::unique_ptr<QSettings> settings_;
    std::deque<int> questionAnswers_;
    std::deque<std::string> inputAnswers_;
    std::deque<FileDialogResult> fileAnswers_;
    std::deque<std::function<void(QDialog&)>> dialogScripts_;
};

}  // namespace orvel::ui::test
