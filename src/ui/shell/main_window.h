// frmORVEL, the main window. It assembles the menu bar, the top row, the four
// tabs with their name lists and panels, the bottom row and the status bar,
// and dispatches list clicks and picker choices to the panels. Its handlers
// keep the design's names; everything a panel does lives in the panel.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "game/game_folder.h"
#include "panels/panel.h"
#include "shell/name_lists.h"
#include "widgets/form_state.h"
#include "widgets/pickers.h"

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QTabWidget;

namespace orvel::ui {

class BushouTab;
class EditorStatus;
class ChangeActions;
class ListButtons;
class OthersTab;
class TBushouTab;
class TerritoryTab;

inline constexpr char kWindowCaption[] = "信長の野望 天翔記 with パワーアップキット シナリオエディタ";

class MainWindow : public QMainWindow {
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

    // Whether the document's edits may be dropped (closing the window, "終了",
    // opening another folder): true without a question when nothing is
    // unsaved; else "保存" saves and is true only when the save succeeded,
    // "保存しない" is true, "キャンセル" and Escape are false.
    bool MayDropEdits();
    // "保存": asks before overwriting a game file another program changed
    // since it was read; false when the user keeps it. A failed save throws.
    bool SaveDocument();
    // A choice in member `member` of a picker array (cmbDaimyou_Click …).
    void cmbPicker_Click(PickerKind kind, int member, int position);

    // フォルダを開く…: the folder chooser, then OpenFolder.
    void actOpenFolder_Click();
    // The editor goes over to the game folder `folder`; a folder that does
    // not load is reported with the offer of another one. False when the
    // folder shown stays.
    bool OpenFolder(const std::filesystem::path& folder);
    // バージョン情報: the version, the folder and the libraries' licences.
    void actAbout_Click();

    // The unsaved-edits mark of the title and the status bar.
    void SetUnsaved(bool unsaved);
    bool unsaved() const { return isWindowModified(); }
    // The folder cannot be written: said in the title and the status bar.
    bool readOnly() const { return readOnly_; }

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
    QWidget* BuildRows();
    // The menus in their order: ファイル, 検索, ヘルプ.
    void BuildMenuBar();
    QMenu* AddFileMenu();
    QMenu* AddSearchMenu();
    QMenu* AddHelpMenu();
    void FillRecentFolders();
    // "編集": 元に戻す and やり直し, named after the step they undo and redo.
    void BuildEditMenu(QMenuBar* bar);
    void ShowUndoSteps();
    // Every list's focused record shown again in its panel.
    void ShowRecordsAgain();
    // The focused record of list k shown in its panel (lstName_Click without the map).
    void ShowRecordOf(int k);
    void ShowHolderRefusal(NameList list, const std::vector<int>& refused);
    void ConnectHandlers();
    // The scenario names of the folder shown (it may hold fewer scenarios).
    void FillScenarioChooser();
    // The title and the status bar for the folder shown.
    void ShowFolder();
    // The records the next edit goes to on the current tab, in the status bar.
    void ShowSelectionCount();
    int SelectionCount() const;
    void EnableSearchAction();
    // The first size: every tab whole where the screen allows.
    void FitToScreen();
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
    QMenu* recentFolders_ = nullptr;
    QAction* actSearch_ = nullptr;
    std::unique_ptr<EditorStatus> status_;
    bool readOnly_ = false;
    // The list of その他 that was clicked last (家宝 or 官位).
    NameList othersList_ = NameList::kKahou;
    // Held while the window shows its folder, so another editor on it can tell.
    std::optional<EditorPresence> presence_;
    QAction* actUndo_ = nullptr;
    QAction* actRedo_ = nullptr;
    // An edit changed records since the panels of other tabs last showed theirs.
    bool panelsStale_ = false;
    std::unique_ptr<TerritoryTab> territory_;
    std::unique_ptr<BushouTab> bushou_;
    std::unique_ptr<TBushouTab> tbushou_;
    std::unique_ptr<OthersTab> others_;
    std::unique_ptr<ListButtons> listButtons_;
    std::unique_ptr<ChangeActions> changeActions_;
    std::vector<Panel*> panels_;
};

}  // namespace orvel::ui
