// The document: the one object that owns the game session. Every edit of the
// window is one call here, which runs the core operation and then emits
// `changed` with what changed, so lists, pickers and panels refresh from
// that one signal; each call is one step of the document's undo stack.
// Panels read the session; they never write into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <QObject>
#include <QUndoStack>

#include "document/document_change.h"
#include "document/field_ref.h"
#include "game/game_session.h"
#include "operations/appearance_list.h"
#include "operations/import_export.h"
#include "operations/list_lines.h"
#include "operations/patch_apply.h"
#include "operations/picker_members.h"
#include "operations/shown_values.h"
#include "scenario/scenario_diff.h"

namespace orvel::ui {

class EditStep;

// How an edit is named on the undo stack ("戦才 (8件)"), and whether it is a
// keystroke of a box: keystrokes into one box for one selection, one after
// the other, make one step.
struct StepName {
    StepName(std::string caption = {}, bool typing = false, std::string mergeKey = {})
        : caption(std::move(caption)), typing(typing), mergeKey(std::move(mergeKey)) {}

    std::string caption;
    bool typing;
    // Set by the document for keystrokes: the box and selection they go to.
    std::string mergeKey;
};

// The steps kept; older ones are dropped.
inline constexpr int kUndoLimit = 1000;

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(GameSession session, QObject* parent = nullptr);

    const GameSession& session() const { return session_; }
    const typSCN& scn() const { return session_.CurrentScn(); }
    const typTIK& tik() const { return session_.CurrentTik(); }
    int scenarioCount() const { return session_.ScenarioCount(); }
    int currentScenario() const { return session_.gCurScenario; }
    const std::filesystem::path& folder() const { return session_.folder; }

    // gCurScenario := scenario (0-based); everything is shown anew.
    void SetScenario(int scenario);
    // Another game folder's session takes this one's place, on its first
    // scenario; everything is shown anew.
    void Open(GameSession session);

    // Stores `shown` into `field` of every record in `records` (numbers from
    // 1), each converted from that record's own old value. Nothing happens
    // for an empty selection; a record or value out of range is an
    // OrvelError before anything is stored.
    void Store(const FieldRef& field, std::span<const int> records, ValueConversion conversion, std::int32_t shown,
               const StepName& name = {});

    // A choice of entry `position` in member `member` of a picker array, for
    // the selected records of the member's list (picker_choices.h). Gives the
    // treasures or court ranks whose holder change was refused.
    std::vector<int> Choose(PickerKind kind, int member, std::span<const int> selected, int position);

    // Diplomacy: every pair of a daimyo of `first` and a different one of
    // `second` gets the level of the typed percentage, or relation bit `bit`
    // (kAllianceBit, kMarriageBit) set to `on`.
    void StoreFriendship(std::span<const int> first, std::span<const int> second, int percent);
    void StoreRelation(std::span<const int> first, std::span<const int> second, unsigned bit, bool on);

    // The transfer dialog's "決定": every general of `generals` is stationed
    // in castle `shiro`; nothing else changes.
    void MoveBushou(std::span<const int> generals, int shiro);

    // Renames record n. False, with nothing stored, when the name cannot be
    // stored in the game's code page. A general's two names are stored
    // together or not at all.
    bool RenameShiro(int n, std::string_view name);
    bool RenameKuni(int n, std::string_view name);
    bool RenameKahou(int n, std::string_view name);
    bool RenameKanni(int n, std::string_view name);
    bool RenameBushou(int n, std::string_view family, std::string_view given);
    bool RenameTBushou(int k, std::string_view family, std::string_view given);

    // Clearing: the whole scenario, or the selected records of lstName(0)
    // daimyo, (1) corps, (6) generals or (7) appearance entries.
    void ClearScenario();
    void ClearSelected(NameList list, std::span<const int> selected);

    // The appearance list buttons "登録", "削除", "↑"/"↑↑", "↓"/"↓↓".
    AppearanceListChange RegistTBushou(std::span<const int> selected);
    AppearanceListChange DeleteSelectedTBushou(std::span<const int> selected);
    AppearanceListChange MoveUpSelectedTBushou(std::span<const int> selected, int steps);
    AppearanceListChange MoveDownSelectedTBushou(std::span<const int> selected, int steps);

    // Export and import files (into and from the game folder for exports).
    ExchangeOutcome ExportScenario(std::string_view name);
    ExchangeOutcome ImportScenario(const std::filesystem::path& path);
    ExchangeOutcome ExportSelectedBushou(std::span<const int> selected) const;
    ExchangeOutcome ExportSelectedTBushou(std::span<const int> selected) const;
    ExchangeOutcome ImportBushou(std::span<const int> selected, const std::filesystem::path& path);
    ExchangeOutcome ImportTBushou(std::span<const int> selected, const std::filesystem::path& path);

