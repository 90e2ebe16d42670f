/*
 * Holds the game data being edited and an undo history made of differences. Edits run through
 * Transact, write session_ and emit changes for the views; Commit then compares session_ with
 * recorded_, the state after the last finished step, and pushes what differs. RollBack uses the
 * same comparison to return to recorded_. Undo and redo apply a step's differences to the model
 * before they send its changes again. Work that alters data outside a step has to bring recorded_
 * in line, or the next step would take those alterations in.
 */
#include "document/document.h"

#include <algorithm>
#include <string>
#include <vector>

#include "archive/error.h"
#include "document/edit_step.h"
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

// A span only borrows its numbers, while a change can be kept in the history after the call, so it
// needs a vector of its own.
std::vector<int> Records(std::span<const int> selected) { return {selected.begin(), selected.end()}; }

// The codes of `name` in its slots; false when it cannot be stored.
template <std::size_t N>
bool NameCodes(std::array<std::int32_t, N>& codes, bool bushouName, std::string_view name) {
    const std::vector<std::int32_t> converted = RenameCodes(bushouName, static_cast<int>(N), name);
    // A result of any length other than N counts as a refusal, and codes stays as it was.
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

// Both halves are converted before either is assigned, so a refused given name leaves the family
// name unchanged too.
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
        // Both diplomacy lists stand for records of one kind.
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

// "戦才 (8件)": what was stored and into how many records.
std::string Counted(std::string_view caption, std::size_t records) {
    return std::string(caption) + " (" + std::to_string(records) + "件)";
}

constexpr char kRenameStep[] = "名前の変更";
constexpr char kClearStep[] = "消去";
constexpr char kImportStep[] = "取込";
constexpr char kMoveStep[] = "武将の移動";
constexpr char kFriendshipStep[] = "友好度";
constexpr char kRelationStep[] = "外交関係";
constexpr char kRegistStep[] = "登録";
constexpr char kDeleteStep[] = "削除";
constexpr char kReorderStep[] = "並べ替え";
constexpr char kPatchStep[] = "パッチの適用";

std::string JoinNumbers(std::span<const int> records) {
    std::string joined;
    // The comma after each number keeps records 1 and 2 ("1,2,") apart from record 12 ("12,").
    for (int n : records) joined += std::to_string(n) + ",";
    return joined;
}

// Keystrokes join one step when they go to the same field of the same
// records of the same scenario.
std::string TypingKey(int scenario, const FieldRef& field, std::span<const int> records) {
    // For scenario 0, kind number 2, a field named "x" and records 4 and 7 the key is
    // "0:2:x:4,7,". The order counts: 7 and 4 give another key.
    return std::to_string(scenario) + ":" + std::to_string(static_cast<int>(field.kind())) + ":" + field.name() + ":" +
           JoinNumbers(records);
}

}  // namespace

