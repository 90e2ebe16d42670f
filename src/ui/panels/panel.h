// What every panel is given, and the panel base. A panel owns its frame(s)
// and their controls, declares its binding table(s), and has its display
// entry point (GSub_OutDataDaimyou …) that the list click dispatch calls.
// Edits go to the document; lists and pickers follow its change signal.
#pragma once

#include <array>
#include <functional>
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
    std::array<QPushButton*, 5> btnClear{};   // 0 scenario, 1 daimyo, 2 corps, 3 generals, 4 appearance entries
    std::array<QPushButton*, 3> btnImport{};  // 0 scenario, 1 generals, 2 appearance entries
    std::array<QPushButton*, 3> btnExport{};
    std::array<QPushButton*, 2> btnBSearch{};  // 0 generals, 1 appearance entries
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

struct PanelContext {
    Document& document;
    Platform& platform;
    FormState& form;
    Pickers& pickers;
    std::array<QListWidget*, kNameListCount>& lstName;
    ShellControls& controls;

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
