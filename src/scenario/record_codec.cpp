#include "scenario/record_codec.h"

#include <algorithm>
#include <string>
#include <utility>

#include "scenario/bit_fields.h"
#include "scenario/field_tables.h"
#include "scenario/layout.h"

namespace orvel {

namespace {

// Diplomacy cells lie two to a byte: element 2k in the high nibble of byte k,
// element 2k + 1 in its low nibble.
constexpr BitRange kHighCell{1, 4};
constexpr BitRange kLowCell{5, 4};
constexpr int kCellPair = static_cast<int>(kCellsPerByte);

// Access to bytes a record has been checked to fit in (RecordFits): one
// check per part instead of one per element, so a record costs no more
// than a hand-written copy.
class FittedReader {
public:
    explicit FittedReader(const Bytes& bytes) : data_(bytes.data()) {}
    ORVEL_CHECKED_POSITION std::uint8_t u8(std::size_t pos) const { return data_[pos]; }
    ORVEL_CHECKED_POSITION std::int32_t u16(std::size_t pos) const { return LoadU16(data_ + pos); }
    ORVEL_CHECKED_POSITION std::int32_t code(std::size_t pos) const { return LoadCode(data_ + pos); }

private:
    const std::uint8_t* data_;
};

// Takes values already refused outside their field's range (CheckedElement),
// which never exceeds the field's width (FitsWidth), so it checks nothing.
class FittedWriter {
public:
    explicit FittedWriter(Bytes& bytes) : data_(bytes.data()) {}
    ORVEL_CHECKED_POSITION void u8(std::size_t pos, std::uint8_t value) { data_[pos] = value; }
    ORVEL_CHECKED_POSITION void u16(std::size_t pos, std::int32_t value) { StoreU16(data_ + pos, value); }
    ORVEL_CHECKED_POSITION void code(std::size_t pos, std::int32_t value) { StoreCode(data_ + pos, value); }

private:
    std::uint8_t* data_;
};

// The kind is a template argument so that no switch on it is left to run;
// cells, two to a byte, are read and written by the field code a byte at a time.
template <FieldKind Kind, class Reader>
std::int32_t ReadElement(const Reader& in, std::size_t at) {
    static_assert(Kind != FieldKind::CellArray);
    if constexpr (Kind == FieldKind::U16) return in.u16(at);
    if constexpr (Kind == FieldKind::CodeArray) return in.code(at);
    if constexpr (Kind == FieldKind::U8 || Kind == FieldKind::ByteArray) return in.u8(at);
}

template <FieldKind Kind, class Writer>
void PutElement(Writer& out, std::size_t at, std::int32_t value) {
    static_assert(Kind != FieldKind::CellArray);
    if constexpr (Kind == FieldKind::U16) out.u16(at, value);
    if constexpr (Kind == FieldKind::CodeArray) out.code(at, value);
    if constexpr (Kind == FieldKind::U8 || Kind == FieldKind::ByteArray) out.u8(at, static_cast<std::uint8_t>(value));
}

// `element` is 0 for a scalar field, else the 1-based element.
[[noreturn]] void RefuseValue(const char* field, int element, std::int32_t value, const char* procedure) {
    const std::string at = element > 0 ? "(" + std::to_string(element) + ")" : "";
    throw OrvelError("値が範囲外です: " + std::string(field) + at + " = " + std::to_string(value), procedure);
}

// Element i of field I of T's table, refused when it is outside the field's
// range: a cell above 15 would spill into its neighbour's nibble, a word
// above 65535 would lose its top bits. The field is a template argument, as
// in the field code below, so that its accessor is a constant call.
template <class T, std::size_t I>
std::int32_t CheckedElement(const T& record, int i, const char* procedure) {
    constexpr const StoredField<T>& field = FieldTable<T>::kFields[I];
    const std::int32_t value = field.get(record, i);
    if (value < 0 || value > field.maxValue) RefuseValue(field.name, field.length > 1 ? i + 1 : 0, value, procedure);
    return value;
}

// Whether every value of the field's range fits the bytes it is stored in.
template <class T>
constexpr bool FitsWidth(const StoredField<T>& field) {
    const std::int32_t widest = ElementBytes(field.kind) == 1 ? field_table::kByteMax : kWordMax;
    return field.maxValue >= 0 && field.maxValue <= widest;
}

// Stored field I of T's table. The index is a template argument so that each
// field's code sees its table entry as a constant: the accessors inline like
// hand-written member accesses and the switches on the kind fold away.
template <class T, std::size_t I, class Reader>
void ReadField(const Reader& in, const PartStarts& at, T& record) {
    constexpr const StoredField<T>& field = FieldTable<T>::kFields[I];
    const std::size_t start = at.of(field.part) + field.offset;
    if constexpr (field.kind == FieldKind::CellArray) {
        for (int i = 0; i < field.length; i += kCellPair) {
            const std::uint8_t packed = in.u8(start + ElementOffset(field.kind, static_cast<std::size_t>(i)));
            field.set(record, i, static_cast<std::int32_t>(GetBits<kHighCell>(packed)));
            if (i + 1 < field.length) field.set(record, i + 1, static_cast<std::int32_t>(GetBits<kLowCell>(packed)));
        }
    } else {
        for (int i = 0; i < field.length; ++i) {
            const std::size_t element = start + ElementOffset(field.kind, static_cast<std::size_t>(i));
            field.set(record, i, ReadElement<field.kind>(in, element));
        }
    }
}

template <class T, std::size_t I, class Writer>
void PutField(Writer& out, const PartStarts& at, const T& record, const char* procedure) {
    constexpr const StoredField<T>& field = FieldTable<T>::kFields[I];
    static_assert(FitsWidth(field));
    const std::size_t start = at.of(field.part) + field.offset;
    if constexpr (field.kind == FieldKind::CellArray) {
        for (int i = 0; i < field.length; i += kCellPair) {
            std::uint8_t packed = 0;
            SetBits<kHighCell>(packed, static_cast<unsigned>(CheckedElement<T, I>(record, i, procedure)));
            if (i + 1 < field.length) {
                SetBits<kLowCell>(packed, static_cast<unsigned>(CheckedElement<T, I>(record, i + 1, procedure)));
            }
            out.u8(start + ElementOffset(field.kind, static_cast<std::size_t>(i)), packed);
        }
    } else {
        for (int i = 0; i < field.length; ++i) {
            const std::size_t element = start + ElementOffset(field.kind, static_cast<std::size_t>(i));
            PutElement<field.kind>(out, element, CheckedElement<T, I>(record, i, procedure));
        }
    }
}

template <class T>
constexpr auto kFieldIndices = std::make_index_sequence<FieldTable<T>::kFields.size()>{};

// Bytes a part of T takes from its start: the end of its last field; 0 for a
// part T does not have.
template <class T>
constexpr std::size_t PartExtent(RecordPart part) {
    std::size_t extent = 0;
    for (const StoredField<T>& field : FieldTable<T>::kFields) {
        if (field.part == part && field.length > 0) extent = std::max(extent, field.offset + field.width());
    }
    return extent;
}

template <class T, RecordPart Part>
bool PartFits(std::size_t size, const PartStarts& at) {
    constexpr std::size_t kExtent = PartExtent<T>(Part);
    if constexpr (kExtent == 0) {
        return true;
    } else {
        const std::size_t start = at.of(Part);
        return start <= size && kExtent <= size - start;
    }
}

// Whether every field of T at `at` lies inside `size` bytes, so that no
// element can fail its own check.
template <class T>
bool RecordFits(std::size_t size, const PartStarts& at) {
    return PartFits<T, RecordPart::Main>(size, at) && PartFits<T, RecordPart::Name>(size, at) &&
           PartFits<T, RecordPart::Province>(size, at);
}

template <class T, class Reader>
T ReadFields(const Reader& in, const PartStarts& at) {
    T record{};
    [&]<std::size_t... I>(std::index_sequence<I...>) { (ReadField<T, I>(in, at, record), ...); }(kFieldIndices<T>);
    return record;
}

template <class T, class Writer>
void PutFields(Writer&& out, const PartStarts& at, const T& record, const char* procedure) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (PutField<T, I>(out, at, record, procedure), ...);
    }(kFieldIndices<T>);
}

