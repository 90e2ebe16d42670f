// The field table of every record kind, at compile time: each stored field
// written once with its member, part, offset and range, then the bit fields
// packed in the stored fields and the name texts. Schema<T>() (field_schema.h)
// gives them to everyone; the block codecs expand them field by field, so a
// table entry costs no more than a hand-written read or write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "archive/bytes.h"
#include "scenario/bit_fields.h"
#include "scenario/field_schema.h"
#include "scenario/types.h"

namespace orvel {

// FieldTable<T>::kSection, kFields, kBits and kNames of record kind T.
template <class T>
struct FieldTable;

namespace field_table {

// The field setters below do not compare a value with these limits, so a caller has to hold it to
// 0..maxValue first. The byte setters cast: 256 would be stored as 0.
inline constexpr std::int32_t kByteMax = 0xFF;
// A cell owns half a byte, so 15 is the largest value that fits beside its neighbour.
inline constexpr std::int32_t kCellMax = 0x0F;

// The element count comes from the member's type, so a table entry cannot disagree with the array
// it describes. This form needs a type with std::tuple_size, such as std::array; RecordList gets
// its own form below.
template <class A>
inline constexpr int kLengthOf = static_cast<int>(std::tuple_size_v<A>);
template <class V, int N>
inline constexpr int kLengthOf<RecordList<V, N>> = N;

// Access through a T lvalue yields a reference, and std::tuple_size is not defined for reference
// types, so the reference is stripped before kLengthOf sees the type.
template <class T, auto Member>
using MemberType = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;

// Member is a template argument, so the two lambdas capture nothing and convert to the plain
// function pointers that StoredField holds. The other builders here work the same way, which lets
// a whole table be built at compile time.
template <class T, auto Member>
constexpr StoredField<T> U8Field(const char* name, RecordPart part, std::size_t offset) {
    return {name, FieldKind::U8, 1, kByteMax, [](const T& r, int) -> std::int32_t { return r.*Member; },
            [](T& r, int, std::int32_t v) { r.*Member = static_cast<std::uint8_t>(v); }, part, offset};
}

// The kind fixes the byte order: bytes 0x34 0x12 are 0x1234 as U16 but 0x3412 as an element of a
// CodeArray. Taking the wrong builder keeps the width and swaps the bytes.
template <class T, auto Member>
constexpr StoredField<T> U16Field(const char* name, RecordPart part, std::size_t offset) {
    return {name, FieldKind::U16, 1, kWordMax, [](const T& r, int) -> std::int32_t { return r.*Member; },
            [](T& r, int, std::int32_t v) { r.*Member = v; }, part, offset};
}

// One element of an array member exposed as a field of its own (the province's castle slots).
template <class T, auto Member, int Index>
constexpr StoredField<T> U8ElementField(const char* name, RecordPart part, std::size_t offset) {
    // Index counts from 0 and is fixed by the template. The int argument goes unused, because the
    // field is a scalar of length 1 although its member is an array.
    return {name, FieldKind::U8, 1, kByteMax, [](const T& r, int) -> std::int32_t { return (r.*Member)[Index]; },
            [](T& r, int, std::int32_t v) { (r.*Member)[Index] = static_cast<std::uint8_t>(v); }, part, offset};
}

// The offset is that of element 0, and later elements follow two bytes apart. Three slots at
// offset 7 lie at 7, 9 and 11, and width() gives 4 + 2 = 6.
template <class T, auto Member>
constexpr StoredField<T> CodeArrayField(const char* name, RecordPart part, std::size_t offset) {
    return {name, FieldKind::CodeArray, kLengthOf<MemberType<T, Member>>, kWordMax,
            [](const T& r, int i) -> std::int32_t { return (r.*Member)[static_cast<std::size_t>(i)]; },
            [](T& r, int i, std::int32_t v) { (r.*Member)[static_cast<std::size_t>(i)] = v; }, part, offset};
}

template <class T, auto Member>
constexpr StoredField<T> ByteArrayField(const char* name, RecordPart part, std::size_t offset) {
    return {name, FieldKind::ByteArray, kLengthOf<MemberType<T, Member>>, kByteMax,
            [](const T& r, int i) -> std::int32_t { return (r.*Member)[static_cast<std::size_t>(i)]; },
            [](T& r, int i, std::int32_t v) { (r.*Member)[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v); },
            part, offset};
}

// Cells of a 1-based record list (the diplomacy row).
template <class T, auto Member>
constexpr StoredField<T> CellArrayField(const char* name, RecordPart part, std::size_t offset) {
    // Callers count elements from 0 while the list counts from 1, hence i + 1. Elements 0 and 1
    // are entries 1 and 2 and share byte 0; element 2 is entry 3, in the high half of byte 1.
    return {name, FieldKind::CellArray, kLengthOf<MemberType<T, Member>>, kCellMax,
            [](const T& r, int i) -> std::int32_t { return (r.*Member)(i + 1); },
            [](T& r, int i, std::int32_t v) { (r.*Member)(i + 1) = static_cast<std::uint8_t>(v); }, part, offset};
}

// A bit field carries no part or offset of its own. Its place in the record is found through
// packed, which names the stored field that has them.
template <class T, auto Member, BitRange Range>
constexpr BitField<T> ByteBits(const char* name, const char* packed) {
    // The empty word range only fills the slot: with inWord false, length() looks at range alone.
    // A range of three bits gives a maxValue of (1 << 3) - 1 = 7.
    return {name, packed, false, Range, WordBitRange{0, 0}, [](const T& r) { return GetBits(r.*Member, Range); },
            [](T& r, unsigned v) { SetBits(r.*Member, Range, v); }};
}

template <class T, auto Member, WordBitRange Range>
constexpr BitField<T> WordBits(const char* name, const char* packed) {
    // Here the byte range is the filler. This form is for members stored as 16 bits, such as
    // unitApt.
    return {name, packed, true, BitRange{0, 0}, Range, [](const T& r) { return GetWordBits(r.*Member, Range); },
            [](T& r, unsigned v) { SetWordBits(r.*Member, Range, v); }};
}

template <class T, auto Member>
constexpr NameField<T> Name(const char* name, const char* codes, bool bushouName) {
    // Both spans look straight into the record's own array. They are valid only as long as the
    // record is, and a write through the second changes the record at once. The array's elements
    // have to be std::int32_t for the spans to form.
    return {name, codes, kLengthOf<MemberType<T, Member>>, bushouName,
            [](const T& r) { return std::span<const std::int32_t>(r.*Member); },
            [](T& r) { return std::span<std::int32_t>(r.*Member); }};
}

// Event k (1..16): the first flags byte holds events 1..8, the second 9..16.
template <int K>
constexpr BitField<typEVT> EventBit(const char* name) {
    // Event() receives the full event number in both branches, not K - 8: K = 9 selects
    // eventFlags2 and leaves the place inside that byte to evt_bits. The packed names are written
    // by hand here and must match the entries in kFields.
    if constexpr (K <= 8) {
        return ByteBits<typEVT, &typEVT::eventFlags1, evt_bits::Event(K)>(name, "eventFlags1");
    } else {
        return ByteBits<typEVT, &typEVT::eventFlags2, evt_bits::Event(K)>(name, "eventFlags2");
    }
}

}  // namespace field_table

// The stored name and the member always agree, so each is written once.
#define ORVEL_U8(m, part, offset) field_table::U8Field<T, &T::m>(#m, RecordPart::part, offset)
// These macros need an alias T in the surrounding table. #m turns the member's spelling into the
// field's name, so renaming a member also changes the name that FindField looks up.
#define ORVEL_U16(m, part, offset) field_table::U16Field<T, &T::m>(#m, RecordPart::part, offset)
#define ORVEL_CODES(m, part, offset) field_table::CodeArrayField<T, &T::m>(#m, RecordPart::part, offset)
#define ORVEL_BYTES(m, part, offset) field_table::ByteArrayField<T, &T::m>(#m, RecordPart::part, offset)
// m supplies both the member and the packed name, which ties a bit field to the stored entry of
// the same member. Its own name is passed apart, because several bit fields can share one member.
#define ORVEL_BITS(m, name, range) field_table::ByteBits<T, &T::m, range>(name, #m)
#define ORVEL_WORD_BITS(m, name, range) field_table::WordBits<T, &T::m, range>(name, #m)
#define ORVEL_NAME(m, name, bushouName) field_table::Name<T, &T::m>(name, #m, bushouName)

template <>
struct FieldTable<typHED> {
    using T = typHED;
    static constexpr const char* kSection = "hed";
    // startYear fills bytes 183 and 184, which puts season at 185. std::to_array counts the
    // entries, so adding one leaves no size to correct.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_BYTES(headBytes, Main, 0),
        ORVEL_U16(startYear, Main, 183),
        ORVEL_U8(season, Main, 185),
    });
    // SchemaOf reads all four members of a table, so a record without bit fields or names still
    // defines both. std::to_array cannot deduce a type from an empty list, hence the zero-length
    // arrays.
    static constexpr std::array<BitField<T>, 0> kBits{};
    static constexpr std::array<NameField<T>, 0> kNames{};
};

