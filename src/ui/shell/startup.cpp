#include "shell/startup.h"

#include <exception>
#include <iostream>

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

#include "archive/error.h"
#include "archive/messages.h"
#include "game/game_folder.h"
#include "platform/qt_platform.h"
#include "widgets/qt_text.h"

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

// Qt's own texts (the buttons of its dialogs) in Japanese: from the program's
// translations folder, where the Windows package puts them, else from Qt's.
void InstallQtTranslation(QApplication& application, QTranslator& translator) {
    const QString name = QStringLiteral("qtbase_ja");
    if (translator.load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations")) ||
        translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        application.installTranslator(&translator);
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
    QTranslator translator;
    InstallQtTranslation(application, translator);
    QtPlatform platform;
    const PlatformMessageSink sink(platform);
    const std::unique_ptr<Editor> editor = Main(GameFolder(QCoreApplication::arguments(), platform), platform);
    if (!editor) return kFailed;
    editor->window->show();
    return application.exec();
}

}  // namespace orvel::ui
