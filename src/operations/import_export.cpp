/*
 * Writes scenarios, appearance lists and single generals to files and reads them back. Generals
 * and appearance entries use the same one-line format, so a file exported from either can be
 * imported into the other. Most results travel in an ExchangeOutcome, which ExchangeMessage turns
 * into the text for the window; a number outside the records is thrown instead. Imports decode the
 * file fully before they assign anything, so a file that cannot be decoded leaves the data as it
 * was.
 */
#include "operations/import_export.h"
#include "operations/selection.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "archive/error.h"
#include "archive/files.h"
#include "operations/relation.h"
#include "scenario/appearance_codec.h"
#include "scenario/names.h"
#include "scenario/scenario_codec.h"

namespace orvel {

namespace fs = std::filesystem;

namespace {

// A general exports with an appearance year 14 years after his birth; later
// births would pass the byte, so they get the empty year.
constexpr int kAppearanceAge = 14;
// 255 − 14 = 241 is the last birth year whose sum still fits the byte.
constexpr std::uint8_t kLastBirthYearWithAge = 255 - kAppearanceAge;
constexpr std::uint8_t kEmptyAppearanceYear = 0xFF;

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// Refused by Windows in file names (the game folder may be shared with it),
// besides the two path separators.
constexpr std::string_view kForbiddenChars = "/\\:*?\"<>|";
constexpr std::string_view kParentFolder = "..";
// A string and not a char, because this full-width sign takes several bytes in UTF-8; replacing a
// character can therefore lengthen the name.
constexpr char kReplacement[] = "＿";
constexpr char kBushouFallbackName[] = "武将";
constexpr char kTBushouFallbackName[] = "未登場武将";
constexpr int kNumberDigits = 3;

// The cast matters where char is signed: the bytes of Japanese text would be negative there, fall
// below 0x20 and be refused.
bool IsUnsafeChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < kFirstPrintable || byte == kDelete || kForbiddenChars.find(c) != std::string_view::npos;
}

// Changes A to Z alone and leaves other bytes untouched, whatever the locale.
std::string ToLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string NumberText(int n) {
    char text[16];
    // The width comes from the argument: 7 becomes "007", and a longer number such as 1000 is not
    // cut.
    std::snprintf(text, sizeof text, "%0*d", kNumberDigits, n);
    return text;
}

ExchangeOutcome WithStatus(ExchangeStatus status) {
    ExchangeOutcome outcome;
    outcome.status = status;
    return outcome;
}

ExchangeOutcome WriteFailed(std::vector<std::string> files, std::string detail) {
    ExchangeOutcome outcome = WithStatus(ExchangeStatus::WriteFailed);
    outcome.failedFiles = std::move(files);
    outcome.detail = std::move(detail);
    return outcome;
}

// The file's bytes; nullopt when it is missing (its message has been shown).
std::optional<Bytes> ReadImportFile(const fs::path& path) {
    try {
        return GFnc_ReadFile(path);
    } catch (const OrvelError& error) {
        // An error already shown to the user ends quietly here; any other goes on to the caller.
        if (error.reported()) return std::nullopt;
        throw;
    }
}

// The file's line; nullopt when the file is missing or too short.
std::optional<typTBS> ReadLineFile(const fs::path& path, ExchangeOutcome& outcome) {
    const std::optional<Bytes> bytes = ReadImportFile(path);
    if (!bytes) return std::nullopt;
    try {
        return GFnc_ReadTBS_LINE(*bytes);
    } catch (const OrvelError&) {
        outcome.status = ExchangeStatus::BadInputFile;
        return std::nullopt;
    }
}

std::string BushouFileName(const typSCN& scn, int n) {
    // Checked before the name is looked up, so a bad number is reported as such and gets no file
    // name.
    if (!decltype(typSCN::bso)::Contains(n)) throw OrvelError("武将番号が範囲外です: " + std::to_string(n), "GSub_ExportBushou");
    return SafeFileName(GFnc_GetBushouName(scn, n), kBushouFallbackName + NumberText(n)) + kBushouFileExt;
}

std::string TBushouFileName(const typTIK& tik, int n) {
    if (!tik.Contains(n)) throw OrvelError("登場データの番号が範囲外です: " + std::to_string(n), "GSub_ExportTBushou");
    return SafeFileName(GFnc_GetTBushouName(tik, n), kTBushouFallbackName + NumberText(n)) + kBushouFileExt;
}

fs::path WriteLine(const typTBS& entry, const std::string& fileName, const fs::path& folder) {
    const fs::path path = ProgramPath(folder, fileName);
    GSub_SaveFile(GFnc_PutTBS_LINE(entry), path);
    return path;
}

// Writes each selected record's file; a failure is collected and the rest go on.
template <class FileName, class Export>
ExchangeOutcome ExportEach(std::span<const int> numbers, FileName fileName, Export exportOne) {
    if (numbers.empty()) return {};
    ExchangeOutcome outcome = WithStatus(ExchangeStatus::Exported);
    for (const int n : numbers) {
        // Stands outside the try block on purpose of order: a number out of range ends the whole
        // export, while a failed write is collected and the loop goes on.
        const std::string name = fileName(n);
        try {
            outcome.written.push_back(exportOne(n));
        } catch (const OrvelError& error) {
            // Only the first failure's description is kept, though each failed file is listed by
            // name.
            if (outcome.failedFiles.empty()) outcome.detail = error.description();
            outcome.failedFiles.push_back(name);
        }
    }
    if (!outcome.failedFiles.empty()) outcome.status = ExchangeStatus::WriteFailed;
    return outcome;
}

}  // namespace

