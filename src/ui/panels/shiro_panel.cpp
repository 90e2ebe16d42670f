#include "panels/shiro_panel.h"

#include <QListWidget>
#include <QPushButton>

#include "operations/list_lines.h"
#include "panels/rename.h"
#include "scenario/names.h"
#include "widgets/list_helpers.h"
#include "widgets/qt_text.h"

namespace orvel::ui {

namespace {

constexpr Range kByte{0, 255};
constexpr int kMaxKokudakaStep = 10;

std::vector<BindingRow> ShiroRows() {
    const char* txt = "txtDataShiro";
    const char* chk = "chkDataShiro";
    return {
        PickerRow(PickerKind::kGundan, 1, "gundan"),
        PickerRow(PickerKind::kKuni, 0, "kuni"),
        PickerRow(PickerKind::kBushou, 3, "lord"),
        PickerRow(PickerKind::kBushou, 4, "ronin"),
        NumberRow(txt, 0, "石高", "kokudaka", {0, 2550}),
        NumberRow(txt, 1, "商業", "commerce", {0, 200}),
        NumberRow(txt, 2, "民忠", "peopleLoyalty", {0, 100}),
        NumberRow(txt, 3, "城郭", "defense", kByte),
        NumberRow(txt, 4, "最石", "maxKokudaka", {0, 2550, kMaxKokudakaStep}, ValueConversion::kTimesTen),
        NumberRow(txt, 5, "最商", "maxCommerce", {0, 200}),
        NumberRow(txt, 6, "人口", "population", {0, 9999}),
        NumberRow(txt, 7, "徴兵", "conscription", {0, 9999}),
        NumberRow(txt, 8, "？1", "extra1", kByte),
        NumberRow(txt, 9, "？2", "extra2", {0, 65535}),
        NumberRow(txt, 10, "？3", "extra3", kByte),
        NumberRow(txt, 11, "？4", "extra4", kByte),
        ListRow("cmbDataShiro", 0, "兵質", "troopQuality", Items(kTroopQualityItems)),
        ListRow("cmbDataShiro", 1, "城称", "title", Items(kShiroTitleItems)),
        CheckRow(chk, 0, "巨城", "bigCastle"),
        CheckRow(chk, 1, "城名変更", "nameChanged"),
        // 属性
        CheckRow(chk, 2, "一向", "ikkou"),
        CheckRow(chk, 3, "国際", "kokusai"),
        CheckRow(chk, 4, "港", "port"),
        CheckRow(chk, 5, "？１", "unknown1"),
        CheckRow(chk, 6, "馬産", "horseBreeding"),
        CheckRow(chk, 7, "鍛冶", "smithy"),
        CheckRow(chk, 8, "本城", "mainCastle"),
        CheckRow(chk, 9, "居城", "homeCastle"),
        CheckRow(chk, 10, "？２", "unknown2"),
        CheckRow(chk, 11, "？３", "unknown3"),
        CheckRow(chk, 12, "一揆", "uprising"),
        CheckRow(chk, 13, "？４", "unknown4"),
        CheckRow(chk, 14, "？５", "unknown5"),
        CheckRow(chk, 15, "？６", "unknown6"),
        CheckRow(chk, 16, "金山", "goldMine"),
        CheckRow(chk, 17, "銀山", "silverMine"),
    };
}

}  // namespace

ShiroPanel::ShiroPanel(PanelContext& context, QWidget* area)
    : TablePanel(context, area, "fraDataShiro", "城情報", kShiroRecords, context.SelectedOf(NameList::kShiro),
                 ShiroRows(), 4) {
    binder_.SetRecovery([this] {
        if (const std::optional<int> c = FocusedRecord(ctx.list(NameList::kShiro))) GSub_OutDataShiro(*c);
    });
}

void ShiroPanel::GSub_OutDataShiro(int c) {
    const DisplayBusyScope busy(ctx.form);
    binder_.Show(c);
    Sub_AddLstShiroBushou(c);
}

// Every general whose castle is c, whatever his status.
void ShiroPanel::Sub_AddLstShiroBushou(int c) {
    QListWidget* list = ctx.controls.lstShiroBushou;
    const typSCN& scn = ctx.document.scn();
    list->clear();
    for (int g = 1; g <= kBushouCount; ++g) {
        if (scn.bso(g).shiro == c) list->addItem(ToQt(ListLine(g, GFnc_GetBushouName(scn, g))));
    }
    ctx.controls.btnMoveBushou->setEnabled(false);
}

void ShiroPanel::GSub_ChangeLstShiro(int c) {
    const std::string name = AskName(ctx.platform, "城名を入力してください。", "城名変更", GFnc_GetShiroName(ctx.document.scn(), c));
    if (!name.empty()) ctx.document.RenameShiro(c, name);
}

}  // namespace orvel::ui
