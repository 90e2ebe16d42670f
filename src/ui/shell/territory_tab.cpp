/*
 * Stacks the map above a tab widget and fills its five pages, each a row that starts with one or
 * more list columns and ends with a panel. Buttons, frames and the extra list go into the shared
 * ShellControls, whereas the map, page frames and panels are kept as members. The page frames are
 * created first in one loop, and the blocks after it pick them by index.
 */
#include "shell/territory_tab.h"

#include <QListWidget>
#include <QTabWidget>

#include "map/territory_map_view.h"
#include "panels/daimyou_panel.h"
#include "panels/gaikou_panel.h"
#include "panels/gundan_panel.h"
#include "panels/kuni_panel.h"
#include "panels/shiro_panel.h"
#include "shell/name_lists.h"
#include "shell/tab_page.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

namespace {

constexpr const char* kDetailCaptions[] = {"大名", "軍団", "城", "国", "外交"};

}  // namespace

TerritoryTab::TerritoryTab(PanelContext& context, NameLists& lists, QWidget* page) {
    ShellControls& controls = context.controls;
    auto* layout = new QVBoxLayout(page);
    controls.fraMap = MakeFrame(page, "fraMap");
    map = new TerritoryMap(context, controls.fraMap);
    // Stretch 0 here and 1 on the tabs gives spare height to the tabs, and the map stays centred.
    layout->addWidget(controls.fraMap, 0, Qt::AlignHCenter);
    controls.tabDetail = new QTabWidget(page);
    controls.tabDetail->setObjectName(QStringLiteral("tabDetail"));
    layout->addWidget(controls.tabDetail, 1);
    for (std::size_t i = 0; i < fraDetail.size(); ++i) {
        // Object numbers start at 1 and the array at 0, so fraDetail[4] is created with number 5.
        // Captions are read by the same index, so their order must match the page blocks below.
        fraDetail[i] = MakeFrame(controls.tabDetail, "fraDetail", static_cast<int>(i) + 1);
        controls.tabDetail->addTab(fraDetail[i], QString::fromUtf8(kDetailCaptions[i]));
    }

    QWidget* page1 = fraDetail[0];
    QHBoxLayout* row1 = Columns(page1);
    // The chained assignment fills the shared slot and keeps a local pointer for the column.
    QPushButton* clear1 = controls.ClearButton(NameList::kDaimyou) =
        MakeButton(page1, "btnClear", ShellControls::ClearIndex(NameList::kDaimyou), "消去");
    row1->addWidget(ListColumn(page1, lists.Column(NameList::kDaimyou, page1), {clear1}));
    daimyou = AddPanel<DaimyouPanel>(context, row1, page1);

    QWidget* page2 = fraDetail[1];
    QHBoxLayout* row2 = Columns(page2);
    QPushButton* clear2 = controls.ClearButton(NameList::kGundan) =
        MakeButton(page2, "btnClear", ShellControls::ClearIndex(NameList::kGundan), "消去");
    row2->addWidget(ListColumn(page2, lists.Column(NameList::kGundan, page2), {clear2}));
    gundan = AddPanel<GundanPanel>(context, row2, page2);

    QWidget* page3 = fraDetail[2];
    QHBoxLayout* row3 = Columns(page3);
    row3->addWidget(lists.Column(NameList::kShiro, page3));
    // This second list is not one of NameLists, so its name and selection mode are set here.
    controls.lstShiroBushou = new QListWidget(page3);
    controls.lstShiroBushou->setObjectName(QStringLiteral("lstShiroBushou"));
    controls.lstShiroBushou->setSelectionMode(QAbstractItemView::ExtendedSelection);
    controls.btnGetBushou = MakeButton(page3, "btnGetBushou", "呼寄");
    controls.btnMoveBushou = MakeButton(page3, "btnMoveBushou", "移動");
    row3->addWidget(ListColumn(page3, controls.lstShiroBushou, {controls.btnGetBushou, controls.btnMoveBushou}));
    shiro = AddPanel<ShiroPanel>(context, row3, page3);

    QWidget* page4 = fraDetail[3];
    QHBoxLayout* row4 = Columns(page4);
    row4->addWidget(lists.Column(NameList::kKuni, page4));
    kuni = AddPanel<KuniPanel>(context, row4, page4);

    QWidget* page5 = fraDetail[4];
    QHBoxLayout* row5 = Columns(page5);
    // The two lists stand side by side and share one panel.
    row5->addWidget(lists.Column(NameList::kGaikouFirst, page5));
    row5->addWidget(lists.Column(NameList::kGaikouSecond, page5));
    gaikou = AddPanel<GaikouPanel>(context, row5, page5);
}

}  // namespace orvel::ui
