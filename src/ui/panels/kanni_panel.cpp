/*
 * Binds the court rank records to a small frame and lets a rank be renamed. GSub_OutDataKanni
 * shows a record, and edits go to the ranks selected in the list. When ranks change, the holder
 * picker is set again from the shown record, which undoes a choice the document did not accept.
 */
#include "panels/kanni_panel.h"

#include "panels/holder_picker.h"
#include "panels/rename.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

constexpr char kTxt[] = "txtDataKanni";
// Member 6 keeps this picker apart from the treasure panel's general picker, which is member 5.
constexpr int kHolderMember = 6;

std::vector<BindingRow> KanniRows() {
    const char* txt = kTxt;
    return {
        PickerRow(PickerKind::kBushou, kHolderMember),
        NumberRow(txt, 0, "grade", {0, 22}),
        NumberRow(txt, 1, "increase", {1, 10}),
        NumberRow(txt, 2, "extra17", {0, 255}),
    };
}

// The holder; "位階" and "上昇" side by side; "？" under "位階".
Binder::Lines KanniLines() {
    // Each inner list is one line of the frame, and its names and indexes must match the rows of
    // KanniRows.
    return {{{"cmbBushou", kHolderMember}}, {{kTxt, 0}, {kTxt, 1}}, {{kTxt, 2}}};
}

}  // namespace

KanniPanel::KanniPanel(PanelContext& context, QWidget* area)
    : TablePanel(context, area, "fraDataKanni", "官位情報", kKanniRecords, context.SelectedOf(NameList::kKanni),
                 KanniRows(), KanniLines()) {
    SetHolderPickerWidth(ctx, kHolderMember);
    // Recovery goes back to the focused rank's stored values; without a focused line the controls
    // stay as they are.
    binder_.SetRecovery([this] {
        if (const std::optional<int> n = FocusedRecord(ctx.list(NameList::kKanni))) GSub_OutDataKanni(*n);
    });
}

void KanniPanel::GSub_OutDataKanni(int n) { binder_.Show(n); }

void KanniPanel::GSub_ChangeLstKanni(int n) {
    const std::string name = AskName(ctx.platform, "官位名を入力してください。", "官位名変更", GFnc_GetKanniName(ctx.document.scn(), n));
    // The document is asked only for a name that is not empty, and the refusal message appears
    // only when it returns false.
    if (!name.empty() && !ctx.document.RenameKanni(n, name)) ShowRenameRefusal(ctx.platform, {name});
}

void KanniPanel::OnDocumentChanged(const DocumentChange& change) {
    // With no rank shown there is no holder to display, so record 0 is never read here.
    if (binder_.shown() == 0) return;
    ShowStoredHolder(ctx, change, RecordKind::kKanni, kHolderMember, ctx.document.scn().kni(binder_.shown()).holder);
}

}  // namespace orvel::ui