Document::Document(GameSession session, QObject* parent)
    : QObject(parent), session_(std::move(session)), saved_(session_.data), recorded_(session_.data) {
    // QUndoStack accepts a limit only while it is empty, so this comes before any push.
    undo_.setUndoLimit(kUndoLimit);
    // The stack also reports clean when undo or redo comes back to the saved position, so the
    // modified state follows that position and not the number of edits.
    connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

// The change is noted in the open step before the signal goes out. If a receiver throws, RollBack
// can then see that views may already have been told. Outside a step, as in a replay or a scenario
// switch, nothing is noted.
void Document::Emit(DocumentChange change) {
    if (open_) open_->changes.push_back(change);
    emit changed(change);
}

std::vector<ScenarioDiff> Document::Differences() const {
    std::vector<ScenarioDiff> diffs;
    const GameData& now = session_.data;
    for (std::size_t i = 0; i < now.scn.size() && i < recorded_.scn.size(); ++i) {
        // A scenario is its scn and tik entries under the same index; a difference in either one
        // is enough for a diff, and untouched scenarios cost only the comparison.
        if (now.scn[i] == recorded_.scn[i] && now.tik[i] == recorded_.tik[i]) continue;
        diffs.push_back(DiffScenario(static_cast<int>(i), recorded_.scn[i], recorded_.tik[i], now.scn[i], now.tik[i]));
    }
    return diffs;
}

// Needs an open step, which it closes in every case, even when nothing is pushed.
void Document::Commit() {
    OpenStep step = std::move(*open_);
    open_.reset();
    std::vector<ScenarioDiff> diffs = Differences();
    // An edit that wrote the values already there leaves no undo step, and it does not interrupt a
    // run of typing, because typingOpen_ is not touched.
    if (diffs.empty()) return;
    for (const ScenarioDiff& diff : diffs) {
        const auto i = static_cast<std::size_t>(diff.scenario);
        // recorded_ moves forward by the same diffs that go into the step, so the next comparison
        // starts from the state this step leaves.
        ApplyAfter(diff, recorded_.scn[i], recorded_.tik[i]);
    }
    // This reads typingOpen_ as the step before left it, so it has to come before the assignment
    // below. Typing 1 and then 12 gives false for the first keystroke and true for the second; a
    // check box click in between has an empty key and makes the next keystroke start afresh.
    const bool continues = typingOpen_ && !step.name.mergeKey.empty();
    typingOpen_ = !step.name.mergeKey.empty();
    // push() merges into the step before or keeps this one; it runs no edit.
    undo_.push(new EditStep(*this, step.name.caption, step.name.mergeKey, continues, session_.gCurScenario,
                            std::move(diffs), std::move(step.changes)));
}

void Document::RollBack() {
    // This has to be read before the reset, which discards the list of changes.
    const bool shown = !open_->changes.empty();
    // The step is dropped before EmitWhole runs; otherwise Emit would add the refresh to it.
    open_.reset();
    PutBackRecorded();
    // The views may already show part of what was put back.
    if (shown) EmitWhole(false);
}

void Document::PutBackRecorded() {
    // The diffs run from recorded_ to the present data, so applying their "before" side to the
    // session yields recorded_ again. Scenarios without a difference are left alone.
    for (const ScenarioDiff& diff : Differences()) {
        const auto i = static_cast<std::size_t>(diff.scenario);
        ApplyBefore(diff, session_.data.scn[i], session_.data.tik[i]);
    }
}

void Document::EmitWhole(bool replayed) {
    DocumentChange change;
    change.whole = true;
    change.replayed = replayed;
    Emit(std::move(change));
}

// Accepts the present data as recorded without making a step. Otherwise the next Commit would find
// these differences and put them into an unrelated undo step. Entries that are equal are not
// copied again.
void Document::Untracked() {
    for (std::size_t i = 0; i < recorded_.scn.size(); ++i) {
        if (recorded_.scn[i] != session_.data.scn[i]) recorded_.scn[i] = session_.data.scn[i];
        if (recorded_.tik[i] != session_.data.tik[i]) recorded_.tik[i] = session_.data.tik[i];
    }
}

// index() is the position of the next step to redo. With three steps all done it is 3: undo takes
// step 2, and redo asks for step 3, which Step ignores because it equals the count.
void Document::Undo() { Step(undo_.index() - 1, false); }

void Document::Redo() { Step(undo_.index(), true); }

// The stack moves only after the step was replayed; its own call of the
// step then finds nothing left to do.
void Document::Step(int index, bool redo) {
    // An open step's edits are not in recorded_ yet, and recorded_ is what a failed replay falls
    // back to, so nothing is replayed until that step is closed.
    if (open_ || index < 0 || index >= undo_.count()) return;
    // The stack hands out its steps as const; each is an EditStep it owns.
    auto* step = const_cast<EditStep*>(static_cast<const EditStep*>(undo_.command(index)));
    step->Apply(redo);
    if (redo) {
        undo_.redo();
    } else {
        undo_.undo();
    }
}

// The model is written first and shown afterwards; until both have worked,
// recorded_ still holds the model as it was, to go back to.
void Document::Replay(const EditStep& step, bool after) {
    // The next keystroke after an undo or redo must start a step of its own and not join the one
    // typed before.
    typingOpen_ = false;
    const int shownScenario = session_.gCurScenario;
    // Stays false while only the model is being written, so the handler below knows whether the
    // views can have heard of the step.
    bool showing = false;
    replaying_ = true;
    try {
        for (const ScenarioDiff& diff : step.diffs()) {
            const auto i = static_cast<std::size_t>(diff.scenario);
            if (after) {
                ApplyAfter(diff, session_.data.scn[i], session_.data.tik[i]);
            } else {
                ApplyBefore(diff, session_.data.scn[i], session_.data.tik[i]);
            }
        }
        showing = true;
        ShowReplayed(step);
    } catch (...) {
        replaying_ = false;
        // Works from a comparison with recorded_, so it also repairs a replay that stopped after
        // some of its diffs.
        PutBackRecorded();
        // ShowReplayed may have switched the scenario already. It is set back before the refresh,
        // so that the views are redrawn for the scenario they showed at the start.
        session_.gCurScenario = shownScenario;
        // The views may already show part of the step.
        if (showing) EmitWhole(false);
        throw;
    }
    replaying_ = false;
    for (const ScenarioDiff& diff : step.diffs()) {
        const auto i = static_cast<std::size_t>(diff.scenario);
        // Only the scenarios named in the step can have changed, so the others need no copy.
        recorded_.scn[i] = session_.data.scn[i];
        recorded_.tik[i] = session_.data.tik[i];
    }
}

void Document::ShowReplayed(const EditStep& step) {
    // A step of another scenario has to bring that scenario into view, and single changes would
    // not redraw the rest of it. A step without noted changes cannot say what moved, so it gets a
    // whole refresh as well.
    if (session_.gCurScenario != step.scenario() || step.changes().empty()) {
        session_.gCurScenario = step.scenario();
        EmitWhole(true);
        return;
    }
    // Undo sends the changes in their original order too. That works because the model is already
    // in its final state and Replayed takes the names from there.
    for (const DocumentChange& change : step.changes()) Emit(Replayed(change));
}

std::string Document::LabelName(LabelKind kind, int n) const {
    switch (kind) {
        case LabelKind::kDaimyou: return GetDaimyouName(scn(), n);
        case LabelKind::kGundan: return GetGundanName(scn(), n);
        case LabelKind::kShiro: return GFnc_GetShiroName(scn(), n);
        case LabelKind::kKuni: return GFnc_GetKuniName(scn(), n);
        case LabelKind::kBushou: return GFnc_GetBushouName(scn(), n);
        // Appearance generals are kept in the tik data; the other names come from the scn data.
        case LabelKind::kTBushou: return GFnc_GetTBushouName(tik(), n);
        case LabelKind::kKahou: return GFnc_GetKahouName(scn(), n);
        case LabelKind::kKanni: return GFnc_GetKanniName(scn(), n);
    }
    return {};
}

// The change as it shows after an undo or redo: the names as they are now,
// and an appearance list refilled whole rather than item by item.
DocumentChange Document::Replayed(const DocumentChange& change) const {
    DocumentChange replay = change;
    replay.replayed = true;
    // The kept list change describes the original operation, which an undo runs backwards, so it
    // is swapped for a request to reload the block.
    if (replay.appearanceList) {
        replay.appearanceList.reset();
        replay.appearanceBlock = true;
    }
    // This has to follow the block above, which may set appearanceBlock. Labels that the refill
    // covers are dropped, and so are those of numbers the list no longer contains, before the loop
    // below asks for their names.
    std::erase_if(replay.relabels, [&](const Relabel& relabel) {
        return relabel.kind == LabelKind::kTBushou && (replay.appearanceBlock || !tik().Contains(relabel.item.number));
    });
    for (Relabel& relabel : replay.relabels) relabel.item.name = LabelName(relabel.kind, relabel.item.number);
    return replay;
}

// Scenarios count from 0 here but from 1 in the message: with two scenarios, 2 is refused and
// reported as 3. The check comes first, so a refusal leaves the current scenario in place. The
// undo history is kept, and replaying a step of another scenario switches back to it.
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
    // Another folder: nothing of the last one can be undone into it.
    saved_ = session_.data;
    recorded_ = session_.data;
    open_.reset();
    typingOpen_ = false;
    // Clearing a stack that was not clean makes it report clean, which emits modifiedChanged. The
    // new data and its copies are in place by then.
    undo_.clear();
    DocumentChange change;
    change.whole = true;
    change.viewOnly = true;
    Emit(std::move(change));
}