// Builds the text, icon and title for each status. For a failed write the text is the fixed
// message, then one line per file, then the detail if there is one.
OutcomeMessage ExchangeMessage(const ExchangeOutcome& outcome) {
    switch (outcome.status) {
        case ExchangeStatus::Nothing:
            return {};
        case ExchangeStatus::Exported:
            return {kMsgExported, MessageKind::Information, kTitleDone};
        case ExchangeStatus::Imported:
            return {kMsgImported, MessageKind::Information, kTitleDone};
        case ExchangeStatus::BadInputFile:
        case ExchangeStatus::UnknownFile:
            return {kMsgBadInputFile, MessageKind::Critical, kTitleInputError};
        case ExchangeStatus::BadFileName:
            return {kMsgBadFileName, MessageKind::Exclamation, kTitleInputError};
        case ExchangeStatus::WriteFailed: {
            std::string text = kMsgExportFailed;
            for (const std::string& file : outcome.failedFiles) text += "\n" + file;
            if (!outcome.detail.empty()) text += "\n" + outcome.detail;
            return {text, MessageKind::Exclamation, kTitleProcessError};
        }
    }
    return {};
}

// Judges a name without changing it. Two dots in a row are refused anywhere, so "a..b" fails while
// "a.b" passes. An empty name passes, so callers must test for that themselves.
bool IsSafeFileName(std::string_view name) {
    if (name.find(kParentFolder) != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), IsUnsafeChar);
}

// Repairs a name instead of refusing it: "a.b/c" becomes "a＿b＿c". The fallback is returned
// unchecked, so it must already be fit for a file name.
std::string SafeFileName(std::string_view name, std::string_view fallback) {
    if (name.empty()) return std::string(fallback);
    std::string safe;
    safe.reserve(name.size());
    for (const char c : name) {
        // A dot goes too, so no ".." can be left.
        if (IsUnsafeChar(c) || c == '.') {
            safe += kReplacement;
        } else {
            safe += c;
        }
    }
    return safe;
}

ExchangeOutcome GFnc_ExportScenario(typSCN& scn, const typTIK& tik, std::string_view name, const fs::path& folder) {
    if (name.empty()) return {};
    if (!IsSafeFileName(name)) return WithStatus(ExchangeStatus::BadFileName);

    const std::string scenarioFile = std::string(name) + kScenarioFileExt;
    const std::string appearanceFile = std::string(name) + kAppearanceFileExt;
    const std::vector<std::string> bothFiles{scenarioFile, appearanceFile};

    // Updates the scenario itself, which is why `scn` is not const. It comes after the name
    // checks, so a refused name leaves the scenario untouched, and before the encoding, so the
    // file holds the updated relations.
    Sub_UpdateRelation(scn);
    std::vector<FileContent> files{{ProgramPath(folder, scenarioFile), GFnc_PutSCN(scn), false},
                                   {ProgramPath(folder, appearanceFile), {}, false}};
    // An empty scenario block means a field out of its range.
    if (files[0].bytes.empty()) return WriteFailed({scenarioFile}, "シナリオに範囲外の値があります");
    try {
        // Both blocks are encoded before SaveFiles runs, so an encoding failure in either one
        // means no file is written.
        files[1].bytes = GFnc_PutTIK(tik);
        SaveFiles(files);
    } catch (const OrvelError& error) {
        return WriteFailed(bothFiles, error.description());
    }

    ExchangeOutcome outcome = WithStatus(ExchangeStatus::Exported);
    outcome.written = {files[0].path, files[1].path};
    return outcome;
}

