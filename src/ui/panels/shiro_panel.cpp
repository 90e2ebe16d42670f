/*
 * Shows and edits castle records and lists the generals stationed in the focused castle. One
 * binding table drives both the widgets and the storing; LayOut picks its rows by kind.
 * GSub_OutDataShiro is the central redraw: it fills the boxes and then the general list, and both
 * the binder's recovery and the end of the transfer dialog come back to it. The list and the two
 * transfer buttons belong to the shell's controls, so the constructor only hooks them up.
 */
#include "panels/shiro_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "operations/list_lines.h"
#include "operations/stationing.h"
#include "panels/rename.h"
#include "platform/qt_text.h"
#include "scenario/names.h"
#include "widgets/event_policy.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

constexpr char kCheckArray[] = "chkDataShiro";
constexpr Range kByte{0, 255};
// The range of maxKokudaka moves in tens: 2550 is 255 steps of 10. The row pairs it with
// kTimesTen, so step and conversion have to change together.
constexpr int kMaxKokudakaStep = 10;
// chkDataShiro(0), (1) are the flags; (2)…(9) the attributes, behind the
// label "属性", and (10)…(17) the second attribute byte below them.
constexpr int kFlagBoxes = 2;
// Serves as both the number of boxes per attribute byte and the number of boxes on a line. Two
// flags plus two times eight attributes give the 18 check rows, 0 to 17.
constexpr int kAttributeBoxes = 8;
constexpr int kPickerColumns = 2;
// Counts pairs of caption and cell, so a line takes twice as many grid columns.
constexpr int kNumberColumns = 4;

// The second argument of a picker row is its index in the picker array, which is why kBushou
// appears twice, as members 3 and 4. Check indices must agree with the flag and attribute ranges
// above, because LayOut finds those boxes by number.
std::vector<BindingRow> ShiroRows() {
    const char* txt = "txtDataShiro";
    const char* chk = kCheckArray;
    return {
        PickerRow(PickerKind::kGundan, 1),
        PickerRow(PickerKind::kKuni, 0),
        PickerRow(PickerKind::kBushou, 3),
        PickerRow(PickerKind::kBushou, 4),
        NumberRow(txt, 0, "kokudaka", {0, 2550}),
        NumberRow(txt, 1, "commerce", {0, 200}),
        NumberRow(txt, 2, "peopleLoyalty", {0, 100}),
        NumberRow(txt, 3, "defense", kByte),
        NumberRow(txt, 4, "maxKokudaka", {0, 2550, kMaxKokudakaStep}, ValueConversion::kTimesTen),
        NumberRow(txt, 5, "maxCommerce", {0, 200}),
        NumberRow(txt, 6, "population", {0, 9999}),
        NumberRow(txt, 7, "conscription", {0, 9999}),
        NumberRow(txt, 8, "extra1", kByte),
        NumberRow(txt, 9, "extra2", {0, 65535}),
        NumberRow(txt, 10, "extra3", kByte),
        NumberRow(txt, 11, "extra4", kByte),
        ListRow("cmbDataShiro", 0, "troopQuality", Items(kTroopQualityItems)),
        ListRow("cmbDataShiro", 1, "title", Items(kShiroTitleItems)),
        CheckRow(chk, 0, "bigCastle"),
        CheckRow(chk, 1, "nameChanged"),
        CheckRow(chk, 2, "ikkou"),
        CheckRow(chk, 3, "kokusai"),
        CheckRow(chk, 4, "port"),
        CheckRow(chk, 5, "unknown1"),
        CheckRow(chk, 6, "horseBreeding"),
        CheckRow(chk, 7, "smithy"),
        CheckRow(chk, 8, "mainCastle"),
        CheckRow(chk, 9, "homeCastle"),
        CheckRow(chk, 10, "unknown2"),
        CheckRow(chk, 11, "unknown3"),
        CheckRow(chk, 12, "uprising"),
        CheckRow(chk, 13, "unknown4"),
        CheckRow(chk, 14, "unknown5"),
        CheckRow(chk, 15, "unknown6"),
        CheckRow(chk, 16, "goldMine"),
        CheckRow(chk, 17, "silverMine"),
    };
}

bool IsRow(const BindingRow& row, RowKind kind) { return row.kind == kind; }

}  // namespace

