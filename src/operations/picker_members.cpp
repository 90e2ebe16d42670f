/*
 * Finds the constant table, a single row or the control array name for a picker kind, with
 * PickerMemberOf building on the other two for its range check and its error text.
 */
#include "operations/picker_members.h"

#include <string>

#include "archive/error.h"

namespace orvel {

std::span<const PickerMember> PickerMembers(PickerKind kind) {
    switch (kind) {
        case PickerKind::kDaimyou: return kCmbDaimyouTable;
        case PickerKind::kGundan: return kCmbGundanTable;
        case PickerKind::kShiro: return kCmbShiroTable;
        case PickerKind::kKuni: return kCmbKuniTable;
        case PickerKind::kBushou: return kCmbBushouTable;
    }
    // Reached only by a kind outside the five cases.
    throw OrvelError("選択肢の種類が不正です", "PickerMembers");
}

// The reference is into a constant table, so callers may keep it.
const PickerMember& PickerMemberOf(PickerKind kind, int index) {
    const std::span<const PickerMember> members = PickerMembers(kind);
    if (index < 0 || index >= static_cast<int>(members.size())) {
        throw OrvelError(std::string(PickerArrayName(kind)) + "(" + std::to_string(index) + ") はありません",
                         "PickerMemberOf");
    }
    return members[static_cast<std::size_t>(index)];
}

// An unknown kind gives an empty string instead of an error, so the function can be used while an
// error message is being put together.
const char* PickerArrayName(PickerKind kind) {
    switch (kind) {
        case PickerKind::kDaimyou: return "cmbDaimyou";
        case PickerKind::kGundan: return "cmbGundan";
        case PickerKind::kShiro: return "cmbShiro";
        case PickerKind::kKuni: return "cmbKuni";
        case PickerKind::kBushou: return "cmbBushou";
    }
    return "";
}

}  // namespace orvel
