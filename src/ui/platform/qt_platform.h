// The platform on Qt: QMessageBox, QInputDialog, QFileDialog, the keyboard
// modifiers of the current event, QCoreApplication's folder and the user's
// QSettings.
#pragma once

#include <QSettings>
#include <QString>

#include "platform/platform.h"

namespace orvel::ui {

class QtPlatform : public Platform {
public:
    int ShowMessage(const std::string& text, MessageKind kind, const std::string& title) override;
    int AskYesNo(const std::string& text, MessageKind icon, const std::string& title) override;
    int Ask(const Question& question) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    FileDialogResult OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::filesystem::path& start) override;
    FileDialogResult SaveFileDialog(const FileDialogRequest& request) override;
    void RunDialog(QDialog& dialog) override;
    KeyState Keys() const override;
    std::filesystem::path ProgramFolder() const override;
    QSettings& Settings() override { return settings_; }

private:
    QSettings settings_{QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orvel"), QStringLiteral("orvel")};
};

// "desc (*.a;*.b)|*.a;*.b|…" as Qt's name filters "desc (*.a *.b);;…".
QString QtNameFilters(std::string_view filter);

}  // namespace orvel::ui