template <>
struct FieldTable<typGKO> {
    using T = typGKO;
    static constexpr const char* kSection = "gko";
    // The whole row is one entry. Its width is half the cell count, rounded up: five cells would
    // take ElementOffset(4) + 1 = 3 bytes.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        field_table::CellArrayField<T, &T::cells>("cells", RecordPart::Main, 0),
    });
    static constexpr std::array<BitField<T>, 0> kBits{};
    static constexpr std::array<NameField<T>, 0> kNames{};
};

template <>
struct FieldTable<typEVT> {
    using T = typEVT;
    static constexpr const char* kSection = "evt";
    // eventBytes starts at 2 and tbushouCount at 6, so the array has room for four bytes; a longer
    // one would overlap the count.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_U8(eventFlags1, Main, 0),
        ORVEL_U8(eventFlags2, Main, 1),
        ORVEL_BYTES(eventBytes, Main, 2),
        ORVEL_U16(tbushouCount, Main, 6),
    });
    static constexpr auto kBits = std::to_array<BitField<T>>({
        field_table::EventBit<1>("event1"),   field_table::EventBit<2>("event2"),
        field_table::EventBit<3>("event3"),   field_table::EventBit<4>("event4"),
        field_table::EventBit<5>("event5"),   field_table::EventBit<6>("event6"),
        field_table::EventBit<7>("event7"),   field_table::EventBit<8>("event8"),
        field_table::EventBit<9>("event9"),   field_table::EventBit<10>("event10"),
        field_table::EventBit<11>("event11"), field_table::EventBit<12>("event12"),
        field_table::EventBit<13>("event13"), field_table::EventBit<14>("event14"),
        field_table::EventBit<15>("event15"), field_table::EventBit<16>("event16"),
    });
    static constexpr std::array<NameField<T>, 0> kNames{};
};

