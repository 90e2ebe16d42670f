// The members of the five picker arrays, each written once: the list whose
// selected records its choice goes to, the field of those records that shows
// and receives it (a name of the record table, scenario/field_schema.h) and
// the caption it stands under. The choosers store through it, the window
// creates, places and dispatches its members from it.
#pragma once

#include <iterator>
#include <span>

#include "operations/list_lines.h"
#include "scenario/list_item.h"

namespace orvel {

struct PickerMember {
    PickerKind kind;
    int index;
    // lstName(3) stores into its focused province only; for lstName(7) the
    // field is the appearance entry's own or, where the entry has no field of
    // that name, its general's.
    NameList list;
    const char* field;
    const char* caption;
};

inline constexpr PickerMember kCmbDaimyouTable[] = {
    {PickerKind::kDaimyou, 0, NameList::kDaimyou, "hostileDaimyou", "敵対"},
    {PickerKind::kDaimyou, 1, NameList::kDaimyou, "friendlyDaimyou", "友好"},
    {PickerKind::kDaimyou, 2, NameList::kGundan, "daimyou", "大名"},
    {PickerKind::kDaimyou, 3, NameList::kBushou, "daimyou", "大名"},
    {PickerKind::kDaimyou, 4, NameList::kBushou, "betrayDaimyou", "内応先"},
    {PickerKind::kDaimyou, 5, NameList::kTBushou, "appearanceDaimyou", "大名"},
    {PickerKind::kDaimyou, 6, NameList::kTBushou, "daimyou", "大名"},
    {PickerKind::kDaimyou, 7, NameList::kTBushou, "betrayDaimyou", "内応先"},
};

inline constexpr PickerMember kCmbGundanTable[] = {
    {PickerKind::kGundan, 0, NameList::kDaimyou, "gundan", "軍団"},
    {PickerKind::kGundan, 1, NameList::kShiro, "gundan", "軍団"},
    {PickerKind::kGundan, 2, NameList::kBushou, "gundan", "軍団"},
    {PickerKind::kGundan, 3, NameList::kTBushou, "gundan", "軍団"},
};

inline constexpr PickerMember kCmbShiroTable[] = {
    {PickerKind::kShiro, 0, NameList::kDaimyou, "shiro", "居城"},
    {PickerKind::kShiro, 1, NameList::kGundan, "shiro", "居城"},
    {PickerKind::kShiro, 2, NameList::kKuni, "shiro1", "城1"},
    {PickerKind::kShiro, 3, NameList::kKuni, "shiro2", "城2"},
    {PickerKind::kShiro, 4, NameList::kKuni, "shiro3", "城3"},
    {PickerKind::kShiro, 5, NameList::kKuni, "shiro4", "城4"},
    {PickerKind::kShiro, 6, NameList::kKuni, "shiro5", "城5"},
    {PickerKind::kShiro, 7, NameList::kKuni, "shiro6", "城6"},
    {PickerKind::kShiro, 8, NameList::kKuni, "shiro7", "城7"},
    {PickerKind::kShiro, 9, NameList::kKuni, "shiro8", "城8"},
    {PickerKind::kShiro, 10, NameList::kBushou, "shiro", "居城"},
    {PickerKind::kShiro, 11, NameList::kTBushou, "appearanceShiro", "居城"},
    {PickerKind::kShiro, 12, NameList::kTBushou, "shiro", "居城"},
};

inline constexpr PickerMember kCmbKuniTable[] = {
    {PickerKind::kKuni, 0, NameList::kShiro, "kuni", "国"},
};

// (5) and (6) move the treasure's or court rank's value from the old holder
// to the new one (SetKahouHolder, SetKanniHolder).
inline constexpr PickerMember kCmbBushouTable[] = {
    {PickerKind::kBushou, 0, NameList::kDaimyou, "daimyouBushou", "大名"},
    {PickerKind::kBushou, 1, NameList::kDaimyou, "retiredBushou", "隠居"},
    {PickerKind::kBushou, 2, NameList::kGundan, "leader", "軍団長"},
    {PickerKind::kBushou, 3, NameList::kShiro, "lord", "城主"},
    {PickerKind::kBushou, 4, NameList::kShiro, "ronin", "浪人"},
    {PickerKind::kBushou, 5, NameList::kKahou, "holder", "所持武将"},
    {PickerKind::kBushou, 6, NameList::kKanni, "holder", "所持武将"},
};

// Member counts of the picker arrays.
inline constexpr int kCmbDaimyouMembers = static_cast<int>(std::size(kCmbDaimyouTable));
inline constexpr int kCmbGundanMembers = static_cast<int>(std::size(kCmbGundanTable));
inline constexpr int kCmbShiroMembers = static_cast<int>(std::size(kCmbShiroTable));
inline constexpr int kCmbKuniMembers = static_cast<int>(std::size(kCmbKuniTable));
inline constexpr int kCmbBushouMembers = static_cast<int>(std::size(kCmbBushouTable));

inline constexpr PickerKind kPickerKinds[] = {PickerKind::kDaimyou, PickerKind::kGundan, PickerKind::kShiro,
                                              PickerKind::kKuni, PickerKind::kBushou};

// The members of one array, index order; "cmbDaimyou" … as the design names them.
std::span<const PickerMember> PickerMembers(PickerKind kind);
// OrvelError for a member the array does not have.
const PickerMember& PickerMemberOf(PickerKind kind, int index);
const char* PickerArrayName(PickerKind kind);

}  // namespace orvel
