// Appearance list operations: insert an empty entry, delete entries and move
// entries up or down. Entries move as a whole; entry k is list item k − 1.
// Every function takes the selected entry numbers (from 1) and tells the
// window what to refresh; numbers outside the list throw OrvelError.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scenario/types.h"

namespace orvel {

inline constexpr int kMaxTBushouEntries = 999;
inline constexpr int kCtrlMoveSteps = 10;

// What one button press changed.
struct AppearanceListChange {
    // False when nothing was selected or the press was refused.
    bool changed = false;
    // The refusal text (kMsgCannotAdd, kMsgCannotDeleteAll), which the window
    // shows with the exclamation icon under kTitleProcessError; empty otherwise.
    std::string refusal;
    // "登録": the new entry; its item is inserted at position insertedEntry − 1.
    int insertedEntry = 0;
    // "削除": the removed entries, numbered as before the deletion, ascending;
    // the window removes their items from the last to the first.
    std::vector<int> removedEntries;
    // Entries whose items show their number and name anew (after the items
    // were inserted or removed); none when relabelFirst > relabelLast.
    int relabelFirst = 1;
    int relabelLast = 0;
    // The entries selected afterwards, ascending; every other item unselected.
    std::vector<int> selection;
    // After an insertion or a deletion: the new entry count, which the window
    // stores as "未登場武将数" through its text box.
    std::optional<int> tbushouCount;
};

// Steps of one move press: 1, or 10 with Ctrl held; to the edge ("↑↑", "↓↓")
// the item count, whatever the Ctrl key.
int MoveSteps(bool toEdge, bool ctrlDown, int itemCount);

// Inserts an empty entry after entry k (it becomes entry k + 1).
void GSub_AddTBushou(typTIK& tik, int k);
// Removes entry k; the later entries move up by one.
void GSub_DeleteTBushou(typTIK& tik, int k);

// "登録": an empty entry after the first selected entry; refused at 999 entries.
AppearanceListChange RegistTBushou(typTIK& tik, std::span<const int> selected);
// "削除": every selected entry; refused when it would delete them all.
AppearanceListChange DeleteSelectedTBushou(typTIK& tik, std::span<const int> selected);
// "↑", "↑↑", "↓", "↓↓": each selected entry by up to `steps` places (at least 1).
// Selected entries keep their order, never pass one another and pile up at
// the edge; the others keep their order and fill the places freed.
AppearanceListChange MoveUpSelectedTBushou(typTIK& tik, std::span<const int> selected, int steps);
AppearanceListChange MoveDownSelectedTBushou(typTIK& tik, std::span<const int> selected, int steps);

}  // namespace orvel
