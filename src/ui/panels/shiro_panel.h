// 城情報: the castles of the current scenario, stored into every castle
// selected in lstName(2), and lstShiroBushou, the generals of the focused
// castle, with "移動" and "呼寄" opening the transfer dialog.
#pragma once

#include <optional>

#include "panels/panel.h"

class QGroupBox;

namespace orvel::ui {

class ShiroPanel : public Panel {
    Q_OBJECT
public:
    ShiroPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataShiro(int c);
    // Asks for the new name of castle c (double click on its line).
    void GSub_ChangeLstShiro(int c);

    Binder& binder() { return binder_; }
    // The mode of the transfer dialog opened last; none before the first.
    std::optional<MoveMode> gMoveMode() const { return gMoveMode_; }

private:
    void LayOut();
    void Sub_AddLstShiroBushou(int c);
    void lstShiroBushou_Click();
    void ShowMoveDialog(MoveMode mode);

    QGroupBox* fraDataShiro_;
    Binder binder_;
    std::optional<MoveMode> gMoveMode_;
};

}  // namespace orvel::ui
