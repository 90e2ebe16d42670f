/*
 * Builds and runs the panel that edits one general, driven by a single table of rows. BushouRows
 * ties each field to a control, its limits and mostly a place; the binder makes the controls from
 * it, LayOutBushouFrames puts them into three frames, and BushouTabChain derives the Tab order
 * from the same places. The layout and chain functions take a binder rather than the panel, so
 * another table with the same places can use them. At run time the panel shows a record through
 * the binder, asks for new names and selects a general in the list.
 */
#include "panels/bushou_panel.h"

#include <algorithm>
#include <utility>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "archive/error.h"
#include "panels/rename.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

namespace {

constexpr int kBushouTab = 1;  // "武将", second tab of tabORVEL
constexpr Range kTalent{1, 110};
constexpr Range kExperience{0, 2000};
constexpr Range kByte{0, 255};
// The full span of an unsigned 16-bit number, as kByte is that of an 8-bit one.
constexpr Range kWord{0, 65535};
constexpr int kTroopTypeNone = 4;  // "なし", shown for any troop type without an item
constexpr int kSkillColumns = 2;
constexpr int kSkillMargin = 6;
constexpr int kPickerLineSpacing = 2;
constexpr char kSkillBoxes[] = "Ginou";
constexpr auto kHighestFirst = BoxOrder::kHighestFirst;

constexpr int kUnitLine = 3;      // 足軽, 騎馬, 鉄砲, 水軍 on lines 3..6
constexpr int kUnitLines = 4;
constexpr int kBusouColumn = 2;   // 大砲, 騎鉄, 鉄船 beside the first three
constexpr int kSkillColumn = 3;   // the frame 技能 beside all four
constexpr int kFlagLine = 13;


// The rows of 武将情報 that carry a place, in line and column order: those of
// the grid, or those of the flag line. The appearance tab's renamed table
// carries the same places.
std::vector<const BindingRow*> PlacedRows(const Binder& binder, bool flagLine) {
    // The result points at the binder's rows instead of copying them, so it must not outlive them.
    std::vector<const BindingRow*> rows;
    for (const BindingRow& row : binder.rows()) {
        if (row.place && (row.place->line == kFlagLine) == flagLine) rows.push_back(&row);
    }
    // Pairs compare by line, then by column: (3, 0) comes before (3, 2), and that before (4, 0).
    // Rows at an equal place keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [](const BindingRow* a, const BindingRow* b) {
        return std::pair(a->place->line, a->place->column) < std::pair(b->place->line, b->place->column);
    });
    return rows;
}

// A caption and its control; a check box is its own caption and takes both cells.
void Place(QGridLayout* grid, const Binder& binder, const BindingRow& row) {
    const GridPlace& place = *row.place;
    // One place column is two grid columns, caption and control. The 足軽 row at column 0 with span
    // 2 has its caption in grid column 0 and its control in 1 to 3 (2 * 2 - 1 = 3 cells), so the
    // check box at place column 2 starts free at grid column 4.
    const int column = 2 * place.column;
    if (row.kind == RowKind::kCheck) {
        grid->addWidget(binder.Cell(row.control, row.index), place.line, column, 1, 2);
        return;
    }
    grid->addWidget(binder.Caption(row.control, row.index), place.line, column);
    grid->addWidget(binder.Cell(row.control, row.index), place.line, column + 1, 1, 2 * place.columnSpan - 1);
}

// "フラグ" and its five boxes on the last line.
void PlaceFlags(QGridLayout* grid, const Binder& binder, QWidget* frame) {
    grid->addWidget(new QLabel(QStringLiteral("フラグ"), frame), kFlagLine, 0);
    // The boxes share one nested layout because five flags do not fit four place columns: the
    // fifth, at column 4, would open grid columns 8 and 9. Here their columns give the order only.
    auto* boxes = new QHBoxLayout;
    for (const BindingRow* row : PlacedRows(binder, true)) boxes->addWidget(binder.Cell(row->control, row->index));
    // Takes up the spare width on the right, so the boxes stay together at the left.
    boxes->addStretch();
    // Starts beside the caption and spans 2 * 3 + 1 = 7 cells, grid columns 1 to 7, the full width
    // of the four place columns.
    grid->addLayout(boxes, kFlagLine, 1, 1, 2 * kSkillColumn + 1);
}

