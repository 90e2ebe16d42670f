/*
 * Edits appearance entries through two binders over the same list selection: one for the entry's
 * own fields, one for the general behind it. The second reuses the general tab's binding rows,
 * with controls and picker members renamed to this tab's, so a field added to BushouRows also
 * arrives here and must be covered by the renaming. Display, recovery and tab order treat the two
 * binders as one form, the entry's fields first.
 */
#include "panels/tbushou_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "archive/error.h"
#include "operations/picker_members.h"
#include "panels/bushou_panel.h"
#include "panels/rename.h"
#include "widgets/numeric_box.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

constexpr char kTBushouBox[] = "txtDataTBushou";

// Box 0 is taken by the year, which is why the general's number boxes are shifted up by one in
// ToAppearanceNames.
std::vector<BindingRow> AppearanceRows() {
    return {
        NumberRow(kTBushouBox, 0, "appearanceYear", {kYearBase, kLastYear}, ValueConversion::kYear),
        PickerRow(PickerKind::kShiro, 11),
        PickerRow(PickerKind::kDaimyou, 5),
    };
}

// The member of the appearance tab that shows the same field of the entry's
// general as the general tab's member of that array: cmbDaimyou(3) → (6) …
int AppearancePickerMember(PickerKind kind, const std::string& field) {
    for (const PickerMember& member : PickerMembers(kind)) {
        // The list must match as well as the field, since the same field can be offered by members
        // of other tabs.
        if (member.list == NameList::kTBushou && field == member.field) return member.index;
    }
    // Runs while the constructor builds general_, so a field without a picker member stops the
    // panel from being created.
    throw OrvelError(std::string(PickerArrayName(kind)) + " に " + field + " の選択肢はありません", "TBushouPanel");
}

// txtDataBushou(i) → txtDataTBushou(i + 1), cmbDataBushou → cmbDataTBushou,
// chkSeiteki → chkTSeiteki …
void ToAppearanceNames(BindingRow& row) {
    if (row.kind == RowKind::kPicker) {
        // Replaces the whole row, so settings other than kind and index come from PickerRow.
        row = PickerRow(row.picker, AppearancePickerMember(row.picker, row.field));
    } else if (row.kind == RowKind::kNumber) {
        row.control = kTBushouBox;
        row.index += 1;
    } else if (row.kind == RowKind::kList) {
        row.control = "cmbDataTBushou";
    } else {
        // Takes the remaining kinds and cuts three letters, so their control names must start with
        // "chk".
        row.control = "chkT" + row.control.substr(3);
    }
}

}  // namespace

TBushouPanel::TBushouPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraDataTBushou_{AddFrame("fraDataTBushou", 0, "登場データ"), AddFrame("fraDataTBushou", 1, "所属情報"),
                      AddFrame("fraDataTBushou", 2, "武将情報")},
      appearance_(ctx.binder(), kTBushouRecords, ctx.SelectedOf(NameList::kTBushou), AppearanceRows(),
                  fraDataTBushou_[0]),
      general_(ctx.binder(), kTBushouGeneralRecords, ctx.SelectedOf(NameList::kTBushou),
               Renamed(BushouRows(), ToAppearanceNames), fraDataTBushou_[2]) {
    // Keeps the frame from growing taller than its size hint; spare height goes elsewhere.
    fraDataTBushou_[0]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* grid = new QGridLayout(fraDataTBushou_[0]);
    appearance_.LayOut(grid, 3);
    KeepToTheTopLeft(grid);
    // The fourth frame sits inside the third, so it is made after the array's first three, and
    // before LayOutBushouFrames, which needs it.
    fraDataTBushou_[3] = SkillFrame(fraDataTBushou_[2], "fraDataTBushou", 3);
    LayOutBushouFrames(general_, fraDataTBushou_[1], fraDataTBushou_[2], fraDataTBushou_[3]);
    const auto showFocused = [this] {
        if (const std::optional<int> k = FocusedRecord(ctx.list(NameList::kTBushou))) GSub_OutDataTBushou(*k);
    };
    appearance_.SetRecovery(showFocused);
    general_.SetRecovery(showFocused);
}

void TBushouPanel::GSub_OutDataTBushou(int k) {
    // One busy scope spans both binders, so the form counts as busy until entry and general are
    // both drawn.
    const DisplayBusyScope busy(ctx.form);
    appearance_.Show(k);
    general_.Show(k);
    EnableSelectionButtons(ctx, NameList::kTBushou);
}

std::vector<QWidget*> TBushouPanel::TabChain() const {
    std::vector<QWidget*> chain;
    for (const BindingRow& row : appearance_.rows()) {
        if (row.kind == RowKind::kNumber) {
            // A number row contributes its text box, other rows their cell. The order follows the
            // table: year, castle, daimyo.
            chain.push_back(appearance_.Box(row.control, row.index));
        } else {
            chain.push_back(appearance_.Cell(row.control, row.index));
        }
    }
    const std::vector<QWidget*> general = BushouTabChain(general_);
    chain.insert(chain.end(), general.begin(), general.end());
    return chain;
}

// Both parts are asked for before anything is stored, so leaving either one blank drops the whole
// rename. A refusal checks the family name first and reports the first unstorable character found.
void TBushouPanel::GSub_ChangeLstTBushou(int k) {
    std::string family;
    std::string given;
    GFnc_GetTBushouName(ctx.document.tik(), k, &family, &given);
    const char* title = "武将名変更";
    const std::string newFamily = AskName(ctx.platform, "武将の姓を入力してください。", title, family);
    if (newFamily.empty()) return;
    const std::string newGiven = AskName(ctx.platform, "武将の名を入力してください。", title, given);
    if (newGiven.empty()) return;
    if (!ctx.document.RenameTBushou(k, newFamily, newGiven)) ShowRenameRefusal(ctx.platform, {newFamily, newGiven});
}

}  // namespace orvel::ui
