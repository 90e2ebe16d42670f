/*
 * Turns the command line into a running editor. RunEditor prepares Qt and the message sink,
 * StartEditor settles on a folder, and Main loads it and builds the document and window. Loading
 * happens inside the loop of LoadFolderAsking, which words each exception through BoxOf and lets
 * the user pick again, so Main receives either a session or nothing. Once the session exists, an
 * exception while building ends in an error box instead, and both outcomes reach RunEditor as a
 * null editor that it turns into an exit code.
 */
#include "shell/startup.h"

#include <exception>
#include <iostream>
#include <system_error>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

#include "archive/error.h"
#include "archive/messages.h"
#include "game/game_folder.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"
#include "shell/recent_folders.h"

namespace orvel::ui {

namespace {

constexpr int kFailed = 1;
constexpr int kEnded = 0;

constexpr char kNoDisplayHelp[] =
    "orvel: there is no display to show the editor on.\n"
    "Start it on a virtual display instead, for instance:\n"
    "  xvfb-run -a orvel GAME_FOLDER\n";
constexpr char kAskOtherFolder[] = "別のフォルダを選びますか？";
constexpr char kQtTranslation[] = "qtbase";
constexpr char kTranslationLanguage[] = "ja";
constexpr const char* kGameFiles[] = {kSndataFile, kTaikiFile, kKamonFile};

// On X11 and Wayland desktops a window needs one of their displays, unless a
// Qt platform (offscreen, vnc …) is named.
bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A variable that is set but empty counts as unset: DISPLAY="" alone gives false, while
    // DISPLAY="" with QT_QPA_PLATFORM=offscreen gives true.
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
        // Only an OrvelError becomes an empty presence; other exceptions go on to the caller.
        return {};
    }
}

}  // namespace

EditorPresence JoinFolder(const std::filesystem::path& folder) {
    EditorPresence presence = JoinOtherEditors(folder);
    if (presence.othersOpen) GFnc_ShowMessage(kMsgOpenElsewhere + folder.string(), MessageKind::Information, kProgramTitle);
    return presence;
}

namespace {

GameSession LoadEditorSession(const std::filesystem::path& folder) {
    GameSession session = LoadSession(folder);
    // Files that read without error but hold no scenario count as a failed load, so this case
    // takes the same failure box and retry as a damaged file.
    if (session.ScenarioCount() == 0) {
        throw OrvelError(std::string(kSndataFile) + " にシナリオがありません", "Sub_ReadSndata");
    }
    return session;
}

// While a folder loads, the file reader's own box for a missing file is held
// back: the failure box says it, with the path. Every other message passes.
class HoldBackMissingFile : public MessageSink {
public:
    // Construction puts this sink in front and destruction puts the earlier one back, so the
    // filter lasts exactly as long as the object. A copy would restore the earlier sink a second
    // time, hence the deleted copy operations.
    HoldBackMissingFile() : previous_(SetMessageSink(this)) {}
    ~HoldBackMissingFile() override { SetMessageSink(previous_); }
    HoldBackMissingFile(const HoldBackMissingFile&) = delete;
    HoldBackMissingFile& operator=(const HoldBackMissingFile&) = delete;

    int Show(const std::string& text, MessageKind kind, const std::string& title) override {
        // Text and title must both match. The reader gets the answer OK, as if the box had been
        // shown and closed.
        if (text == kMsgFileMissing && title == kTitleInputError) return kButtonOk;
        return previous_->Show(text, kind, title);
    }

private:
    MessageSink* previous_;
};

struct FailureBox {
    std::string text;
    MessageKind icon;
    std::string title;
};

// A description that begins with one of the folder's game files names it.
std::filesystem::path FileOf(std::string& description, const std::filesystem::path& folder) {
    // The part that names the file is cut out of the caller's string, so the box does not show the
    // path twice. With folder /g and a game file F, "/g/F: bad size" returns /g/F and leaves "bad
    // size".
    const std::string missing = std::string(kMsgFileMissing) + ": ";
    if (description.starts_with(missing)) {
        std::filesystem::path file = description.substr(missing.size());
        description.clear();
        return file;
    }
    for (const char* name : kGameFiles) {
        const std::string prefix = (folder / name).string() + ": ";
        if (description.starts_with(prefix)) {
            description.erase(0, prefix.size());
            return folder / name;
        }
    }
    // Without a known prefix the description stays whole and the folder itself takes the path
    // line.
    return folder;
}

std::string WithQuestion(const std::string& text) { return text + "\n" + kAskOtherFolder; }

// The failure's own box (its text and title), with the full path on its second line.
FailureBox BoxOf(const OrvelError& error, const std::filesystem::path& folder, bool withProcedure) {
    std::string description = error.description();
    const std::filesystem::path file = FileOf(description, folder);
    // A reported error gets the missing-file wording without description or procedure; this box
    // replaces the one HoldBackMissingFile suppressed.
    if (error.reported()) {
        return {WithQuestion(std::string(kMsgFileMissing) + "\n" + file.string() + "\n"), MessageKind::Exclamation,
                kTitleInputError};
    }
    std::string text = std::string(kMsgUnexpected) + "\n" + file.string() + "\n" + description + "\n";
    if (withProcedure && !error.procedure().empty()) text += error.procedure() + "\n";
    return {WithQuestion(text), MessageKind::Critical, kTitleUnexpected};
}

std::filesystem::path AbsoluteFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    // The error_code overload returns an empty path on failure instead of throwing, and the folder
    // is then used as it was given.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ignored);
    return absolute.empty() ? folder : absolute;
}

