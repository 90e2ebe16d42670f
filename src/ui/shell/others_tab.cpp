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
    page->layout()->addWidget(frame);
    QHBoxLayout* row = Columns(frame);
    row->addWidget(lists.Column(list, frame));
    return AddPanel<P>(context, row, frame);
}

}  // namespace

OthersTab::OthersTab(PanelContext& context, NameLists& lists, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    QWidget* settings = PanelArea(page);
    auto* settingsRow = static_cast<QVBoxLayout*>(settings->layout());
    settingsRow->setDirection(QBoxLayout::LeftToRight);
    layout->addWidget(settings);
    scenario = new ScenarioPanel(context, settings);
    // The sixteen event boxes take the width the three settings leave.
    settingsRow->setStretch(kEventFrame, 1);
    kahou = ListFrame<KahouPanel>(context, lists, page, "fraKahou", "家宝", NameList::kKahou);
    kanni = ListFrame<KanniPanel>(context, lists, page, "fraKanni", "官位", NameList::kKanni);
}

}  // namespace orvel::ui