template <>
struct FieldTable<typBSO> {
    using T = typBSO;
    static constexpr const char* kSection = "bso";
    // Main and Name offsets both start at 0, so an offset means nothing without its part. The main
    // fields run without a gap up to flags at 46, and the name fields up to sex at 17, so changing
    // a width shifts what follows in that part. Words also fall on odd offsets, such as
    // politicsExp at 9.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_U16(prevGeneral, Main, 0),
        ORVEL_U16(nextGeneral, Main, 2),
        ORVEL_U16(extra4, Main, 4),
        ORVEL_U8(politicsTalent, Main, 6),
        ORVEL_U8(warTalent, Main, 7),
        ORVEL_U8(intellectTalent, Main, 8),
        ORVEL_U16(politicsExp, Main, 9),
        ORVEL_U16(warExp, Main, 11),
        ORVEL_U16(intellectExp, Main, 13),
        ORVEL_U8(charisma, Main, 15),
        ORVEL_U8(ambition, Main, 16),
        ORVEL_U8(loyalty, Main, 17),
        ORVEL_U16(merit, Main, 18),
        ORVEL_U8(lineage, Main, 20),
        ORVEL_U16(daimyou, Main, 21),
        ORVEL_U16(gundan, Main, 23),
        ORVEL_U16(shiro, Main, 25),
        ORVEL_U16(betrayDaimyou, Main, 27),
        ORVEL_U8(soldiers, Main, 29),
        ORVEL_U8(training, Main, 30),
        ORVEL_U8(troopLoyalty, Main, 31),
        ORVEL_U8(troopType, Main, 32),
        ORVEL_U8(serviceYears, Main, 33),
        ORVEL_U8(wife, Main, 34),
        ORVEL_U8(birthYear, Main, 35),
        ORVEL_U16(parentFace, Main, 36),
        ORVEL_U8(thinking, Main, 38),
        ORVEL_U8(affinityDuty, Main, 39),
        ORVEL_U8(aptitudes, Main, 40),
        ORVEL_U8(skills, Main, 41),
        ORVEL_U8(occupationBits, Main, 42),
        ORVEL_U16(unitApt, Main, 43),
        ORVEL_U8(traits, Main, 45),
        ORVEL_U8(flags, Main, 46),
        ORVEL_CODES(familyName, Name, 0),
        ORVEL_U8(extra6, Name, 6),
        ORVEL_CODES(givenName, Name, 7),
        ORVEL_U8(extra13, Name, 13),
        ORVEL_U16(faceNo, Name, 14),
        ORVEL_U8(rankStatus, Name, 16),
        ORVEL_U8(sex, Name, 17),
    });
    // Bit fields are views of the stored bytes, not extra data: setting skills replaces all eight
    // skill fields at once. Code that sets both forms has to set the stored field first, or the
    // bit value is lost. rankStatus lies in the name record, which only its stored entry tells.
    static constexpr auto kBits = std::to_array<BitField<T>>({
        ORVEL_BITS(affinityDuty, "affinity", bso_bits::kAffinity),
        ORVEL_BITS(affinityDuty, "duty", bso_bits::kDuty),
        ORVEL_BITS(aptitudes, "intellectApt", bso_bits::kIntellectApt),
        ORVEL_BITS(aptitudes, "warApt", bso_bits::kWarApt),
        ORVEL_BITS(aptitudes, "politicsApt", bso_bits::kPoliticsApt),
        // skills in the order of their check boxes: 挑発 焼討 弁舌 流言 煽動 流出 暗殺 一喝
        ORVEL_BITS(skills, "skillChouhatsu", bso_bits::Skill(0)),
        ORVEL_BITS(skills, "skillYakiuchi", bso_bits::Skill(1)),
        ORVEL_BITS(skills, "skillBenzetsu", bso_bits::Skill(2)),
        ORVEL_BITS(skills, "skillRyuugen", bso_bits::Skill(3)),
        ORVEL_BITS(skills, "skillSendou", bso_bits::Skill(4)),
        ORVEL_BITS(skills, "skillRyuushutsu", bso_bits::Skill(5)),
        ORVEL_BITS(skills, "skillAnsatsu", bso_bits::Skill(6)),
        ORVEL_BITS(skills, "skillIkkatsu", bso_bits::Skill(7)),
        ORVEL_BITS(occupationBits, "occupation", bso_bits::kOccupation),
        ORVEL_WORD_BITS(unitApt, "ashigaruApt", bso_bits::kAshigaruApt),
        ORVEL_WORD_BITS(unitApt, "cavalryApt", bso_bits::kCavalryApt),
        ORVEL_WORD_BITS(unitApt, "gunApt", bso_bits::kGunApt),
        ORVEL_WORD_BITS(unitApt, "navyApt", bso_bits::kNavyApt),
        ORVEL_WORD_BITS(unitApt, "cannon", bso_bits::kCannon),
        ORVEL_WORD_BITS(unitApt, "cavalryGun", bso_bits::kCavalryGun),
        ORVEL_WORD_BITS(unitApt, "ironShip", bso_bits::kIronShip),
        ORVEL_BITS(traits, "independence", bso_bits::kIndependence),
        ORVEL_BITS(traits, "bravery", bso_bits::kBravery),
        ORVEL_BITS(traits, "lifespan", bso_bits::kLifespan),
        ORVEL_BITS(flags, "metFlag", bso_bits::kMetFlag),
        ORVEL_BITS(flags, "grudgeFlag", bso_bits::kGrudgeFlag),
        ORVEL_BITS(flags, "betrayFlag", bso_bits::kBetrayFlag),
        ORVEL_BITS(flags, "actedFlag", bso_bits::kActedFlag),
        ORVEL_BITS(flags, "speech", bso_bits::kSpeech),
        ORVEL_BITS(flags, "flag0", bso_bits::kFlag0),
        ORVEL_BITS(rankStatus, "rank", bso_bits::kRank),
        ORVEL_BITS(rankStatus, "status", bso_bits::kStatus),
    });
    // The flag true is only half of the test: NameText and RenameCodes also want exactly
    // kBushouNameChars slots before they use the general's converter.
    static constexpr auto kNames = std::to_array<NameField<T>>({
        ORVEL_NAME(familyName, "familyNameText", true),
        ORVEL_NAME(givenName, "givenNameText", true),
    });
};

