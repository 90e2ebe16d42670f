// シナリオ and イベント: start year, season, the number of not-yet-appeared
// generals and the sixteen event flags of the current scenario.
#pragma once

#include "panels/panel.h"

class QGroupBox;

namespace orvel::ui {

class ScenarioPanel : public Panel {
    Q_OBJECT
public:
    ScenarioPanel(PanelContext& context, QWidget* area);

    void GSub_OutDataScenario();
    void GSub_OutDataEvent();
    // The appearance list's new entry count goes into "未登場武将数" by
    // setting the box's text, which stores it as typing would.
    void OnDocumentChanged(const DocumentChange& change) override;

    Binder& scenarioBinder() { return scenario_; }
    Binder& eventBinder() { return event_; }

private:
    void LayOut();

    QGroupBox* fraScenario_;
    QGroupBox* fraEvent_;
    Binder scenario_;  // hed
    Binder event_;     // evt
};

}  // namespace orvel::ui
