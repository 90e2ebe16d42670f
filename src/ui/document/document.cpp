#include "document/document.h"

#include <algorithm>
#include <string>
#include <vector>

#include "archive/error.h"
#include "operations/clearing.h"
#include "operations/diplomacy.h"
#include "operations/picker_choices.h"
#include "operations/selection.h"
#include "operations/stationing.h"
#include "scenario/field_schema.h"
#include "scenario/names.h"

namespace orvel::ui {

namespace {

constexpr char kStoreProcedure[] = "Document::Store";

std::vector<int> Records(std::span<const int> selected) { return {selected.begin(), selected.end()}; }

// The codes of `name` in its slots; false when it cannot be stored.
template <std::size_t N>
bool NameCodes(std::array<std::int32_t, N>& codes, bool bushouName, std::string_view name) {
    const std::vector<std::int32_t> converted = RenameCodes(bushouName, static_cast<int>(N), name);
    if (converted.size() != N) return false;
    std::copy(converted.begin(), converted.end(), codes.begin());
    return true;
}

template <std::size_t N>
bool StoreName(std::array<std::int32_t, N>& target, std::string_view name) {
    std::array<std::int32_t, N> codes{};
    if (!NameCodes(codes, false, name)) return false;
    target = codes;
    return true;
}

bool StoreBushouName(typBSO& general, std::string_view family, std::string_view given) {
    std::array<std::int32_t, kBushouNameChars> familyCodes{};
    std::array<std::int32_t, kBushouNameChars> givenCodes{};
    if (!NameCodes(familyCodes, true, family) || !NameCodes(givenCodes, true, given)) return false;
    general.familyName = familyCodes;
    general.givenName = givenCodes;
    return true;
}

RecordKind KindOfList(NameList list) {
    switch (list) {
        case NameList::kDaimyou: return RecordKind::kDaimyou;
        case NameList::kGundan: return RecordKind::kGundan;
        case NameList::kShiro: return RecordKind::kShiro;
        case NameList::kKuni: return RecordKind::kKuni;
        case NameList::kGaikouFirst:
        case NameList::kGaikouSecond: return RecordKind::kGaikou;
        case NameList::kBushou: return RecordKind::kBushou;
        case NameList::kTBushou: return RecordKind::kTBushou;
        case NameList::kKahou: return RecordKind::kKahou;
        case NameList::kKanni: return RecordKind::kKanni;
    }
    return RecordKind::kScenario;
}

void AddRelabels(DocumentChange& change, LabelKind kind, const std::vector<ListItemText>& items) {
    for (const ListItemText& item : items) change.relabels.push_back({kind, item});
}

}  // namespace

Document::Document(GameSession session, QObject* parent)
    : QObject(parent), session_(std::move(session)), saved_(session_.data) {}

void Document::Emit(DocumentChange change) { emit changed(change); }

void Document::SetScenario(int scenario) {
    if (scenario < 0 || scenario >= session_.ScenarioCount()) {
        throw OrvelError("シナリオ " + std::to_string(scenario + 1) + " はありません", "cmbScenario_Click");
    }
    session_.gCurScenario = scenario;
    DocumentChange change;
    change.whole = true;
    change.viewOnly = true;
    Emit(std::move(change));
}

void Document::Open(GameSession session) {
    session_ = std::move(session);
    session_.gCurScenario = 0;
    DocumentChange change;
    change.whole = true;
    change.viewOnly = true;
    Emit(std::move(change));
}

void Document::Store(const FieldRef& field, std::span<const int> records, ValueConversion conversion,
                     std::int32_t shown) {
    if (records.empty()) return;
    CheckSelection(records, field.Count(session_), kStoreProcedure);
    std::vector<std::int32_t> values;
    values.reserve(records.size());
    for (int n : records) {
        const std::int32_t value = StoredValue(conversion, shown, field.Get(session_, n));
        if (value < 0 || value > field.maxValue()) {
            throw OrvelError(field.name() + " に " + std::to_string(value) + " は入りません", kStoreProcedure);
        }
        values.push_back(value);
    }
    for (std::size_t i = 0; i < records.size(); ++i) field.Set(session_, records[i], values[i]);
    DocumentChange change;
    change.stored.push_back({field.kind(), Records(records), field.name()});
    Emit(std::move(change));
}

void Document::Choose(PickerKind kind, int member, std::span<const int> selected, int position) {
    const PickerMember& target = PickerMemberOf(kind, member);
    typSCN& scn = session_.CurrentScn();
    typTIK& tik = session_.CurrentTik();
    DocumentChange change;
    switch (kind) {
        case PickerKind::kDaimyou: ChooseDaimyou(scn, tik, member, selected, position); break;
        case PickerKind::kGundan: ChooseGundan(scn, tik, member, selected, position); break;
        case PickerKind::kShiro: ChooseShiro(scn, tik, member, selected, position); break;
        case PickerKind::kKuni: ChooseKuni(scn, member, selected, position); break;
        case PickerKind::kBushou: {
            const BushouChoice choice = ChooseBushou(scn, member, selected, position);
            AddRelabels(change, LabelKind::kDaimyou, choice.relabels.daimyou);
            AddRelabels(change, LabelKind::kGundan, choice.relabels.gundan);
            if (!choice.holder.generals.empty()) change.stored.push_back({RecordKind::kBushou, choice.holder.generals, {}});
            break;
        }
    }
    if (selected.empty()) return;
    change.stored.push_back({KindOfList(target.list), Records(selected), {}});
    Emit(std::move(change));
}

namespace {

DocumentChange GaikouChange(std::span<const int> first, std::span<const int> second, const char* field) {
    DocumentChange change;
    change.stored.push_back({RecordKind::kGaikou, Records(first), field});
    change.stored.push_back({RecordKind::kGaikou, Records(second), field});
    return change;
}

}  // namespace

void Document::StoreFriendship(std::span<const int> first, std::span<const int> second, int percent) {
    if (SetGaikouFriendship(session_.CurrentScn(), first, second, GFnc_GetYuukoudo(percent, true))) {
        Emit(GaikouChange(first, second, "friendship"));
    }
}

void Document::StoreRelation(std::span<const int> first, std::span<const int> second, unsigned bit, bool on) {
    if (SetGaikouRelation(session_.CurrentScn(), first, second, bit, on)) Emit(GaikouChange(first, second, "relation"));
}

void Document::AddBushouRelabels(DocumentChange& change, int general) const {
    change.relabels.push_back({LabelKind::kBushou, {general, GFnc_GetBushouName(scn(), general)}});
    const Relabels relabels = BushouRelabels(scn(), general);
    AddRelabels(change, LabelKind::kDaimyou, relabels.daimyou);
    AddRelabels(change, LabelKind::kGundan, relabels.gundan);
}

void Document::MoveBushou(std::span<const int> generals, int shiro) {
    if (generals.empty()) return;
    MoveBushouToShiro(session_.CurrentScn(), generals, shiro);
    DocumentChange change;
    change.stored.push_back({RecordKind::kBushou, SortedSelection(generals, kBushouCount, "btnOK_Click"), "shiro"});
    Emit(std::move(change));
}

namespace {

DocumentChange RenameChange(RecordKind kind, int n, LabelKind label, std::string name) {
    DocumentChange change;
    change.stored.push_back({kind, {n}, "name"});
    change.relabels.push_back({label, {n, std::move(name)}});
    return change;
}

}  // namespace

bool Document::RenameShiro(int n, std::string_view name) {
    if (!StoreName(session_.CurrentScn().sro(n).name, name)) return false;
    Emit(RenameChange(RecordKind::kShiro, n, LabelKind::kShiro, GFnc_GetShiroName(scn(), n)));
    return true;
}

bool Document::RenameKuni(int n, std::string_view name) {
    if (!StoreName(session_.CurrentScn().kun(n).name, name)) return false;
    Emit(RenameChange(RecordKind::kKuni, n, LabelKind::kKuni, GFnc_GetKuniName(scn(), n)));
    return true;
}

bool Document::RenameKahou(int n, std::string_view name) {
    if (!StoreName(session_.CurrentScn().kah(n).name, name)) return false;
    Emit(RenameChange(RecordKind::kKahou, n, LabelKind::kKahou, GFnc_GetKahouName(scn(), n)));
    return true;
}

bool Document::RenameKanni(int n, std::string_view name) {
    if (!StoreName(session_.CurrentScn().kni(n).name, name)) return false;
    Emit(RenameChange(RecordKind::kKanni, n, LabelKind::kKanni, GFnc_GetKanniName(scn(), n)));
    return true;
}

bool Document::RenameBushou(int n, std::string_view family, std::string_view given) {
    if (!StoreBushouName(session_.CurrentScn().bso(n), family, given)) return false;
    DocumentChange change;
    change.stored.push_back({RecordKind::kBushou, {n}, "name"});
    AddBushouRelabels(change, n);
    Emit(std::move(change));
    return true;
}

bool Document::RenameTBushou(int k, std::string_view family, std::string_view given) {
    if (!StoreBushouName(session_.CurrentTik()(k).general, family, given)) return false;
    Emit(RenameChange(RecordKind::kTBushou, k, LabelKind::kTBushou, GFnc_GetTBushouName(tik(), k)));
    return true;
}

void Document::ClearScenario() {
    GSub_ClearScenario(session_.CurrentScn(), session_.CurrentTik());
    DocumentChange change;
    change.whole = true;
    Emit(std::move(change));
}

void Document::ClearSelected(NameList list, std::span<const int> selected) {
    if (selected.empty()) return;
    typSCN& current = session_.CurrentScn();
    DocumentChange change;
    switch (list) {
        case NameList::kDaimyou:
            AddRelabels(change, LabelKind::kDaimyou, ClearSelectedDaimyou(current, selected));
            change.stored.push_back({RecordKind::kDaimyou, Records(selected), {}});
            break;
        case NameList::kGundan:
            AddRelabels(change, LabelKind::kGundan, ClearSelectedGundan(current, selected));
            change.stored.push_back({RecordKind::kGundan, Records(selected), {}});
            break;
        case NameList::kBushou:
            for (const ListItemText& item : ClearSelectedBushou(current, selected)) AddBushouRelabels(change, item.number);
            change.stored.push_back({RecordKind::kBushou, Records(selected), {}});
            break;
        case NameList::kTBushou:
            AddRelabels(change, LabelKind::kTBushou, ClearSelectedTBushou(session_.CurrentTik(), selected));
            change.stored.push_back({RecordKind::kTBushou, Records(selected), {}});
            break;
        default:
            throw OrvelError("このリストは消去できません: " + std::to_string(ListIndex(list)), "btnClear_Click");
    }
    Emit(std::move(change));
}

AppearanceListChange Document::EmitAppearance(AppearanceListChange listChange) {
    if (!listChange.changed) return listChange;
    DocumentChange change;
    change.stored.push_back({RecordKind::kTBushou, listChange.selection, {}});
    change.appearanceList = listChange;
    Emit(std::move(change));
    return listChange;
}

AppearanceListChange Document::RegistTBushou(std::span<const int> selected) {
    return EmitAppearance(orvel::RegistTBushou(session_.CurrentTik(), selected));
}

AppearanceListChange Document::DeleteSelectedTBushou(std::span<const int> selected) {
    return EmitAppearance(orvel::DeleteSelectedTBushou(session_.CurrentTik(), selected));
}

AppearanceListChange Document::MoveUpSelectedTBushou(std::span<const int> selected, int steps) {
    return EmitAppearance(orvel::MoveUpSelectedTBushou(session_.CurrentTik(), selected, steps));
}

AppearanceListChange Document::MoveDownSelectedTBushou(std::span<const int> selected, int steps) {
    return EmitAppearance(orvel::MoveDownSelectedTBushou(session_.CurrentTik(), selected, steps));
}

ExchangeOutcome Document::ExportScenario(std::string_view name) {
    return GFnc_ExportScenario(session_.CurrentScn(), tik(), name, session_.folder);
}

ExchangeOutcome Document::ImportScenario(const std::filesystem::path& path) {
    ExchangeOutcome outcome = GFnc_ImportScenario(session_.CurrentScn(), session_.CurrentTik(), path);
    if (outcome.status == ExchangeStatus::Imported) {
        DocumentChange change;
        change.whole = outcome.block == ImportedBlock::Scenario;
        change.appearanceBlock = outcome.block == ImportedBlock::Appearance;
        Emit(std::move(change));
    }
    return outcome;
}

ExchangeOutcome Document::ExportSelectedBushou(std::span<const int> selected) const {
    return orvel::ExportSelectedBushou(scn(), selected, session_.folder);
}

ExchangeOutcome Document::ExportSelectedTBushou(std::span<const int> selected) const {
    return orvel::ExportSelectedTBushou(tik(), selected, session_.folder);
}

ExchangeOutcome Document::ImportBushou(std::span<const int> selected, const std::filesystem::path& path) {
    ExchangeOutcome outcome = GFnc_ImportBushou(session_.CurrentScn(), selected, path);
    if (outcome.status == ExchangeStatus::Imported) {
        DocumentChange change;
        for (const ListItemText& item : outcome.relabel) AddBushouRelabels(change, item.number);
        change.stored.push_back({RecordKind::kBushou, Records(selected), {}});
        Emit(std::move(change));
    }
    return outcome;
}

ExchangeOutcome Document::ImportTBushou(std::span<const int> selected, const std::filesystem::path& path) {
    ExchangeOutcome outcome = GFnc_ImportTBushou(session_.CurrentTik(), selected, path);
    if (outcome.status == ExchangeStatus::Imported) {
        DocumentChange change;
        AddRelabels(change, LabelKind::kTBushou, outcome.relabel);
        change.stored.push_back({RecordKind::kTBushou, Records(selected), {}});
        Emit(std::move(change));
    }
    return outcome;
}

void Document::Save() {
    GSub_SaveSndata(session_);
    saved_ = session_.data;
    emit wasSaved();
}

GameData Document::Originals() const {
    if (std::optional<GameData> backups = LoadBackups(session_.folder)) return std::move(*backups);
    return saved_;
}

patch::ApplyReport Document::ApplyPatch(const patch::Patch& patch, patch::ConflictMode mode) {
    const patch::ApplyReport report = patch::ApplyPatch(session_.data, patch, mode);
    if (report.changed()) {
        DocumentChange change;
        change.whole = true;
        Emit(std::move(change));
    }
    return report;
}

}  // namespace orvel::ui