template <>
struct FieldTable<typSRO> {
    using T = typSRO;
    static constexpr const char* kSection = "sro";
    // The name has bytes 8 to 15, room for four codes. The main part ends with flags at 32, and
    // the province offsets start again at 0.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_U16(prevShiro, Main, 0),
        ORVEL_U16(nextShiro, Main, 2),
        ORVEL_U16(lord, Main, 4),
        ORVEL_U16(ronin, Main, 6),
        ORVEL_CODES(name, Main, 8),
        ORVEL_U8(hidden16, Main, 16),
        ORVEL_U16(gundan, Main, 17),
        ORVEL_U8(defense, Main, 19),
        ORVEL_U16(kokudaka, Main, 20),
        ORVEL_U8(commerce, Main, 22),
        ORVEL_U16(population, Main, 23),
        ORVEL_U8(peopleLoyalty, Main, 25),
        ORVEL_U16(conscription, Main, 26),
        ORVEL_U8(troopQuality, Main, 28),
        ORVEL_U8(attributes, Main, 29),
        ORVEL_U8(attributes2, Main, 30),
        ORVEL_U8(title, Main, 31),
        ORVEL_U8(flags, Main, 32),
        ORVEL_U8(kuni, Province, 0),
        ORVEL_U8(extra1, Province, 1),
        ORVEL_U8(maxKokudaka, Province, 2),
        ORVEL_U8(maxCommerce, Province, 3),
        ORVEL_U16(extra2, Province, 4),
        ORVEL_U8(extra3, Province, 6),
        ORVEL_U8(extra4, Province, 7),
    });
    static constexpr auto kBits = std::to_array<BitField<T>>({
        ORVEL_BITS(attributes, "ikkou", sro_bits::kIkkou),
        ORVEL_BITS(attributes, "kokusai", sro_bits::kKokusai),
        ORVEL_BITS(attributes, "port", sro_bits::kPort),
        ORVEL_BITS(attributes, "unknown1", sro_bits::kUnknown1),
        ORVEL_BITS(attributes, "horseBreeding", sro_bits::kHorseBreeding),
        ORVEL_BITS(attributes, "smithy", sro_bits::kSmithy),
        ORVEL_BITS(attributes, "mainCastle", sro_bits::kMainCastle),
        ORVEL_BITS(attributes, "homeCastle", sro_bits::kHomeCastle),
        ORVEL_BITS(attributes2, "unknown2", sro_bits::kUnknown2),
        ORVEL_BITS(attributes2, "unknown3", sro_bits::kUnknown3),
        ORVEL_BITS(attributes2, "uprising", sro_bits::kUprising),
        ORVEL_BITS(attributes2, "unknown4", sro_bits::kUnknown4),
        ORVEL_BITS(attributes2, "unknown5", sro_bits::kUnknown5),
        ORVEL_BITS(attributes2, "unknown6", sro_bits::kUnknown6),
        ORVEL_BITS(attributes2, "goldMine", sro_bits::kGoldMine),
        ORVEL_BITS(attributes2, "silverMine", sro_bits::kSilverMine),
        ORVEL_BITS(flags, "bigCastle", sro_bits::kBigCastle),
        ORVEL_BITS(flags, "nameChanged", sro_bits::kNameChanged),
    });
    static constexpr auto kNames = std::to_array<NameField<T>>({
        ORVEL_NAME(name, "nameText", false),
    });
};

