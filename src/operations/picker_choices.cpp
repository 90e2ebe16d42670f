/*
 * Turns a picked entry into stores on the selected records. The public choosers each fix a picker
 * array and the procedure name shown in errors, then share one path: look up the member's table
 * row, narrow and check the record numbers, and write one field found by name in the record
 * schema. Choices of a general leave that path for treasures and court ranks, which go to the
 * holder transfers, and otherwise also return the names to show again.
 */
#include "operations/picker_choices.h"
#include "operations/selection.h"

#include <string>
#include <string_view>
#include <vector>

#include "archive/error.h"
#include "scenario/field_schema.h"
#include "scenario/names.h"

namespace orvel {

namespace {

// Members whose choice renames the lines of a list.
constexpr int kBushouDaimyouGeneral = 0;
// This and the constant above are row numbers of kCmbBushouTable, the daimyouBushou and leader
// rows, so reordering that table means changing them too.
constexpr int kBushouGundanLeader = 2;

// The 16-bit form of a choice for calls that take a general's number: position 0 gives 0xFFFF,
// position 12 gives 12. StoreAll works out its own value because a field can be one byte wide.
std::int32_t Value16(int position) { return position == 0 ? kNone16 : position; }

// Has to run before the table is indexed, since operator[] of a span does not check its range.
void CheckMember(int member, int count, const char* procedure) {
    if (member < 0 || member >= count) {
        throw OrvelError("選択肢の番号が範囲外です: " + std::to_string(member), procedure);
    }
}

// Position 0 passes, as it is the none entry; the highest position accepted is
// PickerItemCount(kind) - 1.
void CheckPosition(PickerKind kind, int position, const char* procedure) {
    if (position < 0 || position >= PickerItemCount(kind)) {
        throw OrvelError("選択された項目が範囲外です: " + std::to_string(position), procedure);
    }
}

// The highest record number a list accepts. The appearance list is the one case whose size comes
// from the data, hence the tik parameter. A list without a case throws, so treasures and court
// ranks must be handled before this is called.
int RecordCount(NameList list, const typTIK& tik, const char* procedure) {
    switch (list) {
        case NameList::kDaimyou: return kDaimyouCount;
        case NameList::kGundan: return kGundanCount;
        case NameList::kShiro: return kShiroCount;
        case NameList::kKuni: return kKuniCount;
        case NameList::kBushou: return kBushouCount;
        case NameList::kTBushou: return tik.count();
        default: break;
    }
    throw OrvelError("この一覧への選択はありません: " + std::to_string(ListIndex(list)), procedure);
}

// The records to store into, every one checked before the first store.
std::span<const int> Targets(NameList list, std::span<const int> selected, const typTIK& tik, const char* procedure) {
    // Cutting to the first element comes before the check, so later elements are not checked
    // either. The empty case needs its own length because first(1) on an empty span is undefined.
    if (list == NameList::kKuni) selected = selected.first(selected.empty() ? 0 : 1);
    CheckSelection(selected, RecordCount(list, tik, procedure), procedure);
    return selected;
}

// The member's field in records of type T: "none" is the field's all-ones value.
template <class T, class Record>
void StoreAll(const PickerMember& member, std::span<const int> targets, int position, Record record) {
    // The field is found by its name at run time, so a table row naming a field the record type
    // lacks shows up here, before the loop writes anything. Arrays are refused because the store
    // below writes element 0 only.
    const StoredField<T>* field = Schema<T>().FindField(member.field);
    if (field == nullptr || field->isArray()) {
        throw OrvelError(std::string("項目 ") + member.field + " は " + Schema<T>().section + " にありません",
                         PickerArrayName(member.kind));
    }
    // The width of the field decides what none is: position 0 becomes 255 in a U8 field and 0xFFFF
    // in other kinds, while position 7 is stored as 7 in both.
    const std::int32_t none = field->kind == FieldKind::U8 ? kNone8 : kNone16;
    const std::int32_t value = position == 0 ? none : position;
    for (int n : targets) field->set(record(n), 0, value);
}

// Picks the record type for the member's list and passes StoreAll a lambda returning a reference,
// so the write lands in scn or tik itself. The targets must already have been through Targets, as
// no number is checked here.
void Store(const PickerMember& member, std::span<const int> targets, int position, typSCN& scn, typTIK& tik) {
    switch (member.list) {
        case NameList::kDaimyou:
            return StoreAll<typDMO>(member, targets, position, [&](int n) -> typDMO& { return scn.dmo(n); });
        case NameList::kGundan:
            return StoreAll<typGND>(member, targets, position, [&](int n) -> typGND& { return scn.gnd(n); });
        case NameList::kShiro:
            return StoreAll<typSRO>(member, targets, position, [&](int n) -> typSRO& { return scn.sro(n); });
        case NameList::kKuni:
            return StoreAll<typKUN>(member, targets, position, [&](int n) -> typKUN& { return scn.kun(n); });
        case NameList::kBushou:
            return StoreAll<typBSO>(member, targets, position, [&](int n) -> typBSO& { return scn.bso(n); });
        case NameList::kTBushou:
            // The entry's own field wins: a name that exists in both typTBS and typBSO is stored
            // in the entry and does not reach its general.
            if (Schema<typTBS>().FindField(member.field) != nullptr) {
                return StoreAll<typTBS>(member, targets, position, [&](int n) -> typTBS& { return tik(n); });
            }
            return StoreAll<typBSO>(member, targets, position, [&](int n) -> typBSO& { return tik(n).general; });
        default: break;
    }
    throw OrvelError("この一覧への選択はありません: " + std::to_string(ListIndex(member.list)),
                     PickerArrayName(member.kind));
}

// Checks the member before the position, so when both are wrong the member is reported. The
// reference points into a constant table and stays valid after the call.
const PickerMember& CheckedMember(PickerKind kind, int member, int position, const char* procedure) {
    const std::span<const PickerMember> members = PickerMembers(kind);
    CheckMember(member, static_cast<int>(members.size()), procedure);
    CheckPosition(kind, position, procedure);
    return members[static_cast<std::size_t>(member)];
}

// Targets is evaluated as an argument of Store, which puts the check of the record numbers ahead
// of the first write.
void Choose(PickerKind kind, const char* procedure, typSCN& scn, typTIK& tik, int member,
            std::span<const int> selected, int position) {
    const PickerMember& row = CheckedMember(kind, member, position, procedure);
    Store(row, Targets(row.list, selected, tik, procedure), position, scn, tik);
}

// One choice puts the same general on each selected record, so the lines differ only in their
// number; an empty selection gives no lines.
std::vector<ListItemText> NamedLines(std::span<const int> numbers, const std::string& name) {
    std::vector<ListItemText> lines;
    lines.reserve(numbers.size());
    for (int n : numbers) lines.push_back({n, name});
    return lines;
}

}  // namespace

void ChooseDaimyou(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position) {
    Choose(PickerKind::kDaimyou, "cmbDaimyou_Click", scn, tik, member, selected, position);
}

void ChooseGundan(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position) {
    Choose(PickerKind::kGundan, "cmbGundan_Click", scn, tik, member, selected, position);
}

void ChooseShiro(typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position) {
    Choose(PickerKind::kShiro, "cmbShiro_Click", scn, tik, member, selected, position);
}

void ChooseKuni(typSCN& scn, int member, std::span<const int> selected, int position) {
    typTIK noEntries;  // no castle-panel choice reaches the appearance list
    Choose(PickerKind::kKuni, "cmbKuni_Click", scn, noEntries, member, selected, position);
}

// A holder transfer fills only `holder` and a field store at most `relabels`; the part not
// concerned keeps its default.
BushouChoice ChooseBushou(typSCN& scn, int member, std::span<const int> selected, int position) {
    constexpr char kProcedure[] = "cmbBushou_Click";
    const PickerMember& row = CheckedMember(PickerKind::kBushou, member, position, kProcedure);
    BushouChoice choice;
    const std::vector<int> records(selected.begin(), selected.end());
    // This branch and the next must stay ahead of Targets, where RecordCount has no case for these
    // two lists and would throw.
    if (row.list == NameList::kKahou) {
        choice.holder = SetKahouHolder(scn, records, Value16(position));
        return choice;
    }
    if (row.list == NameList::kKanni) {
        choice.holder = SetKanniHolder(scn, records, Value16(position));
        return choice;
    }
    typTIK noEntries;  // no general choice reaches the appearance list
    Store(row, Targets(row.list, selected, noEntries, kProcedure), position, scn, noEntries);
    // The name belongs to the chosen general, not to the selected records, so one lookup serves
    // all the lines.
    const std::string name = GFnc_GetBushouName(scn, Value16(position));
    if (member == kBushouDaimyouGeneral) choice.relabels.daimyou = NamedLines(selected, name);
    if (member == kBushouGundanLeader) choice.relabels.gundan = NamedLines(selected, name);
    return choice;
}

}  // namespace orvel