bool HoldsGameFile(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const char* name : kGameFiles) {
        // One game file is enough. A folder with only some of them is still taken, and loading it
        // then reports what is missing. A lookup error counts as absent.
        if (std::filesystem::exists(folder / name, ignored)) return true;
    }
    return false;
}

}  // namespace

std::optional<std::filesystem::path> AskForFolder(Platform& platform, const std::filesystem::path& fallback) {
    const std::vector<std::filesystem::path> recent = RecentFolders(platform.Settings());
    return platform.ChooseFolder(recent.empty() ? fallback : recent.front());
}

std::optional<GameSession> LoadFolderAsking(std::filesystem::path folder, Platform& platform) {
    for (;;) {
        // Done on every round, since a chosen folder replaces the first one; the box and the
        // chooser below both use the full path.
        folder = AbsoluteFolder(folder);
        FailureBox box;
        try {
            // Unwinding destroys the filter before a catch block runs, so the question asked below
            // goes through the normal sink.
            const HoldBackMissingFile holdBack;
            return LoadEditorSession(folder);
        } catch (const OrvelError& error) {
            box = BoxOf(error, folder, true);
        } catch (const std::exception& error) {
            // Wrapped so that BoxOf serves both kinds of exception; this one carries no procedure
            // name.
            box = BoxOf(OrvelError(error.what(), {}), folder, false);
        }
        if (platform.AskYesNo(box.text, box.icon, box.title) != kButtonYes) return std::nullopt;
        const std::optional<std::filesystem::path> chosen = platform.ChooseFolder(folder);
        if (!chosen) return std::nullopt;
        folder = *chosen;
    }
}

std::unique_ptr<Editor> Main(const std::filesystem::path& folder, Platform& platform) {
    std::optional<GameSession> session = LoadFolderAsking(folder, platform);
    if (!session) return nullptr;
    try {
        // Runs only after a successful load, so a folder that fails never becomes the most recent.
        // It must stay before the move of the session below, because it reads the session's
        // folder.
        RememberFolder(platform.Settings(), session->folder);
        auto editor = std::make_unique<Editor>();
        editor->document = std::make_unique<Document>(std::move(*session));
        // The window is given a reference to the document, so the document is made first. Editor
        // declares it first too, which means the window is destroyed before it.
        editor->window = std::make_unique<MainWindow>(*editor->document, platform);
        return editor;
    } catch (const OrvelError& error) {
        ShowUnexpectedError(error);
    } catch (const std::exception& error) {
        ShowUnexpectedError(OrvelError(error.what(), {}), false);
    }
    return nullptr;
}

std::optional<std::filesystem::path> GameFolder(const QStringList& arguments, const Platform& platform) {
    // The named folder is not checked here; a wrong one goes on to Main and gets the failure box.
    if (arguments.size() > 1) return PathFromQt(arguments[1]);
    const std::filesystem::path program = platform.ProgramFolder();
    if (HoldsGameFile(program)) return program;
    return std::nullopt;
}

std::unique_ptr<Editor> StartEditor(const QStringList& arguments, Platform& platform) {
    std::optional<std::filesystem::path> folder = GameFolder(arguments, platform);
    if (!folder) folder = AskForFolder(platform, platform.ProgramFolder());
    if (!folder) return nullptr;
    return Main(*folder, platform);
}

// From the program's translations folder, where the Windows package puts
// them, else from Qt's own.
void LoadQtTranslation(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    const QLocale language(QString::fromLatin1(kTranslationLanguage));
    const QString name = QString::fromLatin1(kQtTranslation);
    for (const QString& folder : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        // Looks for qtbase_ja in each folder in turn and stops at the first that loads.
        if (translator->load(language, name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

int RunEditor(int argc, char** argv) {
    // Checked before QApplication is constructed, because Qt aborts the process when it cannot
    // connect to a display.
    if (!HasDisplay()) {
        std::cerr << kNoDisplayHelp;
        return kFailed;
    }
    QApplication application(argc, argv);
    // Installed before StartEditor, which may already open the folder chooser or a failure box.
    LoadQtTranslation(application);
    QtPlatform platform;
    // Platform and sink are declared before the editor, so they outlive the window that uses them.
    const PlatformMessageSink sink(platform);
    const std::unique_ptr<Editor> editor = StartEditor(QCoreApplication::arguments(), platform);
    // Without an editor the exit code depends on where the folder came from: 1 when GameFolder
    // supplied it, 0 when the user was asked for it.
    if (!editor) return GameFolder(QCoreApplication::arguments(), platform) ? kFailed : kEnded;
    editor->window->show();
    return application.exec();
}

}  // namespace orvel::ui
