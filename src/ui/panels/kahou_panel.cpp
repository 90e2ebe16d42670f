#include "panels/kahou_panel.h"

#include "panels/rename.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

std::vector<BindingRow> KahouRows() {
    const char* txt = "txtDataKahou";
    return {
        PickerRow(PickerKind::kBushou, 5, "holder"),
        NumberRow(txt, 0, "分類", "category", {0, 23}),
        NumberRow(txt, 1, "画像", "picture", {0, 21}),
        NumberRow(txt, 2, "上昇", "increase", {1, 10}),
        CheckRow("chkDataKahou", 1, "未登場", "notAppearedFlag"),
        CheckRow("chkDataKahou", 0, "消失", "lostFlag"),
    };
}

}  // namespace

KahouPanel::KahouPanel(PanelContext& context, QWidget* area)
    : TablePanel(context, area, "fraDataKahou", "家宝情報", kKahouRecords, context.SelectedOf(NameList::kKahou),
                 KahouRows(), 3) {
    binder_.SetRecovery([this] {
        if (const std::optional<int> n = FocusedRecord(ctx.list(NameList::kKahou))) GSub_OutDataKahou(*n);
    });
}

void KahouPanel::GSub_OutDataKahou(int n) { binder_.Show(n); }

void KahouPanel::GSub_ChangeLstKahou(int n) {
    const std::string name = AskName(ctx.platform, "家宝名を入力してください。", "家宝名変更", GFnc_GetKahouName(ctx.document.scn(), n));
    if (!name.empty()) ctx.document.RenameKahou(n, name);
}

}  // namespace orvel::ui
