// The document: the one object that owns the game session. Every edit of the
// window is one call here, which runs the core operation and then emits
// `changed` with what changed, so lists, pickers and panels refresh from
// that one signal. Panels read the session; they never write into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include <QObject>

#include "document/document_change.h"
#include "document/field_ref.h"
#include "game/game_session.h"
#include "operations/appearance_list.h"
#include "operations/import_export.h"
#include "operations/list_lines.h"
#include "operations/patch_apply.h"
#include "operations/shown_values.h"

namespace orvel::ui {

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
    void Store(const FieldRef& field, std::span<const int> records, ValueConversion conversion, std::int32_t shown);

    // A choice of entry `position` in member `member` of a picker array, for
    // the selected records of the member's list (picker_choices.h).
    void Choose(PickerKind kind, int member, std::span<const int> selected, int position);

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

signals:
    void changed(const orvel::ui::DocumentChange& change);
    // The folder's files were written: saved() holds the model now.
    void wasSaved();

private:
    void Emit(DocumentChange change);
    AppearanceListChange EmitAppearance(AppearanceListChange change);
    // The general's own lines and the daimyo and corps he names.
    void AddBushouRelabels(DocumentChange& change, int general) const;

    GameSession session_;
    GameData saved_;
};

}  // namespace orvel::ui
