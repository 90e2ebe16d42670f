/*
 * Shows the differences between the loaded game and its originals, writes them out as a patch, and
 * applies a patch to the document in memory. Export compares the originals with the session's data
 * and saves the result as JSON. Apply runs the patch twice: first on a copy to find conflicts,
 * then on the document in the mode the user chose. Each action is tied to its handler in the
 * constructor.
 */
#include "shell/change_actions.h"

#include <QAction>
#include <QWidget>

#include "archive/error.h"
#include "archive/files.h"
#include "archive/messages.h"
#include "document/document.h"
#include "operations/patch_diff.h"
#include "patch/patch_json.h"
#include "platform/platform.h"
#include "widgets/event_policy.h"

namespace orvel::ui {

namespace {

constexpr char kPatchFilter[] = "パッチ (*.orvelpatch.json;*.json)|*.orvelpatch.json;*.json";
constexpr char kPatchSuffix[] = ".orvelpatch.json";
constexpr char kTitleApplyPatch[] = "パッチを適用";
constexpr char kMsgPatchWritten[] = "パッチを書き出しました: ";
constexpr char kMsgPatchApplied[] = "パッチを適用しました（保存するまでファイルは変わりません）: ";
constexpr char kMsgPatchRefused[] = "パッチを適用できません。\n";
constexpr char kMsgPatchInPlace[] = "パッチの変更はすべて適用済みです: ";
constexpr char kMsgNoChanges[] = "変更はありません。";
constexpr char kMsgEmptyPatch[] = "パッチに変更がありません: ";

// The choices when a patch conflicts; the first is the cancel.
enum ConflictChoice { kCancel = 0, kSkipConflicts = 1, kApplyOver = 2 };
// The order must match ConflictChoice, because the answer from Ask is compared with those values:
// 1 skips the conflicts, 2 applies over them.
const std::vector<std::string> kConflictChoices{"キャンセル", "競合を飛ばして適用", "上書きして適用"};
constexpr std::size_t kConflictsListed = 10;

// The window owns the action as its parent, so nothing here deletes it. The object name lets the
// action be found among the window's children.
QAction* AddAction(QWidget& window, const char* name, const char* caption) {
    auto* action = new QAction(QString::fromUtf8(caption), &window);
    action->setObjectName(QString::fromUtf8(name));
    window.addAction(action);
    return action;
}

std::string ConflictText(const patch::ApplyReport& report) {
    std::string text = std::to_string(report.conflicts.size()) + " 件の変更が、このフォルダのデータと合いません。\n";
    // At most ten conflicts are written out, while the first line gives the full number: with 12
    // conflicts it says 12, lists ten and ends with "…"; with exactly ten there is no "…".
    for (std::size_t i = 0; i < report.conflicts.size() && i < kConflictsListed; ++i) {
        const patch::Conflict& c = report.conflicts[i];
        text += c.change + ": " + c.expected + " のはずが " + c.found + "（パッチの値 " + c.wanted + "）\n";
    }
    if (report.conflicts.size() > kConflictsListed) text += "…\n";
    return text;
}

}  // namespace

// The handlers capture this object, so it must live as long as the actions can be triggered.
// showRecord_ is kept because the changes window is built later, and again after each close.
ChangeActions::ChangeActions(QWidget& mainWindow, PanelContext& context, ChangesWindow::ShowRecord showRecord)
    : mainWindow_(mainWindow), ctx(context), showRecord_(std::move(showRecord)) {
    actChanges = AddAction(mainWindow, "actChanges", "変更点…");
    actExportPatch = AddAction(mainWindow, "actExportPatch", "パッチを書き出す…");
    actApplyPatch = AddAction(mainWindow, "actApplyPatch", "パッチを適用…");
    OnAction(actChanges, "actChanges_Click", [this] { actChanges_Click(); });
    OnAction(actExportPatch, "actExportPatch_Click", [this] { actExportPatch_Click(); });
    OnAction(actApplyPatch, "actApplyPatch_Click", [this] { actApplyPatch_Click(); });
}

void ChangeActions::actChanges_Click() {
    // The window deletes itself on close, which sets the QPointer back to null; the next click
    // then builds a new one. While it is still open, a click only brings the same window to the
    // front.
    if (!changesWindow_) {
        changesWindow_ = new ChangesWindow(ctx.document, showRecord_, &mainWindow_);
        changesWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    changesWindow_->show();
    changesWindow_->raise();
}

void ChangeActions::actExportPatch_Click() {
    const Document& document = ctx.document;
    const patch::Patch patch = patch::DiffGames(document.Originals(), document.session().data);
    // Without changes the user is told so before any file dialog opens.
    if (patch.empty()) {
        GFnc_ShowMessage(kMsgNoChanges, MessageKind::Information, kTitleDone);
        return;
    }
    const std::filesystem::path folder = document.folder();
    FileDialogRequest request{kPatchFilter, folder.parent_path(), {}};
    // The proposed file lies beside the game folder and is named after it: /games/nobu gives
    // /games/nobu.orvelpatch.json.
    request.defaultFile = folder.parent_path() / (folder.filename().string() + kPatchSuffix);
    const FileDialogResult chosen = ctx.platform.SaveFileDialog(request);
    if (chosen.outcome != FileDialogResult::Outcome::kChosen) return;
    const std::string json = patch::PatchToJson(patch);
    // The message follows the save, so a save that throws is never reported as written.
    GSub_SaveFile(Bytes(json.begin(), json.end()), chosen.path);
    GFnc_ShowMessage(kMsgPatchWritten + chosen.path.string(), MessageKind::Information, kTitleDone);
}

void ChangeActions::actApplyPatch_Click() {
    // The dialog starts beside the folder, where パッチを書き出す… writes.
    std::filesystem::path path = ctx.document.folder();
    if (!GFnc_LoadCommonDialog(ctx.platform, path, kPatchFilter)) return;
    try {
        const patch::Patch patch = patch::ReadPatchFile(path);
        if (patch.empty()) {
            GFnc_ShowMessage(kMsgEmptyPatch + path.string(), MessageKind::Information, kTitleDone);
            return;
        }
        // A trial on a copy finds the conflicts (and any change that cannot
        // be stored) before the model is touched.
        GameData trial = ctx.document.session().data;
        // Refuse mode on the copy only gathers the conflicts for the question; the document still
        // holds its old data if the user cancels here.
        const patch::ApplyReport check = patch::ApplyPatch(trial, patch, patch::ConflictMode::Refuse);
        patch::ConflictMode mode = patch::ConflictMode::Refuse;
        if (check.refused) {
            switch (ctx.platform.Ask({ConflictText(check), kTitleApplyPatch, kConflictChoices, kCancel, kCancel})) {
                case kSkipConflicts: mode = patch::ConflictMode::Skip; break;
                case kApplyOver: mode = patch::ConflictMode::Force; break;
                // Cancel, like an answer outside the two apply choices, ends here with the
                // document unchanged.
                default: return;
            }
        }
        // Without conflicts the mode is still Refuse, which the trial has just passed on the same
        // data.
        const patch::ApplyReport report = ctx.document.ApplyPatch(patch, mode);
        const char* message = report.changed() ? kMsgPatchApplied : kMsgPatchInPlace;
        GFnc_ShowMessage(message + path.string(), MessageKind::Information, kTitleDone);
    } catch (const OrvelError& error) {
        // An OrvelError from reading the file, from the trial or from the real application ends up
        // here and is shown with the patch's path.
        GFnc_ShowMessage(kMsgPatchRefused + path.string() + ": " + error.description(), MessageKind::Exclamation,
                         kTitleProcessError);
    }
}

}  // namespace orvel::ui
