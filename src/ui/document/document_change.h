// What one edit changed, as the document tells it: the shell relabels the
// lists and pickers and refills what must be refilled from it, and panels
// with special displays (the crest pictures) follow it too.
#pragma once

#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "document/record_source.h"
#include "operations/appearance_list.h"
#include "scenario/list_item.h"

namespace orvel::ui {

// Which lines show a relabelled name. Daimyo: lstName(0), (4), (5) and every
// cmbDaimyou; corps: lstName(1) and cmbGundan; castles: lstName(2) and
// cmbShiro; provinces: lstName(3) and cmbKuni; generals: lstName(6) and
// cmbBushou; appearance entries: lstName(7); treasures lstName(8); court
// ranks lstName(9).
enum class LabelKind { kDaimyou, kGundan, kShiro, kKuni, kBushou, kTBushou, kKahou, kKanni };

struct Relabel {
    LabelKind kind;
    ListItemText item;  // line item.number − 1, picker entry item.number
};

struct StoredRecords {
    RecordKind kind;
    std::vector<int> records;  // numbers from 1, ascending
    std::string field;         // its table name; empty when more than one field changed
};

struct DocumentChange {
    // Everything may have changed (scenario choice, whole-scenario import,
    // clearing the scenario): the window runs GSub_OutAll.
    bool whole = false;
    // Only what is shown changed (another scenario or game folder), no data.
    bool viewOnly = false;
    // The appearance list was replaced whole (an .n6st import): lstName(7)
    // is refilled.
    bool appearanceBlock = false;
    // An undo or redo: every panel shows its record again.
    bool replayed = false;

    // The records stored into.
    std::vector<StoredRecords> stored;

    std::vector<Relabel> relabels;
    // An appearance list operation: the items to insert, remove and relabel
    // in lstName(7), its selection afterwards and the new entry count. Held
    // apart, as few changes have one and every undo step keeps its changes.
    std::shared_ptr<const AppearanceListChange> appearanceList;

    // True when `fieldName` of records of `recordKind` was stored into.
    bool Stored(RecordKind recordKind, std::string_view fieldName) const {
        for (const StoredRecords& s : stored) {
            if (s.kind == recordKind && s.field == fieldName) return true;
        }
        return false;
    }
};

}  // namespace orvel::ui
