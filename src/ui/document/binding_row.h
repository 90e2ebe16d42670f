// A row of a panel's binding table: which control (its design name and
// index) shows which field of the record table (a stored field or a bit
// field, by its table name), within which range and with which conversion.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "operations/list_lines.h"
#include "operations/shown_values.h"
#include "widgets/control_names.h"

namespace orvel::ui {

enum class RowKind {
    kNumber,  // numeric box txt…(i) with its spin button upd…(i)
    kCheck,   // one check box for one bit
    kGroup,   // one-of-n check boxes chk…(0..n−1); the checked index is the value
    kList,    // fixed value list cmbData…(i); the item position is the value
    kPicker,  // a member of a picker array; display only, a choice goes through the picker's handler
};

// The spin button's limits of a number; they bound what typing may store.
struct Range {
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t step = 1;
};

struct BindingRow {
    RowKind kind = RowKind::kNumber;
    std::string control;  // array name of the design: "txtDataDaimyou", "chkSeason", "cmbDataDaimyou"
    int index = kNoIndex;  // member index; kNoIndex for a group (its boxes are 0..n−1)
    std::string caption;
    std::string field;  // table name of the field
    Range range;
    ValueConversion conversion = ValueConversion::kNone;
    std::vector<std::string> items;  // list items, or the group's box captions by index
    int fallbackItem = 0;            // list: the item shown for a value that has none
    bool highestFirst = false;       // group: boxes shown from the highest index on the left
    PickerKind picker = PickerKind::kDaimyou;
};

inline BindingRow NumberRow(std::string control, int index, std::string caption, std::string field, Range range,
                            ValueConversion conversion = ValueConversion::kNone) {
    BindingRow row;
    row.kind = RowKind::kNumber;
    row.control = std::move(control);
    row.index = index;
    row.caption = std::move(caption);
    row.field = std::move(field);
    row.range = range;
    row.conversion = conversion;
    return row;
}

inline BindingRow CheckRow(std::string control, int index, std::string caption, std::string field) {
    BindingRow row;
    row.kind = RowKind::kCheck;
    row.control = std::move(control);
    row.index = index;
    row.caption = std::move(caption);
    row.field = std::move(field);
    return row;
}

enum class BoxOrder { kLowestFirst, kHighestFirst };

inline BindingRow GroupRow(std::string control, std::string caption, std::string field,
                           std::vector<std::string> boxCaptions, BoxOrder order = BoxOrder::kLowestFirst) {
    BindingRow row;
    row.kind = RowKind::kGroup;
    row.control = std::move(control);
    row.caption = std::move(caption);
    row.field = std::move(field);
    row.items = std::move(boxCaptions);
    row.highestFirst = order == BoxOrder::kHighestFirst;
    return row;
}

inline BindingRow ListRow(std::string control, int index, std::string caption, std::string field,
                          std::vector<std::string> items, ValueConversion conversion = ValueConversion::kNone,
                          int fallbackItem = 0) {
    BindingRow row;
    row.kind = RowKind::kList;
    row.control = std::move(control);
    row.index = index;
    row.caption = std::move(caption);
    row.field = std::move(field);
    row.items = std::move(items);
    row.conversion = conversion;
    row.fallbackItem = fallbackItem;
    return row;
}

// The caption and the field come from the picker member table.
BindingRow PickerRow(PickerKind kind, int index);

// The items of a fixed list of the core as row items.
template <std::size_t N>
std::vector<std::string> Items(const std::array<const char*, N>& items) {
    return {items.begin(), items.end()};
}

// The spin button's array name of a number row: "txtDataDaimyou" → "updDataDaimyou".
std::string SpinName(const std::string& boxName);

// The same table under other control names: the appearance tab shows the
// general's table as txtDataTBushou(i + 1), chkTSeiteki … and its own
// picker members. `rename` gets each row and changes its control and index
// (and, for pickers, its member).
template <class Rename>
std::vector<BindingRow> Renamed(std::vector<BindingRow> rows, Rename rename) {
    for (BindingRow& row : rows) rename(row);
    return rows;
}

}  // namespace orvel::ui
