/*
 * Checks the record codecs for castles, corps, daimyo, provinces, treasures and court ranks, and
 * how codecs fail on short data. Most tests set raw bytes in a zero block at a position computed
 * from the section table, read the record and compare its fields. Some also write it into a second
 * zero block, which must match the first. The last tests cut the data short and pin down which
 * field reports the error.
 */
#include <gtest/gtest.h>

#include "scenario/bit_fields.h"
#include "scenario/layout.h"
#include "scenario/record_codec.h"
#include "scenario/scenario_codec.h"

namespace orvel {
namespace {

// Offsets inside the records that these tests poke at.
constexpr std::size_t kSroLord = 4;
constexpr std::size_t kSroName = 8;
constexpr std::size_t kSroKuniKuni = 0;
constexpr std::size_t kGndPostNumber = 20;
constexpr std::size_t kDmoExtra4 = 20;
constexpr std::size_t kKunSlots = 7;
constexpr std::size_t kKunExtra9 = 23;
constexpr std::size_t kKahName = 0;
constexpr std::size_t kKahHolder = 15;
constexpr std::size_t kKniHolder = 14;
constexpr std::size_t kKniExtra17 = 17;

class Records : public ::testing::Test {
protected:
    Bytes block = Bytes(kScenarioBlockSize, 0);