// A row's controls that Tab visits, left to right as its cell shows them.
void AppendFocusable(std::vector<QWidget*>& chain, QWidget* cell) {
    // The policy is a set of bits, so StrongFocus and WheelFocus pass as well, while ClickFocus
    // and NoFocus do not.
    if (cell->focusPolicy() & Qt::TabFocus) chain.push_back(cell);
    // Looks one level down only. Children come in the order of the cell's child list, not by
    // position, so left to right holds as long as they were added in that order.
    for (QWidget* child : cell->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() & Qt::TabFocus) chain.push_back(child);
    }
}

void AppendRow(std::vector<QWidget*>& chain, const Binder& binder, const BindingRow& row) {
    AppendFocusable(chain, binder.Cell(row.control, row.index));
}

// Listed from the lowest grade up; the rows using either list ask for kHighestFirst.
const std::vector<std::string> kAptGrades{"C", "B", "A"};
const std::vector<std::string> kUnitGrades{"E", "D", "C", "B", "A", "S"};

}  // namespace

std::vector<BindingRow> BushouRows() {
    const char* txt = "txtDataBushou";
    const char* cmb = "cmbDataBushou";
    return {
        PickerRow(PickerKind::kDaimyou, 3),
        PickerRow(PickerKind::kGundan, 2),
        PickerRow(PickerKind::kShiro, 10),
        PickerRow(PickerKind::kDaimyou, 4),
        At(NumberRow(txt, 0, "politicsTalent", kTalent), 0, 0),
        At(NumberRow(txt, 3, "politicsExp", kExperience), 0, 1),
        At(GroupRow("chkSeiteki", "politicsApt", kAptGrades, kHighestFirst), 0, 2),
        At(NumberRow(txt, 6, "charisma", kTalent), 0, 3),
        At(NumberRow(txt, 1, "warTalent", kTalent), 1, 0),
        At(NumberRow(txt, 4, "warExp", kExperience), 1, 1),
        At(GroupRow("chkSenteki", "warApt", kAptGrades, kHighestFirst), 1, 2),
        At(NumberRow(txt, 7, "ambition", kTalent), 1, 3),
        At(NumberRow(txt, 2, "intellectTalent", kTalent), 2, 0),
        At(NumberRow(txt, 5, "intellectExp", kExperience), 2, 1),
        At(GroupRow("chkChiteki", "intellectApt", kAptGrades, kHighestFirst), 2, 2),
        At(GroupRow("chkAshigaru", "ashigaruApt", kUnitGrades, kHighestFirst), kUnitLine, 0, 2),
        At(CheckRow("chkBusou", 0, "cannon"), kUnitLine, kBusouColumn),
        At(GroupRow("chkKiba", "cavalryApt", kUnitGrades, kHighestFirst), kUnitLine + 1, 0, 2),
        At(CheckRow("chkBusou", 1, "cavalryGun"), kUnitLine + 1, kBusouColumn),
        At(GroupRow("chkTeppou", "gunApt", kUnitGrades, kHighestFirst), kUnitLine + 2, 0, 2),
        At(CheckRow("chkBusou", 2, "ironShip"), kUnitLine + 2, kBusouColumn),
        At(GroupRow("chkSuigun", "navyApt", kUnitGrades, kHighestFirst), kUnitLine + 3, 0, 2),
        At(NumberRow(txt, 8, "loyalty", {0, 100}), 7, 0),
        At(ListRow(cmb, 0, "rank", Items(kRankItems)), 7, 1),
        At(NumberRow(txt, 9, "merit", {0, 999}), 7, 2),
        At(NumberRow(txt, 10, "serviceYears", kByte), 7, 3),
        At(ListRow(cmb, 1, "troopType", Items(kTroopTypeItems), ValueConversion::kNone, kTroopTypeNone), 8, 0),
        At(NumberRow(txt, 11, "soldiers", {0, 100}), 8, 1),
        At(NumberRow(txt, 12, "training", {0, 200}), 8, 2),
        At(NumberRow(txt, 13, "troopLoyalty", {0, 100}), 8, 3),
        At(NumberRow(txt, 14, "birthYear", {kYearBase, kLastYear}, ValueConversion::kYear), 9, 0),
        At(NumberRow(txt, 15, "lineage", kByte), 9, 1),
        At(NumberRow(txt, 16, "parentFace", kWord), 9, 2),
        At(NumberRow(txt, 17, "wife", kByte), 9, 3),
        At(NumberRow(txt, 18, "thinking", {0, 7}), 10, 0),
        At(NumberRow(txt, 19, "affinity", {0, 15}), 10, 1),
        At(NumberRow(txt, 20, "duty", {0, 15}), 10, 2),
        At(NumberRow(txt, 21, "independence", {0, 3}), 11, 0),
        At(NumberRow(txt, 22, "bravery", {0, 7}), 11, 1),
        At(NumberRow(txt, 23, "lifespan", {0, 7}), 11, 2),
        At(NumberRow(txt, 24, "faceNo", kWord), 11, 3),
        At(ListRow(cmb, 2, "occupation", Items(kOccupationItems)), 12, 0),
        At(ListRow(cmb, 3, "speech", Items(kSpeechItems)), 12, 1),
        At(ListRow(cmb, 4, "status", Items(kStatusItems)), 12, 2),
        At(ListRow(cmb, 5, "sex", Items(kSexItems)), 12, 3),
        At(CheckRow("chkFlag", 0, "metFlag"), kFlagLine, 0),
        At(CheckRow("chkFlag", 1, "grudgeFlag"), kFlagLine, 1),
        At(CheckRow("chkFlag", 2, "betrayFlag"), kFlagLine, 2),
        At(CheckRow("chkFlag", 3, "actedFlag"), kFlagLine, 3),
        At(CheckRow("chkFlag", 4, "flag0"), kFlagLine, 4),
        CheckRow("chkGinou", 0, "skillChouhatsu"),
        CheckRow("chkGinou", 1, "skillYakiuchi"),
        CheckRow("chkGinou", 2, "skillBenzetsu"),
        CheckRow("chkGinou", 3, "skillRyuugen"),
        CheckRow("chkGinou", 4, "skillSendou"),
        CheckRow("chkGinou", 5, "skillRyuushutsu"),
        CheckRow("chkGinou", 6, "skillAnsatsu"),
        CheckRow("chkGinou", 7, "skillIkkatsu"),
    };
}

