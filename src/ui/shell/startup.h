// Start-up and end: Main loads the game folder (sndata.n6p, taiki.n6p,
// kamon2.n6p in that order) and builds the main window on it. A folder that
// does not load is reported with the file it is about, and another folder is
// offered until one loads or the user declines.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <QStringList>

class QCoreApplication;

#include "document/document.h"
#include "game/game_folder.h"
#include "shell/main_window.h"

namespace orvel::ui {

struct Editor {
    std::unique_ptr<Document> document;
    std::unique_ptr<MainWindow> window;
};

// The session of `folder`. A failure shows its box (the failure's own text and
// title, the file's full path on the second line) asking whether to choose
// another folder: はい opens the folder chooser and tries that folder,
// いいえ or a cancelled chooser gives nothing.
std::optional<GameSession> LoadFolderAsking(std::filesystem::path folder, Platform& platform);

// The folder chooser, opened at the most recent folder (else `fallback`).
std::optional<std::filesystem::path> AskForFolder(Platform& platform, const std::filesystem::path& fallback);

// The editors of `folder` joined, held while the editor shows it. When
// another editor has the folder open, one line says so and the editor opens
// all the same: the save asks before it overwrites a file the other one
// wrote.
inline constexpr char kMsgOpenElsewhere[] = "このフォルダは別のエディタでも開かれています: ";
EditorPresence JoinFolder(const std::filesystem::path& folder);

// The editor on `folder` (or the folder chosen after a failure), its window
// built but not shown; null when no folder loaded. The folder loaded becomes
// the most recent one.
std::unique_ptr<Editor> Main(const std::filesystem::path& folder, Platform& platform);

// The game folder: the one named on the command line (`arguments` as
// QCoreApplication gives them, the program first), else the program's when
// it holds a game file; none otherwise.
std::optional<std::filesystem::path> GameFolder(const QStringList& arguments, const Platform& platform);

// The editor as `orvel [GAME_FOLDER]` starts: on GameFolder, else on the
// folder the user chooses; null when the chooser is cancelled (nothing is
// shown then) or no folder loaded.
std::unique_ptr<Editor> StartEditor(const QStringList& arguments, Platform& platform);

// Qt's own texts (the standard buttons, the file dialog) in Japanese,
// whatever the locale; English where the translation is not installed.
void LoadQtTranslation(QCoreApplication& application);

// orvel [GAME_FOLDER]: the application's whole run; its exit code.
int RunEditor(int argc, char** argv);

}  // namespace orvel::ui
