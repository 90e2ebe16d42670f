/*
 * Shows one province at a time: its castle slots as pickers and ten further byte values as
 * numbers. The row table is built in loops, and the constructor lays it out in two passes because
 * the two kinds need different column counts. The binder's target is the focused province, so
 * display and edits concern the same record.
 */
#include "panels/kuni_panel.h"

#include <QGridLayout>
#include <QGroupBox>

#include "panels/rename.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

constexpr Range kByte{0, 255};
constexpr int kExtraBoxes = 10;
constexpr int kSlotColumns = 2;
constexpr int kExtraColumns = 4;

std::vector<BindingRow> KuniRows() {
    std::vector<BindingRow> rows;
    for (int slot = 1; slot <= kKuniSlots; ++slot) {
        // Slot 1 uses castle picker 2, since members 0 and 1 belong to the daimyo and corps
        // tables.
        rows.push_back(PickerRow(PickerKind::kShiro, slot + 1));
    }
    for (int i = 0; i < kExtraBoxes; ++i) {
        // Control indexes start at 0 but captions and field names at 1: box 0 is ？1, bound to
        // extra1.
        const std::string number = std::to_string(i + 1);
        rows.push_back(NumberRow("txtDataKuni", i, "？" + number, "extra" + number, kByte));
    }
    return rows;
}

}  // namespace

KuniPanel::KuniPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraDataKuni_(AddFrame("fraDataKuni", "国情報")),
      binder_(ctx.binder(), kKuniRecords, ctx.FocusedOf(NameList::kKuni), KuniRows(), fraDataKuni_) {
    // The slots two a line, the numbers four.
    auto* grid = new QGridLayout(fraDataKuni_);
    // The filters split the table by row kind. A row that is neither a picker nor a number would
    // be placed by neither pass.
    binder_.LayOut(grid, kSlotColumns, [](const BindingRow& row) { return row.kind == RowKind::kPicker; });
    binder_.LayOut(grid, kExtraColumns, [](const BindingRow& row) { return row.kind == RowKind::kNumber; });
    KeepToTheTopLeft(grid);
    binder_.SetRecovery([this] {
        if (const std::optional<int> k = FocusedRecord(ctx.list(NameList::kKuni))) GSub_OutDataKuni(*k);
    });
}

void KuniPanel::GSub_OutDataKuni(int k) { binder_.Show(k); }

void KuniPanel::GSub_ChangeLstKuni(int k) {
    const std::string name = AskName(ctx.platform, "国名を入力してください。", "国名変更", GFnc_GetKuniName(ctx.document.scn(), k));
    // An empty answer ends the renaming quietly, while a name the document refuses is shown to the
    // user.
    if (!name.empty() && !ctx.document.RenameKuni(k, name)) ShowRenameRefusal(ctx.platform, {name});
}

}  // namespace orvel::ui
