/*
 * Edits two records of the current scenario through two binders, one for year and season, the
 * other for the entry count and event flags. The constructor builds frames, binders and grids in
 * that order; the GSub_OutData methods then fill the boxes. A document change that carries a new
 * entry count is written into its box, so it takes the same route as an edit.
 */
#include "panels/scenario_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "operations/appearance_list.h"
#include "scenario/bit_fields.h"
#include "scenario/scenario_titles.h"
#include "widgets/numeric_box.h"

namespace orvel::ui {

namespace {

constexpr char kTxtScenario[] = "txtScenario";
constexpr int kStartYearBox = 0;
constexpr int kTBushouCountBox = 1;
constexpr Range kYears{kYearBase, kLastYear};
constexpr int kEventColumns = 4;

std::vector<BindingRow> ScenarioRows() {
    return {
        NumberRow(kTxtScenario, kStartYearBox, "startYear", kYears, ValueConversion::kYear),
        GroupRow("chkSeason", "season", {kSeasonNames.begin(), kSeasonNames.end()}),
    };
}

std::vector<BindingRow> EventRows() {
    // Box 1 of txtScenario belongs to the event record, while box 0 of the same array belongs to
    // the scenario record; the two indices must stay distinct.
    std::vector<BindingRow> rows{NumberRow(kTxtScenario, kTBushouCountBox, "tbushouCount", {1, kMaxTBushouEntries})};
    for (int k = 0; k < evt_bits::kEventCount; ++k) {
        // Check boxes count from 0 and field names from 1: chkEvent(0) is bound to "event1".
        rows.push_back(CheckRow("chkEvent", k, "event" + std::to_string(k + 1)));
    }
    return rows;
}

}  // namespace

ScenarioPanel::ScenarioPanel(PanelContext& context, QWidget* area)
    : Panel(context, area),
      fraScenario_(AddFrame("fraScenario", "シナリオ")),
      fraEvent_(AddFrame("fraEvent", "イベント")),
      scenario_(ctx.binder(), kScenarioRecord, PanelContext::TheRecord(), ScenarioRows(), fraScenario_),
      event_(ctx.binder(), kEventRecord, PanelContext::TheRecord(), EventRows(), fraScenario_) {
    LayOut();
    const auto showBoth = [this] {
        GSub_OutDataScenario();
        GSub_OutDataEvent();
    };
    // Either binder's recovery redraws both records.
    scenario_.SetRecovery(showBoth);
    event_.SetRecovery(showBoth);
}

void ScenarioPanel::LayOut() {
    auto* settings = new QGridLayout(fraScenario_);
    settings->addWidget(scenario_.Caption(kTxtScenario, kStartYearBox), 0, 0);
    settings->addWidget(scenario_.Cell(kTxtScenario, kStartYearBox), 0, 1);
    settings->addWidget(scenario_.Caption("chkSeason"), 1, 0);
    settings->addWidget(scenario_.Cell("chkSeason"), 1, 1);
    settings->addWidget(event_.Caption(kTxtScenario, kTBushouCountBox), 2, 0);
    settings->addWidget(event_.Cell(kTxtScenario, kTBushouCountBox), 2, 1);
    KeepToTheTopLeft(settings);

    auto* events = new QGridLayout(fraEvent_);
    for (int k = 0; k < evt_bits::kEventCount; ++k) {
        // Adding a box to this layout makes fraEvent_ its parent, although event_ was built with
        // fraScenario_. Four boxes go on a line: k = 5 lands in row 1, column 1.
        events->addWidget(event_.Check("chkEvent", k), k / kEventColumns, k % kEventColumns);
    }
}

void ScenarioPanel::GSub_OutDataScenario() { scenario_.Show(1); }

void ScenarioPanel::GSub_OutDataEvent() { event_.Show(1); }

void ScenarioPanel::OnDocumentChanged(const DocumentChange& change) {
    // Both levels may be absent: a change without an appearance list, or one whose list has no new
    // count, leaves the box alone.
    if (!change.appearanceList || !change.appearanceList->tbushouCount) return;
    event_.Box(kTxtScenario, kTBushouCountBox)->setText(QString::number(*change.appearanceList->tbushouCount));
}

}  // namespace orvel::ui
