/*
 * Plays the user's part for the window tests. A request is logged in a public vector first, so a
 * test can check it even when nothing was scripted, and then takes the oldest answer from its
 * queue. A scripted answer serves one request. An empty queue gives a refusal or a cancel instead
 * of a wait.
 */
#include "support/fake_platform.h"

#include <QDialog>

namespace orvel::ui::test {

int FakePlatform::NextAnswer() {
    if (messageAnswers_.empty()) return kButtonNo;
    const int answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    return answer;
}

// Only QuestionYesNo takes a scripted answer; a box of another kind returns kButtonOk and leaves
// the queue for the next question.
int FakePlatform::ShowMessage(const std::string& text, MessageKind kind, const std::string& title) {
    const bool question = kind == MessageKind::QuestionYesNo;
    messages.push_back({text, kind, title, question});
    return question ? NextAnswer() : kButtonOk;
}

int FakePlatform::AskYesNo(const std::string& text, MessageKind icon, const std::string& title) {
    messages.push_back({text, icon, title, true});
    return NextAnswer();
}

std::optional<std::filesystem::path> FakePlatform::ChooseFolder(const std::filesystem::path& start) {
    folderRequests.push_back(start);
    if (folderAnswers_.empty()) return std::nullopt;
    std::filesystem::path answer = std::move(folderAnswers_.front());
    folderAnswers_.pop_front();
    return answer;
}

QSettings& FakePlatform::Settings() {
    // Created at first use and then kept, so later calls return the same object. settings_ is
    // declared after settingsDir_ and so is destroyed first, while the folder of its ini file
    // still exists.
    if (!settings_) {
        settings_ = std::make_unique<QSettings>(settingsDir_.filePath(QStringLiteral("orvel.ini")), QSettings::IniFormat);
    }
    return *settings_;
}

int FakePlatform::Ask(const Question& question) {
    questions.push_back(question);
    if (questionAnswers_.empty()) return question.escapeButton;
    const int answer = questionAnswers_.front();
    questionAnswers_.pop_front();
    return answer;
}

std::string FakePlatform::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    inputs.push_back({prompt, title, defaultText});
    if (inputAnswers_.empty()) return {};
    std::string answer = std::move(inputAnswers_.front());
    inputAnswers_.pop_front();
    return answer;
}

FileDialogResult FakePlatform::OpenFileDialog(const FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers_.empty()) return {};
    FileDialogResult answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    return answer;
}

FileDialogResult FakePlatform::SaveFileDialog(const FileDialogRequest& request) { return OpenFileDialog(request); }

void FakePlatform::RunDialog(QDialog& dialog) {
    dialogs.push_back(dialog.objectName().toStdString());
    // Modality has to be set before show(), which, unlike exec(), returns at once and lets the
    // script run.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    if (!dialogScripts_.empty()) {
        // Taken off the queue before it runs, so a script that opens another dialog gets the next
        // script and not itself again.
        const std::function<void(QDialog&)> script = std::move(dialogScripts_.front());
        dialogScripts_.pop_front();
        script(dialog);
    }
    if (dialog.isVisible()) dialog.reject();
}

std::vector<std::string> FakePlatform::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Message& message : messages) texts.push_back(message.text);
    return texts;
}

}  // namespace orvel::ui::test