ExchangeOutcome GFnc_ImportScenario(typSCN& scn, typTIK& tik, const fs::path& path) {
    // Lower-casing lets an extension typed in capitals match; the extension constants must be
    // lower case for this to work.
    const std::string extension = ToLowerAscii(path.extension().string());
    const bool isScenario = extension == kScenarioFileExt;
    if (!isScenario && extension != kAppearanceFileExt) return WithStatus(ExchangeStatus::UnknownFile);

    const std::optional<Bytes> bytes = ReadImportFile(path);
    if (!bytes) return {};
    ExchangeOutcome outcome = WithStatus(ExchangeStatus::Imported);
    try {
        if (isScenario) {
            if (bytes->size() < kScenarioBlockSize) return WithStatus(ExchangeStatus::BadInputFile);
            // The assignment happens after the decoder has returned, so if it throws, the old
            // scenario is still whole.
            scn = GFnc_ReadSCN(*bytes);
            outcome.block = ImportedBlock::Scenario;
        } else {
            tik = GFnc_ReadTIK(*bytes);
            outcome.block = ImportedBlock::Appearance;
        }
    } catch (const OrvelError&) {
        return WithStatus(ExchangeStatus::BadInputFile);
    }
    return outcome;
}

// Turns a general into an appearance entry, taking his castle and daimyo as the place where he
// appears. The links are emptied because they hold positions in this scenario's chains. A birth
// year of 100 gives appearance year 114; 242 and above give 0xFF.
typTBS BushouExportEntry(const typBSO& general) {
    typTBS entry;
    entry.appearanceYear = general.birthYear <= kLastBirthYearWithAge
                               ? static_cast<std::uint8_t>(general.birthYear + kAppearanceAge)
                               : kEmptyAppearanceYear;
    entry.appearanceShiro = general.shiro;
    entry.appearanceDaimyou = general.daimyou;
    entry.general = general;
    entry.general.prevGeneral = kNone16;
    entry.general.nextGeneral = kNone16;
    entry.general.extra4 = kNone16;
    return entry;
}

fs::path GSub_ExportBushou(const typSCN& scn, int n, const fs::path& folder) {
    return WriteLine(BushouExportEntry(scn.bso(n)), BushouFileName(scn, n), folder);
}

fs::path GSub_ExportTBushou(const typTIK& tik, int n, const fs::path& folder) {
    // Works on a copy, so emptying the links does not touch the list itself.
    typTBS entry = tik(n);
    entry.general.prevGeneral = kNone16;
    entry.general.nextGeneral = kNone16;
    entry.general.extra4 = kNone16;
    return WriteLine(entry, TBushouFileName(tik, n), folder);
}

ExchangeOutcome ExportSelectedBushou(const typSCN& scn, std::span<const int> numbers, const fs::path& folder) {
    return ExportEach(
        numbers, [&scn](int n) { return BushouFileName(scn, n); },
        [&](int n) { return GSub_ExportBushou(scn, n, folder); });
}

ExchangeOutcome ExportSelectedTBushou(const typTIK& tik, std::span<const int> numbers, const fs::path& folder) {
    return ExportEach(
        numbers, [&tik](int n) { return TBushouFileName(tik, n); },
        [&](int n) { return GSub_ExportTBushou(tik, n, folder); });
}

// Checks the numbers before reading the file, then copies the one general into each selected
// record. The line's appearance year, castle and daimyo are not used here.
ExchangeOutcome GFnc_ImportBushou(typSCN& scn, std::span<const int> numbers, const fs::path& path) {
    if (numbers.empty()) return {};
    CheckSelection(numbers, kBushouCount, "GFnc_ImportBushou");
    ExchangeOutcome outcome;
    const std::optional<typTBS> line = ReadLineFile(path, outcome);
    if (!line) return outcome;
    outcome.status = ExchangeStatus::Imported;
    for (const int n : numbers) {
        scn.bso(n) = line->general;
        outcome.relabel.push_back({n, GFnc_GetBushouName(scn, n)});
    }
    return outcome;
}

ExchangeOutcome GFnc_ImportTBushou(typTIK& tik, std::span<const int> numbers, const fs::path& path) {
    if (numbers.empty()) return {};
    CheckSelection(numbers, tik.count(), "GFnc_ImportTBushou");
    ExchangeOutcome outcome;
    const std::optional<typTBS> line = ReadLineFile(path, outcome);
    if (!line) return outcome;
    outcome.status = ExchangeStatus::Imported;
    for (const int n : numbers) {
        // Unlike the import into generals, this replaces the whole entry, appearance fields
        // included.
        tik(n) = *line;
        outcome.relabel.push_back({n, GFnc_GetTBushouName(tik, n)});
    }
    return outcome;
}

}  // namespace orvel
