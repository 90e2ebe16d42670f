// Start-up and end: Main loads the game folder (sndata.n6p, taiki.n6p,
// kamon2.n6p in that order) and builds the main window on it; a failure is
// reported and no window is built.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <QStringList>

#include "document/document.h"
#include "game/game_folder.h"
#include "shell/main_window.h"

namespace orvel::ui {

struct Editor {
    // Held while the editor runs, so another editor on the folder can tell.
    std::optional<EditorPresence> presence;
    std::unique_ptr<Document> document;
    std::unique_ptr<MainWindow> window;
};

// The editor on `folder`, its window built but not shown. A missing file
// shows its message, any other failure the unexpected-error box; then the
// result is null. When another editor has the folder open, one line says so
// and the editor opens all the same: the save asks before it overwrites a
// file the other one wrote.
inline constexpr char kMsgOpenElsewhere[] = "このフォルダは別のエディタでも開かれています: ";
std::unique_ptr<Editor> Main(const std::filesystem::path& folder, Platform& platform);

// The game folder: the one named on the command line (`arguments` as
// QCoreApplication gives them, the program first), else the program's.
std::filesystem::path GameFolder(const QStringList& arguments, const Platform& platform);

// orvel [GAME_FOLDER]: the application's whole run; its exit code.
int RunEditor(int argc, char** argv);

}  // namespace orvel::ui
