/*
 * Resolves the table, record, field and element a change names into a FieldSlot, a set of
 * functions that read, check and write that one place. FindSlot picks the table, SlotOfTable the
 * record, and SlotOfRecord the field, by way of FindInRecord; an address that does not exist ends
 * in Refuse, which throws. A slot refers to the live record, so it can be used just as long as
 * that record stays where it is. Its set does not check the range or the text, so problem has to
 * be asked first.
 */
#include "operations/patch_fields.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "archive/error.h"

namespace orvel::patch {

namespace {

constexpr char kProcedure[] = "ApplyPatch";
// All bits set, so a slot for a whole field overlaps any slot of that field that covers at least
// one bit.
constexpr unsigned kWholeField = ~0u;

struct ChainLink {
    const char* table;
    const char* field;
};
constexpr std::array<ChainLink, 6> kChainLinks{{
    {"bso", "prevGeneral"},
    {"bso", "nextGeneral"},
    {"sro", "prevShiro"},
    {"sro", "nextShiro"},
    {"gnd", "prevGundan"},
    {"gnd", "nextGundan"},
}};

[[noreturn]] void Refuse(int scenario, const FieldChange& change, const std::string& what) {
    throw OrvelError(DescribeChange(scenario, change) + ": " + what, kProcedure);
}

std::string RangeText(std::int64_t high) { return "0.." + std::to_string(high); }

// An empty result means the value fits: with maxValue 255, 0 and 255 pass while -1 and 256 are
// refused.
std::string NumberProblem(const Value& value, std::int64_t maxValue) {
    const auto* number = std::get_if<std::int64_t>(&value);
    if (number == nullptr) return "must be a number, not " + ValueText(value);
    if (*number < 0 || *number > maxValue) return ValueText(value) + " out of range " + RangeText(maxValue);
    return {};
}

template <class T>
FieldSlot StoredSlot(T& record, const StoredField<T>& field, int element) {
    // FindInRecord has already checked the element, so element 3 of an array becomes index 2 here,
    // and a single value uses index 0.
    const int index = field.isArray() ? element - 1 : 0;
    FieldSlot slot{field.name, element, kWholeField, ValueKind::Number, field.maxValue, {}, {}, {}};
    slot.get = [&record, &field, index] { return Value{std::int64_t{field.get(record, index)}}; };
    // maxValue is captured by value because slot is a local, gone once the caller has its copy.
    // The narrowing to 32 bits in set relies on this check having passed.
    slot.problem = [maxValue = slot.maxValue](const Value& value) { return NumberProblem(value, maxValue); };
    slot.set = [&record, &field, index](const Value& value) {
        field.set(record, index, static_cast<std::int32_t>(std::get<std::int64_t>(value)));
    };
    return slot;
}

template <class T>
FieldSlot BitSlot(T& record, const BitField<T>& bits) {
    // Takes the packed field's name as stored, so that Overlaps can see a clash between a bit
    // field and the packed value holding it.
    FieldSlot slot{bits.packed, 0, BitMask(bits), ValueKind::Number, bits.maxValue(), {}, {}, {}};
    slot.get = [&record, &bits] { return Value{std::int64_t{bits.get(record)}}; };
    slot.problem = [maxValue = slot.maxValue](const Value& value) { return NumberProblem(value, maxValue); };
    slot.set = [&record, &bits](const Value& value) { bits.set(record, static_cast<unsigned>(std::get<std::int64_t>(value))); };
    return slot;
}

// A name is written as the editor's rename stores it; a text that would not
// read back the same (cut, widened, unencodable) is refused, so that a patch
// applied once reads as applied.
template <class T>
FieldSlot NameSlot(T& record, const NameField<T>& name) {
    // Gives the codes field with element 0, so a text change clashes with a change to any single
    // code of that name.
    FieldSlot slot{name.codes, 0, kWholeField, ValueKind::Text, 0, {}, {}, {}};
    slot.get = [&record, &name] { return Value{NameText(name, record)}; };
    slot.problem = [&name](const Value& value) -> std::string {
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr) return "must be a text, not " + ValueText(value);
        const std::vector<std::int32_t> codes = RenameCodes(name.bushouName, name.chars, *text);
        if (codes.empty()) return ValueText(value) + " cannot be stored: a character has no double-byte code in code page 932";
        const std::string stored = NameText(name.bushouName, codes);
        if (stored != *text) return ValueText(value) + " would be stored as " + ValueText(stored);
        return {};
    };
    slot.set = [&record, &name](const Value& value) {
        const std::vector<std::int32_t> codes = RenameCodes(name.bushouName, name.chars, std::get<std::string>(value));
        std::copy(codes.begin(), codes.end(), name.mutableCodes(record).begin());
    };
    return slot;
}

void RequireNoElement(int scenario, const FieldChange& change) {
    if (change.element != 0) Refuse(scenario, change, change.field + " is a single value: give no element");
}

// The slot of the change's field in a record of type T; nullopt when T has no such field.
template <class T>
std::optional<FieldSlot> FindInRecord(T& record, int scenario, const FieldChange& change) {
    const RecordSchema<T>& schema = Schema<T>();
    // A wrong element throws instead of giving nullopt, so the search does not carry on into an
    // entry's general. For an array of length 4, elements 0 and 5 are both refused: a change sets
    // one element, not the whole array.
    if (const StoredField<T>* field = schema.FindField(change.field)) {
        if (!field->isArray()) {
            RequireNoElement(scenario, change);
        } else if (change.element < 1 || change.element > field->length) {
            Refuse(scenario, change, change.field + " has elements 1.." + std::to_string(field->length));
        }
        return StoredSlot(record, *field, change.element);
    }
    if (const BitField<T>* bits = schema.FindBits(change.field)) {
        RequireNoElement(scenario, change);
        return BitSlot(record, *bits);
    }
    for (const NameField<T>& name : schema.names) {
        if (change.field != name.name) continue;
        RequireNoElement(scenario, change);
        return NameSlot(record, name);
    }
    return std::nullopt;
}

template <class T>
FieldSlot SlotOfRecord(T& record, int scenario, const FieldChange& change) {
    std::optional<FieldSlot> slot = FindInRecord(record, scenario, change);
    // An appearance entry holds its own fields and a whole general.
    if constexpr (std::is_same_v<T, typTBS>) {
        // The general is searched second, so on a shared name the entry's own field wins. The type
        // test is made at compile time because other record types need not have a general.
        if (!slot) slot = FindInRecord(record.general, scenario, change);
    }
    if (!slot) Refuse(scenario, change, "unknown field \"" + change.field + "\" of " + change.table);
    return *slot;
}

template <class M>
FieldSlot SlotOfTable(M& table, int scenario, const FieldChange& change) {
    if constexpr (TableTraits<M>::kList) {
        // Lists take records 1..size() and a table of one record takes 0, the same numbering that
        // DiffGames writes.
        if (!M::Contains(change.record)) {
            Refuse(scenario, change, "no record " + std::to_string(change.record) + " (" + change.table + " has 1.." +
                                         std::to_string(M::size()) + ")");
        }
        return SlotOfRecord(table(change.record), scenario, change);
    } else {
        if (change.record != 0) Refuse(scenario, change, change.table + " is one record: give no record number");
        return SlotOfRecord(table, scenario, change);
    }
}

}  // namespace

