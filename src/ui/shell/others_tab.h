// その他: the scenario settings and events, the treasures (lstName(8)) and
// the court ranks (lstName(9)).
#pragma once

#include "panels/panel.h"

namespace orvel::ui {

class KahouPanel;
class KanniPanel;
class NameLists;
class ScenarioPanel;

class OthersTab {
public:
    OthersTab(PanelContext& context, NameLists& lists, QWidget* page);

    ScenarioPanel* scenario;
    KahouPanel* kahou;
    KanniPanel* kanni;
};

}  // namespace orvel::ui
