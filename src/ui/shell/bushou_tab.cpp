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
    auto* outer = new QVBoxLayout(page);
    QGroupBox* frame = MakeGroup(page, "fraBushou", "武将");
    outer->addWidget(frame);
    QHBoxLayout* row = Columns(frame);
    constexpr NameList kList = NameList::kBushou;
    const int search = ShellControls::SearchIndex(kList);
    const int exchange = ShellControls::ExchangeIndex(kList);
    QPushButton* btnBSearch = controls.SearchButton(kList) = MakeButton(frame, "btnBSearch", search, "武将抽出");
    QPushButton* btnClear = controls.ClearButton(kList) =
        MakeButton(frame, "btnClear", ShellControls::ClearIndex(kList), "消去");
    QPushButton* btnImport = controls.ImportButton(kList) = MakeButton(frame, "btnImport", exchange, "取込");
    QPushButton* btnExport = controls.ExportButton(kList) = MakeButton(frame, "btnExport", exchange, "出力");
    row->addWidget(ListColumn(frame, lists.Column(kList, frame), {btnBSearch, btnClear, btnImport, btnExport}));
    bushou = AddPanel<BushouPanel>(context, row, frame);
    const auto list = static_cast<std::size_t>(ListIndex(kList));
    // Tab runs down the list column, then through the panel as it reads.
    ChainTabOrder({std::vector<QWidget*>{lists.txtSearch[list], lists.btnSearch[list], lists.List(kList), btnBSearch,
                                         btnClear, btnImport, btnExport},
                   bushou->TabChain()});
    OnButtonClick(btnBSearch, "btnBSearch_Click",
                  [&context, page, search] { btnBSearch_Click(context, search, page->window()); });
}

}  // namespace orvel::ui
