/*
 * Fills picker rows from the picker member table and derives a spin button's name from the name of
 * its box.
 */
#include "document/binding_row.h"

#include "operations/picker_members.h"

namespace orvel::ui {

namespace {

constexpr std::string_view kBoxPrefix = "txt";
constexpr std::string_view kSpinPrefix = "upd";

}  // namespace

BindingRow PickerRow(PickerKind kind, int index) {
    const PickerMember& member = PickerMemberOf(kind, index);
    BindingRow row;
    row.kind = RowKind::kPicker;
    row.picker = kind;
    row.control = PickerArrayName(kind);
    row.index = index;
    row.caption = member.caption;
    row.field = member.field;
    return row;
}

std::string SpinName(const std::string& boxName) {
    // A name without the box prefix is kept whole, so "Data" becomes "updData".
    if (!boxName.starts_with(kBoxPrefix)) return std::string(kSpinPrefix) + boxName;
    return std::string(kSpinPrefix) + boxName.substr(kBoxPrefix.size());
}

}  // namespace orvel::ui
