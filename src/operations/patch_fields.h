// The fields a patch names, found in the records of a scenario: the same
// names the dump uses, read and written as the values a patch carries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "operations/patch.h"
#include "scenario/field_schema.h"
#include "scenario/scenario_tables.h"

namespace orvel::patch {

enum class ValueKind { Number, Text };

// One field of one record.
struct FieldSlot {
    std::string stored;   // the stored field it lives in
    int element = 0;      // its element, 1-based; 0 for the whole field
    unsigned bits = 0;    // the bits of the stored field it covers
    ValueKind kind = ValueKind::Number;
    std::int64_t maxValue = 0;  // numbers are 0..maxValue
    std::function<Value()> get;
    // Empty when `value` can be stored so that the field then reads `value`;
    // otherwise why not.
    std::function<std::string(const Value&)> problem;
    std::function<void(const Value&)> set;

    // Empty when `value` is of the field's kind (and a number in range).
    std::string KindProblem(const Value& value) const;
    // Whether two slots of one record can touch the same bits.
    bool Overlaps(const FieldSlot& other) const;
};

// The field `change` names in scenario `scn` (or its appearance list `tik`);
// throws OrvelError naming the change when the table, record, field or
// element does not exist.
FieldSlot FindSlot(typSCN& scn, typTIK& tik, int scenario, const FieldChange& change);

// Chain links follow from the other fields and are rebuilt on save.
bool IsChainLink(std::string_view table, std::string_view field);

// The bits of a stored field that a bit field covers.
template <class T>
unsigned BitMask(const BitField<T>& bits) {
    constexpr int kByteBits = 8;
    const unsigned ones = (1u << bits.length()) - 1u;
    if (bits.inWord) return ones << bits.wordRange.lowBit;
    return ones << (kByteBits - bits.range.start - bits.range.length + 1);
}

// The name whose codes are the stored field `codes`, or nullptr.
template <class T>
const NameField<T>* NameOfCodes(std::string_view codes) {
    for (const NameField<T>& name : Schema<T>().names) {
        if (codes == name.codes) return &name;
    }
    return nullptr;
}

}  // namespace orvel::patch
