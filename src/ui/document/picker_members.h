// The members of the five picker arrays: for each, the list whose selected
// records its choice goes to and the caption it stands under. One table for
// the shell (which creates the members and dispatches their choices), the
// document (which says what a choice changed) and the panels (which place
// their members).
#pragma once

#include <span>

#include "operations/list_lines.h"
#include "operations/picker_choices.h"
#include "scenario/list_item.h"

namespace orvel::ui {

struct PickerMember {
    PickerKind kind;
    int index;
    NameList list;  // lstName(3) stores into its focused province only
    const char* caption;
};

inline constexpr PickerMember kCmbDaimyouTable[kCmbDaimyouMembers] = {
    {PickerKind::kDaimyou, 0, NameList::kDaimyou, "敵対"},
    {PickerKind::kDaimyou, 1, NameList::kDaimyou, "友好"},
    {PickerKind::kDaimyou, 2, NameList::kGundan, "大名"},
    {PickerKind::kDaimyou, 3, NameList::kBushou, "大名"},
    {PickerKind::kDaimyou, 4, NameList::kBushou, "内応先"},
    {PickerKind::kDaimyou, 5, NameList::kTBushou, "大名"},
    {PickerKind::kDaimyou, 6, NameList::kTBushou, "大名"},
    {PickerKind::kDaimyou, 7, NameList::kTBushou, "内応先"},
};

inline constexpr PickerMember kCmbGundanTable[kCmbGundanMembers] = {
    {PickerKind::kGundan, 0, NameList::kDaimyou, "軍団"},
    {PickerKind::kGundan, 1, NameList::kShiro, "軍団"},
    {PickerKind::kGundan, 2, NameList::kBushou, "軍団"},
    {PickerKind::kGundan, 3, NameList::kTBushou, "軍団"},
};

inline constexpr PickerMember kCmbShiroTable[kCmbShiroMembers] = {
    {PickerKind::kShiro, 0, NameList::kDaimyou, "居城"},
    {PickerKind::kShiro, 1, NameList::kGundan, "居城"},
    {PickerKind::kShiro, 2, NameList::kKuni, "城1"},
    {PickerKind::kShiro, 3, NameList::kKuni, "城2"},
    {PickerKind::kShiro, 4, NameList::kKuni, "城3"},
    {PickerKind::kShiro, 5, NameList::kKuni, "城4"},
    {PickerKind::kShiro, 6, NameList::kKuni, "城5"},
    {PickerKind::kShiro, 7, NameList::kKuni, "城6"},
    {PickerKind::kShiro, 8, NameList::kKuni, "城7"},
    {PickerKind::kShiro, 9, NameList::kKuni, "城8"},
    {PickerKind::kShiro, 10, NameList::kBushou, "居城"},
    {PickerKind::kShiro, 11, NameList::kTBushou, "居城"},
    {PickerKind::kShiro, 12, NameList::kTBushou, "居城"},
};

inline constexpr PickerMember kCmbKuniTable[kCmbKuniMembers] = {
    {PickerKind::kKuni, 0, NameList::kShiro, "国"},
};

inline constexpr PickerMember kCmbBushouTable[kCmbBushouMembers] = {
    {PickerKind::kBushou, 0, NameList::kDaimyou, "大名"},
    {PickerKind::kBushou, 1, NameList::kDaimyou, "隠居"},
    {PickerKind::kBushou, 2, NameList::kGundan, "軍団長"},
    {PickerKind::kBushou, 3, NameList::kShiro, "城主"},
    {PickerKind::kBushou, 4, NameList::kShiro, "浪人"},
    {PickerKind::kBushou, 5, NameList::kKahou, "所持武将"},
    {PickerKind::kBushou, 6, NameList::kKanni, "所持武将"},
};

inline constexpr PickerKind kPickerKinds[] = {PickerKind::kDaimyou, PickerKind::kGundan, PickerKind::kShiro,
                                              PickerKind::kKuni, PickerKind::kBushou};

// The members of one array, index order; "cmbDaimyou" … as the design names them.
std::span<const PickerMember> PickerMembers(PickerKind kind);
const PickerMember& PickerMemberOf(PickerKind kind, int index);
const char* PickerArrayName(PickerKind kind);

}  // namespace orvel::ui
