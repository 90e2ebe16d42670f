// 武将: frame fraBushou with lstName(6), its buttons and the general panel.
#pragma once

#include "panels/panel.h"

namespace orvel::ui {

class BushouPanel;
class NameLists;

class BushouTab {
public:
    BushouTab(PanelContext& context, NameLists& lists, QWidget* page);

    BushouPanel* bushou;
};

}  // namespace orvel::ui
