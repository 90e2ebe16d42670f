// 軍団情報: the corps of the current scenario, stored into every corps
// selected in lstName(1).
#pragma once

#include "panels/table_panel.h"

namespace orvel::ui {

class GundanPanel : public TablePanel {
    Q_OBJECT
public:
    GundanPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataGundan(int n);
    // btnClear(2): the selected corps.
    void btnClear_Click();
};

}  // namespace orvel::ui
