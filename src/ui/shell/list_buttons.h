// The buttons beside the scenario chooser and the general lists: "消去",
// "取込" and "出力" of the whole scenario, of the generals and of the
// not-yet-appeared generals, and the appearance list's "登録", "削除" and
// moves. Each press is one document call; the window follows its change
// signal, and these handlers add the messages and the displays the press
// shows afterwards.
#pragma once

#include "panels/panel.h"

namespace orvel {
struct AppearanceListChange;
struct ExchangeOutcome;
}  // namespace orvel

namespace orvel::ui {

class MainWindow;

class ListButtons {
public:
    ListButtons(MainWindow& window, PanelContext& context);

    // index 0 the whole scenario, 1 the generals, 2 the appearance entries.
    void btnImport_Click(int index);
    void btnExport_Click(int index);
    // index 0 the whole scenario, 3 the generals, 4 the appearance entries.
    void btnClear_Click(int index);
    void btnRegist_Click();
    void btnDelete_Click();
    // index 0 one place (ten with Ctrl), 1 to the edge.
    void btnMoveUp_Click(int index);
    void btnMoveDown_Click(int index);

private:
    void ConnectHandlers();
    void ImportScenario();
    void ImportGenerals(NameList list);
    void ExportGenerals(NameList list);
    void ClearSelected(NameList list);
    int MoveSteps(int index) const;
    static void ShowOutcome(const ExchangeOutcome& outcome);
    static void ShowRefusal(const AppearanceListChange& change);

    MainWindow& window_;
    PanelContext& ctx;
};

}  // namespace orvel::ui