// Works in two passes. The first converts and checks the value for every record, the second
// writes. A value that does not fit one record therefore throws before any record is changed and
// before a step is opened.
void Document::Store(const FieldRef& field, std::span<const int> records, ValueConversion conversion,
                     std::int32_t shown, const StepName& name) {
    if (records.empty()) return;
    CheckSelection(records, field.Count(session_), kStoreProcedure);
    std::vector<std::int32_t> values;
    values.reserve(records.size());
    for (int n : records) {
        // The conversion also gets the record's present value, so one typed number may be stored
        // differently from record to record. That is why values holds one entry for each.
        const std::int32_t value = StoredValue(conversion, shown, field.Get(session_, n));
        // The limit applies to the converted value, not to the shown one. With a maxValue of 100,
        // both 0 and 100 pass, while -1 and 101 throw.
        if (value < 0 || value > field.maxValue()) {
            throw OrvelError(field.name() + " に " + std::to_string(value) + " は入りません", kStoreProcedure);
        }
        values.push_back(value);
    }
    StepName step{Counted(name.caption.empty() ? field.name() : name.caption, records.size()), name.typing, {}};
    // Without typing the key stays empty, and Commit then treats the edit as a step that continues
    // nothing.
    if (name.typing) step.mergeKey = TypingKey(currentScenario(), field, records);
    Transact(std::move(step), [&] {
        for (std::size_t i = 0; i < records.size(); ++i) field.Set(session_, records[i], values[i]);
        DocumentChange change;
        change.stored.push_back({field.kind(), Records(records), field.name()});
        Emit(std::move(change));
    });
}