void LayOutBushouFrames(const Binder& binder, QGroupBox* affiliation, QGroupBox* details, QGroupBox* skills) {
    const auto isPicker = [](const BindingRow& row) { return row.kind == RowKind::kPicker; };
    // Compares the end of the name only, so a table whose skill boxes have a different beginning
    // to their names is recognised too.
    const auto isSkill = [](const BindingRow& row) { return row.control.ends_with(kSkillBoxes); };
    // Every other row stands on the grid: one without a place would never be shown.
    for (const BindingRow& row : binder.rows()) {
        // Runs before any layout is made, so a faulty table throws with the three frames still
        // untouched.
        if (!row.place && !isPicker(row) && !isSkill(row)) {
            throw OrvelError("武将の表の " + row.field + " に置き場所がありません", "LayOutBushouFrames");
        }
    }
    // The few pickers take their height only; 武将情報 gets the rest.
    affiliation->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* pickers = new QGridLayout(affiliation);
    // Close together: every pixel counts on a 768-pixel screen.
    pickers->setVerticalSpacing(kPickerLineSpacing);
    binder.LayOut(pickers, 2, isPicker);
    KeepToTheTopLeft(pickers);
    auto* skillGrid = new QGridLayout(skills);
    // Tight enough to stand beside the four unit lines without stretching the last.
    skillGrid->setContentsMargins(kSkillMargin, 0, kSkillMargin, 0);
    skillGrid->setVerticalSpacing(0);
    // Eight skills in two columns make four lines, as many as the unit lines the frame stands
    // beside.
    binder.LayOut(skillGrid, kSkillColumns, isSkill);
    KeepToTheTopLeft(skillGrid);

    auto* grid = new QGridLayout(details);
    for (const BindingRow* row : PlacedRows(binder, false)) Place(grid, binder, *row);
    grid->addWidget(skills, kUnitLine, 2 * kSkillColumn, kUnitLines, 2, Qt::AlignTop);
    PlaceFlags(grid, binder, details);
    KeepToTheTopLeft(grid);
}