template <class T>
T ReadNumbered(const Bytes& block, const Section& section, int n, const char* procedure) {
    return ReadRecord<T>(block, {.main = section.RecordStart(n, procedure)}, procedure);
}

template <class T>
void PutNumbered(Bytes& block, const Section& section, const T& record, int n, const char* procedure) {
    PutRecord(block, {.main = section.RecordStart(n, procedure)}, record, procedure);
}

// The two-part records: record n of each of the two sections.
PartStarts GeneralStarts(int n, const char* procedure) {
    return {.main = kBsoSection.RecordStart(n, procedure), .name = kBsoNameSection.RecordStart(n, procedure)};
}

PartStarts CastleStarts(int n, const char* procedure) {
    return {.main = kSroSection.RecordStart(n, procedure), .province = kSroKuniSection.RecordStart(n, procedure)};
}

}  // namespace

// A record that does not fit takes the checked path, field by field: it
// fails, and writes, exactly where a read or write of each field in turn does.
template <class T>
T ReadRecord(const Bytes& bytes, const PartStarts& at, const char* procedure) {
    if (RecordFits<T>(bytes.size(), at)) return ReadFields<T>(FittedReader(bytes), at);
    return ReadFields<T>(ByteReader(bytes, procedure), at);
}

template <class T>
void PutRecord(Bytes& bytes, const PartStarts& at, const T& record, const char* procedure) {
    if (RecordFits<T>(bytes.size(), at)) {
        PutFields(FittedWriter(bytes), at, record, procedure);
    } else {
        PutFields(ByteWriter(bytes, procedure), at, record, procedure);
    }
}

