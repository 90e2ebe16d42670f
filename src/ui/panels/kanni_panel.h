// 官位情報: the court ranks of the current scenario, stored into every rank
// selected in lstName(9). A new holder moves charisma between generals
// (the picker's choice).
#pragma once

#include "panels/table_panel.h"

namespace orvel::ui {

class KanniPanel : public TablePanel {
    Q_OBJECT
public:
    KanniPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataKanni(int n);
    void GSub_ChangeLstKanni(int n);
    // The holder picker follows a refused holder change.
    void OnDocumentChanged(const DocumentChange& change) override;
};

}  // namespace orvel::ui
