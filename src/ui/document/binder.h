// The generic binder of a panel's table. It creates each row's control under
// its design name, shows a record (under gDisplayBusy, so nothing is stored
// back) and turns a user's edit into one document call that stores into
// every target record:
//   number   every text change; stored only when GFnc_CheckNumTextBox accepts
//            it, converted by the row's conversion; a failure shows the
//            record again;
//   check    the box's state into its bit;
//   group    GFnc_SetSingleSelChk first (during display too), then the index;
//   list     the chosen item's position, converted;
//   picker   shown only: the picker arrays' own handler stores a choice.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "document/binding_row.h"
#include "document/document.h"
#include "document/field_ref.h"
#include "widgets/check_group.h"
#include "widgets/form_state.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace orvel::ui {

class NumericBox;
class Pickers;
class SpinButton;

struct BinderContext {
    Document& document;
    FormState& form;
    Pickers& pickers;
};

class Binder {
public:
    // The records an edit stores into (numbers from 1): the selection of the
    // panel's list, its focused entry, or the one record of a scenario.
    using Targets = std::function<std::vector<int>()>;

    // Controls are created as children of `parent` (picker members stay the
    // shell's until laid out). OrvelError when a row names no field of T.
    template <class T>
    Binder(BinderContext context, const RecordSource<T>& source, Targets targets, std::vector<BindingRow> rows,
           QWidget* parent);
    ~Binder();
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    // Shows record n in every row's control.
    void Show(int n);
    // The record shown last; 0 before the first display.
    int shown() const { return shown_; }
    // What a failed number edit runs to put the stored values back: by
    // default this table's rows show the record again; a panel sets its
    // whole display instead.
    void SetRecovery(std::function<void()> recover) { recover_ = std::move(recover); }

    const std::vector<BindingRow>& rows() const { return rows_; }
    // The controls by design name and index.
    NumericBox* Box(std::string_view control, int index) const;
    SpinButton* Spin(std::string_view control, int index) const;
    QCheckBox* Check(std::string_view control, int index) const;
    QComboBox* List(std::string_view control, int index) const;
    CheckGroup* Group(std::string_view control) const;
    // A row's caption label, and the widget to lay out (a number's box with
    // its spin button, a group's boxes, the control otherwise).
    QLabel* Caption(std::string_view control, int index = kNoIndex) const;
    QWidget* Cell(std::string_view control, int index = kNoIndex) const;

    // Lays the rows out as caption and cell, `columns` pairs a line, in
    // table order: every row, or those `which` picks.
    void LayOut(QGridLayout* grid, int columns, const std::function<bool(const BindingRow&)>& which = {}) const;

    // A row by its control's design name and index.
    struct ControlAt {
        std::string_view control;
        int index = kNoIndex;
    };
    using Lines = std::vector<std::vector<ControlAt>>;
    // Lays the rows out line by line as a design places them: caption and
    // cell pairs from the left, a line's last cell spanning the rest.
    void LayOutLines(QGridLayout* grid, const Lines& lines) const;

private:
    struct Bound;

    void Create(Bound& bound, QWidget* parent);
    void Connect(Bound& bound);
    void ShowRow(const Bound& bound, int n) const;
    const Bound& Find(std::string_view control, int index) const;
    void StoreEdit(const Bound& bound, std::int32_t shown);

    BinderContext context_;
    Targets targets_;
    std::vector<BindingRow> rows_;
    std::vector<std::unique_ptr<Bound>> bound_;
    std::function<void()> recover_;
    int shown_ = 0;
};

// The binder's fields, resolved through the record table.
struct Binder::Bound {
    Bound(BindingRow boundRow, FieldRef boundField) : row(std::move(boundRow)), field(std::move(boundField)) {}

    BindingRow row;
    FieldRef field;
    QLabel* caption = nullptr;
    QWidget* cell = nullptr;
    NumericBox* box = nullptr;
    SpinButton* spin = nullptr;
    QCheckBox* check = nullptr;
    QComboBox* combo = nullptr;
    std::unique_ptr<CheckGroup> group;
};

template <class T>
Binder::Binder(BinderContext context, const RecordSource<T>& source, Targets targets, std::vector<BindingRow> rows,
               QWidget* parent)
    : context_(context), targets_(std::move(targets)), rows_(std::move(rows)) {
    for (const BindingRow& row : rows_) {
        auto bound = std::make_unique<Bound>(row, FieldRef::Of(source, row.field));
        Create(*bound, parent);
        Connect(*bound);
        bound_.push_back(std::move(bound));
    }
    recover_ = [this] {
        if (shown_ > 0) Show(shown_);
    };
}

}  // namespace orvel::ui