// Pickers come first, then the grid in reading order with the skills let in after the unit lines,
// and the flags last. A row may add several widgets, or none if nothing in it takes Tab.
std::vector<QWidget*> BushouTabChain(const Binder& binder) {
    std::vector<QWidget*> chain;
    for (const BindingRow& row : binder.rows()) {
        if (row.kind == RowKind::kPicker) AppendRow(chain, binder, row);
    }
    bool skillsAdded = false;
    for (const BindingRow* placed : PlacedRows(binder, false)) {
        if (!skillsAdded && placed->place->line >= kUnitLine + kUnitLines) {
            for (const BindingRow& row : binder.rows()) {
                if (row.control.ends_with(kSkillBoxes)) AppendRow(chain, binder, row);
            }
            skillsAdded = true;
        }
        AppendRow(chain, binder, *placed);
    }
    for (const BindingRow* flag : PlacedRows(binder, true)) AppendRow(chain, binder, *flag);
    return chain;
}

// The frame is a child of the details frame because it takes cells in that frame's grid.
QGroupBox* SkillFrame(QGroupBox* details, const char* name, int index) {
    return MakeGroup(details, name, "技能", index);
}

// The binder is given fraDataBushou_[1], and members are initialised in order of declaration, so
// the frames must be declared before binder_ in the class.
BushouPanel::BushouPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraDataBushou_{AddFrame("fraDataBushou", 0, "所属情報"), AddFrame("fraDataBushou", 1, "武将情報")},
      binder_(ctx.binder(), kBushouRecords, ctx.SelectedOf(NameList::kBushou), BushouRows(), fraDataBushou_[1]) {
    // The third frame needs the second as its parent and is made here; until then its entry is
    // empty, so the layout has to follow.
    fraDataBushou_[2] = SkillFrame(fraDataBushou_[1], "fraDataBushou", 2);
    LayOutBushouFrames(binder_, fraDataBushou_[0], fraDataBushou_[1], fraDataBushou_[2]);
    // Shows the record of the focused list entry again; without a focused entry it does nothing.
    binder_.SetRecovery([this] {
        if (const std::optional<int> n = FocusedRecord(ctx.list(NameList::kBushou))) GSub_OutDataBushou(*n);
    });
}

void BushouPanel::GSub_OutDataBushou(int n) {
    // Lives to the end of the method, so it covers both the filling of the controls and the update
    // of the buttons.
    const DisplayBusyScope busy(ctx.form);
    binder_.Show(n);
    EnableSelectionButtons(ctx, NameList::kBushou);
}

// The document is touched only after both answers are in: an empty family or given name ends the
// renaming with nothing stored, even if the other was typed. The two names go to the document in
// one call, and a refusal is reported with the names as entered.
void BushouPanel::GSub_ChangeLstBushou(int n) {
    std::string family;
    std::string given;
    GFnc_GetBushouName(ctx.document.scn(), n, &family, &given);
    const char* title = "武将名変更";
    const std::string newFamily = AskName(ctx.platform, "武将の姓を入力してください。", title, family);
    if (newFamily.empty()) return;
    const std::string newGiven = AskName(ctx.platform, "武将の名を入力してください。", title, given);
    if (newGiven.empty()) return;
    if (!ctx.document.RenameBushou(n, newFamily, newGiven)) ShowRenameRefusal(ctx.platform, {newFamily, newGiven});
}

void BushouPanel::GSub_SelectBushou(int n) {
    QListWidget* list = ctx.list(NameList::kBushou);
    // Clearing comes before the range test, so a number such as 0, or one past the list's end,
    // leaves nothing selected and the main tab as it was.
    GSub_ClearSelList(list);
    if (n < 1 || n > list->count()) return;
    ctx.controls.tabORVEL->setCurrentIndex(kBushouTab);
    SelectOnly(list, n);
}

}  // namespace orvel::ui
