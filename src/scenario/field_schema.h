// The one description of every record: each stored field with its member,
// its part of the record, its offset and width there and its range; the bit
// fields packed inside them; and the name texts they hold, in record layout
// order. The block codecs, dumping, loading, the CSV tables and the editor's
// panels all walk these tables instead of naming each member again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/bit_fields.h"
#include "scenario/types.h"

namespace orvel {

enum class FieldKind {
    U8,         // one byte, 0..255
    U16,        // 16-bit number, low byte first, 0..65535
    CodeArray,  // character codes, lead byte first, each 0..65535
    ByteArray,  // bytes kept as read, each 0..255
    CellArray,  // diplomacy cells, two to a byte (high nibble first), each 0..15
};

// The section of the appearance list (typTBS), which follows a scenario's
// tables in a block of its own.
inline constexpr char kAppearanceTable[] = "appearance";

// The stored record a field lies in: a general keeps a main and a name
// record, a castle a main and a province part, each in a section of its own;
// every other record kind has its main part only.
enum class RecordPart : std::uint8_t { Main, Name, Province };

inline constexpr std::size_t kCellsPerByte = 2;

// Bytes an element of `kind` takes; diplomacy cells share a byte in pairs.
constexpr std::size_t ElementBytes(FieldKind kind) {
    return kind == FieldKind::U16 || kind == FieldKind::CodeArray ? 2 : 1;
}

// Where element i of a field of `kind` lies, counted from the field's first byte.
constexpr std::size_t ElementOffset(FieldKind kind, std::size_t i) {
    return kind == FieldKind::CellArray ? i / kCellsPerByte : ElementBytes(kind) * i;
}

// One stored field. Scalars have length 1 and ignore the element index.
template <class T>
struct StoredField {
    const char* name;
    FieldKind kind;
    int length;
    std::int32_t maxValue;  // every element is 0..maxValue
    std::int32_t (*get)(const T& record, int element);
    void (*set)(T& record, int element, std::int32_t value);
    RecordPart part;
    std::size_t offset;  // of its first byte inside its part

    bool isArray() const { return kind == FieldKind::CodeArray || kind == FieldKind::ByteArray || kind == FieldKind::CellArray; }
    // Bytes the field takes in its part.
    constexpr std::size_t width() const {
        return length == 0 ? 0 : ElementOffset(kind, static_cast<std::size_t>(length - 1)) + ElementBytes(kind);
    }
};

// A part of a packed byte or word, under the name the editor shows it by.
template <class T>
struct BitField {
    const char* name;
    const char* packed;  // the stored field it lives in
    bool inWord;         // true: wordRange of a 16-bit field; false: range of a byte
    BitRange range;
    WordBitRange wordRange;
    unsigned (*get)(const T& record);
    void (*set)(T& record, unsigned value);

    int length() const { return inWord ? wordRange.length : range.length; }
    unsigned maxValue() const { return (1u << length()) - 1u; }
};

// A name held as character codes and shown as text.
template <class T>
struct NameField {
    const char* name;    // the text's own name, e.g. "familyNameText"
    const char* codes;   // the stored code field, e.g. "familyName"
    int chars;           // character slots
    bool bushouName;     // a general's three-slot name, with the two reserved four-character family names
    std::span<const std::int32_t> (*get)(const T& record);
    std::span<std::int32_t> (*mutableCodes)(T& record);
};

// The field table of one record kind (field_tables.h), in record layout order.
template <class T>
struct RecordSchema {
    const char* section;  // "bso", "sro" … as the dump names the section
    std::span<const StoredField<T>> fields;
    std::span<const BitField<T>> bits;
    std::span<const NameField<T>> names;

    const StoredField<T>* FindField(std::string_view name) const;
    const BitField<T>* FindBits(std::string_view name) const;
};

// The schema of each record kind. typTBS covers only the appearance fields;
// its general is described by the typBSO schema.
template <class T>
const RecordSchema<T>& Schema();

template <> const RecordSchema<typHED>& Schema<typHED>();
template <> const RecordSchema<typGKO>& Schema<typGKO>();
template <> const RecordSchema<typEVT>& Schema<typEVT>();
template <> const RecordSchema<typBSO>& Schema<typBSO>();
template <> const RecordSchema<typSRO>& Schema<typSRO>();
template <> const RecordSchema<typGND>& Schema<typGND>();
template <> const RecordSchema<typDMO>& Schema<typDMO>();
template <> const RecordSchema<typKUN>& Schema<typKUN>();
template <> const RecordSchema<typKAH>& Schema<typKAH>();
template <> const RecordSchema<typKNI>& Schema<typKNI>();
template <> const RecordSchema<typTBS>& Schema<typTBS>();

// The text a name shows: a general's name with the reserved family names,
// any other as its non-zero codes' characters.
std::string NameText(bool bushouName, std::span<const std::int32_t> codes);

template <class T>
std::string NameText(const NameField<T>& field, const T& record) {
    return NameText(field.bushouName, field.get(record));
}

// The codes a rename to `text` stores (full width, cut to the slots), as the
// editor's rename does; empty when the text cannot be encoded.
std::vector<std::int32_t> RenameCodes(bool bushouName, int chars, std::string_view text);

template <class T>
const StoredField<T>* RecordSchema<T>::FindField(std::string_view name) const {
    for (const StoredField<T>& field : fields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

template <class T>
const BitField<T>* RecordSchema<T>::FindBits(std::string_view name) const {
    for (const BitField<T>& field : bits) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

}  // namespace orvel
