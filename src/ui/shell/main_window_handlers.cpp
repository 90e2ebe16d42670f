// The main window's handlers: list clicks and double clicks to the panels,
// picker choices to the document, the list search, the scenario choice, the
// tab strips and the bottom row's buttons.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "image/territory_map.h"
#include "map/territory_map_view.h"
#include "operations/list_lines.h"
#include "scenario/names.h"
#include "panels/bushou_panel.h"
#include "panels/daimyou_panel.h"
#include "panels/gaikou_panel.h"
#include "panels/gundan_panel.h"
#include "panels/kahou_panel.h"
#include "panels/kanni_panel.h"
#include "panels/kuni_panel.h"
#include "panels/shiro_panel.h"
#include "panels/tbushou_panel.h"
#include "scenario/field_schema.h"
#include "shell/bushou_tab.h"
#include "shell/main_window.h"
#include "shell/others_tab.h"
#include "shell/status_bar.h"
#include "shell/tbushou_tab.h"
#include "shell/territory_tab.h"
#include "widgets/event_policy.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

namespace {

// Turns a position in the lstName array back into its NameList, the reverse of ListIndex. There is
// no range check, so k must lie within 0 to kNameListCount - 1.
NameList ListOf(int k) { return static_cast<NameList>(k); }

}  // namespace

// Each lambda takes its indexes by value, because the loop variables are gone by the time a signal
// fires. The string given with each handler is the procedure name it runs under.
void MainWindow::ConnectHandlers() {
    for (int k = 0; k < kNameListCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        OnListClick(lists_.lstName[i], "lstName_Click", [this, k] { lstName_Click(k); });
        OnListDoubleClick(lists_.lstName[i], "lstName_DblClick", [this, k] { lstName_DblClick(k); });
        OnButtonClick(lists_.btnSearch[i], "btnSearch_Click", [this, k] { btnSearch_Click(k); });
        // Enter in the search field runs the same search as the button, under a procedure name of
        // its own.
        OnEnterKey(lists_.txtSearch[i], "txtSearch_KeyPress", [this, k] { btnSearch_Click(k); });
    }
    // One handler serves every picker: kind and index tell it which control was used, and the
    // position arrives with the choice.
    for (PickerKind kind : kPickerKinds) {
        const std::string procedure = std::string(PickerArrayName(kind)) + "_Click";
        for (const PickerMember& member : PickerMembers(kind)) {
            OnChoice(pickers_.Member(kind, member.index), procedure,
                     [this, kind, index = member.index](int position) { cmbPicker_Click(kind, index, position); });
        }
    }
    OnListDoubleClick(controls_.lstShiroBushou, "lstShiroBushou_DblClick", [this] { lstShiroBushou_DblClick(); });
    // The position passed in is ignored, since cmbScenario_Click reads the index from the control.
    // That is why ShowChangedRecord can call it directly.
    OnChoice(cmbScenario_, "cmbScenario_Click", [this](int) { cmbScenario_Click(); });
    OnTabClick(controls_.tabORVEL, "tabORVEL_Click", [this](int) { tabORVEL_Click(); });
    OnTabClick(controls_.tabDetail, "tabDetail_Click", [this](int) { tabDetail_Click(); });
    // Both buttons are looked up by object name, so they must be built and named before this runs.
    OnButtonClick(findChild<QPushButton*>(QStringLiteral("btnSave")), "btnSave_Click", [this] { btnSave_Click(); });
    OnButtonClick(findChild<QPushButton*>(QStringLiteral("btnExit")), "btnExit_Click", [this] { btnExit_Click(); });
}

void MainWindow::lstName_Click(int k) {
    // The treasure and court rank lists share the last tab, so the tab alone cannot tell which one
    // counts. SelectionCount reads the list remembered here.
    if (ListOf(k) == NameList::kKahou || ListOf(k) == NameList::kKanni) othersList_ = ListOf(k);
    ShowSelectionCount();
    // While the flag is set, the count still follows the selection, but no record is shown, no
    // undo step is closed and the map stays as it is.
    if (form_.gDisplayBusy) return;
    // A new selection: the next keystroke is a step of its own.
    document_.SealLastStep();
    ShowRecordOf(k);
    // Only the lists numbered below kMapListCount have a selection to show on the map.
    if (k < kMapListCount) SelectOnMap(ListOf(k));
}

