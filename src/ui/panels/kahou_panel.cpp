/*
 * Binds the treasure records to a compact frame and lets a treasure be renamed. GSub_OutDataKahou
 * shows a record and the binder sends edits to the selected treasures. After a change to
 * treasures, OnDocumentChanged sets the holder picker from the document, so it shows what was
 * stored and not what was chosen.
 */
#include "panels/kahou_panel.h"

#include "panels/holder_picker.h"
#include "panels/rename.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

constexpr char kTxt[] = "txtDataKahou";
constexpr char kChk[] = "chkDataKahou";
// The table, the layout, the picker's width and the refresh all address the picker by this member
// number, so they must share it.
constexpr int kHolderMember = 5;

std::vector<BindingRow> KahouRows() {
    const char* txt = kTxt;
    return {
        PickerRow(PickerKind::kBushou, kHolderMember),
        NumberRow(txt, 0, "category", {0, 23}),
        NumberRow(txt, 1, "picture", {0, 21}),
        NumberRow(txt, 2, "increase", {1, 10}),
        CheckRow(kChk, 1, "notAppearedFlag"),
        CheckRow(kChk, 0, "lostFlag"),
    };
}

// The holder; the three numbers side by side; "未登場" left of "消失".
Binder::Lines KahouLines() {
    // Lines name controls by array and index, which lets 未登場 (1) stand before 消失 (0). A name or
    // index here must match a row of KahouRows.
    return {{{"cmbBushou", kHolderMember}}, {{kTxt, 0}, {kTxt, 1}, {kTxt, 2}}, {{kChk, 1}, {kChk, 0}}};
}

}  // namespace

KahouPanel::KahouPanel(PanelContext& context, QWidget* area)
    : TablePanel(context, area, "fraDataKahou", "家宝情報", kKahouRecords, context.SelectedOf(NameList::kKahou),
                 KahouRows(), KahouLines()) {
    SetHolderPickerWidth(ctx, kHolderMember);
    binder_.SetRecovery([this] {
        if (const std::optional<int> n = FocusedRecord(ctx.list(NameList::kKahou))) GSub_OutDataKahou(*n);
    });
}

void KahouPanel::GSub_OutDataKahou(int n) { binder_.Show(n); }

void KahouPanel::GSub_ChangeLstKahou(int n) {
    const std::string name = AskName(ctx.platform, "家宝名を入力してください。", "家宝名変更", GFnc_GetKahouName(ctx.document.scn(), n));
    // An empty answer leaves the name unchanged without a message; a refusal by the document is
    // reported with the name that was entered.
    if (!name.empty() && !ctx.document.RenameKahou(n, name)) ShowRenameRefusal(ctx.platform, {name});
}

void KahouPanel::OnDocumentChanged(const DocumentChange& change) {
    // Shown record 0 means there is no treasure to read a holder from.
    if (binder_.shown() == 0) return;
    ShowStoredHolder(ctx, change, RecordKind::kKahou, kHolderMember, ctx.document.scn().kah(binder_.shown()).holder);
}

}  // namespace orvel::ui
