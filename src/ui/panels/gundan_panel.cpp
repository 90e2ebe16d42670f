/*
 * Binds the corps records to a frame of pickers, numbers and a post list, laid out two fields a
 * line. The list click dispatch calls GSub_OutDataGundan to show a corps, and edits go to the
 * corps selected in the list. Clearing runs through the shared ClearSelectedRecords, whose closing
 * list click brings the emptied values back to the panel.
 */
#include "panels/gundan_panel.h"

#include <QPushButton>

#include "widgets/event_policy.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

constexpr Range kWord{0, 65535};

// Picker members are numbered across panels: the daimyo table uses daimyo pickers 0 and 1, so this
// one takes 2. A new row needs a member that no other table holds.
std::vector<BindingRow> GundanRows() {
    const char* txt = "txtDataGundan";
    return {
        PickerRow(PickerKind::kDaimyou, 2),
        PickerRow(PickerKind::kShiro, 1),
        PickerRow(PickerKind::kBushou, 2),
        NumberRow(txt, 0, "軍番", "number", {1, 8}),
        NumberRow(txt, 1, "行動力", "actionPoints", {0, 200}),
        NumberRow(txt, 2, "金", "gold", kWord),
        NumberRow(txt, 3, "米", "rice", kWord),
        NumberRow(txt, 4, "騎馬", "horses", kWord),
        NumberRow(txt, 5, "鉄砲", "guns", kWord),
        NumberRow(txt, 6, "？", "extra", {0, 255}),
        // The post lives in the high half of byte +20, beside 軍番.
        ListRow("cmbDataGundan", 0, "役職", "postNumber", Items(kPostItems), ValueConversion::kGundanPost),
    };
}

}  // namespace

GundanPanel::GundanPanel(PanelContext& context, QWidget* area)
    : TablePanel(context, area, "fraDataGundan", "軍団情報", kGundanRecords, context.SelectedOf(NameList::kGundan),
                 GundanRows(), 2) {
    // Recovery replaces the controls' contents with the stored values of the focused corps, if
    // there is one.
    binder_.SetRecovery([this] {
        if (const std::optional<int> n = FocusedRecord(ctx.list(NameList::kGundan))) GSub_OutDataGundan(*n);
    });
    OnButtonClick(ctx.controls.ClearButton(NameList::kGundan), "btnClear_Click", [this] { btnClear_Click(); });
}

void GundanPanel::btnClear_Click() { ClearSelectedRecords(ctx, NameList::kGundan); }

void GundanPanel::GSub_OutDataGundan(int n) {
    const DisplayBusyScope busy(ctx.form);
    binder_.Show(n);
    // Showing a corps does not imply that it is selected, so the button is set from the selection
    // itself.
    ctx.controls.ClearButton(NameList::kGundan)->setEnabled(!SelectedRecords(ctx.list(NameList::kGundan)).empty());
}

}  // namespace orvel::ui
