// 城情報: the castles of the current scenario, stored into every castle
// selected in lstName(2), and lstShiroBushou, the generals of the focused
// castle.
#pragma once

#include "panels/table_panel.h"

namespace orvel::ui {

class ShiroPanel : public TablePanel {
    Q_OBJECT
public:
    ShiroPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataShiro(int c);
    // Asks for the new name of castle c (double click on its line).
    void GSub_ChangeLstShiro(int c);

private:
    void Sub_AddLstShiroBushou(int c);
};

}  // namespace orvel::ui
