// The captions the editor shows for each table and field, with how it shows
// the field's value: as stored, converted (operations/shown_values.h), as an
// item of a fixed list, or as the picker line of the record it refers to.
// The text form of patches (orvel-tool diff --text, the 変更点 window) reads
// them here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "operations/list_lines.h"
#include "operations/shown_values.h"

namespace orvel {

struct FieldCaption {
    const char* field;  // stored field, bit field or name text (field_schema.h)
    const char* caption;
    ValueConversion conversion = ValueConversion::kNone;
    std::span<const char* const> items = {};  // a fixed list: the shown value is its position
    std::optional<PickerKind> reference = {};  // a record number, shown as that picker's line
};

// "武将" for bso …; the table's own name when it has no caption.
std::string TableCaption(std::string_view table);

// The field's caption and how its value shows; nullptr for a field the editor
// shows under no caption of its own. An appearance entry's general shows
// under the general's captions.
const FieldCaption* FindFieldCaption(std::string_view table, std::string_view field);

// The caption, or the field's own name.
std::string FieldCaptionText(std::string_view table, std::string_view field);

// A diplomacy cell of row `row`, element `column`: the friendship level lies
// above the diagonal (shown as its percentage), the relation bits below it.
const FieldCaption& DiplomacyCellCaption(int row, int column);

}  // namespace orvel
