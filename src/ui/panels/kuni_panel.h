// 国情報: the provinces of the current scenario. lstName(3) holds one
// selected province, and every edit goes to that one.
#pragma once

#include "panels/panel.h"

class QGroupBox;

namespace orvel::ui {

class KuniPanel : public Panel {
    Q_OBJECT
public:
    KuniPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataKuni(int k);
    // Asks for the new name of province k (double click on its line).
    void GSub_ChangeLstKuni(int k);

    Binder& binder() { return binder_; }

private:
    QGroupBox* fraDataKuni_;
    Binder binder_;
};

}  // namespace orvel::ui