// Shows the focused record of list k in its panel. ShowRecordsAgain calls this for every list, so
// a list without a focused entry is simply passed over. Both diplomacy lists lead to the same
// pair, which that loop therefore shows twice.
void MainWindow::ShowRecordOf(int k) {
    const std::optional<int> focused = FocusedRecord(lists_.lstName[static_cast<std::size_t>(k)]);
    if (!focused) return;
    const int n = *focused;
    switch (ListOf(k)) {
        case NameList::kDaimyou: territory_->daimyou->GSub_OutDataDaimyou(n); break;
        case NameList::kGundan: territory_->gundan->GSub_OutDataGundan(n); break;
        case NameList::kShiro: territory_->shiro->GSub_OutDataShiro(n); break;
        case NameList::kKuni: territory_->kuni->GSub_OutDataKuni(n); break;
        case NameList::kGaikouFirst:
        case NameList::kGaikouSecond: ShowGaikouPair(ListOf(k), n); break;
        case NameList::kBushou: bushou_->bushou->GSub_OutDataBushou(n); break;
        case NameList::kTBushou: tbushou_->tbushou->GSub_OutDataTBushou(n); break;
        case NameList::kKahou: others_->kahou->GSub_OutDataKahou(n); break;
        case NameList::kKanni: others_->kanni->GSub_OutDataKanni(n); break;
    }
}

// No record number is handed over, only the kind of selection. Lists without a place on the map
// fall to the default and do nothing.
void MainWindow::SelectOnMap(NameList list) {
    TerritoryMap& map = *territory_->map;
    switch (list) {
        case NameList::kDaimyou: map.GSub_SelectDaimyou(); break;
        case NameList::kGundan: map.GSub_SelectGundan(); break;
        case NameList::kShiro: map.GSub_SelectShiro(); break;
        case NameList::kKuni: map.GSub_SelectKuni(); break;
        case NameList::kGaikouFirst:
        case NameList::kGaikouSecond: map.GSub_SelectGaikou(); break;
        default: break;
    }
}

// The other list of the pair gets its first entry focused when it has none;
// while it is still empty (the first refresh fills lstName(4) first), the
// pair is shown once it is filled.
void MainWindow::ShowGaikouPair(NameList clicked, int n) {
    const bool first = clicked == NameList::kGaikouFirst;
    QListWidget* other = lists_.List(first ? NameList::kGaikouSecond : NameList::kGaikouFirst);
    if (!FocusedRecord(other)) SelectOnly(other, 1);
    const std::optional<int> partner = FocusedRecord(other);
    if (!partner) return;
    // The record of the first list is always the first argument, whichever list was clicked. With
    // 2 focused in the first list, a click on 5 in the second gives (2, 5), not (5, 2).
    territory_->gaikou->GSub_OutDataGaikou(first ? n : *partner, first ? *partner : n);
}

// A daimyou or gundan leads to a bushou, whose number is read from the record. The other lists
// hand their own record number to their own panel, and the diplomacy lists do nothing.
void MainWindow::lstName_DblClick(int k) {
    const std::optional<int> focused = FocusedRecord(lists_.lstName[static_cast<std::size_t>(k)]);
    if (!focused) return;
    const int n = *focused;
    switch (ListOf(k)) {
        case NameList::kDaimyou: bushou_->bushou->GSub_SelectBushou(document_.scn().dmo(n).daimyouBushou); break;
        case NameList::kGundan: bushou_->bushou->GSub_SelectBushou(document_.scn().gnd(n).leader); break;
        case NameList::kShiro: territory_->shiro->GSub_ChangeLstShiro(n); break;
        case NameList::kKuni: territory_->kuni->GSub_ChangeLstKuni(n); break;
        case NameList::kGaikouFirst:
        case NameList::kGaikouSecond: break;
        case NameList::kBushou: bushou_->bushou->GSub_ChangeLstBushou(n); break;
        case NameList::kTBushou: tbushou_->tbushou->GSub_ChangeLstTBushou(n); break;
        case NameList::kKahou: others_->kahou->GSub_ChangeLstKahou(n); break;
        case NameList::kKanni: others_->kanni->GSub_ChangeLstKanni(n); break;
    }
}

