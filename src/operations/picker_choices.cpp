#include "operations/picker_choices.h"
#include "operations/selection.h"

#include <iterator>
#include <string>
#include <vector>

#include "archive/error.h"
#include "scenario/names.h"

namespace orvel {

namespace {

constexpr int kByteValues = 256;

// The records a member's choice goes to.
enum class Target { kDaimyou, kGundan, kShiro, kFocusedKuni, kBushou, kTBushou };

using Store = void (*)(typSCN& scn, typTIK& tik, int record, int position);

struct Branch {
    Target target;
    Store store;
};

std::int32_t Value16(int position) { return position == 0 ? kNone16 : position; }
std::uint8_t Value8(int position) { return static_cast<std::uint8_t>(Value16(position) % kByteValues); }

template <int Slot>
void StoreKuniSlot(typSCN& scn, typTIK&, int n, int position) {
    scn.kun(n).shiro[Slot] = Value8(position);
}

constexpr Branch kDaimyouBranches[] = {
    {Target::kDaimyou, [](typSCN& s, typTIK&, int n, int p) { s.dmo(n).hostileDaimyou = Value8(p); }},
    {Target::kDaimyou, [](typSCN& s, typTIK&, int n, int p) { s.dmo(n).friendlyDaimyou = Value8(p); }},
    {Target::kGundan, [](typSCN& s, typTIK&, int n, int p) { s.gnd(n).daimyou = Value16(p); }},
    {Target::kBushou, [](typSCN& s, typTIK&, int n, int p) { s.bso(n).daimyou = Value16(p); }},
    {Target::kBushou, [](typSCN& s, typTIK&, int n, int p) { s.bso(n).betrayDaimyou = Value16(p); }},
    {Target::kTBushou, [](typSCN&, typTIK& t, int n, int p) { t(n).appearanceDaimyou = Value16(p); }},
    {Target::kTBushou, [](typSCN&, typTIK& t, int n, int p) { t(n).general.daimyou = Value16(p); }},
    {Target::kTBushou, [](typSCN&, typTIK& t, int n, int p) { t(n).general.betrayDaimyou = Value16(p); }},
};

constexpr Branch kGundanBranches[] = {
    {Target::kDaimyou, [](typSCN& s, typTIK&, int n, int p) { s.dmo(n).gundan = Value16(p); }},
    {Target::kShiro, [](typSCN& s, typTIK&, int n, int p) { s.sro(n).gundan = Value16(p); }},
    {Target::kBushou, [](typSCN& s, typTIK&, int n, int p) { s.bso(n).gundan = Value16(p); }},
    {Target::kTBushou, [](typSCN&, typTIK& t, int n, int p) { t(n).general.gundan = Value16(p); }},
};

constexpr Branch kShiroBranches[] = {
    {Target::kDaimyou, [](typSCN& s, typTIK&, int n, int p) { s.dmo(n).shiro = Value16(p); }},
    {Target::kGundan, [](typSCN& s, typTIK&, int n, int p) { s.gnd(n).shiro = Value16(p); }},
    {Target::kFocusedKuni, StoreKuniSlot<0>},
    {Target::kFocusedKuni, StoreKuniSlot<1>},
    {Target::kFocusedKuni, StoreKuniSlot<2>},
    {Target::kFocusedKuni, StoreKuniSlot<3>},
    {Target::kFocusedKuni, StoreKuniSlot<4>},
    {Target::kFocusedKuni, StoreKuniSlot<5>},
    {Target::kFocusedKuni, StoreKuniSlot<6>},
    {Target::kFocusedKuni, StoreKuniSlot<7>},
    {Target::kBushou, [](typSCN& s, typTIK&, int n, int p) { s.bso(n).shiro = Value16(p); }},
    {Target::kTBushou, [](typSCN&, typTIK& t, int n, int p) { t(n).appearanceShiro = Value16(p); }},
    {Target::kTBushou, [](typSCN&, typTIK& t, int n, int p) { t(n).general.shiro = Value16(p); }},
};

constexpr Branch kKuniBranches[] = {
    {Target::kShiro, [](typSCN& s, typTIK&, int n, int p) { s.sro(n).kuni = Value8(p); }},
};

// cmbBushou(5) and (6) go through the holder transfers instead.
constexpr int kBushouKahouHolder = 5;
constexpr int kBushouKanniHolder = 6;
constexpr int kBushouDaimyouGeneral = 0;
constexpr int kBushouGundanLeader = 2;
constexpr Branch kBushouBranches[] = {
    {Target::kDaimyou, [](typSCN& s, typTIK&, int n, int p) { s.dmo(n).daimyouBushou = Value16(p); }},
    {Target::kDaimyou, [](typSCN& s, typTIK&, int n, int p) { s.dmo(n).retiredBushou = Value16(p); }},
    {Target::kGundan, [](typSCN& s, typTIK&, int n, int p) { s.gnd(n).leader = Value16(p); }},
    {Target::kShiro, [](typSCN& s, typTIK&, int n, int p) { s.sro(n).lord = Value16(p); }},
    {Target::kShiro, [](typSCN& s, typTIK&, int n, int p) { s.sro(n).ronin = Value16(p); }},
};

// One branch per member, none left empty.
static_assert(std::size(kDaimyouBranches) == kCmbDaimyouMembers);
static_assert(std::size(kGundanBranches) == kCmbGundanMembers);
static_assert(std::size(kShiroBranches) == kCmbShiroMembers);
static_assert(std::size(kKuniBranches) == kCmbKuniMembers);
static_assert(std::size(kBushouBranches) == kBushouKahouHolder && kBushouKanniHolder + 1 == kCmbBushouMembers);

void CheckMember(int member, int count, const char* procedure) {
    if (member < 0 || member >= count) {
        throw OrvelError("選択肢の番号が範囲外です: " + std::to_string(member), procedure);
    }
}

void CheckPosition(PickerKind kind, int position, const char* procedure) {
    if (position < 0 || position >= PickerItemCount(kind)) {
        throw OrvelError("選択された項目が範囲外です: " + std::to_string(position), procedure);
    }
}

int RecordCount(Target target, const typTIK& tik) {
    switch (target) {
        case Target::kDaimyou: return kDaimyouCount;
        case Target::kGundan: return kGundanCount;
        case Target::kShiro: return kShiroCount;
        case Target::kFocusedKuni: return kKuniCount;
        case Target::kBushou: return kBushouCount;
        case Target::kTBushou: return tik.count();
    }
    return 0;
}

// The records to store into, every one checked before the first store.
std::span<const int> Targets(Target target, std::span<const int> selected, const typTIK& tik,
                             const char* procedure) {
    if (target == Target::kFocusedKuni) selected = selected.first(selected.empty() ? 0 : 1);
    CheckSelection(selected, RecordCount(target, tik), procedure);
    return selected;
}

void Choose(std::span<const Branch> branches, PickerKind kind, const char* procedure, typSCN& scn, typTIK& tik,
            int member, std::span<const int> selected, int position) {
    CheckMember(member, static_cast<int>(branches.size()), procedure);
    CheckPosition(kind, position, procedure);
    const Branch& branch = branches[static_cast<std::size_t>(member)];
    for (int n : Targets(branch.target, selected, tik, procedure)) branch.store(scn, tik, n, position);
}

std::vector<ListItemText> NamedLines(std::span<const int> numbers, const std::string& name) {
    std::vector<ListItemText> lines;
    lines.reserve(numbers.size());
    for (int n : numbers) lines.push_back({n, name});
    return lines;
}

}  // namespace

void ChooseDaimyou(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position) {
    Choose(kDaimyouBranches, PickerKind::kDaimyou, "cmbDaimyou_Click", scn, tik, member, selected, position);
}

void ChooseGundan(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position) {
    Choose(kGundanBranches, PickerKind::kGundan, "cmbGundan_Click", scn, tik, member, selected, position);
}

void ChooseShiro(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position) {
    Choose(kShiroBranches, PickerKind::kShiro, "cmbShiro_Click", scn, tik, member, selected, position);
}

void ChooseKuni(typSCN& scn, int member, std::span<const int> selected, int position) {
    typTIK noEntries;  // no castle-panel choice reaches the appearance list
    Choose(kKuniBranches, PickerKind::kKuni, "cmbKuni_Click", scn, noEntries, member, selected, position);
}

typBushouChoice ChooseBushou(typSCN& scn, int member, std::span<const int> selected, int position) {
    constexpr char kProcedure[] = "cmbBushou_Click";
    CheckMember(member, kCmbBushouMembers, kProcedure);
    CheckPosition(PickerKind::kBushou, position, kProcedure);
    typBushouChoice choice;
    const std::vector<int> records(selected.begin(), selected.end());
    if (member == kBushouKahouHolder) {
        choice.holder = SetKahouHolder(scn, records, Value16(position));
        return choice;
    }
    if (member == kBushouKanniHolder) {
        choice.holder = SetKanniHolder(scn, records, Value16(position));
        return choice;
    }
    typTIK noEntries;  // no general choice reaches the appearance list
    Choose(kBushouBranches, PickerKind::kBushou, kProcedure, scn, noEntries, member, selected, position);
    const std::string name = GFnc_GetBushouName(scn, Value16(position));
    if (member == kBushouDaimyouGeneral) choice.relabels.daimyou = NamedLines(selected, name);
    if (member == kBushouGundanLeader) choice.relabels.gundan = NamedLines(selected, name);
    return choice;
}

}  // namespace orvel