template <>
struct FieldTable<typGND> {
    using T = typGND;
    static constexpr const char* kSection = "gnd";
    // The single byte of actionPoints puts the four words after it on odd offsets, 11 to 17.
    // postNumber at 20 closes a record of 21 bytes.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_U16(prevGundan, Main, 0),
        ORVEL_U16(nextGundan, Main, 2),
        ORVEL_U16(shiro, Main, 4),
        ORVEL_U16(leader, Main, 6),
        ORVEL_U16(daimyou, Main, 8),
        ORVEL_U8(actionPoints, Main, 10),
        ORVEL_U16(gold, Main, 11),
        ORVEL_U16(rice, Main, 13),
        ORVEL_U16(horses, Main, 15),
        ORVEL_U16(guns, Main, 17),
        ORVEL_U8(extra, Main, 19),
        ORVEL_U8(postNumber, Main, 20),
    });
    // FindField knows only postNumber; post and number are found through FindBits.
    static constexpr auto kBits = std::to_array<BitField<T>>({
        ORVEL_BITS(postNumber, "post", gnd_bits::kPost),
        ORVEL_BITS(postNumber, "number", gnd_bits::kNumber),
    });
    static constexpr std::array<NameField<T>, 0> kNames{};
};

template <>
struct FieldTable<typDMO> {
    using T = typDMO;
    static constexpr const char* kSection = "dmo";
    // Fnc_ReadDMO and Sub_PutDMO go through the same fields in the same order, but take their
    // offsets from the kDmo constants. A moved or resized field has to change in both places.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_U16(daimyouBushou, Main, 0),
        ORVEL_U16(gundan, Main, 2),
        ORVEL_U16(shiro, Main, 4),
        ORVEL_U16(retiredBushou, Main, 6),
        ORVEL_U8(kamon, Main, 8),
        ORVEL_U8(court, Main, 9),
        ORVEL_U8(hostileDaimyou, Main, 10),
        ORVEL_U8(friendlyDaimyou, Main, 11),
        ORVEL_U8(merchant2, Main, 12),
        ORVEL_U8(merchant, Main, 13),
        ORVEL_U8(flags, Main, 14),
        ORVEL_U8(post, Main, 15),
        ORVEL_U16(extra2, Main, 16),
        ORVEL_U16(extra3, Main, 18),
        ORVEL_U16(extra4, Main, 20),
    });
    static constexpr auto kBits = std::to_array<BitField<T>>({
        ORVEL_BITS(flags, "councilFlag", dmo_bits::kCouncilFlag),
        ORVEL_BITS(flags, "missionFlag", dmo_bits::kMissionFlag),
    });
    static constexpr std::array<NameField<T>, 0> kNames{};
};

