/*
 * Turns table rows into live Qt controls and carries values both ways: ShowRow takes a stored
 * value to its control, while the handlers set up by Connect take an edit to StoreEdit and on to
 * the document. The parts of a row share its Bound, in which only the pointers that suit the row's
 * kind are filled, so Create has to run before Connect. The handlers hold references to their
 * Bound; it lives on the heap behind bound_ and stays put while that vector grows.
 */
#include "document/binder.h"

#include <algorithm>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "archive/error.h"
#include "platform/qt_text.h"
#include "operations/field_captions.h"
#include "widgets/event_policy.h"
#include "widgets/make_controls.h"
#include "widgets/numeric_box.h"
#include "widgets/pickers.h"

namespace orvel::ui {

namespace {

constexpr char kChangeEvent[] = "_Change";
constexpr char kClickEvent[] = "_Click";

constexpr int kBoxMinimumDigits = 3;
constexpr int kBoxPaddingDigits = 2;

// As wide as the largest number the box can take.
void FitDigits(QWidget* box, std::int32_t largest) {
    // The width is counted in zeros of the box's own font: a largest number of 50 is raised to 3
    // digits and gives 5 zeros, 65535 has 5 digits and gives 7.
    const int digits = std::max(kBoxMinimumDigits, static_cast<int>(QString::number(largest).size()));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (digits + kBoxPaddingDigits));
}

template <class W>
W* Named(W* widget, std::string_view control, int index) {
    widget->setObjectName(QControlName(control, index));
    return widget;
}

}  // namespace

Binder::~Binder() = default;

void Binder::FillCaptions(std::string_view table) {
    for (BindingRow& row : rows_) {
        if (row.caption.empty()) row.caption = FieldCaptionText(table, row.field);
    }
}

void Binder::Create(Bound& bound, QWidget* parent) {
    const BindingRow& row = bound.row;
    bound.caption = new QLabel(ToQt(row.caption), parent);
    switch (row.kind) {
        case RowKind::kNumber: {
            auto* cell = new QWidget(parent);
            bound.box = Named(new NumericBox(cell), row.control, row.index);
            bound.spin = Named(new SpinButton(cell), SpinName(row.control), row.index);
            bound.spin->SetRange(row.range.min, row.range.max, row.range.step);
            bound.spin->SetBuddy(bound.box);
            FitDigits(bound.box, ShownValue(row.conversion, row.range.max));
            bound.cell = LayOutRow(cell, {bound.box, bound.spin});
            break;
        }
        case RowKind::kCheck:
            bound.check = Named(new QCheckBox(ToQt(row.caption), parent), row.control, row.index);
            // The check box bears the caption itself. The label is still made, so Caption and both
            // layout functions have a widget to work with.
            bound.caption->hide();
            bound.cell = bound.check;
            break;
        case RowKind::kGroup: {
            // Made in the order they are shown, so the tab order runs left to right.
            std::vector<QCheckBox*> boxes(row.items.size());
            std::vector<QWidget*> shown;
            auto* cell = new QWidget(parent);
            for (std::size_t made = 0; made < boxes.size(); ++made) {
                // With three boxes and highestFirst, made 0, 1, 2 gives i 2, 1, 0. Only the order
                // of creation turns round; boxes[i] and the object name keep the index that gets
                // stored.
                const std::size_t i = row.highestFirst ? boxes.size() - 1 - made : made;
                boxes[i] = Named(new QCheckBox(ToQt(row.items[i]), cell), row.control, static_cast<int>(i));
                shown.push_back(boxes[i]);
            }
            bound.cell = LayOutRow(cell, shown);
            bound.group = std::make_unique<CheckGroup>(std::move(boxes));
            break;
        }
        case RowKind::kList: {
            // GSub_AddCmbInit: the fixed items, filled once.
            bound.combo = Named(new QComboBox(parent), row.control, row.index);
            for (const std::string& item : row.items) bound.combo->addItem(ToQt(item));
            bound.cell = bound.combo;
            break;
        }
        case RowKind::kPicker:
            // This combo box is borrowed from the pickers, not created, so it gets no object name
            // here and no handler in Connect.
            bound.combo = context_.pickers.Member(row.picker, row.index);
            bound.cell = bound.combo;
            break;
    }
}

void Binder::StoreEdit(const Bound& bound, std::int32_t shown) {
    // The targets are asked for at each edit, so they follow the selection of that moment. The
    // last argument marks number rows as typing, which lets successive keystrokes share one undo
    // step.
    context_.document.Store(bound.field, targets_(), bound.row.conversion, shown,
                            {bound.row.caption, bound.row.kind == RowKind::kNumber});
}

