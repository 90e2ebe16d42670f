// The platform on Qt: QMessageBox, QInputDialog, QFileDialog, the keyboard
// modifiers of the current event and QCoreApplication's folder.
#pragma once

#include <QString>

#include "platform/platform.h"

namespace orvel::ui {

class QtPlatform : public Platform {
public:
    int ShowMessage(const std::string& text, MessageKind kind, const std::string& title) override;
    int Ask(const Question& question) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    FileDialogResult OpenFileDialog(const FileDialogRequest& request) override;
    void RunDialog(QDialog& dialog) override;
    KeyState Keys() const override;
    std::filesystem::path ProgramFolder() const override;
};

// "desc (*.a;*.b)|*.a;*.b|…" as Qt's name filters "desc (*.a *.b);;…".
QString QtNameFilters(std::string_view filter);

}  // namespace orvel::ui