// The province record interleaves its castle slots with their values: shiro1, extra1, shiro2, …
#define ORVEL_KUNI_SLOT(k, offset)                                                                   \
    field_table::U8ElementField<T, &T::shiro, k - 1>("shiro" #k, RecordPart::Main, offset),        \
        field_table::U8ElementField<T, &T::extra, k - 1>("extra" #k, RecordPart::Main, offset + 1)

template <>
struct FieldTable<typKUN> {
    using T = typKUN;
    // The slots are listed one by one below, so a different kKuniSlots stops the build here
    // instead of leaving the table out of step.
    static_assert(kKuniSlots == 8);
    static constexpr const char* kSection = "kun";
    // Slot k has its castle at 5 + 2k and its extra value one byte later: slot 1 at 7 and 8, slot
    // 8 at 21 and 22, so extra9 follows at 23. In memory slot k is element k - 1 of shiro and
    // extra.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_CODES(name, Main, 0),
        ORVEL_U8(hidden6, Main, 6),
        ORVEL_KUNI_SLOT(1, 7),
        ORVEL_KUNI_SLOT(2, 9),
        ORVEL_KUNI_SLOT(3, 11),
        ORVEL_KUNI_SLOT(4, 13),
        ORVEL_KUNI_SLOT(5, 15),
        ORVEL_KUNI_SLOT(6, 17),
        ORVEL_KUNI_SLOT(7, 19),
        ORVEL_KUNI_SLOT(8, 21),
        ORVEL_U8(extra9, Main, 23),
        ORVEL_U8(extra10, Main, 24),
    });
    static constexpr std::array<BitField<T>, 0> kBits{};
    // The name has room for three codes before hidden6, as many as a general's name, so it is the
    // flag false and not the slot count that keeps it off the general's converter.
    static constexpr auto kNames = std::to_array<NameField<T>>({
        ORVEL_NAME(name, "nameText", false),
    });
};

