/*
 * Builds the page in one pass: a group frame holding a row, with the list column on the left and
 * the panel on the right. The buttons are stored in the shared ShellControls, where code outside
 * this class can reach them, while the panel pointer is kept here. Tab order and the search click
 * are wired last, since they need the finished widgets.
 */
#include "shell/tbushou_tab.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "panels/tbushou_panel.h"
#include "dialogs/search_window.h"
#include "shell/name_lists.h"
#include "shell/tab_page.h"
#include "widgets/event_policy.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

TBushouTab::TBushouTab(PanelContext& context, NameLists& lists, QWidget* page) {
    ShellControls& controls = context.controls;
    auto* outer = new QVBoxLayout(page);
    QGroupBox* frame = MakeGroup(page, "fraTBushou", "未登場武将");
    outer->addWidget(frame);
    QHBoxLayout* row = Columns(frame);
    constexpr NameList kList = NameList::kTBushou;
    const GeneralListButtons buttons = MakeGeneralListButtons(controls, frame, kList);
    controls.btnRegist = MakeButton(frame, "btnRegist", "登録");
    controls.btnDelete = MakeButton(frame, "btnDelete", "削除");
    controls.btnMoveUp[0] = MakeButton(frame, "btnMoveUp", 0, "↑");
    controls.btnMoveUp[1] = MakeButton(frame, "btnMoveUp", 1, "↑↑");
    controls.btnMoveDown[0] = MakeButton(frame, "btnMoveDown", 0, "↓");
    controls.btnMoveDown[1] = MakeButton(frame, "btnMoveDown", 1, "↓↓");

    // The six editing buttons form a grid of three rows by two columns, passed to ListColumn as if
    // it were a single button.
    auto* moves = new QWidget(frame);
    auto* grid = new QGridLayout(moves);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(controls.btnRegist, 0, 0);
    grid->addWidget(controls.btnDelete, 0, 1);
    grid->addWidget(controls.btnMoveUp[0], 1, 0);
    grid->addWidget(controls.btnMoveUp[1], 1, 1);
    grid->addWidget(controls.btnMoveDown[0], 2, 0);
    grid->addWidget(controls.btnMoveDown[1], 2, 1);
    row->addWidget(ListColumn(frame, lists.Column(kList, frame),
                              {buttons.search, moves, buttons.clear, buttons.import, buttons.exportTo}));
    // Must come before the tab chain, which asks the panel for its own widgets.
    tbushou = AddPanel<TBushouPanel>(context, row, frame);
    const auto list = static_cast<std::size_t>(ListIndex(kList));
    // Tab runs down the list column, then through the panel as it reads.
    ChainTabOrder({std::vector<QWidget*>{lists.txtSearch[list], lists.btnSearch[list], lists.List(kList), buttons.search,
                                         controls.btnRegist, controls.btnDelete, controls.btnMoveUp[0],
                                         controls.btnMoveUp[1], controls.btnMoveDown[0], controls.btnMoveDown[1],
                                         buttons.clear, buttons.import, buttons.exportTo},
                   tbushou->TabChain()});
    // The lambda holds the context by reference, so the context must outlive the button. The
    // window is looked up at click time, when the page sits in its final parent; kList is a
    // constant and needs no capture.
    OnButtonClick(buttons.search, "btnBSearch_Click", [&context, page] {
        btnBSearch_Click(context, ShellControls::SearchIndex(kList), page->window());
    });
}

}  // namespace orvel::ui
