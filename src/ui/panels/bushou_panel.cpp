#include "panels/bushou_panel.h"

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
constexpr Range kWord{0, 65535};
constexpr int kTroopTypeNone = 4;  // "なし", shown for any troop type without an item
constexpr int kSkillColumns = 2;
constexpr int kSkillMargin = 6;
constexpr char kSkillBoxes[] = "Ginou";
constexpr auto kHighestFirst = BoxOrder::kHighestFirst;

// Where a row of 武将情報 stands: its line and column (a caption and its
// control), by the row's field, so the appearance tab's renamed table is
// placed alike. Unit aptitudes span two columns.
struct Placement {
    const char* field;
    int line;
    int column;
    int columnSpan = 1;
};

constexpr int kUnitLine = 3;      // 足軽, 騎馬, 鉄砲, 水軍 on lines 3..6
constexpr int kUnitLines = 4;
constexpr int kBusouColumn = 2;   // 大砲, 騎鉄, 鉄船 beside the first three
constexpr int kSkillColumn = 3;   // the frame 技能 beside all four
constexpr int kFlagLine = 13;

constexpr Placement kDetailPlacements[] = {
    {"politicsTalent", 0, 0}, {"politicsExp", 0, 1}, {"politicsApt", 0, 2}, {"charisma", 0, 3},
    {"warTalent", 1, 0}, {"warExp", 1, 1}, {"warApt", 1, 2}, {"ambition", 1, 3},
    {"intellectTalent", 2, 0}, {"intellectExp", 2, 1}, {"intellectApt", 2, 2},
    {"ashigaruApt", kUnitLine, 0, 2}, {"cannon", kUnitLine, kBusouColumn},
    {"cavalryApt", kUnitLine + 1, 0, 2}, {"cavalryGun", kUnitLine + 1, kBusouColumn},
    {"gunApt", kUnitLine + 2, 0, 2}, {"ironShip", kUnitLine + 2, kBusouColumn},
    {"navyApt", kUnitLine + 3, 0, 2},
    {"loyalty", 7, 0}, {"rank", 7, 1}, {"merit", 7, 2}, {"serviceYears", 7, 3},
    {"troopType", 8, 0}, {"soldiers", 8, 1}, {"training", 8, 2}, {"troopLoyalty", 8, 3},
    {"birthYear", 9, 0}, {"lineage", 9, 1}, {"parentFace", 9, 2}, {"wife", 9, 3},
    {"thinking", 10, 0}, {"affinity", 10, 1}, {"duty", 10, 2},
    {"independence", 11, 0}, {"bravery", 11, 1}, {"lifespan", 11, 2}, {"faceNo", 11, 3},
    {"occupation", 12, 0}, {"speech", 12, 1}, {"status", 12, 2}, {"sex", 12, 3},
};

constexpr const char* kFlagFields[] = {"metFlag", "grudgeFlag", "betrayFlag", "actedFlag", "flag0"};

const BindingRow& RowOf(const Binder& binder, std::string_view field) {
    for (const BindingRow& row : binder.rows()) {
        if (row.field == field) return row;
    }
    throw OrvelError("武将の表に " + std::string(field) + " はありません", "LayOutBushouFrames");
}

// A caption and its control; a check box is its own caption and takes both cells.
void Place(QGridLayout* grid, const Binder& binder, const Placement& place) {
    const BindingRow& row = RowOf(binder, place.field);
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
    auto* boxes = new QHBoxLayout;
    for (const char* field : kFlagFields) {
        const BindingRow& row = RowOf(binder, field);
        boxes->addWidget(binder.Cell(row.control, row.index));
    }
    boxes->addStretch();
    grid->addLayout(boxes, kFlagLine, 1, 1, 2 * kSkillColumn + 1);
}

// A row's controls that Tab visits, left to right as its cell shows them.
void AppendFocusable(std::vector<QWidget*>& chain, QWidget* cell) {
    if (cell->focusPolicy() & Qt::TabFocus) chain.push_back(cell);
    for (QWidget* child : cell->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() & Qt::TabFocus) chain.push_back(child);
    }
}