std::string FieldSlot::KindProblem(const Value& value) const {
    // For a text this is weaker than problem: it tests the kind alone, not whether the characters
    // can be stored.
    if (kind == ValueKind::Number) return NumberProblem(value, maxValue);
    if (!std::holds_alternative<std::string>(value)) return "must be a text, not " + ValueText(value);
    return {};
}

bool FieldSlot::Overlaps(const FieldSlot& other) const {
    // The caller must know that both slots belong to the same record, as nothing here tells
    // records apart. Element 0 stands for the whole field, so it meets element 3, while 2 and 3 do
    // not meet. Masks 0x03 and 0x0C share no bit, so two such bit fields do not overlap.
    const bool sameElement = element == 0 || other.element == 0 || element == other.element;
    return stored == other.stored && sameElement && (bits & other.bits) != 0;
}

FieldSlot FindSlot(typSCN& scn, typTIK& tik, int scenario, const FieldChange& change) {
    // The appearance list comes in separately from the scenario's tables and its length varies, so
    // the record is checked against the list's own count.
    if (change.table == kAppearanceTable) {
        if (!tik.Contains(change.record)) {
            Refuse(scenario, change, "no entry " + std::to_string(change.record) + " (the list holds 1.." +
                                         std::to_string(tik.count()) + ")");
        }
        return SlotOfRecord(tik(change.record), scenario, change);
    }
    std::optional<FieldSlot> slot;
    ForEachScenarioTable([&](auto member) {
        if (!slot && change.table == TableName(member)) slot = SlotOfTable(scn.*member, scenario, change);
    });
    if (!slot) Refuse(scenario, change, "unknown table \"" + change.table + "\"");
    return *slot;
}

bool IsChainLink(std::string_view table, std::string_view field) {
    return std::any_of(kChainLinks.begin(), kChainLinks.end(),
                       [&](const ChainLink& link) { return table == link.table && field == link.field; });
}

}  // namespace orvel::patch
