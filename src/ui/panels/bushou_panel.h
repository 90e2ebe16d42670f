// The general editor: 所属情報, 武将情報 and 技能 of the generals of the current
// scenario, stored into every general selected in lstName(6). Its table is
// also the appearance tab's, over the general of each appearance entry.
#pragma once

#include <array>
#include <vector>

#include "panels/panel.h"

class QGroupBox;

namespace orvel::ui {

// The table over a general record (typBSO), under the general tab's names.
std::vector<BindingRow> BushouRows();

// Lays a general table out over the frames 所属情報 (its pickers) and
// 武将情報, which holds the frame 技能 (chk…Ginou) beside the unit aptitudes.
void LayOutBushouFrames(const Binder& binder, QGroupBox* affiliation, QGroupBox* details, QGroupBox* skills);
// The controls of a general table in the order Tab visits them: 所属情報,
// then 武将情報 line by line with 技能 after the unit lines, then フラグ.
std::vector<QWidget*> BushouTabChain(const Binder& binder);
// The frame 技能 inside 武将情報.
QGroupBox* SkillFrame(QGroupBox* details, const char* name, int index);

class BushouPanel : public Panel {
    Q_OBJECT
public:
    BushouPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataBushou(int n);
    // Asks for the family and given name of general n (double click on his line).
    void GSub_ChangeLstBushou(int n);
    // Switches to the "武将" tab and selects general n alone; nothing but the
    // unselecting when n is no general (0xFFFF for none).
    void GSub_SelectBushou(int n);

    Binder& binder() { return binder_; }
    std::vector<QWidget*> TabChain() const { return BushouTabChain(binder_); }

private:
    std::array<QGroupBox*, 3> fraDataBushou_{};
    Binder binder_;
};

}  // namespace orvel::ui
