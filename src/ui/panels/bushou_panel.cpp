#include "panels/bushou_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "panels/rename.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

constexpr int kBushouTab = 1;  // "武将", second tab of tabORVEL
constexpr Range kTalent{1, 110};
constexpr Range kExperience{0, 2000};
constexpr Range kByte{0, 255};
constexpr Range kWord{0, 65535};
constexpr int kTroopTypeNone = 4;  // "なし", shown for any troop type without an item
constexpr int kDetailColumns = 4;
constexpr int kSkillColumns = 4;
constexpr char kSkillBoxes[] = "Ginou";

const std::vector<std::string> kAptGrades{"C", "B", "A"};
const std::vector<std::string> kUnitGrades{"E", "D", "C", "B", "A", "S"};

}  // namespace

std::vector<BindingRow> BushouRows() {
    const char* txt = "txtDataBushou";
    const char* cmb = "cmbDataBushou";
    return {
        PickerRow(PickerKind::kDaimyou, 3, "daimyou"),
        PickerRow(PickerKind::kGundan, 2, "gundan"),
        PickerRow(PickerKind::kShiro, 10, "shiro"),
        PickerRow(PickerKind::kDaimyou, 4, "betrayDaimyou"),
        NumberRow(txt, 0, "政才", "politicsTalent", kTalent),
        NumberRow(txt, 3, "政熟", "politicsExp", kExperience),
        GroupRow("chkSeiteki", "政適", "politicsApt", kAptGrades),
        NumberRow(txt, 6, "魅力", "charisma", kTalent),
        NumberRow(txt, 1, "戦才", "warTalent", kTalent),
        NumberRow(txt, 4, "戦熟", "warExp", kExperience),
        GroupRow("chkSenteki", "戦適", "warApt", kAptGrades),
        NumberRow(txt, 7, "野望", "ambition", kTalent),
        NumberRow(txt, 2, "智才", "intellectTalent", kTalent),
        NumberRow(txt, 5, "智熟", "intellectExp", kExperience),
        GroupRow("chkChiteki", "智適", "intellectApt", kAptGrades),
        CheckRow("chkBusou", 0, "大砲", "cannon"),
        GroupRow("chkAshigaru", "足軽", "ashigaruApt", kUnitGrades),
        GroupRow("chkKiba", "騎馬", "cavalryApt", kUnitGrades),
        CheckRow("chkBusou", 1, "騎鉄", "cavalryGun"),
        CheckRow("chkBusou", 2, "鉄船", "ironShip"),
        GroupRow("chkTeppou", "鉄砲", "gunApt", kUnitGrades),
        GroupRow("chkSuigun", "水軍", "navyApt", kUnitGrades),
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
    const auto layOut = [&](QGroupBox* frame, int columns, const std::function<bool(const BindingRow&)>& which) {
        auto* grid = new QGridLayout(frame);
        binder.LayOut(grid, columns, which);
        KeepToTheTopLeft(grid);
    };
    layOut(affiliation, 2, isPicker);
    layOut(details, kDetailColumns, [&](const BindingRow& row) { return !isPicker(row) && !isSkill(row); });
    layOut(skills, kSkillColumns, isSkill);
}

BushouPanel::BushouPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraDataBushou_{AddFrame("fraDataBushou", 0, "所属情報"), AddFrame("fraDataBushou", 1, "武将情報"),
                     AddFrame("fraDataBushou", 2, "技能")},
      binder_(ctx.binder(), kBushouRecords, ctx.SelectedOf(NameList::kBushou), BushouRows(), fraDataBushou_[1]) {
    LayOutBushouFrames(binder_, fraDataBushou_[0], fraDataBushou_[1], fraDataBushou_[2]);
    binder_.SetRecovery([this] {
        if (const std::optional<int> n = FocusedRecord(ctx.list(NameList::kBushou))) GSub_OutDataBushou(*n);
    });
}

void BushouPanel::GSub_OutDataBushou(int n) {
    const DisplayBusyScope busy(ctx.form);
    binder_.Show(n);
    const bool selected = !SelectedRecords(ctx.list(NameList::kBushou)).empty();
    ctx.controls.btnClear[3]->setEnabled(selected);
    ctx.controls.btnImport[1]->setEnabled(selected);
    ctx.controls.btnExport[1]->setEnabled(selected);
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
    ctx.document.RenameBushou(n, newFamily, newGiven);
}

void BushouPanel::GSub_SelectBushou(int n) {
    QListWidget* list = ctx.list(NameList::kBushou);
    GSub_ClearSelList(list);
    if (n < 1 || n > list->count()) return;
    ctx.controls.tabORVEL->setCurrentIndex(kBushouTab);
    SelectOnly(list, n);
}

}  // namespace orvel::ui
