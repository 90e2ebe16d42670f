#include "document/binding_row.h"

#include "document/picker_members.h"

namespace orvel::ui {

namespace {

constexpr std::string_view kBoxPrefix = "txt";
constexpr std::string_view kSpinPrefix = "upd";

}  // namespace

BindingRow PickerRow(PickerKind kind, int index, std::string field) {
    BindingRow row;
    row.kind = RowKind::kPicker;
    row.picker = kind;
    row.control = PickerArrayName(kind);
    row.index = index;
    row.caption = PickerMemberOf(kind, index).caption;
    row.field = std::move(field);
    return row;
}

std::string SpinName(const std::string& boxName) {
    if (!boxName.starts_with(kBoxPrefix)) return std::string(kSpinPrefix) + boxName;
    return std::string(kSpinPrefix) + boxName.substr(kBoxPrefix.size());
}

}  // namespace orvel::ui
