// The appearance editor: 登場データ of each appearance entry (year, castle,
// daimyo) and the general's whole record, which is the general editor's
// table over the entry's general. Edits go to every entry selected in
// lstName(7).
#pragma once

#include <array>

#include "panels/panel.h"

class QGroupBox;

namespace orvel::ui {

class TBushouPanel : public Panel {
    Q_OBJECT
public:
    TBushouPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataTBushou(int k);
    void GSub_ChangeLstTBushou(int k);

    Binder& appearanceBinder() { return appearance_; }
    Binder& generalBinder() { return general_; }

private:
    std::array<QGroupBox*, 4> fraDataTBushou_{};
    Binder appearance_;  // the entry's own fields
    Binder general_;     // its general, under this tab's names
};

}  // namespace orvel::ui
