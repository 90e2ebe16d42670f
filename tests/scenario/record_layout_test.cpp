// The record layouts written down here by hand from the game's record tables
// (field, offset, width, and the bits of each packed field), not taken from
// the code: every field and bit field of every record kind must land exactly
// on its bytes when written and come back from exactly those bytes when read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenario/appearance_codec.h"
#include "scenario/field_schema.h"
#include "scenario/record_codec.h"
#include "scenario/scenario_codec.h"

namespace orvel {
namespace {

// How a field's bytes hold its value.
enum class Encoding {
    Byte,   // one byte
    Word,   // 16 bits, low byte first
    Codes,  // two-byte character codes, lead byte first
    Bytes,  // bytes kept as they are
};

// The offset counts from the start of the record's part, not of the block, and the width is in
// bytes. The name is also the key by which the checks look up the code's own field, so it must
// match the schema exactly.
struct LaidOutField {
    const char* name;
    RecordPart part;
    std::size_t offset;
    std::size_t width;
    Encoding encoding;
};

// A bit field: the bits it takes of its packed field's value (a byte, or the
// little-endian word of a 16-bit field).
struct LaidOutBits {
    const char* name;
    const char* packed;
    // Also the packed value with this bit field at its maximum and all other bits zero, which is
    // how CheckBits uses it.
    unsigned mask;
};

// Where the record under test lies in the bytes its codec works on.
struct PartPlace {
    // The start is an absolute position in the block or line, already moved to the record under
    // test. A record can have two parts that lie far apart.
    RecordPart part;
    std::size_t start;
    std::size_t size;
};

// Joins the hand-written tables of one record kind to the codec under test. The checks reach the
// codec only through put and read, so the same checks serve numbered records of the block, single
// records such as the header, and the 70-byte line.
template <class T>
struct RecordLayout {
    const char* kind;
    std::size_t bytesSize;  // the block or line the codec writes into
    std::vector<PartPlace> parts;
    std::vector<LaidOutField> fields;
    std::vector<LaidOutBits> bits;
    // The function may write into the given bytes or replace them completely, as the line codec
    // does. The checks compare the whole result either way.
    std::function<void(Bytes&, const T&)> put;
    std::function<T(const Bytes&)> read;
};

constexpr auto Main = RecordPart::Main;
constexpr auto Name = RecordPart::Name;
constexpr auto Province = RecordPart::Province;
constexpr auto B = Encoding::Byte;
constexpr auto W = Encoding::Word;
constexpr auto C = Encoding::Codes;
constexpr auto A = Encoding::Bytes;

// Written as a number so that it does not follow the codec's own constants. It is also where the
// last section ends: 56348 + 18 × 250 = 60848.
constexpr std::size_t kBlockSize = 60848;
constexpr std::size_t kLineSize = 70;

// The general of the scenario block under test is the last one, so the
// section starts are checked along with the offsets.
constexpr int kGeneral = 532;
constexpr int kCastle = 214;
// These are the last records of their sections as well. A wrong record size is multiplied by up to
// 249 here and cannot stay hidden, as it would in record 1.
constexpr int kCorps = 214;
constexpr int kDaimyo = 72;
constexpr int kProvince = 74;
constexpr int kTreasure = 120;
constexpr int kRank = 250;

// Used for the general in the block and for the one inside an appearance line, since only the
// starts of the two parts differ. The main part ends with the flags at 46, making 47 bytes, and
// the name part with the byte at 17, making 18.
const std::vector<LaidOutField> kGeneralFields = {
    {"prevGeneral", Main, 0, 2, W},     {"nextGeneral", Main, 2, 2, W},    {"extra4", Main, 4, 2, W},
    {"politicsTalent", Main, 6, 1, B},  {"warTalent", Main, 7, 1, B},      {"intellectTalent", Main, 8, 1, B},
    {"politicsExp", Main, 9, 2, W},     {"warExp", Main, 11, 2, W},        {"intellectExp", Main, 13, 2, W},
    {"charisma", Main, 15, 1, B},       {"ambition", Main, 16, 1, B},      {"loyalty", Main, 17, 1, B},
    {"merit", Main, 18, 2, W},          {"lineage", Main, 20, 1, B},       {"daimyou", Main, 21, 2, W},
    {"gundan", Main, 23, 2, W},         {"shiro", Main, 25, 2, W},         {"betrayDaimyou", Main, 27, 2, W},
    {"soldiers", Main, 29, 1, B},       {"training", Main, 30, 1, B},      {"troopLoyalty", Main, 31, 1, B},
    {"troopType", Main, 32, 1, B},      {"serviceYears", Main, 33, 1, B},  {"wife", Main, 34, 1, B},
    {"birthYear", Main, 35, 1, B},      {"parentFace", Main, 36, 2, W},    {"thinking", Main, 38, 1, B},
    {"affinityDuty", Main, 39, 1, B},   {"aptitudes", Main, 40, 1, B},     {"skills", Main, 41, 1, B},
    {"occupationBits", Main, 42, 1, B}, {"unitApt", Main, 43, 2, W},       {"traits", Main, 45, 1, B},
    {"flags", Main, 46, 1, B},          {"familyName", Name, 0, 6, C},     {"extra6", Name, 6, 1, B},
    {"givenName", Name, 7, 6, C},       {"extra13", Name, 13, 1, B},       {"faceNo", Name, 14, 2, W},
    {"rankStatus", Name, 16, 1, B},     {"sex", Name, 17, 1, B},
};

// Some packed fields have bits without a name, such as the top bit of unitApt or the top two of
// aptitudes. They are covered only as part of the whole packed value in CheckFields.
const std::vector<LaidOutBits> kGeneralBits = {
    {"affinity", "affinityDuty", 0xF0},      {"duty", "affinityDuty", 0x0F},
    {"intellectApt", "aptitudes", 0x30},     {"warApt", "aptitudes", 0x0C},
    {"politicsApt", "aptitudes", 0x03},      {"skillChouhatsu", "skills", 0x80},
    {"skillYakiuchi", "skills", 0x40},       {"skillBenzetsu", "skills", 0x20},
    {"skillRyuugen", "skills", 0x10},        {"skillSendou", "skills", 0x08},
    {"skillRyuushutsu", "skills", 0x04},     {"skillAnsatsu", "skills", 0x02},
    {"skillIkkatsu", "skills", 0x01},        {"occupation", "occupationBits", 0xF0},
    {"ashigaruApt", "unitApt", 0x0007},      {"cavalryApt", "unitApt", 0x0038},
    {"gunApt", "unitApt", 0x01C0},           {"navyApt", "unitApt", 0x0E00},
    {"cannon", "unitApt", 0x1000},           {"cavalryGun", "unitApt", 0x2000},
    {"ironShip", "unitApt", 0x4000},         {"independence", "traits", 0xC0},
    {"bravery", "traits", 0x38},             {"lifespan", "traits", 0x07},
    {"metFlag", "flags", 0x80},              {"grudgeFlag", "flags", 0x40},
    {"betrayFlag", "flags", 0x20},           {"actedFlag", "flags", 0x10},
    {"speech", "flags", 0x0E},               {"flag0", "flags", 0x01},
    {"rank", "rankStatus", 0xF0},            {"status", "rankStatus", 0x0F},
};

RecordLayout<typHED> HeaderLayout() {
    return {"header", kBlockSize, {{Main, 0, 186}},
            {{"headBytes", Main, 0, 183, A}, {"startYear", Main, 183, 2, W}, {"season", Main, 185, 1, B}},
            {},
            Sub_PutHED,
            Fnc_ReadHED};
}

RecordLayout<typEVT> EventsLayout() {
    // Block offsets 2778..2785.
    return {"events", kBlockSize, {{Main, 2778, 8}},
            {{"eventFlags1", Main, 0, 1, B}, {"eventFlags2", Main, 1, 1, B}, {"eventBytes", Main, 2, 4, A},
             {"tbushouCount", Main, 6, 2, W}},
            {{"event1", "eventFlags1", 0x80},  {"event2", "eventFlags1", 0x40},  {"event3", "eventFlags1", 0x20},
             {"event4", "eventFlags1", 0x10},  {"event5", "eventFlags1", 0x08},  {"event6", "eventFlags1", 0x04},
             {"event7", "eventFlags1", 0x02},  {"event8", "eventFlags1", 0x01},  {"event9", "eventFlags2", 0x80},
             {"event10", "eventFlags2", 0x40}, {"event11", "eventFlags2", 0x20}, {"event12", "eventFlags2", 0x10},
             {"event13", "eventFlags2", 0x08}, {"event14", "eventFlags2", 0x04}, {"event15", "eventFlags2", 0x02},
             {"event16", "eventFlags2", 0x01}},
            Sub_PutEVT,
            Fnc_ReadEVT};
}

RecordLayout<typBSO> GeneralLayout() {
    // The 532 main records end at 2786 + 47 × 532 = 27790, exactly where the name records start.
    // Those end at 27790 + 18 × 532 = 37366, where the castles start.
    return {"general", kBlockSize, {{Main, 2786 + 47 * (kGeneral - 1), 47}, {Name, 27790 + 18 * (kGeneral - 1), 18}},
            kGeneralFields, kGeneralBits,
            [](Bytes& block, const typBSO& g) { Sub_PutBSO(block, g, kGeneral); },
            [](const Bytes& block) { return Fnc_ReadBSO(block, kGeneral); }};
}

RecordLayout<typSRO> CastleLayout() {
    // The main records end at 37366 + 33 × 214 = 44428, where the province parts start, and those
    // end at 44428 + 8 × 214 = 46140, where the corps start. The two parts have separate offsets,
    // both counted from 0.
    return {"castle",
            kBlockSize,
            {{Main, 37366 + 33 * (kCastle - 1), 33}, {Province, 44428 + 8 * (kCastle - 1), 8}},
            {{"prevShiro", Main, 0, 2, W},       {"nextShiro", Main, 2, 2, W},     {"lord", Main, 4, 2, W},
             {"ronin", Main, 6, 2, W},           {"name", Main, 8, 8, C},          {"hidden16", Main, 16, 1, B},
             {"gundan", Main, 17, 2, W},         {"defense", Main, 19, 1, B},      {"kokudaka", Main, 20, 2, W},
             {"commerce", Main, 22, 1, B},       {"population", Main, 23, 2, W},   {"peopleLoyalty", Main, 25, 1, B},
             {"conscription", Main, 26, 2, W},   {"troopQuality", Main, 28, 1, B}, {"attributes", Main, 29, 1, B},
             {"attributes2", Main, 30, 1, B},    {"title", Main, 31, 1, B},        {"flags", Main, 32, 1, B},
             {"kuni", Province, 0, 1, B},        {"extra1", Province, 1, 1, B},    {"maxKokudaka", Province, 2, 1, B},
             {"maxCommerce", Province, 3, 1, B}, {"extra2", Province, 4, 2, W},    {"extra3", Province, 6, 1, B},
             {"extra4", Province, 7, 1, B}},
            {{"ikkou", "attributes", 0x80},         {"kokusai", "attributes", 0x40},
             {"port", "attributes", 0x20},          {"unknown1", "attributes", 0x10},
             {"horseBreeding", "attributes", 0x08}, {"smithy", "attributes", 0x04},
             {"mainCastle", "attributes", 0x02},    {"homeCastle", "attributes", 0x01},
             {"unknown2", "attributes2", 0x80},     {"unknown3", "attributes2", 0x40},
             {"uprising", "attributes2", 0x20},     {"unknown4", "attributes2", 0x10},
             {"unknown5", "attributes2", 0x08},     {"unknown6", "attributes2", 0x04},
             {"goldMine", "attributes2", 0x02},     {"silverMine", "attributes2", 0x01},
             {"bigCastle", "flags", 0x08},          {"nameChanged", "flags", 0x01}},
            [](Bytes& block, const typSRO& c) { Sub_PutSRO(block, c, kCastle); },
            [](const Bytes& block) { return Fnc_ReadSRO(block, kCastle); }};
}

RecordLayout<typGND> CorpsLayout() {
    // The section ends at 46140 + 21 × 214 = 50634, the start of the daimyo records. Post and
    // number share the last byte, so they appear as bit fields of one stored field.
    return {"corps",
            kBlockSize,
            {{Main, 46140 + 21 * (kCorps - 1), 21}},
            {{"prevGundan", Main, 0, 2, W}, {"nextGundan", Main, 2, 2, W}, {"shiro", Main, 4, 2, W},
             {"leader", Main, 6, 2, W}, {"daimyou", Main, 8, 2, W}, {"actionPoints", Main, 10, 1, B},
             {"gold", Main, 11, 2, W}, {"rice", Main, 13, 2, W}, {"horses", Main, 15, 2, W}, {"guns", Main, 17, 2, W},
             {"extra", Main, 19, 1, B}, {"postNumber", Main, 20, 1, B}},
            {{"post", "postNumber", 0xF0}, {"number", "postNumber", 0x0F}},
            [](Bytes& block, const typGND& g) { Sub_PutGND(block, g, kCorps); },
            [](const Bytes& block) { return Fnc_ReadGND(block, kCorps); }};
}

RecordLayout<typDMO> DaimyoLayout() {
    // The section ends at 50634 + 22 × 72 = 52218, the start of the provinces. Only two bits of
    // the flags byte have names.
    return {"daimyo",
            kBlockSize,
            {{Main, 50634 + 22 * (kDaimyo - 1), 22}},
            {{"daimyouBushou", Main, 0, 2, W}, {"gundan", Main, 2, 2, W}, {"shiro", Main, 4, 2, W},
             {"retiredBushou", Main, 6, 2, W}, {"kamon", Main, 8, 1, B}, {"court", Main, 9, 1, B},
             {"hostileDaimyou", Main, 10, 1, B}, {"friendlyDaimyou", Main, 11, 1, B}, {"merchant2", Main, 12, 1, B},
             {"merchant", Main, 13, 1, B}, {"flags", Main, 14, 1, B}, {"post", Main, 15, 1, B},
             {"extra2", Main, 16, 2, W}, {"extra3", Main, 18, 2, W}, {"extra4", Main, 20, 2, W}},
            {{"councilFlag", "flags", 0x10}, {"missionFlag", "flags", 0x01}},
            [](Bytes& block, const typDMO& d) { Sub_PutDMO(block, d, kDaimyo); },
            [](const Bytes& block) { return Fnc_ReadDMO(block, kDaimyo); }};
}

RecordLayout<typKUN> ProvinceLayout() {
    // The section ends at 52218 + 25 × 74 = 54068, where the treasures start. The eight castle and
    // value pairs are arrays in typKUN, but the schema gives each element a field of its own, so
    // shiro1 is shiro[0] at offset 7 and shiro8 is shiro[7] at offset 21.
    return {"province",
            kBlockSize,
            {{Main, 52218 + 25 * (kProvince - 1), 25}},
            {{"name", Main, 0, 6, C},     {"hidden6", Main, 6, 1, B},   {"shiro1", Main, 7, 1, B},
             {"extra1", Main, 8, 1, B},   {"shiro2", Main, 9, 1, B},    {"extra2", Main, 10, 1, B},
             {"shiro3", Main, 11, 1, B},  {"extra3", Main, 12, 1, B},   {"shiro4", Main, 13, 1, B},
             {"extra4", Main, 14, 1, B},  {"shiro5", Main, 15, 1, B},   {"extra5", Main, 16, 1, B},
             {"shiro6", Main, 17, 1, B},  {"extra6", Main, 18, 1, B},   {"shiro7", Main, 19, 1, B},
             {"extra7", Main, 20, 1, B},  {"shiro8", Main, 21, 1, B},   {"extra8", Main, 22, 1, B},
             {"extra9", Main, 23, 1, B},  {"extra10", Main, 24, 1, B}},
            {},
            [](Bytes& block, const typKUN& p) { Sub_PutKUN(block, p, kProvince); },
            [](const Bytes& block) { return Fnc_ReadKUN(block, kProvince); }};
}

RecordLayout<typKAH> TreasureLayout() {
    // The section ends at 54068 + 19 × 120 = 56348, the start of the court ranks. The name takes
    // 12 bytes, which is six codes.
    return {"treasure",
            kBlockSize,
            {{Main, 54068 + 19 * (kTreasure - 1), 19}},
            {{"name", Main, 0, 12, C}, {"extra12", Main, 12, 1, B}, {"category", Main, 13, 1, B},
             {"picture", Main, 14, 1, B}, {"holder", Main, 15, 2, W}, {"increase", Main, 17, 1, B},
             {"flags", Main, 18, 1, B}},
            {{"lostFlag", "flags", 0x80}, {"notAppearedFlag", "flags", 0x40}},
            [](Bytes& block, const typKAH& t) { Sub_PutKAH(block, t, kTreasure); },
            [](const Bytes& block) { return Fnc_ReadKAH(block, kTreasure); }};
}

RecordLayout<typKNI> CourtRankLayout() {
    // Similar to a treasure, but the holder lies at 14, not 15, because this record has no picture
    // byte.
    return {"court rank",
            kBlockSize,
            {{Main, 56348 + 18 * (kRank - 1), 18}},
            {{"name", Main, 0, 12, C}, {"extra12", Main, 12, 1, B}, {"grade", Main, 13, 1, B},
             {"holder", Main, 14, 2, W}, {"increase", Main, 16, 1, B}, {"extra17", Main, 17, 1, B}},
            {},
            [](Bytes& block, const typKNI& k) { Sub_PutKNI(block, k, kRank); },
            [](const Bytes& block) { return Fnc_ReadKNI(block, kRank); }};
}

// The 70-byte line: the appearance record, then the general's main record at
// line byte 5 and its name record at line byte 52.
RecordLayout<typTBS> AppearanceLineLayout() {
    // Lists just the five bytes that belong to the appearance record itself. The general inside
    // the entry has a schema of its own and is checked by LineGeneralLayout. He stays at his
    // default here, so the other 65 bytes must come out as zeros.
    return {"appearance line",
            kLineSize,
            {{Main, 0, 5}},
            {{"appearanceYear", Main, 0, 1, B}, {"appearanceShiro", Main, 1, 2, W}, {"appearanceDaimyou", Main, 3, 2, W}},
            {},
            [](Bytes& line, const typTBS& entry) { line = GFnc_PutTBS_LINE(entry); },
            GFnc_ReadTBS_LINE};
}

RecordLayout<typBSO> LineGeneralLayout() {
    return {"general of the appearance line", kLineSize, {{Main, 5, 47}, {Name, 52, 18}}, kGeneralFields, kGeneralBits,
            [](Bytes& line, const typBSO& general) {
                // The general can be written only as part of an entry. The appearance fields keep
                // their defaults, which must be written as zeros, because the checks expect
                // nothing outside the general's bytes.
                typTBS entry;
                entry.general = general;
                line = GFnc_PutTBS_LINE(entry);
            },
            [](const Bytes& line) { return GFnc_ReadTBS_LINE(line).general; }};
}

// ------------------------------------------------------------------ checks

template <class T>
std::size_t PartStart(const RecordLayout<T>& layout, RecordPart part) {
    for (const PartPlace& place : layout.parts) {
        if (place.part == part) return place.start;
    }
    // Reached when a field names a part its layout does not list. The failure is recorded and the
    // check goes on with position 0, so further mismatches may follow from this one.
    ADD_FAILURE() << layout.kind << ": no such part";
    return 0;
}

template <class T>
const LaidOutField& FieldNamed(const RecordLayout<T>& layout, const char* name) {
    const auto it = std::find_if(layout.fields.begin(), layout.fields.end(),
                                 [&](const LaidOutField& f) { return std::string(f.name) == name; });
    // A reference must be returned and there is none to give, so a packed name missing from the
    // hand-written table ends the test by exception.
    if (it == layout.fields.end()) throw std::logic_error(std::string("no laid-out field ") + name);
    return *it;
}

std::size_t ElementCount(const LaidOutField& field) {
    // A code takes two bytes and a word counts as one element of two bytes: a six-byte name has 3
    // elements, a 16-bit field 1, and the header's raw field 183.
    return field.encoding == Encoding::Codes ? field.width / 2 : field.encoding == Encoding::Word ? 1 : field.width;
}

// A value for element i whose bytes are all non-zero and tell the two bytes
// of a word or code apart.
std::int32_t MarkValue(const LaidOutField& field, std::size_t i) {
    switch (field.encoding) {
        case Encoding::Word: return 0x1234;
        // Each code differs from its neighbours, so swapped slots are noticed as well as swapped
        // bytes.
        case Encoding::Codes: return 0x8140 + static_cast<std::int32_t>(i);
        case Encoding::Byte:
        case Encoding::Bytes: break;
    }
    // Runs from 0x11 to 0xFF and then repeats: element 14 gives 0xFF and element 15 gives 0x11
    // again. It stays within one byte and is never zero, so a byte that was not written is
    // noticed.
    return static_cast<std::int32_t>(0x11 * (i % 15 + 1));
}

// Stores `value` as element i of the field into `bytes`.
template <class T>
void Encode(const RecordLayout<T>& layout, const LaidOutField& field, std::size_t i, std::int32_t value, Bytes& bytes) {
    // Places the bytes without any help from the codec under test, so the expected bytes come from
    // the hand-written tables alone. The element number matters for codes and byte fields; a word
    // has a single element.
    const std::size_t at = PartStart(layout, field.part) + field.offset;
    const auto low = static_cast<std::uint8_t>(value & 0xFF);
    // Used by the two-byte encodings only. The values passed in fit in 16 bits, so nothing is lost
    // above it.
    const auto high = static_cast<std::uint8_t>(value >> 8);
    switch (field.encoding) {
        case Encoding::Word:
            bytes[at] = low;
            bytes[at + 1] = high;
            return;
        case Encoding::Codes:
            bytes[at + 2 * i] = high;
            bytes[at + 2 * i + 1] = low;
            return;
        case Encoding::Byte:
        case Encoding::Bytes: bytes[at + i] = low; return;
    }
}

// The record's stored fields other than `except` hold zeros only.
template <class T>
void ExpectOtherFieldsZero(const T& record, std::string_view except, const std::string& what) {
    // Goes through the code's schema, not the hand-written table, so a field the table lacks would
    // be looked at too. Packed fields are compared as whole values.
    for (const StoredField<T>& other : Schema<T>().fields) {
        if (except == other.name) continue;
        for (int i = 0; i < other.length; ++i) EXPECT_EQ(other.get(record, i), 0) << what << ": " << other.name;
    }
}

template <class T>
void CheckFields(const RecordLayout<T>& layout) {
    const RecordSchema<T>& schema = Schema<T>();
    // One field is marked at a time in an otherwise zero record, so a byte in the wrong place can
    // be traced to the field named in the message.
    for (const LaidOutField& laid : layout.fields) {
        const std::string what = std::string(layout.kind) + " " + laid.name;
        const StoredField<T>* field = schema.FindField(laid.name);
        // Ends CheckFields for this layout, because the pointer is used next. CheckLayout still
        // goes on to CheckBits.
        ASSERT_NE(field, nullptr) << what;
        // The lengths must agree before the loop, since the element numbers taken from the table
        // are passed to the code's field.
        ASSERT_EQ(static_cast<std::size_t>(field->length), ElementCount(laid)) << what;

        Bytes expected(layout.bytesSize, 0);
        T record{};
        for (std::size_t i = 0; i < ElementCount(laid); ++i) {
            field->set(record, static_cast<int>(i), MarkValue(laid, i));
            Encode(layout, laid, i, MarkValue(laid, i), expected);
        }
        Bytes written(layout.bytesSize, 0);
        // The whole block is compared, so a write outside the field's bytes fails even if it lands
        // in another section.
        layout.put(written, record);
        EXPECT_EQ(written, expected) << what << " is written elsewhere than its bytes";

        // Reads the hand-made bytes, not the ones just written. If writing and reading shared the
        // same wrong offset, a round trip would hide it, but this does not.
        const T read = layout.read(expected);
        for (std::size_t i = 0; i < ElementCount(laid); ++i) {
            EXPECT_EQ(field->get(read, static_cast<int>(i)), MarkValue(laid, i)) << what << " element " << i;
        }
        ExpectOtherFieldsZero(read, laid.name, what);
    }
}

template <class T>
void CheckBits(const RecordLayout<T>& layout) {
    const RecordSchema<T>& schema = Schema<T>();
    for (const LaidOutBits& laid : layout.bits) {
        const std::string what = std::string(layout.kind) + " " + laid.name;
        const BitField<T>* bits = schema.FindBits(laid.name);
        ASSERT_NE(bits, nullptr) << what;
        EXPECT_STREQ(bits->packed, laid.packed) << what;
        // Gives the position and encoding of the packed field, so a mask above 0xFF is spread over
        // two bytes in the right order.
        const LaidOutField& packed = FieldNamed(layout, laid.packed);

        Bytes expected(layout.bytesSize, 0);
        // The gun aptitude, for example, has mask 0x01C0, which becomes the bytes 0xC0, 0x01.
        Encode(layout, packed, 0, static_cast<std::int32_t>(laid.mask), expected);
        T record{};
        // The maximum comes from the code's own bit field. If that field were narrower or wider
        // than the mask, the bytes written would differ from the expected ones.
        bits->set(record, bits->maxValue());
        Bytes written(layout.bytesSize, 0);
        layout.put(written, record);
        EXPECT_EQ(written, expected) << what << " is written to other bits than its own";

        const T read = layout.read(expected);
        for (const BitField<T>& other : schema.bits) {
            // Compares addresses, so it relies on FindBits returning a pointer into this same
            // list. All other bit fields of the record must read 0, including those in the same
            // byte, which reveals overlapping bits.
            EXPECT_EQ(other.get(read), &other == bits ? bits->maxValue() : 0u) << what << ": " << other.name;
        }
    }
}

// The code's table gives every field of the record, and no other, and its
// fields tile each part of the record with no gap or overlap.
template <class T>
void CheckCoverage(const RecordLayout<T>& layout) {
    const RecordSchema<T>& schema = Schema<T>();
    // Sets make the comparison independent of the order in which the two tables list their fields.
    std::set<std::string> laidOut;
    for (const LaidOutField& laid : layout.fields) laidOut.insert(laid.name);
    std::set<std::string> stored;
    for (const StoredField<T>& field : schema.fields) stored.insert(field.name);
    EXPECT_EQ(stored, laidOut) << layout.kind;
    std::set<std::string> laidOutBits;
    for (const LaidOutBits& laid : layout.bits) laidOutBits.insert(laid.name);
    std::set<std::string> bitNames;
    for (const BitField<T>& bits : schema.bits) bitNames.insert(bits.name);
    EXPECT_EQ(bitNames, laidOutBits) << layout.kind;

    for (const PartPlace& place : layout.parts) {
        std::map<std::size_t, const StoredField<T>*> byOffset;
        for (const StoredField<T>& field : schema.fields) {
            if (field.part != place.part) continue;
            // The insertion fails when the offset is already taken. Without this check the second
            // field would drop out of the map and the walk below would not see it.
            EXPECT_TRUE(byOffset.emplace(field.offset, &field).second) << layout.kind << ": two fields at " << field.offset;
        }
        // The end of the fields seen so far, which must be the offset of the next one. For the
        // header it goes 0, 183, 185, 186, and the last value must equal the size of the part.
        std::size_t next = 0;
        for (const auto& [offset, field] : byOffset) {
            EXPECT_EQ(offset, next) << layout.kind << ": " << field->name << " after a gap or an overlap";
            next = offset + field->width();
        }
        EXPECT_EQ(next, place.size) << layout.kind << ": the fields do not end with the part";
    }
}

template <class T>
void CheckLayout(const RecordLayout<T>& layout) {
    // CheckFields and CheckBits go through the hand-written lists, so a field known only to the
    // code would go untested there. The comparison of names here is what reports it.
    CheckCoverage(layout);
    CheckFields(layout);
    CheckBits(layout);
}

TEST(RecordLayout, Header) { CheckLayout(HeaderLayout()); }
TEST(RecordLayout, Events) { CheckLayout(EventsLayout()); }
TEST(RecordLayout, General) { CheckLayout(GeneralLayout()); }
TEST(RecordLayout, Castle) { CheckLayout(CastleLayout()); }
TEST(RecordLayout, Corps) { CheckLayout(CorpsLayout()); }
TEST(RecordLayout, Daimyo) { CheckLayout(DaimyoLayout()); }
TEST(RecordLayout, Province) { CheckLayout(ProvinceLayout()); }
TEST(RecordLayout, Treasure) { CheckLayout(TreasureLayout()); }
TEST(RecordLayout, CourtRank) { CheckLayout(CourtRankLayout()); }
TEST(RecordLayout, AppearanceLine) {
    CheckLayout(AppearanceLineLayout());
    // One line needs both layouts: the first covers bytes 0 to 4, and the second covers 5 to 51
    // and 52 to 69, which together make all 70.
    CheckLayout(LineGeneralLayout());
}

// Diplomacy row r is 36 bytes at 186 + 36 × (r − 1); column c is the high
// nibble of byte (c − 1) / 2 when c is odd, the low nibble when c is even.
TEST(RecordLayout, DiplomacyRowCells) {
    constexpr int kRow = 72;
    // The last row starts at 186 + 36 × 71 = 2742 and ends at 2778, where the event record begins.
    const std::size_t rowStart = 186 + 36 * (kRow - 1);
    const StoredField<typGKO>& cells = *Schema<typGKO>().FindField("cells");
    for (int c = 1; c <= 72; ++c) {
        Bytes expected(kBlockSize, 0);
        // Column 1 is the high half of byte 0 and column 2 its low half. Column 72 gives 71 / 2 =
        // 35, the low half of the row's last byte.
        expected[rowStart + static_cast<std::size_t>(c - 1) / 2] = c % 2 == 1 ? 0xF0 : 0x0F;
        typGKO row;
        // Columns count from 1 but field elements from 0. The value 15 fills all four bits of the
        // cell.
        cells.set(row, c - 1, 15);
        Bytes written(kBlockSize, 0);
        Sub_PutGKO(written, row, kRow);
        EXPECT_EQ(written, expected) << "column " << c;
        // Comparing the whole row also checks that the other 71 cells read as they are in a fresh
        // row, above all the neighbour in the same byte.
        EXPECT_EQ(Fnc_ReadGKO(expected, kRow), row) << "column " << c;
    }
}

}  // namespace
}  // namespace orvel
