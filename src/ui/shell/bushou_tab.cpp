#include "shell/bushou_tab.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "panels/bushou_panel.h"
#include "dialogs/search_window.h"
#include "shell/name_lists.h"
#include "shell/tab_page.h"
#include "widgets/event_policy.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

BushouTab::BushouTab(PanelContext& context, NameLists& lists, QWidget* page) {
    ShellControls& controls = context.controls;
    auto* outer = PageLayout(page);
    QGroupBox* frame = MakeGroup(page, "fraBushou", "武将");
    outer->addWidget(frame);
    QHBoxLayout* row = Columns(frame);
    controls.btnBSearch[0] = MakeButton(frame, "btnBSearch", 0, "武将抽出");
    controls.btnClear[3] = MakeButton(frame, "btnClear", 3, "消去");
    controls.btnImport[1] = MakeButton(frame, "btnImport", 1, "取込");
    controls.btnExport[1] = MakeButton(frame, "btnExport", 1, "出力");
    row->addWidget(ListColumn(frame, lists.Column(NameList::kBushou, frame),
                              {controls.btnBSearch[0], controls.btnClear[3], controls.btnImport[1], controls.btnExport[1]}));
    bushou = AddPanel<BushouPanel>(context, row, frame);
    const auto list = static_cast<std::size_t>(ListIndex(NameList::kBushou));
    // Tab runs down the list column, then through the panel as it reads.
    ChainTabOrder({std::vector<QWidget*>{lists.txtSearch[list], lists.btnSearch[list],
                    lists.List(NameList::kBushou), controls.btnBSearch[0], controls.btnClear[3], controls.btnImport[1],
                    controls.btnExport[1]},
                   bushou->TabChain()});
    OnButtonClick(controls.btnBSearch[0], "btnBSearch_Click",
                  [&context, page] { btnBSearch_Click(context, 0, page->window()); });
}

}  // namespace orvel::ui
