#include "scenario/field_schema.h"

#include <tuple>

#include "archive/text.h"

namespace orvel {

namespace {

constexpr std::int32_t kByteMax = 0xFF;
constexpr std::int32_t kCellMax = 0x0F;

template <class A>
constexpr int kLengthOf = static_cast<int>(std::tuple_size_v<A>);
template <class V, int N>
constexpr int kLengthOf<RecordList<V, N>> = N;

template <class T, auto Member>
StoredField<T> U8Field(const char* name) {
    return {name, FieldKind::U8, 1, kByteMax, [](const T& r, int) -> std::int32_t { return r.*Member; },
            [](T& r, int, std::int32_t v) { r.*Member = static_cast<std::uint8_t>(v); }};
}

template <class T, auto Member>
StoredField<T> U16Field(const char* name) {
    return {name, FieldKind::U16, 1, kWordMax, [](const T& r, int) -> std::int32_t { return r.*Member; },
            [](T& r, int, std::int32_t v) { r.*Member = v; }};
}

// One element of an array member exposed as a field of its own (the province's castle slots).
template <class T, auto Member, int Index>
StoredField<T> U8ElementField(const char* name) {
    return {name, FieldKind::U8, 1, kByteMax, [](const T& r, int) -> std::int32_t { return (r.*Member)[Index]; },
            [](T& r, int, std::int32_t v) { (r.*Member)[Index] = static_cast<std::uint8_t>(v); }};
}

template <class T, auto Member>
StoredField<T> CodeArrayField(const char* name) {
    using A = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
    return {name, FieldKind::CodeArray, kLengthOf<A>, kWordMax,
            [](const T& r, int i) -> std::int32_t { return (r.*Member)[static_cast<std::size_t>(i)]; },
            [](T& r, int i, std::int32_t v) { (r.*Member)[static_cast<std::size_t>(i)] = v; }};
}

template <class T, auto Member>
StoredField<T> ByteArrayField(const char* name) {
    using A = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
    return {name, FieldKind::ByteArray, kLengthOf<A>, kByteMax,
            [](const T& r, int i) -> std::int32_t { return (r.*Member)[static_cast<std::size_t>(i)]; },
            [](T& r, int i, std::int32_t v) { (r.*Member)[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v); }};
}

// Cells of a 1-based record list (the diplomacy row).
template <class T, auto Member>
StoredField<T> CellArrayField(const char* name) {
    using A = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
    return {name, FieldKind::CellArray, kLengthOf<A>, kCellMax,
            [](const T& r, int i) -> std::int32_t { return (r.*Member)(i + 1); },
            [](T& r, int i, std::int32_t v) { (r.*Member)(i + 1) = static_cast<std::uint8_t>(v); }};
}

template <class T, auto Member, BitRange Range>
BitField<T> ByteBits(const char* name, const char* packed) {
    return {name, packed, false, Range, WordBitRange{0, 0}, [](const T& r) { return GetBits(r.*Member, Range); },
            [](T& r, unsigned v) { SetBits(r.*Member, Range, v); }};
}

template <class T, auto Member, WordBitRange Range>
BitField<T> WordBits(const char* name, const char* packed) {
    return {name, packed, true, BitRange{0, 0}, Range, [](const T& r) { return GetWordBits(r.*Member, Range); },
            [](T& r, unsigned v) { SetWordBits(r.*Member, Range, v); }};
}

template <class T, auto Member>
NameField<T> Name(const char* name, const char* codes, bool bushouName) {
    using A = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
    return {name, codes, kLengthOf<A>, bushouName,
            [](const T& r) { return std::span<const std::int32_t>(r.*Member); },
            [](T& r) { return std::span<std::int32_t>(r.*Member); }};
}

// The stored name and the member always agree, so each is written once.
#define ORVEL_U8(T, m) U8Field<T, &T::m>(#m)
#define ORVEL_U16(T, m) U16Field<T, &T::m>(#m)
#define ORVEL_CODES(T, m) CodeArrayField<T, &T::m>(#m)
#define ORVEL_BYTES(T, m) ByteArrayField<T, &T::m>(#m)
#define ORVEL_BITS(T, m, name, range) ByteBits<T, &T::m, range>(name, #m)
#define ORVEL_WORD_BITS(T, m, name, range) WordBits<T, &T::m, range>(name, #m)

RecordSchema<typHED> MakeHedSchema() {
    return {"hed", {ORVEL_BYTES(typHED, headBytes), ORVEL_U16(typHED, startYear), ORVEL_U8(typHED, season)}, {}, {}};
}

RecordSchema<typGKO> MakeGkoSchema() { return {"gko", {CellArrayField<typGKO, &typGKO::cells>("cells")}, {}, {}}; }

template <int K>
BitField<typEVT> EventBit(const char* name) {
    if constexpr (K <= 8) {
        return ByteBits<typEVT, &typEVT::eventFlags1, evt_bits::Event(K)>(name, "eventFlags1");
    } else {
        return ByteBits<typEVT, &typEVT::eventFlags2, evt_bits::Event(K)>(name, "eventFlags2");
    }
}

RecordSchema<typEVT> MakeEvtSchema() {
    return {"evt",
            {ORVEL_U8(typEVT, eventFlags1), ORVEL_U8(typEVT, eventFlags2), ORVEL_BYTES(typEVT, eventBytes),
             ORVEL_U16(typEVT, tbushouCount)},
            {EventBit<1>("event1"), EventBit<2>("event2"), EventBit<3>("event3"), EventBit<4>("event4"),
             EventBit<5>("event5"), EventBit<6>("event6"), EventBit<7>("event7"), EventBit<8>("event8"),
             EventBit<9>("event9"), EventBit<10>("event10"), EventBit<11>("event11"), EventBit<12>("event12"),
             EventBit<13>("event13"), EventBit<14>("event14"), EventBit<15>("event15"), EventBit<16>("event16")},
            {}};
}

RecordSchema<typBSO> MakeBsoSchema() {
    using T = typBSO;
    namespace b = bso_bits;
    return {"bso",
            {ORVEL_U16(T, prevGeneral),    ORVEL_U16(T, nextGeneral),   ORVEL_U16(T, extra4),
             ORVEL_U8(T, politicsTalent),  ORVEL_U8(T, warTalent),      ORVEL_U8(T, intellectTalent),
             ORVEL_U16(T, politicsExp),    ORVEL_U16(T, warExp),        ORVEL_U16(T, intellectExp),
             ORVEL_U8(T, charisma),        ORVEL_U8(T, ambition),       ORVEL_U8(T, loyalty),
             ORVEL_U16(T, merit),          ORVEL_U8(T, lineage),        ORVEL_U16(T, daimyou),
             ORVEL_U16(T, gundan),         ORVEL_U16(T, shiro),         ORVEL_U16(T, betrayDaimyou),
             ORVEL_U8(T, soldiers),        ORVEL_U8(T, training),       ORVEL_U8(T, troopLoyalty),
             ORVEL_U8(T, troopType),       ORVEL_U8(T, serviceYears),   ORVEL_U8(T, wife),
             ORVEL_U8(T, birthYear),       ORVEL_U16(T, parentFace),    ORVEL_U8(T, thinking),
             ORVEL_U8(T, affinityDuty),    ORVEL_U8(T, aptitudes),      ORVEL_U8(T, skills),
             ORVEL_U8(T, occupationBits),  ORVEL_U16(T, unitApt),       ORVEL_U8(T, traits),
             ORVEL_U8(T, flags),           ORVEL_CODES(T, familyName),  ORVEL_U8(T, extra6),
             ORVEL_CODES(T, givenName),    ORVEL_U8(T, extra13),        ORVEL_U16(T, faceNo),
             ORVEL_U8(T, rankStatus),      ORVEL_U8(T, sex)},
            {ORVEL_BITS(T, affinityDuty, "affinity", b::kAffinity),
             ORVEL_BITS(T, affinityDuty, "duty", b::kDuty),
             ORVEL_BITS(T, aptitudes, "intellectApt", b::kIntellectApt),
             ORVEL_BITS(T, aptitudes, "warApt", b::kWarApt),
             ORVEL_BITS(T, aptitudes, "politicsApt", b::kPoliticsApt),
             // skills in the order of their check boxes: 挑発 焼討 弁舌 流言 煽動 流出 暗殺 一喝
             ORVEL_BITS(T, skills, "skillChouhatsu", b::Skill(0)),
             ORVEL_BITS(T, skills, "skillYakiuchi", b::Skill(1)),
             ORVEL_BITS(T, skills, "skillBenzetsu", b::Skill(2)),
             ORVEL_BITS(T, skills, "skillRyuugen", b::Skill(3)),
             ORVEL_BITS(T, skills, "skillSendou", b::Skill(4)),
             ORVEL_BITS(T, skills, "skillRyuushutsu", b::Skill(5)),
             ORVEL_BITS(T, skills, "skillAnsatsu", b::Skill(6)),
             ORVEL_BITS(T, skills, "skillIkkatsu", b::Skill(7)),
             ORVEL_BITS(T, occupationBits, "occupation", b::kOccupation),
             ORVEL_WORD_BITS(T, unitApt, "ashigaruApt", b::kAshigaruApt),
             ORVEL_WORD_BITS(T, unitApt, "cavalryApt", b::kCavalryApt),
             ORVEL_WORD_BITS(T, unitApt, "gunApt", b::kGunApt),
             ORVEL_WORD_BITS(T, unitApt, "navyApt", b::kNavyApt),
             ORVEL_WORD_BITS(T, unitApt, "cannon", b::kCannon),
             ORVEL_WORD_BITS(T, unitApt, "cavalryGun", b::kCavalryGun),
             ORVEL_WORD_BITS(T, unitApt, "ironShip", b::kIronShip),
             ORVEL_BITS(T, traits, "independence", b::kIndependence),
             ORVEL_BITS(T, traits, "bravery", b::kBravery),
             ORVEL_BITS(T, traits, "lifespan", b::kLifespan),
             ORVEL_BITS(T, flags, "metFlag", b::kMetFlag),
             ORVEL_BITS(T, flags, "grudgeFlag", b::kGrudgeFlag),
             ORVEL_BITS(T, flags, "betrayFlag", b::kBetrayFlag),
             ORVEL_BITS(T, flags, "actedFlag", b::kActedFlag),
             ORVEL_BITS(T, flags, "speech", b::kSpeech),
             ORVEL_BITS(T, flags, "flag0", b::kFlag0),
             ORVEL_BITS(T, rankStatus, "rank", b::kRank),
             ORVEL_BITS(T, rankStatus, "status", b::kStatus)},
            {Name<T, &T::familyName>("familyNameText", "familyName", true),
             Name<T, &T::givenName>("givenNameText", "givenName", true)}};
}

RecordSchema<typSRO> MakeSroSchema() {
    using T = typSRO;
    namespace s = sro_bits;
    return {"sro",
            {ORVEL_U16(T, prevShiro),     ORVEL_U16(T, nextShiro),   ORVEL_U16(T, lord),
             ORVEL_U16(T, ronin),         ORVEL_CODES(T, name),      ORVEL_U8(T, hidden16),
             ORVEL_U16(T, gundan),        ORVEL_U8(T, defense),      ORVEL_U16(T, kokudaka),
             ORVEL_U8(T, commerce),       ORVEL_U16(T, population),  ORVEL_U8(T, peopleLoyalty),
             ORVEL_U16(T, conscription),  ORVEL_U8(T, troopQuality), ORVEL_U8(T, attributes),
             ORVEL_U8(T, attributes2),    ORVEL_U8(T, title),        ORVEL_U8(T, flags),
             ORVEL_U8(T, kuni),           ORVEL_U8(T, extra1),       ORVEL_U8(T, maxKokudaka),
             ORVEL_U8(T, maxCommerce),    ORVEL_U16(T, extra2),      ORVEL_U8(T, extra3),
             ORVEL_U8(T, extra4)},
            {ORVEL_BITS(T, attributes, "ikkou", s::kIkkou),
             ORVEL_BITS(T, attributes, "kokusai", s::kKokusai),
             ORVEL_BITS(T, attributes, "port", s::kPort),
             ORVEL_BITS(T, attributes, "unknown1", s::kUnknown1),
             ORVEL_BITS(T, attributes, "horseBreeding", s::kHorseBreeding),
             ORVEL_BITS(T, attributes, "smithy", s::kSmithy),
             ORVEL_BITS(T, attributes, "mainCastle", s::kMainCastle),
             ORVEL_BITS(T, attributes, "homeCastle", s::kHomeCastle),
             ORVEL_BITS(T, attributes2, "unknown2", s::kUnknown2),
             ORVEL_BITS(T, attributes2, "unknown3", s::kUnknown3),
             ORVEL_BITS(T, attributes2, "uprising", s::kUprising),
             ORVEL_BITS(T, attributes2, "unknown4", s::kUnknown4),
             ORVEL_BITS(T, attributes2, "unknown5", s::kUnknown5),
             ORVEL_BITS(T, attributes2, "unknown6", s::kUnknown6),
             ORVEL_BITS(T, attributes2, "goldMine", s::kGoldMine),
             ORVEL_BITS(T, attributes2, "silverMine", s::kSilverMine),
             ORVEL_BITS(T, flags, "bigCastle", s::kBigCastle),
             ORVEL_BITS(T, flags, "nameChanged", s::kNameChanged)},
            {Name<T, &T::name>("nameText", "name", false)}};
}

RecordSchema<typGND> MakeGndSchema() {
    using T = typGND;
    return {"gnd",
            {ORVEL_U16(T, prevGundan), ORVEL_U16(T, nextGundan), ORVEL_U16(T, shiro), ORVEL_U16(T, leader),
             ORVEL_U16(T, daimyou), ORVEL_U8(T, actionPoints), ORVEL_U16(T, gold), ORVEL_U16(T, rice),
             ORVEL_U16(T, horses), ORVEL_U16(T, guns), ORVEL_U8(T, extra), ORVEL_U8(T, postNumber)},
            {ORVEL_BITS(T, postNumber, "post", gnd_bits::kPost), ORVEL_BITS(T, postNumber, "number", gnd_bits::kNumber)},
            {}};
}

RecordSchema<typDMO> MakeDmoSchema() {
    using T = typDMO;
    return {"dmo",
            {ORVEL_U16(T, daimyouBushou), ORVEL_U16(T, gundan), ORVEL_U16(T, shiro), ORVEL_U16(T, retiredBushou),
             ORVEL_U8(T, kamon), ORVEL_U8(T, court), ORVEL_U8(T, hostileDaimyou), ORVEL_U8(T, friendlyDaimyou),
             ORVEL_U8(T, merchant2), ORVEL_U8(T, merchant), ORVEL_U8(T, flags), ORVEL_U8(T, post),
             ORVEL_U16(T, extra2), ORVEL_U16(T, extra3), ORVEL_U16(T, extra4)},
            {ORVEL_BITS(T, flags, "councilFlag", dmo_bits::kCouncilFlag),
             ORVEL_BITS(T, flags, "missionFlag", dmo_bits::kMissionFlag)},
            {}};
}

// The province record interleaves its castle slots with their values: shiro1, extra1, shiro2, …
template <int K>
void AddKuniSlot(std::vector<StoredField<typKUN>>& fields, const char* shiroName, const char* extraName) {
    fields.push_back(U8ElementField<typKUN, &typKUN::shiro, K>(shiroName));
    fields.push_back(U8ElementField<typKUN, &typKUN::extra, K>(extraName));
}

RecordSchema<typKUN> MakeKunSchema() {
    using T = typKUN;
    RecordSchema<T> schema{"kun", {ORVEL_CODES(T, name), ORVEL_U8(T, hidden6)}, {},
                           {Name<T, &T::name>("nameText", "name", false)}};
    AddKuniSlot<0>(schema.fields, "shiro1", "extra1");
    AddKuniSlot<1>(schema.fields, "shiro2", "extra2");
    AddKuniSlot<2>(schema.fields, "shiro3", "extra3");
    AddKuniSlot<3>(schema.fields, "shiro4", "extra4");
    AddKuniSlot<4>(schema.fields, "shiro5", "extra5");
    AddKuniSlot<5>(schema.fields, "shiro6", "extra6");
    AddKuniSlot<6>(schema.fields, "shiro7", "extra7");
    AddKuniSlot<7>(schema.fields, "shiro8", "extra8");
    static_assert(kKuniSlots == 8);
    schema.fields.push_back(ORVEL_U8(T, extra9));
    schema.fields.push_back(ORVEL_U8(T, extra10));
    return schema;
}

RecordSchema<typKAH> MakeKahSchema() {
    using T = typKAH;
    return {"kah",
            {ORVEL_CODES(T, name), ORVEL_U8(T, extra12), ORVEL_U8(T, category), ORVEL_U8(T, picture),
             ORVEL_U16(T, holder), ORVEL_U8(T, increase), ORVEL_U8(T, flags)},
            {ORVEL_BITS(T, flags, "lostFlag", kah_bits::kLostFlag),
             ORVEL_BITS(T, flags, "notAppearedFlag", kah_bits::kNotAppearedFlag)},
            {Name<T, &T::name>("nameText", "name", false)}};
}

RecordSchema<typKNI> MakeKniSchema() {
    using T = typKNI;
    return {"kni",
            {ORVEL_CODES(T, name), ORVEL_U8(T, extra12), ORVEL_U8(T, grade), ORVEL_U16(T, holder),
             ORVEL_U8(T, increase), ORVEL_U8(T, extra17)},
            {},
            {Name<T, &T::name>("nameText", "name", false)}};
}

RecordSchema<typTBS> MakeTbsSchema() {
    using T = typTBS;
    return {"appearance",
            {ORVEL_U8(T, appearanceYear), ORVEL_U16(T, appearanceShiro), ORVEL_U16(T, appearanceDaimyou)},
            {},
            {}};
}

#undef ORVEL_U8
#undef ORVEL_U16
#undef ORVEL_CODES
#undef ORVEL_BYTES
#undef ORVEL_BITS
#undef ORVEL_WORD_BITS

}  // namespace

template <> const RecordSchema<typHED>& Schema<typHED>() { static const auto s = MakeHedSchema(); return s; }
template <> const RecordSchema<typGKO>& Schema<typGKO>() { static const auto s = MakeGkoSchema(); return s; }
template <> const RecordSchema<typEVT>& Schema<typEVT>() { static const auto s = MakeEvtSchema(); return s; }
template <> const RecordSchema<typBSO>& Schema<typBSO>() { static const auto s = MakeBsoSchema(); return s; }
template <> const RecordSchema<typSRO>& Schema<typSRO>() { static const auto s = MakeSroSchema(); return s; }
template <> const RecordSchema<typGND>& Schema<typGND>() { static const auto s = MakeGndSchema(); return s; }
template <> const RecordSchema<typDMO>& Schema<typDMO>() { static const auto s = MakeDmoSchema(); return s; }
template <> const RecordSchema<typKUN>& Schema<typKUN>() { static const auto s = MakeKunSchema(); return s; }
template <> const RecordSchema<typKAH>& Schema<typKAH>() { static const auto s = MakeKahSchema(); return s; }
template <> const RecordSchema<typKNI>& Schema<typKNI>() { static const auto s = MakeKniSchema(); return s; }
template <> const RecordSchema<typTBS>& Schema<typTBS>() { static const auto s = MakeTbsSchema(); return s; }

std::string NameText(bool bushouName, std::span<const std::int32_t> codes) {
    if (bushouName && codes.size() == kBushouNameChars) return GFnc_ConvertNameStr(codes[0], codes[1], codes[2]);
    return GFnc_ConvertValString(codes);
}

std::vector<std::int32_t> RenameCodes(bool bushouName, int chars, std::string_view text) {
    std::string stored;
    if (bushouName && chars == kBushouNameChars) return GFnc_ConvertNameVal(text, stored);
    return GFnc_ConvertStringVal(text, chars, stored);
}

}  // namespace orvel