template <>
struct FieldTable<typKAH> {
    using T = typKAH;
    static constexpr const char* kSection = "kah";
    // The name has twelve bytes, room for six codes. picture at 14 pushes the word holder to 15,
    // and flags at 18 ends the record.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_CODES(name, Main, 0),
        ORVEL_U8(extra12, Main, 12),
        ORVEL_U8(category, Main, 13),
        ORVEL_U8(picture, Main, 14),
        ORVEL_U16(holder, Main, 15),
        ORVEL_U8(increase, Main, 17),
        ORVEL_U8(flags, Main, 18),
    });
    static constexpr auto kBits = std::to_array<BitField<T>>({
        ORVEL_BITS(flags, "lostFlag", kah_bits::kLostFlag),
        ORVEL_BITS(flags, "notAppearedFlag", kah_bits::kNotAppearedFlag),
    });
    static constexpr auto kNames = std::to_array<NameField<T>>({
        ORVEL_NAME(name, "nameText", false),
    });
};

template <>
struct FieldTable<typKNI> {
    using T = typKNI;
    static constexpr const char* kSection = "kni";
    // This begins like the typKAH table but has no picture, so holder lies at 14 here and at 15
    // there. The two kinds cannot share offsets.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_CODES(name, Main, 0),
        ORVEL_U8(extra12, Main, 12),
        ORVEL_U8(grade, Main, 13),
        ORVEL_U16(holder, Main, 14),
        ORVEL_U8(increase, Main, 16),
        ORVEL_U8(extra17, Main, 17),
    });
    static constexpr std::array<BitField<T>, 0> kBits{};
    static constexpr auto kNames = std::to_array<NameField<T>>({
        ORVEL_NAME(name, "nameText", false),
    });
};

// The 5-byte appearance record; the general's two records follow in tables of their own.
template <>
struct FieldTable<typTBS> {
    using T = typTBS;
    static constexpr const char* kSection = kAppearanceTable;
    // One byte and two words make up the record, with both words on odd offsets. Offsets count
    // from the start of this record, and the general's own fields cannot be found through this
    // schema.
    static constexpr auto kFields = std::to_array<StoredField<T>>({
        ORVEL_U8(appearanceYear, Main, 0),
        ORVEL_U16(appearanceShiro, Main, 1),
        ORVEL_U16(appearanceDaimyou, Main, 3),
    });
    static constexpr std::array<BitField<T>, 0> kBits{};
    static constexpr std::array<NameField<T>, 0> kNames{};
};

#undef ORVEL_U8
#undef ORVEL_U16
#undef ORVEL_CODES
#undef ORVEL_BYTES
#undef ORVEL_BITS
#undef ORVEL_WORD_BITS
#undef ORVEL_NAME
#undef ORVEL_KUNI_SLOT

}  // namespace orvel