// The count in the step's caption is that of the selection, including records the choice may
// refuse. The refused ones are returned to the caller.
std::vector<int> Document::Choose(PickerKind kind, int member, std::span<const int> selected, int position) {
    const PickerMember& target = PickerMemberOf(kind, member);
    return Transact({Counted(target.caption, selected.size())},
                    [&] { return ChooseInStep(target, kind, member, selected, position); });
}

std::vector<int> Document::ChooseInStep(const PickerMember& target, PickerKind kind, int member,
                                        std::span<const int> selected, int position) {
    typSCN& scn = session_.CurrentScn();
    typTIK& tik = session_.CurrentTik();
    DocumentChange change;
    std::vector<int> refused;
    switch (kind) {
        case PickerKind::kDaimyou: ChooseDaimyou(scn, tik, member, selected, position); break;
        case PickerKind::kGundan: ChooseGundan(scn, tik, member, selected, position); break;
        case PickerKind::kShiro: ChooseShiro(scn, tik, member, selected, position); break;
        case PickerKind::kKuni: ChooseKuni(scn, member, selected, position); break;
        case PickerKind::kBushou: {
            const BushouChoice choice = ChooseBushou(scn, member, selected, position);
            // Choosing a general can change labels in the daimyou and gundan lists and can touch
            // further general records, so these join the same change as the selected records.
            AddRelabels(change, LabelKind::kDaimyou, choice.relabels.daimyou);
            AddRelabels(change, LabelKind::kGundan, choice.relabels.gundan);
            if (!choice.holder.generals.empty()) change.stored.push_back({RecordKind::kBushou, choice.holder.generals, {}});
            refused = choice.holder.refused;
            break;
        }
    }
    if (selected.empty()) return refused;
    // The selected numbers belong to the list the picker sits in, which can differ from the kind
    // of record it offers.
    change.stored.push_back({KindOfList(target.list), Records(selected), {}});
    Emit(std::move(change));
    return refused;
}

