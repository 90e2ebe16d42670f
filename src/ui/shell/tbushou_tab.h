// 未登場武将: frame fraTBushou with lstName(7), the appearance list buttons
// and the appearance panel.
#pragma once

#include "panels/panel.h"

namespace orvel::ui {

class NameLists;
class TBushouPanel;

class TBushouTab {
public:
    TBushouTab(PanelContext& context, NameLists& lists, QWidget* page);

    TBushouPanel* tbushou;
};

}  // namespace orvel::ui
