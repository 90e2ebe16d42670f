/*
 * Turns presses of the scenario and general list buttons into document calls. A button's index is
 * first resolved to the whole scenario or to one name list, then the selected records are read
 * from that list widget and passed to the document. Results come back as an outcome or a refusal,
 * which is shown only when it has text. Imports also tell the window to show the affected records
 * again before the message appears.
 */
#include "shell/list_buttons.h"

#include <filesystem>
#include <string>

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "archive/error.h"
#include "archive/messages.h"
#include "operations/appearance_list.h"
#include "operations/clearing.h"
#include "operations/import_export.h"
#include "shell/main_window.h"
#include "widgets/event_policy.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

constexpr int kScenarioIndex = ShellControls::kScenarioButton;
constexpr int kToEdgeIndex = 1;
// The main tab of the not-yet-appeared generals, shown after an appearance
// block was imported.
constexpr int kTBushouTab = 2;

// The list of a button other than the scenario's.
template <class Lists>
NameList ListOf(const Lists& lists, int index, const char* procedure) {
    // The range is tested before the array is read, and a slot that holds no list is refused like
    // a bad index, so the dereference below has a value.
    if (index < 0 || index >= static_cast<int>(lists.size()) || !lists[static_cast<std::size_t>(index)]) {
        throw OrvelError("ボタンの番号が範囲外です: " + std::to_string(index), procedure);
    }
    return *lists[static_cast<std::size_t>(index)];
}

}  // namespace

ListButtons::ListButtons(MainWindow& window, PanelContext& context) : window_(window), ctx(context) {
    ConnectHandlers();
}