void Binder::Connect(Bound& bound) {
    const BindingRow& row = bound.row;
    const std::string name = ControlName(row.control);
    switch (row.kind) {
        case RowKind::kNumber:
            // The failure handler looks recover_ up when it runs. That matters because the
            // constructor connects the rows before it assigns recover_, and SetRecovery may
            // replace it later.
            OnNumberChange(
                bound.box, name + kChangeEvent,
                [this, &bound] {
                    // Show sets this text too. Storing it would copy the shown record's value into
                    // every target, which may be other records.
                    if (context_.form.gDisplayBusy) return;
                    // A number beyond 32 bits is replaced by the stored value at once. Text that
                    // CheckedNumber turns down leads to no store and no redisplay from here.
                    if (TooLargeForInt32(bound.box->text())) {
                        recover_();
                        return;
                    }
                    if (const std::optional<std::int32_t> value = CheckedNumber(bound.box->text(), *bound.spin)) {
                        StoreEdit(bound, *value);
                    }
                },
                [this] { recover_(); });
            break;
        case RowKind::kCheck:
            OnCheckClick(bound.check, name + kClickEvent, [this, &bound](bool checked) {
                if (context_.form.gDisplayBusy) return;
                StoreEdit(bound, checked ? 1 : 0);
            });
            break;
        case RowKind::kGroup:
            for (int i = 0; i < bound.group->size(); ++i) {
                // The index is captured by value, since the handler outlives the loop variable.
                OnCheckClick(bound.group->box(i), name + kClickEvent, [this, &bound, i](bool) {
                    if (!GFnc_SetSingleSelChk(*bound.group, i)) return;
                    if (context_.form.gDisplayBusy) return;
                    StoreEdit(bound, i);
                });
            }
            break;
        case RowKind::kList:
            OnChoice(bound.combo, name + kClickEvent, [this, &bound](int position) {
                if (context_.form.gDisplayBusy) return;
                StoreEdit(bound, position);
            });
            break;
        case RowKind::kPicker:
            break;
    }
}

void Binder::Show(int n) {
    // The scope lasts until the last row is filled, so handlers set off by the setters in ShowRow
    // return before they store.
    const DisplayBusyScope busy(context_.form);
    shown_ = n;
    for (const auto& bound : bound_) ShowRow(*bound, n);
}

void Binder::ShowRow(const Bound& bound, int n) const {
    const BindingRow& row = bound.row;
    const std::int32_t stored = bound.field.Get(context_.document.session(), n);
    switch (row.kind) {
        case RowKind::kNumber:
            bound.box->setText(QString::number(ShownValue(row.conversion, stored)));
            break;
        case RowKind::kCheck:
            bound.check->setChecked(stored != 0);
            break;
        case RowKind::kGroup:
            bound.group->Show(stored);
            break;
        case RowKind::kList: {
            const int position = ShownValue(row.conversion, stored);
            // With 5 items, positions 0 to 4 are shown as they are, while 5 or -1 selects
            // fallbackItem. Only the display falls back; the record keeps its value.
            const bool hasItem = position >= 0 && position < bound.combo->count();
            bound.combo->setCurrentIndex(hasItem ? position : row.fallbackItem);
            break;
        }
        case RowKind::kPicker:
            bound.combo->setCurrentIndex(PickerPosition(stored, PickerItemCount(row.picker)));
            break;
    }
}

// Both control and index have to match. An unknown row throws, but a known row of another kind
// makes the accessors below return null, such as Box for a check row.
const Binder::Bound& Binder::Find(std::string_view control, int index) const {
    for (const auto& bound : bound_) {
        if (bound->row.control == control && bound->row.index == index) return *bound;
    }
    throw OrvelError("表に " + ControlName(control, index) + " はありません", "Binder");
}

NumericBox* Binder::Box(std::string_view control, int index) const { return Find(control, index).box; }
SpinButton* Binder::Spin(std::string_view control, int index) const { return Find(control, index).spin; }
QCheckBox* Binder::Check(std::string_view control, int index) const { return Find(control, index).check; }
QComboBox* Binder::List(std::string_view control, int index) const { return Find(control, index).combo; }
// GroupRow leaves the index at kNoIndex, so a group is found by its name alone.
CheckGroup* Binder::Group(std::string_view control) const { return Find(control, kNoIndex).group.get(); }
QLabel* Binder::Caption(std::string_view control, int index) const { return Find(control, index).caption; }
QWidget* Binder::Cell(std::string_view control, int index) const { return Find(control, index).cell; }

void Binder::LayOut(QGridLayout* grid, int columns, const std::function<bool(const BindingRow&)>& which) const {
    int line = grid->count() == 0 ? 0 : grid->rowCount();
    int column = 0;
    for (const auto& bound : bound_) {
        if (which && !which(bound->row)) continue;
        grid->addWidget(bound->caption, line, 2 * column);
        grid->addWidget(bound->cell, line, 2 * column + 1);
        // Rows that were not picked leave no gap. With two pairs a line, the third picked row
        // starts the next line at grid column 0.
        if (++column == columns) {
            column = 0;
            ++line;
        }
    }
}

void Binder::LayOutLines(QGridLayout* grid, const Lines& lines) const {
    std::size_t widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.size());
    // Each pair takes two grid columns, so a widest line of 3 pairs ends at column 5. In a line of
    // 2 pairs the last caption sits at column 2 and its cell spans 5 - 2 = 3 columns, 3 to 5.
    const int lastColumn = 2 * static_cast<int>(widest) - 1;
    int row = grid->count() == 0 ? 0 : grid->rowCount();
    for (const auto& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Bound& bound = Find(line[i].control, line[i].index);
            const int column = 2 * static_cast<int>(i);
            const int span = i + 1 == line.size() ? lastColumn - column : 1;
            grid->addWidget(bound.caption, row, column);
            grid->addWidget(bound.cell, row, column + 1, 1, span);
        }
        ++row;
    }
}

}  // namespace orvel::ui