namespace {

DocumentChange GaikouChange(std::span<const int> first, std::span<const int> second, const char* field) {
    DocumentChange change;
    // Both sides are reported, since the numbers in first and second both refer to diplomacy
    // records.
    change.stored.push_back({RecordKind::kGaikou, Records(first), field});
    change.stored.push_back({RecordKind::kGaikou, Records(second), field});
    return change;
}

}  // namespace

void Document::StoreFriendship(std::span<const int> first, std::span<const int> second, int percent) {
    // Typed into one box, like a field.
    std::string key = std::to_string(currentScenario()) + ":friendship:" + JoinNumbers(first) + ";" + JoinNumbers(second);
    Transact({kFriendshipStep, true, std::move(key)}, [&] {
        if (SetGaikouFriendship(session_.CurrentScn(), first, second, GFnc_GetYuukoudo(percent, true))) {
            Emit(GaikouChange(first, second, "friendship"));
        }
    });
}

void Document::StoreRelation(std::span<const int> first, std::span<const int> second, unsigned bit, bool on) {
    // No merge key is given, so each click stays a step of its own.
    Transact({kRelationStep}, [&] {
        if (SetGaikouRelation(session_.CurrentScn(), first, second, bit, on)) Emit(GaikouChange(first, second, "relation"));
    });
}

// The names are read from the model at this moment, so the general's new name has to be stored
// before the call. Daimyou and gundan labels are included because they can depend on a general.
void Document::AddBushouRelabels(DocumentChange& change, int general) const {
    change.relabels.push_back({LabelKind::kBushou, {general, GFnc_GetBushouName(scn(), general)}});
    const Relabels relabels = BushouRelabels(scn(), general);
    AddRelabels(change, LabelKind::kDaimyou, relabels.daimyou);
    AddRelabels(change, LabelKind::kGundan, relabels.gundan);
}

void Document::MoveBushou(std::span<const int> generals, int shiro) {
    if (generals.empty()) return;
    Transact({Counted(kMoveStep, generals.size())}, [&] {
        MoveBushouToShiro(session_.CurrentScn(), generals, shiro);
        DocumentChange change;
        change.stored.push_back({RecordKind::kBushou, SortedSelection(generals, kBushouCount, "btnOK_Click"), "shiro"});
        Emit(std::move(change));
    });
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
    return Transact({kRenameStep}, [&] {
        // A refused name returns before anything is written or emitted, so the step ends without a
        // difference. On success the label is read back from the model, not taken from the typed
        // text.
        if (!StoreName(session_.CurrentScn().sro(n).name, name)) return false;
        Emit(RenameChange(RecordKind::kShiro, n, LabelKind::kShiro, GFnc_GetShiroName(scn(), n)));
        return true;
    });
}

bool Document::RenameKuni(int n, std::string_view name) {
    return Transact({kRenameStep}, [&] {
        if (!StoreName(session_.CurrentScn().kun(n).name, name)) return false;
        Emit(RenameChange(RecordKind::kKuni, n, LabelKind::kKuni, GFnc_GetKuniName(scn(), n)));
        return true;
    });
}

bool Document::RenameKahou(int n, std::string_view name) {
    return Transact({kRenameStep}, [&] {
        if (!StoreName(session_.CurrentScn().kah(n).name, name)) return false;
        Emit(RenameChange(RecordKind::kKahou, n, LabelKind::kKahou, GFnc_GetKahouName(scn(), n)));
        return true;
    });
}

bool Document::RenameKanni(int n, std::string_view name) {
    return Transact({kRenameStep}, [&] {
        if (!StoreName(session_.CurrentScn().kni(n).name, name)) return false;
        Emit(RenameChange(RecordKind::kKanni, n, LabelKind::kKanni, GFnc_GetKanniName(scn(), n)));
        return true;
    });
}

