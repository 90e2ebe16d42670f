/*
 * Routes the core's messages to a platform's message box and runs the file-open dialog until it
 * yields an existing file.
 */
#include "platform/platform.h"

#include <system_error>

namespace orvel::ui {

// platform_ is bound before SetMessageSink publishes this object, so a message can be shown at
// once.
PlatformMessageSink::PlatformMessageSink(Platform& platform)
    : platform_(platform), previous_(SetMessageSink(this)) {}

// Puts back the sink found at construction, so nested sinks must end in reverse order.
PlatformMessageSink::~PlatformMessageSink() { SetMessageSink(previous_); }

int PlatformMessageSink::Show(const std::string& text, MessageKind kind, const std::string& title) {
    return platform_.ShowMessage(text, kind, title);
}

namespace {

bool IsExistingFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool GFnc_LoadCommonDialog(Platform& platform, std::filesystem::path& path, std::string_view filter) {
    const FileDialogRequest request{std::string(filter), path.parent_path()};
    for (;;) {
        const FileDialogResult result = platform.OpenFileDialog(request);
        switch (result.outcome) {
            case FileDialogResult::Outcome::kCancelled:
                return false;
            case FileDialogResult::Outcome::kInvalidName:
                // Continues the outer loop and asks again without a message, whereas the break
                // below leaves just the switch.
                continue;
            case FileDialogResult::Outcome::kFailed:
                GFnc_ShowMessage(result.failure, MessageKind::Exclamation, kTitleFileSelect);
                return false;
            case FileDialogResult::Outcome::kChosen:
                break;
        }
        if (!IsExistingFile(result.path)) {
            GFnc_ShowMessage(kMsgFileMissing, MessageKind::Exclamation, kTitleFileSelect);
            continue;
        }
        // The caller's path changes on success alone.
        path = result.path;
        return true;
    }
}

}  // namespace orvel::ui