void AppendRow(std::vector<QWidget*>& chain, const Binder& binder, const BindingRow& row) {
    AppendFocusable(chain, binder.Cell(row.control, row.index));
}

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
        NumberRow(txt, 0, "政才", "politicsTalent", kTalent),
        NumberRow(txt, 3, "政熟", "politicsExp", kExperience),
        GroupRow("chkSeiteki", "政適", "politicsApt", kAptGrades, kHighestFirst),
        NumberRow(txt, 6, "魅力", "charisma", kTalent),
        NumberRow(txt, 1, "戦才", "warTalent", kTalent),
        NumberRow(txt, 4, "戦熟", "warExp", kExperience),
        GroupRow("chkSenteki", "戦適", "warApt", kAptGrades, kHighestFirst),
        NumberRow(txt, 7, "野望", "ambition", kTalent),
        NumberRow(txt, 2, "智才", "intellectTalent", kTalent),
        NumberRow(txt, 5, "智熟", "intellectExp", kExperience),
        GroupRow("chkChiteki", "智適", "intellectApt", kAptGrades, kHighestFirst),
        GroupRow("chkAshigaru", "足軽", "ashigaruApt", kUnitGrades, kHighestFirst),
        CheckRow("chkBusou", 0, "大砲", "cannon"),
        GroupRow("chkKiba", "騎馬", "cavalryApt", kUnitGrades, kHighestFirst),
        CheckRow("chkBusou", 1, "騎鉄", "cavalryGun"),
        GroupRow("chkTeppou", "鉄砲", "gunApt", kUnitGrades, kHighestFirst),
        CheckRow("chkBusou", 2, "鉄船", "ironShip"),
        GroupRow("chkSuigun", "水軍", "navyApt", kUnitGrades, kHighestFirst),
        NumberRow(txt, 8, "忠誠", "loyalty", {0, 100}),
        ListRow(cmb, 0, "身分", "rank", Items(kRankItems)),
        NumberRow(txt, 9, "勲功", "merit", {0, 999}),
        NumberRow(txt, 10, "仕官", "serviceYears", kByte),
        ListRow(cmb, 1, "兵態", "troopType", Items(kTroopTypeItems), ValueConversion::kNone, kTroopTypeNone),
        NumberRow(txt, 11, "兵数", "soldiers", {0, 100}),
        NumberRow(txt, 12, "訓練", "training", {0, 200}),
        NumberRow(txt, 13, "兵忠", "troopLoyalty", {0, 100}),
        NumberRow(txt, 14, "生年", "birthYear", {kYearBase, kLastYear}, ValueConversion::kYear),
        NumberRow(txt, 15, "血筋", "lineage", kByte),
        NumberRow(txt, 16, "親顔", "parentFace", kWord),
        NumberRow(txt, 17, "妻", "wife", kByte),
        NumberRow(txt, 18, "思考", "thinking", {0, 7}),
        NumberRow(txt, 19, "相性", "affinity", {0, 15}),
        NumberRow(txt, 20, "義理", "duty", {0, 15}),
        NumberRow(txt, 21, "独立", "independence", {0, 3}),
        NumberRow(txt, 22, "勇猛", "bravery", {0, 7}),
        NumberRow(txt, 23, "寿命", "lifespan", {0, 7}),
        NumberRow(txt, 24, "顔番号", "faceNo", kWord),
        ListRow(cmb, 2, "職業", "occupation", Items(kOccupationItems)),
        ListRow(cmb, 3, "口調", "speech", Items(kSpeechItems)),
        ListRow(cmb, 4, "状態", "status", Items(kStatusItems)),
        ListRow(cmb, 5, "性別", "sex", Items(kSexItems)),
        CheckRow("chkFlag", 0, "会見", "metFlag"),
        CheckRow("chkFlag", 1, "遺恨", "grudgeFlag"),
        CheckRow("chkFlag", 2, "内応", "betrayFlag"),
        CheckRow("chkFlag", 3, "行動", "actedFlag"),
        CheckRow("chkFlag", 4, "？", "flag0"),
        CheckRow("chkGinou", 0, "挑発", "skillChouhatsu"),
        CheckRow("chkGinou", 1, "焼討", "skillYakiuchi"),
        CheckRow("chkGinou", 2, "弁舌", "skillBenzetsu"),
        CheckRow("chkGinou", 3, "流言", "skillRyuugen"),
        CheckRow("chkGinou", 4, "煽動", "skillSendou"),
        CheckRow("chkGinou", 5, "流出", "skillRyuushutsu"),
        CheckRow("chkGinou", 6, "暗殺", "skillAnsatsu"),
        CheckRow("chkGinou", 7, "一喝", "skillIkkatsu"),
    };
}

