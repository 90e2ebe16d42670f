// The main window following the data: the complete refresh GSub_OutAll with
// its tab fillers, and what one edit changed (relabels, the appearance list).
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

#include "map/territory_map_view.h"
#include "operations/list_lines.h"
#include "panels/scenario_panel.h"
#include "platform/qt_text.h"
#include "scenario/names.h"
#include "shell/bushou_tab.h"
#include "shell/main_window.h"
#include "shell/others_tab.h"
#include "shell/tbushou_tab.h"
#include "shell/territory_tab.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

// Where a relabelled name shows: its name lists and its picker array.
struct LabelTargets {
    std::vector<NameList> lists;
    std::optional<PickerKind> picker;
};

LabelTargets TargetsOf(LabelKind kind) {
    switch (kind) {
        case LabelKind::kDaimyou:
            return {{NameList::kDaimyou, NameList::kGaikouFirst, NameList::kGaikouSecond}, PickerKind::kDaimyou};
        case LabelKind::kGundan: return {{NameList::kGundan}, PickerKind::kGundan};
        case LabelKind::kShiro: return {{NameList::kShiro}, PickerKind::kShiro};
        case LabelKind::kKuni: return {{NameList::kKuni}, PickerKind::kKuni};
        case LabelKind::kBushou: return {{NameList::kBushou}, PickerKind::kBushou};
        case LabelKind::kTBushou: return {{NameList::kTBushou}, std::nullopt};
        case LabelKind::kKahou: return {{NameList::kKahou}, std::nullopt};
        case LabelKind::kKanni: return {{NameList::kKanni}, std::nullopt};
    }
    return {};
}

}  // namespace

void MainWindow::GSub_AddLstName(NameList list) {
    lists_.Refill(list, NameListLines(document_.scn(), document_.tik(), list));
}

void MainWindow::GSub_OutAll() {
    controls_.tabORVEL->hide();
    for (PickerKind kind : kPickerKinds) pickers_.Refill(kind, PickerLines(document_.scn(), kind));
    Sub_OutTabTerritory();
    Sub_OutTabBushou();
    Sub_OutTabMBushou();
    Sub_OutTabOthers();
    territory_->map->GSub_OutImageMap();
    controls_.tabORVEL->show();
}

void MainWindow::Sub_OutTabTerritory() {
    for (NameList list : {NameList::kDaimyou, NameList::kGundan, NameList::kShiro, NameList::kKuni,
                          NameList::kGaikouFirst, NameList::kGaikouSecond}) {
        GSub_AddLstName(list);
    }
    territory_->map->Sub_SetPicShiroToolTipText();
}

void MainWindow::Sub_OutTabBushou() { GSub_AddLstName(NameList::kBushou); }

void MainWindow::Sub_OutTabMBushou() { GSub_AddLstName(NameList::kTBushou); }

void MainWindow::Sub_OutTabOthers() {
    others_->scenario->GSub_OutDataScenario();
    others_->scenario->GSub_OutDataEvent();
    GSub_AddLstName(NameList::kKahou);
    GSub_AddLstName(NameList::kKanni);
}

void MainWindow::OnDocumentChanged(const DocumentChange& change) {
    if (change.whole) {
        CloseSearchWindow(form_);
        // An undo may go back to another scenario.
        cmbScenario_->setCurrentIndex(document_.currentScenario());
        GSub_OutAll();
        panelsStale_ = false;
        return;
    }
    for (const Relabel& relabel : change.relabels) ApplyRelabel(relabel);
    if (change.appearanceBlock) GSub_AddLstName(NameList::kTBushou);
    if (change.appearanceList) ApplyAppearanceList(*change.appearanceList);
    for (Panel* panel : panels_) panel->OnDocumentChanged(change);
    // The panel being typed into keeps its text; the others show the
    // records as they are now before they can store from them again.
    panelsStale_ = true;
    if (change.replayed) ShowRecordsAgain();
}

void MainWindow::ShowRecordsAgain() {
    panelsStale_ = false;
    for (int k = 0; k < kNameListCount; ++k) ShowRecordOf(k);
}

void MainWindow::ApplyRelabel(const Relabel& relabel) {
    const LabelTargets targets = TargetsOf(relabel.kind);
    for (NameList list : targets.lists) lists_.Relabel(list, relabel.item.number, relabel.item.name);
    if (targets.picker) pickers_.Relabel(*targets.picker, relabel.item.number, relabel.item.name);
}

// Items inserted and removed, renumbered lines, then the selection: the
// moves keep their selection without showing anything; "登録" and "削除"
// select one entry, which shows it.
void MainWindow::ApplyAppearanceList(const AppearanceListChange& change) {
    QListWidget* list = lists_.List(NameList::kTBushou);
    const typTIK& tik = document_.tik();
    {
        const QSignalBlocker blocker(list);
        if (change.insertedEntry > 0) list->insertItem(change.insertedEntry - 1, QString());
        for (auto entry = change.removedEntries.rbegin(); entry != change.removedEntries.rend(); ++entry) {
            delete list->takeItem(*entry - 1);
        }
        for (int k = change.relabelFirst; k <= change.relabelLast; ++k) {
            list->item(k - 1)->setText(ToQt(ListLine(k, GFnc_GetTBushouName(tik, k))));
        }
        list->clearSelection();
    }
    std::optional<DisplayBusyScope> busy;
    if (!change.tbushouCount) busy.emplace(form_);
    for (std::size_t i = 0; i < change.selection.size(); ++i) {
        if (i == 0) {
            SelectOnly(list, change.selection[i]);
        } else {
            SelectAlso(list, change.selection[i]);
        }
    }
}

}  // namespace orvel::ui
