// frmORVEL, the main window. It assembles the top row, the four tabs with
// their name lists and panels, and the bottom row, and dispatches list
// clicks and picker choices to the panels. Its handlers keep the design's
// names; everything a panel does lives in the panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "panels/panel.h"
#include "shell/name_lists.h"
#include "widgets/form_state.h"
#include "widgets/pickers.h"

class QComboBox;
class QTabWidget;

namespace orvel::ui {

class BushouTab;
class ChangeActions;
class ListButtons;
class OthersTab;
class TBushouTab;
class TerritoryTab;

inline constexpr char kWindowCaption[] = "信長の野望 天翔記 with パワーアップキット シナリオエディタ";

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Form_Load: builds the window, fills the fixed lists and shows the
    // first scenario.
    MainWindow(Document& document, Platform& platform);
    ~MainWindow() override;

    void cmbScenario_Click();
    void tabORVEL_Click();
    void tabDetail_Click();
    void lstName_Click(int k);
    void lstName_DblClick(int k);
    // A double click on a general of the castle shows him on the "武将" tab.
    void lstShiroBushou_DblClick();
    // Record `record` of `table` (a section name) in scenario `scenario`
    // (from 1) shown as a click on its line shows it; record 0 shows the
    // table's tab only.
    void ShowChangedRecord(int scenario, const std::string& table, int record);
    void btnSearch_Click(int k);
    void btnSave_Click();
    void btnExit_Click();
    // A choice in member `member` of a picker array (cmbDaimyou_Click …).
    void cmbPicker_Click(PickerKind kind, int member, int position);

    // The complete refresh from the current scenario.
    void GSub_OutAll();
    void GSub_AddLstName(NameList list);
    // Closes the search window; the window is released by its owner.
    void GSub_End();

    PanelContext& context() { return context_; }
    FormState& form() { return form_; }
    TerritoryTab& territory() { return *territory_; }
    BushouTab& bushouTab() { return *bushou_; }
    TBushouTab& tbushouTab() { return *tbushou_; }
    OthersTab& others() { return *others_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildRows();
    void ConnectHandlers();
    void Sub_OutTabTerritory();
    void Sub_OutTabBushou();
    void Sub_OutTabMBushou();
    void Sub_OutTabOthers();
    void OnDocumentChanged(const DocumentChange& change);
    void ApplyRelabel(const Relabel& relabel);
    void ApplyAppearanceList(const AppearanceListChange& change);
    void ShowGaikouPair(NameList clicked, int n);
    // The map's selection routine that follows a click on list k (0..5).
    void SelectOnMap(NameList list);

    Document& document_;
    Platform& platform_;
    FormState form_;
    QWidget* pickerHolder_;
    NameLists lists_;
    Pickers pickers_;
    ShellControls controls_;
    PanelContext context_;
    QComboBox* cmbScenario_ = nullptr;
    std::unique_ptr<TerritoryTab> territory_;
    std::unique_ptr<BushouTab> bushou_;
    std::unique_ptr<TBushouTab> tbushou_;
    std::unique_ptr<OthersTab> others_;
    std::unique_ptr<ListButtons> listButtons_;
    std::unique_ptr<ChangeActions> changeActions_;
    std::vector<Panel*> panels_;
};

}  // namespace orvel::ui