void LayOutBushouFrames(const Binder& binder, QGroupBox* affiliation, QGroupBox* details, QGroupBox* skills) {
    const auto isPicker = [](const BindingRow& row) { return row.kind == RowKind::kPicker; };
    const auto isSkill = [](const BindingRow& row) { return row.control.ends_with(kSkillBoxes); };
    // The few pickers take their height only; 武将情報 gets the rest.
    affiliation->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* pickers = new QGridLayout(affiliation);
    binder.LayOut(pickers, 2, isPicker);
    KeepToTheTopLeft(pickers);
    auto* skillGrid = new QGridLayout(skills);
    // Tight enough to stand beside the four unit lines without stretching the last.
    skillGrid->setContentsMargins(kSkillMargin, 0, kSkillMargin, 0);
    skillGrid->setVerticalSpacing(0);
    binder.LayOut(skillGrid, kSkillColumns, isSkill);
    KeepToTheTopLeft(skillGrid);

    auto* grid = new QGridLayout(details);
    for (const Placement& place : kDetailPlacements) Place(grid, binder, place);
    grid->addWidget(skills, kUnitLine, 2 * kSkillColumn, kUnitLines, 2, Qt::AlignTop);
    PlaceFlags(grid, binder, details);
    KeepToTheTopLeft(grid);
}

std::vector<QWidget*> BushouTabChain(const Binder& binder) {
    std::vector<QWidget*> chain;
    for (const BindingRow& row : binder.rows()) {
        if (row.kind == RowKind::kPicker) AppendRow(chain, binder, row);
    }
    bool skillsAdded = false;
    for (const Placement& place : kDetailPlacements) {
        if (!skillsAdded && place.line >= kUnitLine + kUnitLines) {
            for (const BindingRow& row : binder.rows()) {
                if (row.control.ends_with(kSkillBoxes)) AppendRow(chain, binder, row);
            }
            skillsAdded = true;
        }
        AppendRow(chain, binder, RowOf(binder, place.field));
    }
    for (const char* field : kFlagFields) AppendRow(chain, binder, RowOf(binder, field));
    return chain;
}

QGroupBox* SkillFrame(QGroupBox* details, const char* name, int index) {
    return MakeGroup(details, name, "技能", index);
}

BushouPanel::BushouPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraDataBushou_{AddFrame("fraDataBushou", 0, "所属情報"), AddFrame("fraDataBushou", 1, "武将情報")},
      binder_(ctx.binder(), kBushouRecords, ctx.SelectedOf(NameList::kBushou), BushouRows(), fraDataBushou_[1]) {
    fraDataBushou_[2] = SkillFrame(fraDataBushou_[1], "fraDataBushou", 2);
    LayOutBushouFrames(binder_, fraDataBushou_[0], fraDataBushou_[1], fraDataBushou_[2]);
    binder_.SetRecovery([this] {
        if (const std::optional<int> n = FocusedRecord(ctx.list(NameList::kBushou))) GSub_OutDataBushou(*n);
    });
}

void BushouPanel::GSub_OutDataBushou(int n) {
    const DisplayBusyScope busy(ctx.form);
    binder_.Show(n);
    EnableSelectionButtons(ctx, NameList::kBushou);
}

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
    GSub_ClearSelList(list);
    if (n < 1 || n > list->count()) return;
    ctx.controls.tabORVEL->setCurrentIndex(kBushouTab);
    SelectOnly(list, n);
}

}  // namespace orvel::ui