// The number of the focused line is used directly as a bushou number. Without a focused line
// nothing happens.
void MainWindow::lstShiroBushou_DblClick() {
    if (const std::optional<int> g = FocusedLineNumber(controls_.lstShiroBushou)) bushou_->bushou->GSub_SelectBushou(*g);
}

namespace {

// Where the window shows each table: its tab of tabORVEL, its sub-tab of
// tabDetail (or none) and its name list (or none).
struct TablePlace {
    const char* table;
    int tab;
    // Counted from the first sub-tab, hence the subtraction of kTabDaimyou in the table below.
    // tabDetail_Click adds it back.
    int detailTab;
    std::optional<NameList> list;
};
// No tab has the index -1, so it can stand for "leave tabDetail as it is".
constexpr int kNoDetailTab = -1;
// The tab numbers must agree with the order of tabORVEL that SelectionCount also relies on. "gko"
// names only the first diplomacy list, so a jump selects there and ShowGaikouPair supplies the
// partner.
constexpr TablePlace kTablePlaces[] = {
    {"dmo", 0, kTabDaimyou - kTabDaimyou, NameList::kDaimyou},
    {"gnd", 0, kTabGundan - kTabDaimyou, NameList::kGundan},
    {"sro", 0, kTabShiro - kTabDaimyou, NameList::kShiro},
    {"kun", 0, kTabKuni - kTabDaimyou, NameList::kKuni},
    {"gko", 0, kTabGaikou - kTabDaimyou, NameList::kGaikouFirst},
    {"bso", 1, kNoDetailTab, NameList::kBushou},
    {kAppearanceTable, 2, kNoDetailTab, NameList::kTBushou},
    {"hed", 3, kNoDetailTab, std::nullopt},
    {"evt", 3, kNoDetailTab, std::nullopt},
    {"kah", 3, kNoDetailTab, NameList::kKahou},
    {"kni", 3, kNoDetailTab, NameList::kKanni},
};

}  // namespace

// Goes to a record from outside its list: scenario, tab, sub-tab, then the entry. The scenario
// must come first, because a complete refresh refills the lists and focuses their first line,
// which would lose a selection made earlier.
void MainWindow::ShowChangedRecord(int scenario, const std::string& table, int record) {
    const auto place = std::find_if(std::begin(kTablePlaces), std::end(kTablePlaces),
                                    [&](const TablePlace& p) { return table == p.table; });
    // An unknown table name changes nothing, not even the scenario.
    if (place == std::end(kTablePlaces)) return;
    // The scenario counts from 1 here but from 0 in the document and the combo box, so 3 becomes
    // index 2. A number outside the box's entries skips the switch, and the jump goes on in the
    // current scenario.
    if (scenario - 1 != document_.currentScenario() && scenario >= 1 && scenario <= cmbScenario_->count()) {
        cmbScenario_->setCurrentIndex(scenario - 1);
        cmbScenario_Click();
    }
    controls_.tabORVEL->setCurrentIndex(place->tab);
    if (place->detailTab != kNoDetailTab) controls_.tabDetail->setCurrentIndex(place->detailTab);
    // A table without a name list, or a record below 1, ends with the tab shown.
    if (!place->list || record < 1) return;
    QListWidget* list = lists_.lstName[static_cast<std::size_t>(ListIndex(*place->list))];
    SelectOnly(list, record);
    // Runs the click step for the list, so that the record's panel follows the new selection.
    controls_.runListClick(*place->list);
}

// A search without a match is reported in the status bar, not in a message box.
void MainWindow::btnSearch_Click(int k) {
    const auto i = static_cast<std::size_t>(k);
    if (!GSub_SearchList(lists_.lstName[i], lists_.txtSearch[i]->text())) {
        status_->ShowAction(QString::fromUtf8(kNotFoundText));
    }
}

void MainWindow::ShowSelectionCount() { status_->ShowSelection(SelectionCount()); }

