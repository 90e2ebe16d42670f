/*
 * Builds one framed row for the general list: the list column with its search box and buttons
 * comes first, then the general's panel. All the work happens in the constructor, which keeps only
 * the panel pointer; the frame is a child of the given page.
 */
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
    const GeneralListButtons buttons = MakeGeneralListButtons(controls, frame, kList);
    row->addWidget(
        ListColumn(frame, lists.Column(kList, frame), {buttons.search, buttons.clear, buttons.import, buttons.exportTo}));
    bushou = AddPanel<BushouPanel>(context, row, frame);
    // The search box and button arrays are indexed by the list's number, whereas List() takes the
    // enumerator itself.
    const auto list = static_cast<std::size_t>(ListIndex(kList));
    // Tab runs down the list column, then through the panel as it reads.
    ChainTabOrder({std::vector<QWidget*>{lists.txtSearch[list], lists.btnSearch[list], lists.List(kList), buttons.search,
                                         buttons.clear, buttons.import, buttons.exportTo},
                   bushou->TabChain()});
    // The lambda holds the context by reference, so the context must outlive this button.
    OnButtonClick(buttons.search, "btnBSearch_Click", [&context, page] {
        btnBSearch_Click(context, ShellControls::SearchIndex(kList), page->window());
    });
}

}  // namespace orvel::ui