    // GSub_SaveSndata: every scenario and appearance list into the game folder.
    // The saved state becomes the clean mark of the undo stack.
    void Save();

    // The game as the folder held it before the first save: its .bak pair, or
    // the files as loaded when there is none.
    GameData Originals() const;
    // The game as last loaded or saved: what the folder's files hold.
    const GameData& saved() const { return saved_; }
    // Applies `patch` to the model as one change (patch_apply.h): nothing
    // changes when it is refused for its conflicts or cannot be stored
    // (OrvelError naming the change); nothing is written until Save.
    patch::ApplyReport ApplyPatch(const patch::Patch& patch, patch::ConflictMode mode);

    // The game files that another program changed since they were read or saved.
    std::vector<std::filesystem::path> ChangedOnDisk() const { return ChangedFiles(session_.data.stamps); }

    // Undo and redo. Every call above that changes records is one step; a
    // step puts back exactly the records it changed, switches to its
    // scenario when another is shown, and emits `changed` with `replayed` set.
    // A step that fails on the way (an OrvelError, or a view that fails to
    // show it) leaves the model, the scenario shown and the stack as they
    // were, shows the model again and passes the failure on.
    QUndoStack& undoStack() { return undo_; }
    void Undo();
    void Redo();
    // The next keystroke starts a step of its own (a new selection).
    void SealLastStep() { typingOpen_ = false; }
    // Edits since the last save (or load) that are not undone.
    bool modified() const { return !undo_.isClean(); }

    // Runs `edit` as one undo step named `name`: afterwards the records it
    // changed, in any scenario, are kept before and after, together with the
    // changes it emitted. An edit run inside another (a store raised by a
    // view following the first) belongs to the outer step. When `edit`
    // throws, every record is put back as it was and nothing is kept.
    template <class Edit>
    auto Transact(StepName name, Edit&& edit) -> decltype(edit());

signals:
    void changed(const orvel::ui::DocumentChange& change);
    // The folder's files were written: saved() holds the model now.
    void wasSaved();
    // The undo stack left or reached the saved state.
    void modifiedChanged(bool modified);

private:
    friend class EditStep;

    struct OpenStep {
        StepName name;
        std::vector<DocumentChange> changes;
    };

    void Commit();
    void RollBack();
    // The model as the last step left it again, in every scenario.
    void PutBackRecorded();
    void EmitWhole(bool replayed);
    // Replays step `index` of the stack and then moves the stack over it.
    void Step(int index, bool redo);
    // The differences between the model and the state the last step left.
    std::vector<ScenarioDiff> Differences() const;
    // A step undone (`after` false) or redone: wholly, or not at all.
    void Replay(const EditStep& step, bool after);
    void ShowReplayed(const EditStep& step);
    DocumentChange Replayed(const DocumentChange& change) const;
    std::string LabelName(LabelKind kind, int n) const;
    // The bodies of the calls that are longer than one step's lambda.
    std::vector<int> ChooseInStep(const PickerMember& target, PickerKind kind, int member,
                                  std::span<const int> selected, int position);
    void ClearSelectedInStep(NameList list, std::span<const int> selected);
    ExchangeOutcome ImportScenarioInStep(const std::filesystem::path& path);
    // A call that changes records without being an edit (the chains rebuilt
    // by a save or an export): the recorded state follows it.
    void Untracked();

    void Emit(DocumentChange change);
    AppearanceListChange EmitAppearance(AppearanceListChange change);
    // The general's own lines and the daimyo and corps he names.
    void AddBushouRelabels(DocumentChange& change, int general) const;

    GameSession session_;
    GameData saved_;
    // The model as the last step left it: what the next step is measured against.
    GameData recorded_;
    QUndoStack undo_;
    std::optional<OpenStep> open_;
    // An undo or redo is being shown: an edit a view runs meanwhile is part
    // of it, not a step of its own.
    bool replaying_ = false;
    bool typingOpen_ = false;
};

template <class Edit>
auto Document::Transact(StepName name, Edit&& edit) -> decltype(edit()) {
    if (open_ || replaying_) return edit();
    open_ = OpenStep{std::move(name), {}};
    try {
        if constexpr (std::is_void_v<decltype(edit())>) {
            edit();
            Commit();
        } else {
            auto result = edit();
            Commit();
            return result;
        }
    } catch (...) {
        RollBack();
        throw;
    }
}

}  // namespace orvel::ui
