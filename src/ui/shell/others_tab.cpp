#include "shell/others_tab.h"

#include "panels/kahou_panel.h"
#include "panels/kanni_panel.h"
#include "panels/scenario_panel.h"
#include "shell/name_lists.h"
#include "shell/tab_page.h"
#include "widgets/make_controls.h"

namespace orvel::ui {

namespace {

constexpr int kEventFrame = 1;  // after fraScenario

// A frame of a list and its panel: 家宝, 官位.
template <class P>
P* ListFrame(PanelContext& context, NameLists& lists, QWidget* page, const char* name, const char* caption,
             NameList list) {
    QGroupBox* frame = MakeGroup(page, name, caption);
    // The two lists share the height the settings leave.
    static_cast<QBoxLayout*>(page->layout())->addWidget(frame, 1);
    QHBoxLayout* row = Columns(frame);
    row->addWidget(lists.Column(list, frame));
    return AddPanel<P>(context, row, frame);
}

// Tab goes on from the last event box through each list frame as it reads:
// the search box and its button, the list, then the details top to bottom.
constexpr const char* kListFramesTabOrder[] = {
    "chkEvent_15",
    "txtSearch_8", "btnSearch_8", "lstName_8", "cmbBushou_5",
    "txtDataKahou_0", "txtDataKahou_1", "txtDataKahou_2", "chkDataKahou_1", "chkDataKahou_0",
    "txtSearch_9", "btnSearch_9", "lstName_9", "cmbBushou_6",
    "txtDataKanni_0", "txtDataKanni_1", "txtDataKanni_2",
};

void ChainTabOrder(QWidget* page) {
    QWidget* previous = nullptr;
    for (const char* name : kListFramesTabOrder) {
        QWidget* next = page->findChild<QWidget*>(QString::fromLatin1(name));
        if (previous && next) QWidget::setTabOrder(previous, next);
        if (next) previous = next;
    }
}

}  // namespace

OthersTab::OthersTab(PanelContext& context, NameLists& lists, QWidget* page) {
    auto* layout = PageLayout(page);
    QWidget* settings = PanelArea(page);
    auto* settingsRow = static_cast<QVBoxLayout*>(settings->layout());
    settingsRow->setDirection(QBoxLayout::LeftToRight);
    layout->addWidget(settings);
    scenario = new ScenarioPanel(context, settings);
    // The sixteen event boxes take the width the three settings leave.
    settingsRow->setStretch(kEventFrame, 1);
    kahou = ListFrame<KahouPanel>(context, lists, page, "fraKahou", "家宝", NameList::kKahou);
    kanni = ListFrame<KanniPanel>(context, lists, page, "fraKanni", "官位", NameList::kKanni);
    ChainTabOrder(page);
}

}  // namespace orvel::ui
