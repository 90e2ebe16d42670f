/*
 * Turns the compile-time field tables into the run-time schemas that Schema<T>() returns, and
 * converts names between stored codes and text. The two name functions choose a converter by the
 * same test: a general's name with exactly kBushouNameChars slots, or anything else.
 */
#include "scenario/field_schema.h"

#include "archive/text.h"
#include "scenario/field_tables.h"

namespace orvel {

namespace {

template <class T>
const RecordSchema<T>& SchemaOf() {
    using Table = FieldTable<T>;
    // Built on the first call and kept until the program ends. The spans point at static arrays of
    // FieldTable, so they stay valid as long.
    static const RecordSchema<T> schema{Table::kSection, Table::kFields, Table::kBits, Table::kNames};
    return schema;
}

}  // namespace

// A new record kind needs a line here as well as its declaration in the header.
template <> const RecordSchema<typHED>& Schema<typHED>() { return SchemaOf<typHED>(); }
template <> const RecordSchema<typGKO>& Schema<typGKO>() { return SchemaOf<typGKO>(); }
template <> const RecordSchema<typEVT>& Schema<typEVT>() { return SchemaOf<typEVT>(); }
template <> const RecordSchema<typBSO>& Schema<typBSO>() { return SchemaOf<typBSO>(); }
template <> const RecordSchema<typSRO>& Schema<typSRO>() { return SchemaOf<typSRO>(); }
template <> const RecordSchema<typGND>& Schema<typGND>() { return SchemaOf<typGND>(); }
template <> const RecordSchema<typDMO>& Schema<typDMO>() { return SchemaOf<typDMO>(); }
template <> const RecordSchema<typKUN>& Schema<typKUN>() { return SchemaOf<typKUN>(); }
template <> const RecordSchema<typKAH>& Schema<typKAH>() { return SchemaOf<typKAH>(); }
template <> const RecordSchema<typKNI>& Schema<typKNI>() { return SchemaOf<typKNI>(); }
template <> const RecordSchema<typTBS>& Schema<typTBS>() { return SchemaOf<typTBS>(); }

std::string NameText(bool bushouName, std::span<const std::int32_t> codes) {
    // The size test also guards the three fixed indexes.
    if (bushouName && codes.size() == kBushouNameChars) return GFnc_ConvertNameStr(codes[0], codes[1], codes[2]);
    return GFnc_ConvertValString(codes);
}

std::vector<std::int32_t> RenameCodes(bool bushouName, int chars, std::string_view text) {
    std::string stored;
    if (bushouName && chars == kBushouNameChars) return GFnc_ConvertNameVal(text, stored);
    return GFnc_ConvertStringVal(text, chars, stored);
}

}  // namespace orvel
