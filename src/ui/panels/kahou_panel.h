// 家宝情報: the treasures of the current scenario, stored into every
// treasure selected in lstName(8). A new holder moves value between
// generals (the picker's choice).
#pragma once

#include "panels/table_panel.h"

namespace orvel::ui {

class KahouPanel : public TablePanel {
    Q_OBJECT
public:
    KahouPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataKahou(int n);
    void GSub_ChangeLstKahou(int n);
    // The holder picker follows a refused holder change.
    void OnDocumentChanged(const DocumentChange& change) override;
};

}  // namespace orvel::ui