template typBSO ReadRecord<typBSO>(const Bytes&, const PartStarts&, const char*);
template void PutRecord<typBSO>(Bytes&, const PartStarts&, const typBSO&, const char*);
template typTBS ReadRecord<typTBS>(const Bytes&, const PartStarts&, const char*);
template void PutRecord<typTBS>(Bytes&, const PartStarts&, const typTBS&, const char*);

typHED Fnc_ReadHED(const Bytes& block) { return ReadNumbered<typHED>(block, kHedSection, 1, "Fnc_ReadHED"); }
void Sub_PutHED(Bytes& block, const typHED& hed) { PutNumbered(block, kHedSection, hed, 1, "Sub_PutHED"); }
typGKO Fnc_ReadGKO(const Bytes& block, int r) { return ReadNumbered<typGKO>(block, kGkoSection, r, "Fnc_ReadGKO"); }
void Sub_PutGKO(Bytes& block, const typGKO& row, int r) { PutNumbered(block, kGkoSection, row, r, "Sub_PutGKO"); }
typEVT Fnc_ReadEVT(const Bytes& block) { return ReadNumbered<typEVT>(block, kEvtSection, 1, "Fnc_ReadEVT"); }
void Sub_PutEVT(Bytes& block, const typEVT& evt) { PutNumbered(block, kEvtSection, evt, 1, "Sub_PutEVT"); }

typBSO Fnc_ReadBSO(const Bytes& block, int n) {
    return ReadRecord<typBSO>(block, GeneralStarts(n, "Fnc_ReadBSO"), "Fnc_ReadBSO");
}
void Sub_PutBSO(Bytes& block, const typBSO& general, int n) {
    PutRecord(block, GeneralStarts(n, "Sub_PutBSO"), general, "Sub_PutBSO");
}
typSRO Fnc_ReadSRO(const Bytes& block, int n) {
    return ReadRecord<typSRO>(block, CastleStarts(n, "Fnc_ReadSRO"), "Fnc_ReadSRO");
}
void Sub_PutSRO(Bytes& block, const typSRO& castle, int n) {
    PutRecord(block, CastleStarts(n, "Sub_PutSRO"), castle, "Sub_PutSRO");
}

typGND Fnc_ReadGND(const Bytes& block, int n) { return ReadNumbered<typGND>(block, kGndSection, n, "Fnc_ReadGND"); }
void Sub_PutGND(Bytes& block, const typGND& corps, int n) { PutNumbered(block, kGndSection, corps, n, "Sub_PutGND"); }
typDMO Fnc_ReadDMO(const Bytes& block, int n) { return ReadNumbered<typDMO>(block, kDmoSection, n, "Fnc_ReadDMO"); }
void Sub_PutDMO(Bytes& block, const typDMO& daimyou, int n) { PutNumbered(block, kDmoSection, daimyou, n, "Sub_PutDMO"); }
typKUN Fnc_ReadKUN(const Bytes& block, int n) { return ReadNumbered<typKUN>(block, kKunSection, n, "Fnc_ReadKUN"); }
void Sub_PutKUN(Bytes& block, const typKUN& province, int n) { PutNumbered(block, kKunSection, province, n, "Sub_PutKUN"); }
typKAH Fnc_ReadKAH(const Bytes& block, int n) { return ReadNumbered<typKAH>(block, kKahSection, n, "Fnc_ReadKAH"); }
void Sub_PutKAH(Bytes& block, const typKAH& treasure, int n) { PutNumbered(block, kKahSection, treasure, n, "Sub_PutKAH"); }
typKNI Fnc_ReadKNI(const Bytes& block, int n) { return ReadNumbered<typKNI>(block, kKniSection, n, "Fnc_ReadKNI"); }
void Sub_PutKNI(Bytes& block, const typKNI& rank, int n) { PutNumbered(block, kKniSection, rank, n, "Sub_PutKNI"); }

}  // namespace orvel