bool Document::RenameBushou(int n, std::string_view family, std::string_view given) {
    return Transact({kRenameStep}, [&] {
        if (!StoreBushouName(session_.CurrentScn().bso(n), family, given)) return false;
        DocumentChange change;
        change.stored.push_back({RecordKind::kBushou, {n}, "name"});
        // A general's name can show in other lists as well, so this goes through AddBushouRelabels
        // instead of RenameChange.
        AddBushouRelabels(change, n);
        Emit(std::move(change));
        return true;
    });
}

bool Document::RenameTBushou(int k, std::string_view family, std::string_view given) {
    return Transact({kRenameStep}, [&] {
        if (!StoreBushouName(session_.CurrentTik()(k).general, family, given)) return false;
        Emit(RenameChange(RecordKind::kTBushou, k, LabelKind::kTBushou, GFnc_GetTBushouName(tik(), k)));
        return true;
    });
}

void Document::ClearScenario() {
    Transact({kClearStep}, [&] {
        GSub_ClearScenario(session_.CurrentScn(), session_.CurrentTik());
        DocumentChange change;
        change.whole = true;
        Emit(std::move(change));
    });
}

void Document::ClearSelected(NameList list, std::span<const int> selected) {
    if (selected.empty()) return;
    Transact({Counted(kClearStep, selected.size())}, [&] { ClearSelectedInStep(list, selected); });
}

void Document::ClearSelectedInStep(NameList list, std::span<const int> selected) {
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
            // Only the numbers of the returned items are used. The labels are built again after
            // the clearing, together with those that depend on the general.
            for (const ListItemText& item : ClearSelectedBushou(current, selected)) AddBushouRelabels(change, item.number);
            change.stored.push_back({RecordKind::kBushou, Records(selected), {}});
            break;
        case NameList::kTBushou:
            AddRelabels(change, LabelKind::kTBushou, ClearSelectedTBushou(session_.CurrentTik(), selected));
            change.stored.push_back({RecordKind::kTBushou, Records(selected), {}});
            break;
        default:
            // Other lists end here before anything has been written.
            throw OrvelError("このリストは消去できません: " + std::to_string(ListIndex(list)), "btnClear_Click");
    }
    Emit(std::move(change));
}

AppearanceListChange Document::EmitAppearance(AppearanceListChange listChange) {
    // An operation that moved nothing is handed back without a signal, so the views keep their
    // lists.
    if (!listChange.changed) return listChange;
    DocumentChange change;
    change.stored.push_back({RecordKind::kTBushou, listChange.selection, {}});
    // The emitted change and its copy in the open step share this one constant object, so the list
    // is not copied again for each.
    change.appearanceList = std::make_shared<const AppearanceListChange>(listChange);
    Emit(std::move(change));
    return listChange;
}

AppearanceListChange Document::RegistTBushou(std::span<const int> selected) {
    // The orvel:: is needed because the member function of the same name hides the free one.
    return Transact({kRegistStep}, [&] { return EmitAppearance(orvel::RegistTBushou(session_.CurrentTik(), selected)); });
}

AppearanceListChange Document::DeleteSelectedTBushou(std::span<const int> selected) {
    return Transact({Counted(kDeleteStep, selected.size())},
                    [&] { return EmitAppearance(orvel::DeleteSelectedTBushou(session_.CurrentTik(), selected)); });
}

AppearanceListChange Document::MoveUpSelectedTBushou(std::span<const int> selected, int steps) {
    return Transact({kReorderStep}, [&] {
        return EmitAppearance(orvel::MoveUpSelectedTBushou(session_.CurrentTik(), selected, steps));
    });
}

AppearanceListChange Document::MoveDownSelectedTBushou(std::span<const int> selected, int steps) {
    return Transact({kReorderStep}, [&] {
        return EmitAppearance(orvel::MoveDownSelectedTBushou(session_.CurrentTik(), selected, steps));
    });
}

