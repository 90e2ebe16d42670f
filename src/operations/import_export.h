// Import and export files: ".n6s" (a scenario block), ".n6st" (an appearance
// block) and ".n6t" (one general as a 70-byte line). Exports are written into
// the game folder under names that cannot leave it; imports replace records
// in memory only when the whole file decoded.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/messages.h"
#include "operations/clearing.h"
#include "scenario/types.h"

namespace orvel {

inline constexpr char kScenarioFileExt[] = ".n6s";
inline constexpr char kAppearanceFileExt[] = ".n6st";
inline constexpr char kBushouFileExt[] = ".n6t";

// The window's name box for a scenario export; an empty answer exports nothing.
inline constexpr char kPromptScenarioName[] = "シナリオ名を入力してください。";
inline constexpr char kTitleScenarioName[] = "シナリオ名入力";
// File dialog filters of the import buttons.
inline constexpr char kFilterScenarioFiles[] = "天翔記シナリオファイル (*.n6s;*.n6st)|*.n6s;*.n6st";
inline constexpr char kFilterBushouFiles[] = "天翔記武将登場ファイル (*.n6t)|*.n6t";
// A typed scenario name that would not name a plain file in the game folder.
inline constexpr char kMsgBadFileName[] = "ファイル名に使用できない文字が含まれています。";
// An export that could not write its file(s); the failed names follow it.
inline constexpr char kMsgExportFailed[] = "データを出力できませんでした。";

enum class ExchangeStatus {
    Nothing,       // empty name or nothing selected: no message
    Exported,      // "データを出力しました。"
    Imported,      // "データを読込みました。"
    BadInputFile,  // too short for its layout: "入力ファイルが不正です。"
    UnknownFile,   // neither ".n6s" nor ".n6st": "入力ファイルが不正です。"
    BadFileName,   // kMsgBadFileName
    WriteFailed,   // kMsgExportFailed; nothing after the failure is reported as done
};

enum class ImportedBlock { None, Scenario, Appearance };

struct ExchangeOutcome {
    ExchangeStatus status = ExchangeStatus::Nothing;
    // Scenario import: which block was replaced (the window shows the
    // not-yet-appeared tab after an appearance block).
    ImportedBlock block = ImportedBlock::None;
    // Files written by an export.
    std::vector<std::filesystem::path> written;
    // File names an export could not write, and why the first one failed.
    std::vector<std::string> failedFiles;
    std::string detail;
    // General import: the list items to relabel (the general pickers too,
    // for the general list).
    std::vector<ListItemText> relabel;
};

struct OutcomeMessage {
    std::string text;  // empty: show nothing
    MessageKind kind = MessageKind::Information;
    std::string title;
};

// The message the window shows for an outcome.
OutcomeMessage ExchangeMessage(const ExchangeOutcome& outcome);

// True when `name` + an extension names a plain file inside the folder: no
// path separator, "..", control character or character that Windows refuses.
bool IsSafeFileName(std::string_view name);
// `name` with every such character, and every ".", replaced by "＿";
// `fallback` when the name is empty.
std::string SafeFileName(std::string_view name, std::string_view fallback);

// Rebuilds the chains of `scn` (they stay rebuilt) and writes name.n6s and
// name.n6st into `folder` together: neither file is replaced unless both were
// written. An empty name does nothing; an unsafe one is refused.
ExchangeOutcome GFnc_ExportScenario(typSCN& scn, const typTIK& tik, std::string_view name,
                                    const std::filesystem::path& folder);

// Reads a ".n6s" file (any letter case) into `scn` or a ".n6st" file into
// `tik`, only when it decoded; any other extension is refused. The
// not-yet-appeared count stays as it was.
ExchangeOutcome GFnc_ImportScenario(typSCN& scn, typTIK& tik, const std::filesystem::path& path);

// The line a general exports as: appearance year birth year + 14 (255 when
// that passes 255), its castle and daimyo, its chain fields and extra4 0xFFFF.
typTBS BushouExportEntry(const typBSO& general);

// Write general n (entry n) as <full name>.n6t into `folder` and return the
// path; a name that is empty gives 武将NNN (未登場武将NNN). Throw OrvelError
// when the line cannot be built or written.
std::filesystem::path GSub_ExportBushou(const typSCN& scn, int n, const std::filesystem::path& folder);
std::filesystem::path GSub_ExportTBushou(const typTIK& tik, int n, const std::filesystem::path& folder);

// Every selected general (entry) in ascending order; a failed file does not
// stop the others and is listed in the outcome.
ExchangeOutcome ExportSelectedBushou(const typSCN& scn, std::span<const int> numbers,
                                          const std::filesystem::path& folder);
ExchangeOutcome ExportSelectedTBushou(const typTIK& tik, std::span<const int> numbers,
                                           const std::filesystem::path& folder);

// Every selected general becomes the file's general (both records; the
// appearance fields are not used); every selected entry the file's whole
// entry. A file that does not decode changes nothing.
ExchangeOutcome GFnc_ImportBushou(typSCN& scn, std::span<const int> numbers, const std::filesystem::path& path);
ExchangeOutcome GFnc_ImportTBushou(typTIK& tik, std::span<const int> numbers, const std::filesystem::path& path);

}  // namespace orvel
