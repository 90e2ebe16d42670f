/*
 * Checks the schema tables that describe each stored record to the exchange code. CheckSchema
 * walks one record type's schema, adding up stored bytes against a size the test gives and testing
 * names and bit fields against each other. A second test sets raw packed values and reads them
 * back through named bit fields, which pins the bit positions that the general walk can't know.
 */
#include <gtest/gtest.h>

#include <set>

#include "scenario/field_schema.h"

namespace orvel {
namespace {

// Length counts elements, so U8 and U16 ignore it. A code takes two bytes and two cells share one
// byte: 3 codes make 6 bytes, 8 cells make 4.
int StoredBytes(FieldKind kind, int length) {
    switch (kind) {
        case FieldKind::U8: return 1;
        case FieldKind::U16: return 2;
        case FieldKind::CodeArray: return 2 * length;
        case FieldKind::ByteArray: return length;
        case FieldKind::CellArray: return length / 2;
    }
    return 0;
}

// The fields must cover the stored record exactly; names are unique; each
// bit field lives in a stored field of the record; and setting one bit field
// to its largest value changes no other bit field of the record.
template <class T>
void CheckSchema(int recordBytes) {
    const RecordSchema<T>& schema = Schema<T>();
    SCOPED_TRACE(schema.section);
    int bytes = 0;
    std::set<std::string> names;
    for (const StoredField<T>& field : schema.fields) {
        bytes += StoredBytes(field.kind, field.length);
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
    }
    EXPECT_EQ(bytes, recordBytes);
    for (const NameField<T>& name : schema.names) {
        EXPECT_TRUE(names.insert(name.name).second) << name.name;
        const StoredField<T>* codes = schema.FindField(name.codes);
        // The pointer is used on the next line, so a missing field must end this record's check;
        // the calls for the other records still run.
        ASSERT_NE(codes, nullptr) << name.codes;
        EXPECT_EQ(codes->length, name.chars);
    }
    for (const BitField<T>& bits : schema.bits) {
        EXPECT_TRUE(names.insert(bits.name).second) << bits.name;
        const StoredField<T>* packed = schema.FindField(bits.packed);
        ASSERT_NE(packed, nullptr) << bits.packed;
        EXPECT_EQ(bits.inWord, packed->kind == FieldKind::U16) << bits.name;

        // Each bit field starts from a new record, so bits set by the one before can't pass for an
        // overlap.
        T record{};
        bits.set(record, bits.maxValue());
        EXPECT_EQ(bits.get(record), bits.maxValue()) << bits.name;
        for (const BitField<T>& other : schema.bits) {
            if (&other == &bits) continue;
            EXPECT_EQ(other.get(record), 0u) << bits.name << " overlaps " << other.name;
        }
    }
}

TEST(ExchangeSchema, EveryRecordIsCoveredByteForByte) {
    CheckSchema<typHED>(186);
    CheckSchema<typGKO>(36);
    CheckSchema<typEVT>(8);
    CheckSchema<typBSO>(47 + 18);
    CheckSchema<typSRO>(33 + 8);
    CheckSchema<typGND>(21);
    CheckSchema<typDMO>(22);
    CheckSchema<typKUN>(25);
    CheckSchema<typKAH>(19);
    CheckSchema<typKNI>(18);
    CheckSchema<typTBS>(5);
}

TEST(ExchangeSchema, BitFieldsReadTheDocumentedBits) {
    const auto& bso = Schema<typBSO>();
    typBSO general;
    // 0x0140 is 1 0100 0000 in binary: shifted right by 6 it gives 5.
    general.unitApt = 0x0140;
    EXPECT_EQ(bso.FindBits("gunApt")->get(general), 5u);
    EXPECT_EQ(bso.FindBits("ashigaruApt")->get(general), 0u);
    general.flags = 0x0E;
    EXPECT_EQ(bso.FindBits("speech")->get(general), 7u);
    general.skills = 0x80;
    EXPECT_EQ(bso.FindBits("skillChouhatsu")->get(general), 1u);

    typGND corps;
    // The high four bits hold 2, the low four 3.
    corps.postNumber = 0x23;
    EXPECT_EQ(Schema<typGND>().FindBits("post")->get(corps), 2u);
    EXPECT_EQ(Schema<typGND>().FindBits("number")->get(corps), 3u);

    typEVT events;
    events.eventFlags2 = 0x40;
    EXPECT_EQ(Schema<typEVT>().FindBits("event10")->get(events), 1u);

    typKUN province;
    // Field names count from 1 and the array from 0, so extra3 is extra[2]. Each such field is a
    // single element, hence index 0.
    Schema<typKUN>().FindField("extra3")->set(province, 0, 77);
    Schema<typKUN>().FindField("shiro8")->set(province, 0, 12);
    EXPECT_EQ(province.extra[2], 77);
    EXPECT_EQ(province.shiro[7], 12);
}

}  // namespace
}  // namespace orvel
