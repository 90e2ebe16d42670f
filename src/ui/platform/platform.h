// What the editor needs of its platform, behind one interface: message
// boxes, the input box, the file-open dialog, the folder chooser, the Shift
// and Ctrl keys, the program's folder and the settings kept between runs. The window uses the Qt implementation; tests use a
// scripted fake, so no test ever waits on a real dialog.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/messages.h"

class QDialog;
class QSettings;

namespace orvel::ui {

struct KeyState {
    bool shift = false;
    bool ctrl = false;
};

// One showing of the file-open dialog.
struct FileDialogRequest {
    std::string filter;                // "description|pattern|…", patterns separated by ";"
    std::filesystem::path startFolder;  // empty: the dialog's own choice
    std::filesystem::path defaultFile;  // the save dialog's suggested file
};

struct FileDialogResult {
    enum class Outcome { kChosen, kCancelled, kInvalidName, kFailed };
    Outcome outcome = Outcome::kCancelled;
    std::filesystem::path path;  // kChosen
    std::string failure;         // kFailed: the dialog's own description
};

// A question with buttons of its own ("保存" / "保存しない" / "キャンセル").
struct Question {
    std::string text;
    std::string title;
    std::vector<std::string> buttons;
    int defaultButton = 0;  // Return
    int escapeButton = 0;   // Escape, or the box closed
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal box; the button pressed (kButtonOk, kButtonYes, kButtonNo).
    // Questions have "いいえ" as their default: Return keeps the data.
    virtual int ShowMessage(const std::string& text, MessageKind kind, const std::string& title) = 0;
    // A box with `icon`'s picture and the buttons はい / いいえ: kButtonYes or
    // kButtonNo.
    virtual int AskYesNo(const std::string& text, MessageKind icon, const std::string& title) = 0;
    // A modal question; the index of the button pressed.
    virtual int Ask(const Question& question) = 0;
    // The text typed, or an empty text when the box is cancelled.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    virtual FileDialogResult OpenFileDialog(const FileDialogRequest& request) = 0;
    // The folder chooser, opened at `start`; nothing when it is cancelled.
    virtual std::optional<std::filesystem::path> ChooseFolder(const std::filesystem::path& start) = 0;
    // The file-save dialog: a name to write to (it need not exist).
    virtual FileDialogResult SaveFileDialog(const FileDialogRequest& request) = 0;
    // Shows one of the window's own dialogs modally and returns when it is
    // closed.
    virtual void RunDialog(QDialog& dialog) = 0;
    // The keys at the moment of the event being handled.
    virtual KeyState Keys() const = 0;
    // The folder that holds the executable.
    virtual std::filesystem::path ProgramFolder() const = 0;
    // What the editor keeps between runs (the recent folders).
    virtual QSettings& Settings() = 0;
};

// Sends the core's messages (GFnc_ShowMessage) to a platform's message box,
// installed for the object's lifetime.
class PlatformMessageSink : public MessageSink {
public:
    explicit PlatformMessageSink(Platform& platform);
    ~PlatformMessageSink() override;
    PlatformMessageSink(const PlatformMessageSink&) = delete;
    PlatformMessageSink& operator=(const PlatformMessageSink&) = delete;

    int Show(const std::string& text, MessageKind kind, const std::string& title) override;

private:
    Platform& platform_;
    MessageSink* previous_;
};

// The file-open dialog with the must-exist rule: shows the dialog (starting
// in the folder of `path`) until a file that exists is chosen, which goes to
// `path`; false when the user cancels or the dialog fails (its description is
// shown under "ファイル選択").
bool GFnc_LoadCommonDialog(Platform& platform, std::filesystem::path& path, std::string_view filter);

}  // namespace orvel::ui
