#include "shell/startup.h"

#include <exception>
#include <iostream>

#include <QApplication>
#include <QtGlobal>

#include "archive/error.h"
#include "archive/messages.h"
#include "game/game_folder.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"

namespace orvel::ui {

namespace {

constexpr int kFailed = 1;

constexpr char kNoDisplayHelp[] =
    "orvel: there is no display to show the editor on.\n"
    "Start it on a virtual display instead, for instance:\n"
    "  xvfb-run -a orvel GAME_FOLDER\n";

// On X11 and Wayland desktops a window needs one of their displays, unless a
// Qt platform (offscreen, vnc …) is named.
bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// The other editors are told of, not kept out; a folder that cannot hold
// the lock file only goes without the start-up line.
EditorPresence JoinOtherEditors(const std::filesystem::path& folder) {
    try {
        return OpenInEditor(folder);
    } catch (const OrvelError&) {
        return {};
    }
}

GameSession LoadEditorSession(const std::filesystem::path& folder) {
    GameSession session = LoadSession(folder);
    if (session.ScenarioCount() == 0) {
        throw OrvelError(std::string(kSndataFile) + " にシナリオがありません", "Sub_ReadSndata");
    }
    return session;
}

}  // namespace

std::unique_ptr<Editor> Main(const std::filesystem::path& folder, Platform& platform) {
    try {
        auto editor = std::make_unique<Editor>();
        editor->presence.emplace(JoinOtherEditors(folder));
        if (editor->presence->othersOpen) {
            GFnc_ShowMessage(kMsgOpenElsewhere + folder.string(), MessageKind::Information, kProgramTitle);
        }
        editor->document = std::make_unique<Document>(LoadEditorSession(folder));
        editor->window = std::make_unique<MainWindow>(*editor->document, platform);
        return editor;
    } catch (const OrvelError& error) {
        ShowUnexpectedError(error);
    } catch (const std::exception& error) {
        ShowUnexpectedError(OrvelError(error.what(), {}), false);
    }
    return nullptr;
}

std::filesystem::path GameFolder(const QStringList& arguments, const Platform& platform) {
    if (arguments.size() > 1) return PathFromQt(arguments[1]);
    return platform.ProgramFolder();
}

int RunEditor(int argc, char** argv) {
    if (!HasDisplay()) {
        std::cerr << kNoDisplayHelp;
        return kFailed;
    }
    QApplication application(argc, argv);
    QtPlatform platform;
    const PlatformMessageSink sink(platform);
    const std::unique_ptr<Editor> editor = Main(GameFolder(QCoreApplication::arguments(), platform), platform);
    if (!editor) return kFailed;
    editor->window->show();
    return application.exec();
}

}  // namespace orvel::ui
