#include "panels/kanni_panel.h"

#include "panels/rename.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

std::vector<BindingRow> KanniRows() {
    const char* txt = "txtDataKanni";
    return {
        PickerRow(PickerKind::kBushou, 6, "holder"),
        NumberRow(txt, 0, "位階", "grade", {0, 22}),
        NumberRow(txt, 1, "上昇", "increase", {1, 10}),
        NumberRow(txt, 2, "？", "extra17", {0, 255}),
    };
}

}  // namespace

KanniPanel::KanniPanel(PanelContext& context, QWidget* area)
    : TablePanel(context, area, "fraDataKanni", "官位情報", kKanniRecords, context.SelectedOf(NameList::kKanni),
                 KanniRows(), 2) {
    binder_.SetRecovery([this] {
        if (const std::optional<int> n = FocusedRecord(ctx.list(NameList::kKanni))) GSub_OutDataKanni(*n);
    });
}

void KanniPanel::GSub_OutDataKanni(int n) { binder_.Show(n); }

void KanniPanel::GSub_ChangeLstKanni(int n) {
    const std::string name = AskName(ctx.platform, "官位名を入力してください。", "官位名変更", GFnc_GetKanniName(ctx.document.scn(), n));
    if (!name.empty()) ctx.document.RenameKanni(n, name);
}

}  // namespace orvel::ui