// The buttons must already exist when this runs, so the window creates its list buttons object
// only after its rows are built.
void ListButtons::ConnectHandlers() {
    ShellControls& controls = ctx.controls;
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended. Import and export share one loop, so btnExport needs at least as many entries as
    // btnImport.
    for (int i = 0; i < static_cast<int>(controls.btnImport.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        OnButtonClick(controls.btnImport[at], "btnImport_Click", [this, i] { btnImport_Click(i); });
        OnButtonClick(controls.btnExport[at], "btnExport_Click", [this, i] { btnExport_Click(i); });
    }
    // The daimyo and corps panels handle their own.
    const int generals = ShellControls::ClearIndex(NameList::kBushou);
    const int entries = ShellControls::ClearIndex(NameList::kTBushou);
    // The indexes are 0, 3 and 4; the clear buttons between them belong to the panels named above.
    for (int i : {kScenarioIndex, generals, entries}) {
        OnButtonClick(controls.btnClear[static_cast<std::size_t>(i)], "btnClear_Click", [this, i] { btnClear_Click(i); });
    }
    OnButtonClick(controls.btnRegist, "btnRegist_Click", [this] { btnRegist_Click(); });
    OnButtonClick(controls.btnDelete, "btnDelete_Click", [this] { btnDelete_Click(); });
    // Index 0 moves by places and index 1 to the edge; both arrays are walked by the size of
    // btnMoveUp. The modifiers travel with the click because MoveSteps needs the Ctrl state.
    for (int i = 0; i < static_cast<int>(controls.btnMoveUp.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        OnButtonClickWithKeys(controls.btnMoveUp[at], "btnMoveUp_Click",
                              [this, i](Qt::KeyboardModifiers keys) { btnMoveUp_Click(i, keys); });
        OnButtonClickWithKeys(controls.btnMoveDown[at], "btnMoveDown_Click",
                              [this, i](Qt::KeyboardModifiers keys) { btnMoveDown_Click(i, keys); });
    }
}

void ListButtons::ShowOutcome(const ExchangeOutcome& outcome) {
    const OutcomeMessage message = ExchangeMessage(outcome);
    if (!message.text.empty()) GFnc_ShowMessage(message.text, message.kind, message.title);
}

// An empty refusal means the change went through; the list is then updated by the document's
// change signal and nothing is said.
void ListButtons::ShowRefusal(const AppearanceListChange& change) {
    if (!change.refusal.empty()) GFnc_ShowMessage(change.refusal, MessageKind::Exclamation, kTitleProcessError);
}

void ListButtons::btnExport_Click(int index) {
    if (index == kScenarioIndex) {
        const std::string name = ctx.platform.InputBox(kPromptScenarioName, kTitleScenarioName, "");
        // The typed name is passed on as it is, even when empty; the outcome decides which message
        // appears.
        ShowOutcome(ctx.document.ExportScenario(name));
        return;
    }
    ExportGenerals(ListOf(ShellControls::kExchangeLists, index, "btnExport_Click"));
}

void ListButtons::ExportGenerals(NameList list) {
    const std::vector<int> selected = SelectedRecords(ctx.list(list));
    // With nothing selected the press does nothing and shows no message.
    if (selected.empty()) return;
    ShowOutcome(list == NameList::kBushou ? ctx.document.ExportSelectedBushou(selected)
                                          : ctx.document.ExportSelectedTBushou(selected));
}

void ListButtons::btnImport_Click(int index) {
    if (index == kScenarioIndex) {
        ImportScenario();
        return;
    }
    ImportGenerals(ListOf(ShellControls::kExchangeLists, index, "btnImport_Click"));
}

// A scenario block refreshes the whole window through the document; an
// appearance block is followed by the same refresh as a scenario choice,
// then its tab is brought to the front.
void ListButtons::ImportScenario() {
    // Appending an empty name adds a trailing separator: /games/nobu becomes /games/nobu/, whose
    // parent path is the folder itself and not /games.
    std::filesystem::path path = ctx.document.folder() / "";
    if (!GFnc_LoadCommonDialog(ctx.platform, path, kFilterScenarioFiles)) return;
    const ExchangeOutcome outcome = ctx.document.ImportScenario(path);
    // Only an imported appearance block needs this extra refresh and tab change. The message comes
    // last, so the window behind it already shows the new data.
    if (outcome.status == ExchangeStatus::Imported && outcome.block == ImportedBlock::Appearance) {
        window_.cmbScenario_Click();
        ctx.controls.tabORVEL->setCurrentIndex(kTBushouTab);
    }
    ShowOutcome(outcome);
}

void ListButtons::ImportGenerals(NameList list) {
    std::filesystem::path path = ctx.document.folder() / "";
    if (!GFnc_LoadCommonDialog(ctx.platform, path, kFilterBushouFiles)) return;
    // The selection is read after the dialog closes; if it is empty, the chosen file is not
    // imported.
    const std::vector<int> selected = SelectedRecords(ctx.list(list));
    if (selected.empty()) return;
    const ExchangeOutcome outcome = list == NameList::kBushou ? ctx.document.ImportBushou(selected, path)
                                                              : ctx.document.ImportTBushou(selected, path);
    // A click on the list is replayed so that its panel shows the imported values; after any other
    // status the display stays as it is.
    if (outcome.status == ExchangeStatus::Imported) window_.lstName_Click(ListIndex(list));
    ShowOutcome(outcome);
}

// The whole scenario is shown again whatever the answer.
void ListButtons::btnClear_Click(int index) {
    if (index != kScenarioIndex) {
        ClearSelected(ListOf(ShellControls::kClearLists, index, "btnClear_Click"));
        return;
    }
    const int answer = ctx.platform.ShowMessage(kMsgClearScenarioQuestion, MessageKind::QuestionYesNo, kTitleClearScenario);
    // Clearing reaches the window through the document's change signal, so only the other answer
    // has to ask for the refresh itself.
    if (answer == kButtonYes) {
        ctx.document.ClearScenario();
    } else {
        window_.GSub_OutAll();
    }
}

void ListButtons::ClearSelected(NameList list) { ClearSelectedRecords(ctx, list); }

void ListButtons::btnRegist_Click() {
    ShowRefusal(ctx.document.RegistTBushou(SelectedRecords(ctx.list(NameList::kTBushou))));
}

void ListButtons::btnDelete_Click() {
    ShowRefusal(ctx.document.DeleteSelectedTBushou(SelectedRecords(ctx.list(NameList::kTBushou))));
}

// Ctrl as the click carried it, or as the platform reports it now.
int ListButtons::MoveSteps(int index, Qt::KeyboardModifiers keys) const {
    // Either source is enough, so Ctrl counts even if only the click event or only the platform
    // reports it.
    const bool ctrl = ctx.platform.Keys().ctrl || keys.testFlag(Qt::ControlModifier);
    // The namespace is needed because this method's own name hides the free function. The list's
    // length is passed along for the move to the edge; index 0 gives one place, or ten with Ctrl.
    return orvel::MoveSteps(index == kToEdgeIndex, ctrl, ctx.list(NameList::kTBushou)->count());
}

// The selection is taken once, before the document changes the order, and an empty one never
// reaches the document.
void ListButtons::btnMoveUp_Click(int index, Qt::KeyboardModifiers keys) {
    const std::vector<int> selected = SelectedRecords(ctx.list(NameList::kTBushou));
    if (selected.empty()) return;
    ctx.document.MoveUpSelectedTBushou(selected, MoveSteps(index, keys));
}

void ListButtons::btnMoveDown_Click(int index, Qt::KeyboardModifiers keys) {
    const std::vector<int> selected = SelectedRecords(ctx.list(NameList::kTBushou));
    if (selected.empty()) return;
    ctx.document.MoveDownSelectedTBushou(selected, MoveSteps(index, keys));
}

}  // namespace orvel::ui
