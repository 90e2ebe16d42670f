/*
 * Checks reading and writing of one general, whose data lies in two separate sections of the
 * scenario block: a main record and a name record. Tests poke raw bytes into a zero block, and the
 * fixture reads the general and writes it back, so each such test covers both directions. Bit
 * fields are then taken from the packed values, and names are built from the character codes.
 */
#include <gtest/gtest.h>

#include "archive/text.h"
#include "scenario/bit_fields.h"
#include "scenario/layout.h"
#include "scenario/names.h"
#include "scenario/record_codec.h"
#include "scenario/scenario_codec.h"

namespace orvel {
namespace {

// Both sections are indexed by the same general number, counted from 1.
std::size_t MainStart(int n) { return kBsoSection.RecordStart(n, "test"); }
std::size_t NameStart(int n) { return kBsoNameSection.RecordStart(n, "test"); }

// Offsets inside the main record and the name record that these tests poke at.
constexpr std::size_t kDaimyou = 21;
constexpr std::size_t kGundan = 23;
constexpr std::size_t kShiro = 25;
constexpr std::size_t kBetrayDaimyou = 27;
constexpr std::size_t kUnitApt = 43;
// The offsets from here on count from the start of the name record, not the main record.
constexpr std::size_t kFamilyName = 0;
constexpr std::size_t kExtra6 = 6;
constexpr std::size_t kGivenName = 7;
constexpr std::size_t kExtra13 = 13;
constexpr std::size_t kFaceNo = 14;
constexpr std::size_t kRankStatus = 16;

class GeneralRecord : public ::testing::Test {
protected:
    Bytes block = Bytes(kScenarioBlockSize, 0);

    // Reads general n and checks that writing it back gives the same block.
    typBSO ReadBack(int n) {
        const typBSO general = Fnc_ReadBSO(block, n);
        // Writing into zeros makes a missed byte and a stray write both show up as a difference.
        // This works as long as a test sets only bytes of general n.
        Bytes written(kScenarioBlockSize, 0);
        Sub_PutBSO(written, general, n);
        EXPECT_EQ(written, block);
        return general;
    }
};

TEST_F(GeneralRecord, GunAptitudeStraddlesTheTwoBytesOfTheUnitWord) {
    // The low byte comes first, so the word is 0x0140. The gun aptitude takes bits 6 to 8, with
    // bits 6 and 7 in the first byte and bit 8 in the second: 0x0140 >> 6 = 5.
    block[MainStart(9) + kUnitApt] = 0x40;
    block[MainStart(9) + kUnitApt + 1] = 0x01;
    const typBSO general = ReadBack(9);
    EXPECT_EQ(general.unitApt, 0x0140);
    EXPECT_EQ(GetWordBits(general.unitApt, bso_bits::kGunApt), 5u);
    EXPECT_EQ(GetWordBits(general.unitApt, bso_bits::kAshigaruApt), 0u);
    EXPECT_EQ(GetWordBits(general.unitApt, bso_bits::kCavalryApt), 0u);
    EXPECT_EQ(GetWordBits(general.unitApt, bso_bits::kNavyApt), 0u);
}

TEST_F(GeneralRecord, SpecialFamilyTripleReadsAsChousokabeAndIsWrittenBackUnchanged) {
    // Three stored codes stand for a name of four characters. The record must keep the codes
    // themselves, because the text alone would not fit back into three slots.
    const std::uint8_t triple[] = {0xEC, 0x8C, 0xEC, 0x8D, 0xEC, 0x8E};
    std::copy(std::begin(triple), std::end(triple), block.begin() + static_cast<long>(NameStart(532)));
    const typBSO general = ReadBack(532);
    EXPECT_EQ(general.familyName, kChousokabeCodes);
    std::string family;
    EXPECT_EQ(GFnc_GetBushouName(general, &family), "長宗我部");
    EXPECT_EQ(family, "長宗我部");
}

TEST_F(GeneralRecord, NoneReferencesStayAllOnes) {
    const std::size_t m = MainStart(1);
    // These fields are 16 bits wide and start at odd offsets, and both bytes must be 0xFF to mean
    // none.
    for (std::size_t offset : {kDaimyou, kGundan, kShiro, kBetrayDaimyou}) {
        block[m + offset] = 0xFF;
        block[m + offset + 1] = 0xFF;
    }
    const typBSO general = ReadBack(1);
    EXPECT_EQ(general.daimyou, kNone16);
    EXPECT_EQ(general.gundan, kNone16);
    EXPECT_EQ(general.shiro, kNone16);
    EXPECT_EQ(general.betrayDaimyou, kNone16);
}

TEST_F(GeneralRecord, ZeroCodesInsideANameAreSkippedNotAnEnd) {
    // Family and given name have three code slots each, and the zeros here stand before, between
    // and after the used ones. A reader that stopped at the first zero would return an empty
    // family name.
    const std::size_t s = NameStart(2);
    // family (0, 0x8CA5, 0); given (0x904D, 0, 0x92B7)
    block[s + kFamilyName + 2] = 0x8C;
    block[s + kFamilyName + 3] = 0xA5;
    block[s + kGivenName] = 0x90;
    block[s + kGivenName + 1] = 0x4D;
    block[s + kGivenName + 4] = 0x92;
    block[s + kGivenName + 5] = 0xB7;
    const typBSO general = ReadBack(2);
    EXPECT_EQ(general.familyName, (std::array<std::int32_t, 3>{0, 0x8CA5, 0}));
    std::string family;
    std::string given;
    EXPECT_EQ(GFnc_GetBushouName(general, &family, &given), "硯信長");
    EXPECT_EQ(family, "硯");
    EXPECT_EQ(given, "信長");
}

TEST_F(GeneralRecord, NameRecordFieldsSitBetweenTheNames) {
    const std::size_t s = NameStart(3);
    block[s + kExtra6] = 0x11;
    block[s + kExtra13] = 0x22;
    // The face number has its low byte first, giving 0x1234, unlike the name codes around it,
    // which have their high byte first.
    block[s + kFaceNo] = 0x34;
    block[s + kFaceNo + 1] = 0x12;
    // The rank is the high four bits, 4, and the status the low four, 7.
    block[s + kRankStatus] = 0x47;
    const typBSO general = ReadBack(3);
    EXPECT_EQ(general.extra6, 0x11);
    EXPECT_EQ(general.extra13, 0x22);
    EXPECT_EQ(general.faceNo, 0x1234);
    EXPECT_EQ(GetBits(general.rankStatus, bso_bits::kRank), 4u);
    EXPECT_EQ(GetBits(general.rankStatus, bso_bits::kStatus), unsigned{kStatusDead});
    EXPECT_EQ(general.familyName, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(general.givenName, (std::array<std::int32_t, 3>{}));
}

TEST_F(GeneralRecord, NumberOutsideTheListThrows) {
    // Numbers just outside both ends of 1 to 532 must be refused before a position is computed,
    // since 0 would point in front of the section.
    for (int n : {0, -1, 533}) {
        EXPECT_THROW(Fnc_ReadBSO(block, n), OrvelError) << n;
        EXPECT_THROW(Sub_PutBSO(block, typBSO{}, n), OrvelError) << n;
    }
}

}  // namespace
}  // namespace orvel