// Diplomacy stores into every pair of two different daimyo of its lists.
int MainWindow::SelectionCount() const {
    const auto selected = [this](NameList list) { return SelectedRecords(lists_.List(list)); };
    switch (controls_.tabORVEL->currentIndex()) {
        case 0: {
            // The sub-tab index is used as a NameList, so the first lists must keep the order of
            // the sub-tabs. The diplomacy sub-tab has two lists and is counted separately.
            const auto list = static_cast<NameList>(controls_.tabDetail->currentIndex());
            if (list != NameList::kGaikouFirst) return static_cast<int>(selected(list).size());
            const std::vector<int> first = selected(NameList::kGaikouFirst);
            const std::vector<int> second = selected(NameList::kGaikouSecond);
            std::vector<int> both;
            // set_intersection needs both inputs in ascending order, so SelectedRecords has to
            // deliver them that way.
            std::set_intersection(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(both));
            // A daimyou selected in both lists would be paired with itself, and those pairs are
            // taken off. With 1, 2, 3 in the first list and 2, 3, 4, 5 in the second, 3 × 4 - 2
            // gives 10.
            return static_cast<int>(first.size() * second.size() - both.size());
        }
        case 1: return static_cast<int>(selected(NameList::kBushou).size());
        case 2: return static_cast<int>(selected(NameList::kTBushou).size());
        default: return static_cast<int>(selected(othersList_).size());
    }
}

// The province slots go to the one focused province, every other member to
// the selection of its list.
void MainWindow::cmbPicker_Click(PickerKind kind, int member, int position) {
    // A picker that changes while records are being displayed is no choice by the user and must
    // not be stored.
    if (form_.gDisplayBusy) return;
    const NameList list = PickerMemberOf(kind, member).list;
    QListWidget* widget = lists_.List(list);
    std::vector<int> targets;
    if (list == NameList::kKuni) {
        if (const std::optional<int> focused = FocusedRecord(widget)) targets.push_back(*focused);
    } else {
        targets = SelectedRecords(widget);
    }
    // Choose returns the records that did not take the value. Only the treasure and court rank
    // lists have a message for that.
    const std::vector<int> refused = document_.Choose(kind, member, targets, position);
    if (!refused.empty()) ShowHolderRefusal(list, refused);
}

// Which treasures or court ranks kept their holder, each by its line.
void MainWindow::ShowHolderRefusal(NameList list, const std::vector<int>& refused) {
    // Anything but the treasure list is treated as court ranks, so the caller must pass one of
    // these two.
    const bool kahou = list == NameList::kKahou;
    std::string text = std::string("能力値が 0〜255 を超えるため、次の") + (kahou ? "家宝" : "官位") + "の持ち主は変わりませんでした:";
    for (int n : refused) {
        text += "\n" + ListLine(n, kahou ? GFnc_GetKahouName(document_.scn(), n) : GFnc_GetKanniName(document_.scn(), n));
    }
    platform_.ShowMessage(text, MessageKind::Exclamation, kTitleInputError);
}

// The search window is closed before the document changes scenario.
void MainWindow::cmbScenario_Click() {
    CloseSearchWindow(form_);
    document_.SetScenario(cmbScenario_->currentIndex());
}

void MainWindow::tabORVEL_Click() {
    CloseSearchWindow(form_);
    EnableSearchAction();
    ShowSelectionCount();
    // After an edit the panels may hold old values, and OnDocumentChanged only marks them so as
    // not to disturb the one being typed into. Changing the tab is the moment to show them again.
    if (panelsStale_) ShowRecordsAgain();
}

// The sub-tab's frame is shown by the tab strip itself; the map then shows
// the new sub-tab's selection, unless "全" is checked.
void MainWindow::tabDetail_Click() {
    // Stale panels are brought up to date before the map takes over the new sub-tab's selection.
    if (panelsStale_) ShowRecordsAgain();
    territory_->map->SelectOf(static_cast<DetailTab>(controls_.tabDetail->currentIndex() + kTabDaimyou));
    ShowSelectionCount();
}

// The completion message only after both files were written; a failure is
// reported by the handler's box and the window stays, so nothing is lost.
void MainWindow::btnSave_Click() { SaveDocument(); }

// close() sends the window a close event, so leaving by this button takes the same path as closing
// the window itself.
void MainWindow::btnExit_Click() { close(); }

}  // namespace orvel::ui
