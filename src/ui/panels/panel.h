// What every panel is given, and the panel base. A panel owns its frame(s)
// and their controls, declares its binding table(s), and has its display
// entry point (GSub_OutDataDaimyou …) that the list click dispatch calls.
// Edits go to the document; lists and pickers follow its change signal.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QObject>

#include "document/binder.h"
#include "document/document.h"
#include "platform/platform.h"
#include "scenario/list_item.h"
#include "widgets/form_state.h"
#include "widgets/pickers.h"

class QFrame;
class QGridLayout;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace orvel::ui {

// The controls of the window's fixed structure that the shell creates and
// panels and features use: the buttons beside the lists and the map's frame.
struct ShellControls {
    // The list each button of an array acts on, by the button's index; none:
    // the whole scenario.
    static constexpr std::array<std::optional<NameList>, 5> kClearLists{
        std::nullopt, NameList::kDaimyou, NameList::kGundan, NameList::kBushou, NameList::kTBushou};
    static constexpr std::array<std::optional<NameList>, 3> kExchangeLists{std::nullopt, NameList::kBushou,
                                                                           NameList::kTBushou};
    static constexpr std::array<NameList, 2> kSearchLists{NameList::kBushou, NameList::kTBushou};
    static constexpr int kScenarioButton = 0;
    // The index of the button of `list`; OrvelError when the array has none for it.
    static int ClearIndex(NameList list);
    static int ExchangeIndex(NameList list);  // btnImport and btnExport
    static int SearchIndex(NameList list);
    // The button of `list` in an array, by the tables above.
    QPushButton*& ClearButton(NameList list) { return btnClear[static_cast<std::size_t>(ClearIndex(list))]; }
    QPushButton*& ImportButton(NameList list) { return btnImport[static_cast<std::size_t>(ExchangeIndex(list))]; }
    QPushButton*& ExportButton(NameList list) { return btnExport[static_cast<std::size_t>(ExchangeIndex(list))]; }
    QPushButton*& SearchButton(NameList list) { return btnBSearch[static_cast<std::size_t>(SearchIndex(list))]; }

    std::array<QPushButton*, kClearLists.size()> btnClear{};
    std::array<QPushButton*, kExchangeLists.size()> btnImport{};
    std::array<QPushButton*, kExchangeLists.size()> btnExport{};
    std::array<QPushButton*, kSearchLists.size()> btnBSearch{};
    QPushButton* btnRegist = nullptr;
    QPushButton* btnDelete = nullptr;
    std::array<QPushButton*, 2> btnMoveUp{};    // "↑", "↑↑"
    std::array<QPushButton*, 2> btnMoveDown{};  // "↓", "↓↓"
    QListWidget* lstShiroBushou = nullptr;
    QPushButton* btnGetBushou = nullptr;
    QPushButton* btnMoveBushou = nullptr;
    QFrame* fraMap = nullptr;
    QTabWidget* tabORVEL = nullptr;
    QTabWidget* tabDetail = nullptr;
    // The click handling of a name list (lstName_Click), for selections made
    // by code that must show what they select: the map's marker clicks, the
    // list buttons.
    std::function<void(NameList)> runListClick;
};

// gMoveMode: what the transfer dialog of the castle panel does.
enum class MoveMode { kMove = 1, kCall = 2 };

struct PanelContext {
    Document& document;
    Platform& platform;
    FormState& form;
    Pickers& pickers;
    std::array<QListWidget*, kNameListCount>& lstName;
    ShellControls& controls;
    // Runs the transfer dialog (frmORVEL_MOVE) of castle `shiro` modally;
    // `movingGenerals` gives the generals selected in the castle's list when
    // "決定" is pressed. The shell provides it: panels do not know dialogs.
    std::function<void(MoveMode mode, int shiro, std::function<std::vector<int>()> movingGenerals)> runMoveDialog{};

    BinderContext binder() { return {document, form, pickers}; }
    QListWidget* list(NameList which) const { return lstName[static_cast<std::size_t>(ListIndex(which))]; }
    // The records an edit of a panel goes to.
    Binder::Targets SelectedOf(NameList which) const;
    Binder::Targets FocusedOf(NameList which) const;
    static Binder::Targets TheRecord();
};

// The list buttons "消去" (btnClear_Click 1..4): the selected records of
// `list` are cleared, nothing when none is selected; the list does not
// repaint until every line is relabelled, then its click handling shows the
// cleared values. No question is asked.
void ClearSelectedRecords(PanelContext& context, NameList list);

// "消去", "取込" and "出力" beside lstName(6) or lstName(7) act on its
// selection: enabled while at least one entry is selected.
void EnableSelectionButtons(PanelContext& context, NameList list);

// The free space of a panel's grid goes below and right of its rows.
void KeepToTheTopLeft(QGridLayout* grid);

class Panel : public QObject {
    Q_OBJECT
public:
    // The panel's frames go into `area`'s layout.
    Panel(PanelContext& context, QWidget* area);

    // Follows what an edit changed when the panel shows more than its
    // controls (crest pictures, a castle's generals); lists and pickers
    // follow by themselves.
    virtual void OnDocumentChanged(const DocumentChange& change);

protected:
    // A frame "name" with `caption`, added to the area.
    QGroupBox* AddFrame(const char* name, const char* caption);
    QGroupBox* AddFrame(const char* name, int index, const char* caption);

    PanelContext& ctx;

private:
    QWidget* area_;
};

}  // namespace orvel::ui
