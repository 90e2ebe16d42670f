// The holder picker of the treasure and court-rank panels.
#pragma once

#include <cstdint>

#include <QComboBox>

#include "operations/list_lines.h"
#include "panels/panel.h"

namespace orvel::ui {

// Both panels' holder pickers are as wide as a general's line needs.
inline constexpr int kHolderPickerWidth = 240;

inline void SetHolderPickerWidth(PanelContext& ctx, int member) {
    ctx.pickers.Member(PickerKind::kBushou, member)->setFixedWidth(kHolderPickerWidth);
}

// After a change of `kind` records the holder picker `member` shows the
// stored holder of the shown record again: a holder change refused for it
// (a general's value would leave 0..255) must not look accepted.
inline void ShowStoredHolder(PanelContext& ctx, const DocumentChange& change, RecordKind kind, int member,
                             std::int32_t holder) {
    bool touched = false;
    for (const StoredRecords& stored : change.stored) touched = touched || stored.kind == kind;
    if (!touched) return;
    const DisplayBusyScope busy(ctx.form);
    ctx.pickers.Member(PickerKind::kBushou, member)
        ->setCurrentIndex(PickerPosition(holder, PickerItemCount(PickerKind::kBushou)));
}

}  // namespace orvel::ui
