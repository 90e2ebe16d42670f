/*
 * Holds what the panels share: functions that name the records an edit goes to, clearing of
 * selected records, lookup of the buttons beside a list, and the base that creates frames. Targets
 * are functions and not lists of numbers, so each edit uses the selection of that moment. Clearing
 * changes the document first and then runs the list click, which carries the new values to the
 * panel.
 */
#include "panels/panel.h"

#include <string>

#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>

#include "archive/error.h"
#include "widgets/control_names.h"
#include "widgets/list_helpers.h"

namespace orvel::ui {

Binder::Targets PanelContext::SelectedOf(NameList which) const {
    // The widget pointer is taken now and captured, so lstName must already be filled when a panel
    // is constructed.
    QListWidget* widget = list(which);
    return [widget] { return SelectedRecords(widget); };
}

Binder::Targets PanelContext::FocusedOf(NameList which) const {
    QListWidget* widget = list(which);
    return [widget] {
        const std::optional<int> focused = FocusedRecord(widget);
        // No focused line gives an empty target list, so an edit has no record to go to.
        return focused ? std::vector<int>{*focused} : std::vector<int>{};
    };
}

Binder::Targets PanelContext::TheRecord() {
    return [] { return std::vector<int>{1}; };
}

void ClearSelectedRecords(PanelContext& context, NameList list) {
    QListWidget* widget = context.list(list);
    const std::vector<int> selected = SelectedRecords(widget);
    if (selected.empty()) return;
    {
        // The destructor turns repainting on again even when ClearSelected throws; otherwise the
        // list would stay frozen. The braces end its life before the list click runs.
        struct Repaint {
            QListWidget* widget;
            ~Repaint() { widget->setUpdatesEnabled(true); }
        } const repaint{widget};
        widget->setUpdatesEnabled(false);
        context.document.ClearSelected(list, selected);
    }
    context.controls.runListClick(list);
}

namespace {

// The index is the list's place in the table: kBushou is 3 among the clear buttons, 1 for exchange
// and 0 for search. An entry without a list never matches, so the scenario button cannot be
// returned.
template <class Lists>
int ButtonIndex(const Lists& lists, NameList list, const char* buttons) {
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (lists[i] == list) return static_cast<int>(i);
    }
    throw OrvelError(std::string(buttons) + " に一覧 " + std::to_string(ListIndex(list)) + " のボタンはありません",
                     "ShellControls");
}

}  // namespace

int ShellControls::ClearIndex(NameList list) { return ButtonIndex(kClearLists, list, "btnClear"); }
int ShellControls::ExchangeIndex(NameList list) { return ButtonIndex(kExchangeLists, list, "btnImport"); }
int ShellControls::SearchIndex(NameList list) { return ButtonIndex(kSearchLists, list, "btnBSearch"); }

void EnableSelectionButtons(PanelContext& context, NameList list) {
    const bool selected = !SelectedRecords(context.list(list)).empty();
    ShellControls& controls = context.controls;
    // The list needs both a clear and an exchange button, or the lookup throws.
    for (QPushButton* button : {controls.ClearButton(list), controls.ImportButton(list), controls.ExportButton(list)}) {
        button->setEnabled(selected);
    }
}

void KeepToTheTopLeft(QGridLayout* grid) {
    // The stretch goes to the first row and column past those in use, so call this after the last
    // widget is placed.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(grid->columnCount(), 1);
}

// The area becomes the QObject parent and deletes the panel with itself.
Panel::Panel(PanelContext& context, QWidget* area) : QObject(area), ctx(context), area_(area) {}

void Panel::OnDocumentChanged(const DocumentChange&) {}

QGroupBox* Panel::AddFrame(const char* name, const char* caption) { return AddFrame(name, kNoIndex, caption); }

QGroupBox* Panel::AddFrame(const char* name, int index, const char* caption) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), area_);
    frame->setObjectName(QControlName(name, index));
    // The area must already have a layout, since layout() returns null without one.
    area_->layout()->addWidget(frame);
    return frame;
}

}  // namespace orvel::ui