    // Takes an absolute block position and does no range check, so callers add the section start,
    // the record start and the field offset themselves.
    void Set(std::size_t pos, std::initializer_list<std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<long>(pos));
    }
};

TEST_F(Records, CastleNameAndNoneLordRoundTrip) {
    // Record numbers count from 1, so castle 214, the last one, starts after 213 records.
    const std::size_t m = kSroSection.start + kSroSection.recordSize * 213;
    Set(m + kSroLord, {0xFF, 0xFF});
    Set(m + kSroName, {0x8C, 0xE9});
    // The province number lies in a second section with its own record size, so a castle is put
    // together from two places.
    Set(kSroKuniSection.start + kSroKuniSection.recordSize * 213 + kSroKuniKuni, {kNone8});
    const typSRO castle = Fnc_ReadSRO(block, 214);
    EXPECT_EQ(castle.lord, kNone16);
    EXPECT_EQ(castle.name, (std::array<std::int32_t, 4>{0x8CE9, 0, 0, 0}));
    EXPECT_EQ(castle.kuni, kNone8);
    Bytes written(kScenarioBlockSize, 0);
    Sub_PutSRO(written, castle, 214);
    EXPECT_EQ(written, block);
}

TEST_F(Records, CorpsPostAndNumberShareByte20) {
    struct Case {
        std::uint8_t byte;
        unsigned post;
        unsigned number;
    };
    // The high four bits hold the post and the low four the number, so 0x23 gives 2 and 3. Both
    // cases use the same byte, and the second overwrites the first.
    for (const Case& c : {Case{0x23, 2, 3}, Case{0xFF, 15, 15}}) {
        Set(kGndSection.start + kGndPostNumber, {c.byte});
        const typGND corps = Fnc_ReadGND(block, 1);
        EXPECT_EQ(GetBits(corps.postNumber, gnd_bits::kPost), c.post);
        EXPECT_EQ(GetBits(corps.postNumber, gnd_bits::kNumber), c.number);
    }
}

TEST_F(Records, DaimyoExtraWordIsLittleEndian) {
    const std::size_t b = kDmoSection.start + kDmoSection.recordSize * 71;
    // The low byte is stored first: 0x34, 0x12 is 0x1234 = 4660.
    Set(b + kDmoExtra4, {0x34, 0x12});
    const typDMO daimyou = Fnc_ReadDMO(block, 72);
    EXPECT_EQ(daimyou.extra4, 4660);
    Bytes written(kScenarioBlockSize, 0);
    Sub_PutDMO(written, daimyou, 72);
    EXPECT_EQ(written[b + kDmoExtra4], 0x34);
    EXPECT_EQ(written[b + kDmoExtra4 + 1], 0x12);
}

TEST_F(Records, ProvinceSlotsAlternateCastleAndValue) {
    const std::size_t b = kKunSection.start;
    Set(b + kKunSlots, {12, 1, 13, 2});
    // Eight pairs of castle and value start at offset 7, so pair i, counted from 0, lies at 7 +
    // 2i. The last pair is at 21 and 22, directly before the two extra bytes, which is why the
    // next four bytes run through all of these.
    Set(b + kKunExtra9 - 2, {kNone8, 8, 9, 10});
    const typKUN province = Fnc_ReadKUN(block, 1);
    EXPECT_EQ(province.shiro[0], 12);
    EXPECT_EQ(province.extra[0], 1);
    EXPECT_EQ(province.shiro[1], 13);
    EXPECT_EQ(province.extra[1], 2);
    EXPECT_EQ(province.shiro[7], kNone8);
    EXPECT_EQ(province.extra[7], 8);
    EXPECT_EQ(province.extra9, 9);
    EXPECT_EQ(province.extra10, 10);
}

TEST_F(Records, ItemNamesAreBigEndianAndHoldersLittleEndian) {
    const std::size_t kah = kKahSection.start + kKahSection.recordSize * 119;
    Set(kah + kKahName, {0x88, 0xA2});
    // Low byte first gives 0x0105 = 261, while the name code above reads 0x88A2 with its high byte
    // first. Mixing up the two orders would change both values.
    Set(kah + kKahHolder, {0x05, 0x01});
    const typKAH treasure = Fnc_ReadKAH(block, 120);
    EXPECT_EQ(treasure.name[0], 0x88A2);
    EXPECT_EQ(treasure.holder, 261);

    const std::size_t kni = kKniSection.start;
    Set(kni + kKniHolder, {0xFF, 0xFF});
    const typKNI rank = Fnc_ReadKNI(block, 1);
    EXPECT_EQ(rank.holder, kNone16);

    // Both records go into one block, so writing the second must leave the bytes of the first
    // alone.
    Bytes written(kScenarioBlockSize, 0);
    Sub_PutKAH(written, treasure, 120);
    Sub_PutKNI(written, rank, 1);
    EXPECT_EQ(written, block);
}

TEST_F(Records, NumbersOutsideTheirListsThrow) {
    EXPECT_THROW(Fnc_ReadSRO(block, 215), OrvelError);
    EXPECT_THROW(Fnc_ReadGND(block, 0), OrvelError);
    EXPECT_THROW(Fnc_ReadDMO(block, 73), OrvelError);
    EXPECT_THROW(Fnc_ReadKUN(block, 75), OrvelError);
    EXPECT_THROW(Fnc_ReadKAH(block, 121), OrvelError);
    EXPECT_THROW(Sub_PutKNI(block, typKNI{}, 251), OrvelError);
}

TEST_F(Records, ShortBlockFailsInsteadOfReadingPastItsEnd) {
    // Holds 249 full court ranks and 17 of the 18 bytes of the next, so number 249 still reads and
    // 250 lacks its last byte.
    const Bytes shortBlock(kKniSection.start + kKniSection.recordSize * 249 + kKniExtra17, 0);  // one byte short
    EXPECT_NO_THROW(Fnc_ReadKNI(shortBlock, 249));
    EXPECT_THROW(Fnc_ReadKNI(shortBlock, 250), OrvelError);
}

// A record that does not fit fails at its first field past the end, in
// field order, whichever part of the record that field lies in; a write
// refuses a value out of range before it reaches a field past the end.
TEST(ShortBytes, FailAtTheFirstFieldPastTheEnd) {
    constexpr std::int32_t kTooLarge = 70000;
    struct Case {
        std::size_t size;
        bool write;
        std::int32_t shiro;
        const char* description;
    };
    // General 1 starts at 2786, and his first word needs 2788 bytes. With 2800 bytes the word at
    // 2799 is the first that does not fit; reading reports the length needed, 2801, and writing
    // the position. With 27790 bytes the main record fits and the first name code fails, unless
    // the castle number, written earlier, is refused first.
    const Case cases[] = {
        {100, false, 0, "データが短すぎます (100 バイト、2788 バイト必要)"},
        {2800, false, 0, "データが短すぎます (2800 バイト、2801 バイト必要)"},
        {27790, false, 0, "データが短すぎます (27790 バイト、27792 バイト必要)"},
        {2800, true, 0, "書込み位置が範囲外です: 2799"},
        {27790, true, 0, "書込み位置が範囲外です: 27790"},
        {27790, true, kTooLarge, "値が範囲外です: shiro = 70000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        Bytes bytes(c.size, 0);
        typBSO general{};
        general.shiro = c.shiro;
        try {
            if (c.write) {
                Sub_PutBSO(bytes, general, 1);
            } else {
                Fnc_ReadBSO(bytes, 1);
            }
            // Reached only when no exception was thrown, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const OrvelError& error) {
            EXPECT_EQ(error.description(), c.description);
            EXPECT_EQ(error.procedure(), c.write ? "Sub_PutBSO" : "Fnc_ReadBSO");
        }
    }
    // Exactly long enough: the last general's name record ends the section.
    EXPECT_NO_THROW(Fnc_ReadBSO(Bytes(kBsoNameSection.end(), 0), kBushouCount));
    // One byte less cuts off the last byte of the last general's name record.
    EXPECT_THROW(Fnc_ReadBSO(Bytes(kBsoNameSection.end() - 1, 0), kBushouCount), OrvelError);
}

}  // namespace
}  // namespace orvel