ShiroPanel::ShiroPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraDataShiro_(AddFrame("fraDataShiro", "城情報")),
      binder_(ctx.binder(), kShiroRecords, ctx.SelectedOf(NameList::kShiro), ShiroRows(), fraDataShiro_) {
    LayOut();
    // Redraws from the focused castle, even though edits go to the whole selection. With no castle
    // focused there is nothing to show and the boxes stay as they are.
    binder_.SetRecovery([this] {
        if (const std::optional<int> c = FocusedRecord(ctx.list(NameList::kShiro))) GSub_OutDataShiro(*c);
    });
    ShellControls& controls = ctx.controls;
    OnListClick(controls.lstShiroBushou, "lstShiroBushou_Click", [this] { lstShiroBushou_Click(); });
    OnButtonClick(controls.btnMoveBushou, "btnMoveBushou_Click", [this] { ShowMoveDialog(MoveMode::kMove); });
    OnButtonClick(controls.btnGetBushou, "btnGetBushou_Click", [this] { ShowMoveDialog(MoveMode::kCall); });
    // No general is selected yet; lstShiroBushou_Click enables the button once one is.
    controls.btnMoveBushou->setEnabled(false);
}

// Pickers two a line, numbers and the two lists four a line, then the check
// boxes: the flags, and the attribute bytes in two lines of eight.
void ShiroPanel::LayOut() {
    auto* grid = new QGridLayout(fraDataShiro_);
    binder_.LayOut(grid, kPickerColumns, [](const BindingRow& row) { return IsRow(row, RowKind::kPicker); });
    binder_.LayOut(grid, kNumberColumns, [](const BindingRow& row) { return IsRow(row, RowKind::kNumber); });
    binder_.LayOut(grid, kNumberColumns, [](const BindingRow& row) { return IsRow(row, RowKind::kList); });
    // The check boxes get a grid of their own, so their nine columns do not have to line up with
    // the caption and cell columns above.
    auto* checks = new QGridLayout;
    // Column 0 is left free for the label of the line below.
    for (int i = 0; i < kFlagBoxes; ++i) checks->addWidget(binder_.Cell(kCheckArray, i), 0, i + 1);
    checks->addWidget(new QLabel(QStringLiteral("属性"), fraDataShiro_), 1, 0);
    for (int i = 0; i < 2 * kAttributeBoxes; ++i) {
        // For i = 9 this places chkDataShiro(11) in row 2, column 2: the second box of the second
        // attribute byte.
        checks->addWidget(binder_.Cell(kCheckArray, kFlagBoxes + i), 1 + i / kAttributeBoxes, 1 + i % kAttributeBoxes);
    }
    // rowCount() is read after the three LayOut calls, so the checks land below their rows; the
    // span of 8 columns covers four pairs.
    grid->addLayout(checks, grid->rowCount(), 0, 1, 2 * kNumberColumns);
    KeepToTheTopLeft(grid);
}

void ShiroPanel::GSub_OutDataShiro(int c) {
    // The scope lasts through the refilling of the list, because lstShiroBushou_Click ignores
    // clicks while the form is busy.
    const DisplayBusyScope busy(ctx.form);
    binder_.Show(c);
    Sub_AddLstShiroBushou(c);
}

void ShiroPanel::Sub_AddLstShiroBushou(int c) {
    QListWidget* list = ctx.controls.lstShiroBushou;
    const typSCN& scn = ctx.document.scn();
    list->hide();
    list->clear();
    for (int g : GeneralsOfShiro(scn, c)) list->addItem(ToQt(ListLine(g, GFnc_GetBushouName(scn, g))));
    list->show();
    // Clearing the list dropped its selection, and the click handler that would update the button
    // is held off during a redraw.
    ctx.controls.btnMoveBushou->setEnabled(false);
}

void ShiroPanel::lstShiroBushou_Click() {
    if (ctx.form.gDisplayBusy) return;
    ctx.controls.btnMoveBushou->setEnabled(!GFnc_GetSelIndexes(ctx.controls.lstShiroBushou).empty());
}

// gMoveMode, then the modal dialog; its unload shows the castle again.
void ShiroPanel::ShowMoveDialog(MoveMode mode) {
    // The castle is fixed before the dialog opens, so the same one is redrawn afterwards. Without
    // a focused castle the last mode is kept too.
    const std::optional<int> c0 = FocusedRecord(ctx.list(NameList::kShiro));
    if (!c0) return;
    gMoveMode_ = mode;
    QListWidget* generals = ctx.controls.lstShiroBushou;
    // The selection is passed as a function, so the line numbers are read when the dialog's runner
    // calls it and not at this point.
    ctx.runMoveDialog(mode, *c0, [generals] { return SelectedLineNumbers(generals); });
    GSub_OutDataShiro(*c0);
}

// A blank answer ends the rename before the document is touched. When RenameShiro returns false,
// the name is searched for a character to report.
void ShiroPanel::GSub_ChangeLstShiro(int c) {
    const std::string name = AskName(ctx.platform, "城名を入力してください。", "城名変更", GFnc_GetShiroName(ctx.document.scn(), c));
    if (!name.empty() && !ctx.document.RenameShiro(c, name)) ShowRenameRefusal(ctx.platform, {name});
}

}  // namespace orvel::ui