// The export rebuilds the scenario's chains, which no step needs to restore.
ExchangeOutcome Document::ExportScenario(std::string_view name) {
    ExchangeOutcome outcome = GFnc_ExportScenario(session_.CurrentScn(), tik(), name, session_.folder);
    Untracked();
    return outcome;
}

ExchangeOutcome Document::ImportScenario(const std::filesystem::path& path) {
    return Transact({kImportStep}, [&] { return ImportScenarioInStep(path); });
}

ExchangeOutcome Document::ImportScenarioInStep(const std::filesystem::path& path) {
    ExchangeOutcome outcome = GFnc_ImportScenario(session_.CurrentScn(), session_.CurrentTik(), path);
    // Any other status is passed back without a signal. Which part was imported decides between a
    // whole refresh and a reload of the appearance block alone.
    if (outcome.status == ExchangeStatus::Imported) {
        DocumentChange change;
        change.whole = outcome.block == ImportedBlock::Scenario;
        change.appearanceBlock = outcome.block == ImportedBlock::Appearance;
        Emit(std::move(change));
    }
    return outcome;
}

ExchangeOutcome Document::ExportSelectedBushou(std::span<const int> selected) const {
    // Reads the scenario and changes nothing in it, so it needs neither a step nor Untracked.
    return orvel::ExportSelectedBushou(scn(), selected, session_.folder);
}

ExchangeOutcome Document::ExportSelectedTBushou(std::span<const int> selected) const {
    return orvel::ExportSelectedTBushou(tik(), selected, session_.folder);
}

ExchangeOutcome Document::ImportBushou(std::span<const int> selected, const std::filesystem::path& path) {
    return Transact({Counted(kImportStep, selected.size())}, [&] {
        ExchangeOutcome outcome = GFnc_ImportBushou(session_.CurrentScn(), selected, path);
        if (outcome.status == ExchangeStatus::Imported) {
            DocumentChange change;
            // The labels are made after the import has written the records, so they show the
            // imported names.
            for (const ListItemText& item : outcome.relabel) AddBushouRelabels(change, item.number);
            change.stored.push_back({RecordKind::kBushou, Records(selected), {}});
            Emit(std::move(change));
        }
        return outcome;
    });
}

ExchangeOutcome Document::ImportTBushou(std::span<const int> selected, const std::filesystem::path& path) {
    return Transact({Counted(kImportStep, selected.size())}, [&] {
        ExchangeOutcome outcome = GFnc_ImportTBushou(session_.CurrentTik(), selected, path);
        if (outcome.status == ExchangeStatus::Imported) {
            DocumentChange change;
            AddRelabels(change, LabelKind::kTBushou, outcome.relabel);
            change.stored.push_back({RecordKind::kTBushou, Records(selected), {}});
            Emit(std::move(change));
        }
        return outcome;
    });
}

// The save rebuilds every chain; the saved state is the clean mark.
void Document::Save() {
    try {
        GSub_SaveSndata(session_);
    } catch (...) {
        // A save that fails may already have rebuilt chains, so that state is adopted here too.
        // The clean mark and saved_ stay at the last successful save.
        Untracked();
        throw;
    }
    Untracked();
    SealLastStep();
    undo_.setClean();
    saved_ = session_.data;
    emit wasSaved();
}

GameData Document::Originals() const {
    // Without backups in the folder the answer is saved_, the data as opened or last saved, so
    // unsaved edits are never part of it.
    if (std::optional<GameData> backups = LoadBackups(session_.folder)) return std::move(*backups);
    return saved_;
}

patch::ApplyReport Document::ApplyPatch(const patch::Patch& patch, patch::ConflictMode mode) {
    return Transact({kPatchStep}, [&] {
        // The patch gets the data of all scenarios, and Commit compares all of them, so a patch
        // that reaches several scenarios is still undone as one step.
        const patch::ApplyReport report = patch::ApplyPatch(session_.data, patch, mode);
        if (report.changed()) {
            DocumentChange change;
            change.whole = true;
            Emit(std::move(change));
        }
        return report;
    });
}

}  // namespace orvel::ui
