// A mod as a patch: per scenario, every field that differs between two copies
// of the game, with the value it had and the value it gets. Fields are named
// as the dump names them (stored fields, bit fields, name texts). An
// appearance list whose entries were inserted, deleted or moved is carried
// whole, old and new, since its entries have no identity of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scenario/field_schema.h"
#include "scenario/types.h"

namespace orvel::patch {

// A number, or the text of a name.
using Value = std::variant<std::int64_t, std::string>;

struct FieldChange {
    std::string table;  // "hed", "gko", "evt", "bso", "sro", "gnd", "dmo", "kun", "kah", "kni", "appearance"
    int record = 0;     // 1..count; 0 for hed and evt, which hold one record
    std::string field;  // stored field, bit field or name text
    int element = 0;    // 1..length of an array field; 0 for a single value
    Value oldValue;
    Value newValue;
    std::string label;  // the record's name, for people; apply ignores it
    bool operator==(const FieldChange&) const = default;
};

struct ListChange {
    typTIK oldList;
    typTIK newList;
    bool operator==(const ListChange&) const = default;
};

struct ScenarioPatch {
    int scenario = 1;  // 1-based
    std::vector<FieldChange> changes;
    std::optional<ListChange> appearance;
    bool operator==(const ScenarioPatch&) const = default;
};

struct Patch {
    std::vector<ScenarioPatch> scenarios;
    bool operator==(const Patch&) const = default;

    // Field changes plus whole lists.
    int ChangeCount() const;
    bool empty() const { return ChangeCount() == 0; }
};

// The patch that undoes `patch`: every old value and new value swapped.
Patch Reversed(Patch patch);

// How a change is named in messages: "scenario 1 bso 57 warTalent",
// "scenario 1 gko 3 cells element 5", "scenario 1 hed startYear".
std::string DescribeChange(int scenario, const FieldChange& change);
std::string DescribeList(int scenario);

// A value in a message: a number as it is, a text in double quotes.
std::string ValueText(const Value& value);

}  // namespace orvel::patch
