// 大名情報: the daimyo of the current scenario. Edits go to every daimyo
// selected in lstName(0); the panel shows the focused one, with its crests.
#pragma once

#include <array>

#include "panels/panel.h"

class QGroupBox;
class QLabel;

namespace orvel::ui {

class DaimyouPanel : public Panel {
    Q_OBJECT
public:
    DaimyouPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataDaimyou(int d);
    // btnClear(1): the selected daimyo.
    void btnClear_Click();
    void OnDocumentChanged(const DocumentChange& change) override;

    Binder& binder() { return binder_; }

private:
    void DrawKamon(int kamon);

    QGroupBox* fraDataDaimyou_;
    Binder binder_;
    std::array<QLabel*, 2> picDataDaimyou_{};  // big crest, small crest
};

}  // namespace orvel::ui
