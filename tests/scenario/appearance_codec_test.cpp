/*
 * Checks the codec of the block that holds generals who appear later. The block stores three
 * tables one after another, not whole entries, so the position of any field depends on the entry
 * count, which comes from the block length. Reading therefore fixes the count first, then gathers
 * each entry from its row in each table, and writing does the reverse. A block of one entry has
 * the same bytes as the separate line form.
 */
#include <gtest/gtest.h>

#include <random>

#include "scenario/appearance_codec.h"
#include "scenario/layout.h"

namespace orvel {
namespace {

// Fixed seeds make the bytes repeat from run to run, so a failing block can be produced again.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(engine));
    return bytes;
}

TEST(AppearanceBlock, EntryCountRoundsHalfToEven) {
    struct Case {
        std::size_t length;
        int count;
    };
    // An entry takes 70 bytes. Exact halves go to the even count: 35 / 70 = 0.5 gives 0, 105 / 70
    // = 1.5 gives 2, and 175 / 70 = 2.5 also gives 2. One byte more, as in 36 or 176, rounds up.
    for (const Case& c : {Case{0, 0}, Case{35, 0}, Case{36, 1}, Case{70, 1}, Case{104, 1}, Case{105, 2},
                          Case{140, 2}, Case{175, 2}, Case{176, 3}, Case{245, 4}, Case{70 * 7 + 35, 8}}) {
        EXPECT_EQ(TikEntryCount(c.length), c.count) << c.length;
    }
}

TEST(AppearanceBlock, RandomBlocksRoundTripByteForByte) {
    for (int n : {1, 2, 7, 300}) {
        for (unsigned seed : {1u, 2u}) {
            const Bytes block = RandomBytes(kTbsLineSize * static_cast<std::size_t>(n), seed);
            const typTIK tik = GFnc_ReadTIK(block);
            EXPECT_EQ(tik.count(), n);
            EXPECT_EQ(GFnc_PutTIK(tik), block) << n << " entries, seed " << seed;
        }
    }
}

TEST(AppearanceBlock, BytesAfterTheLastEntryAreDropped) {
    const Bytes block = RandomBytes(kTbsLineSize * 3 + 20, 5);  // 3.29 entries → 3
    EXPECT_EQ(GFnc_PutTIK(GFnc_ReadTIK(block)), Bytes(block.begin(), block.begin() + kTbsLineSize * 3));
}

TEST(AppearanceBlock, SecondOfTwoEntriesUsesItsRowOfEachTable) {
    // With two entries the tables take 2 × 5, 2 × 47 and 2 × 18 bytes and start at 0, 10 and 104.
    // The second rows therefore start at 5, 57 and 122.
    Bytes block(140, 0);
    block[5] = 0x21;                 // appearance year
    block[6] = 0x0C;                 // castle 12
    block[8] = 0x03;                 // daimyo 3
    block[57] = 0x07;                // main record: prevGeneral
    block[103] = 0x99;               // main record: flags
    block[122] = 0x90;               // name record: family lead byte
    block[123] = 0x44;
    block[139] = 0x01;               // name record: sex
    const typTIK tik = GFnc_ReadTIK(block);
    const typTBS& entry = tik(2);
    EXPECT_EQ(entry.appearanceYear, 0x21);
    EXPECT_EQ(entry.appearanceShiro, 12);
    EXPECT_EQ(entry.appearanceDaimyou, 3);
    EXPECT_EQ(entry.general.prevGeneral, 7);
    EXPECT_EQ(entry.general.flags, 0x99);
    EXPECT_EQ(entry.general.familyName[0], 0x9044);
    EXPECT_EQ(entry.general.sex, 1);
    // Catches a read that takes bytes of the second entry into the first.
    EXPECT_EQ(tik(1), typTBS{});
}

TEST(AppearanceBlock, SingleEntryBlockIsTheLineForm) {
    Bytes block = RandomBytes(kTbsLineSize, 9);
    // All ones in the appearance part give the largest year, 1454 + 255 = 1709, and no castle or
    // daimyo.
    std::fill(block.begin(), block.begin() + kTbsSize, 0xFF);
    const typTBS entry = GFnc_ReadTBS_LINE(block);
    EXPECT_EQ(entry.appearanceYear + kYearBase, 1709);
    EXPECT_EQ(entry.appearanceShiro, kNone16);
    EXPECT_EQ(entry.appearanceDaimyou, kNone16);
    EXPECT_EQ(GFnc_ReadTIK(block)(1), entry);
    EXPECT_EQ(GFnc_PutTBS_LINE(entry), block);

    Bytes longer = block;
    longer.push_back(0x55);
    EXPECT_EQ(GFnc_ReadTBS_LINE(longer), entry);
}

TEST(AppearanceBlock, BlocksAndLinesTooShortThrow) {
    // The count is rounded before the length is checked: 0 and 35 bytes give no entry, 105 gives
    // two entries needing 140 bytes, and 316 gives five needing 350.
    for (std::size_t length : {std::size_t{0}, std::size_t{35}, std::size_t{105}, kTbsLineSize * 4 + 36}) {
        EXPECT_THROW(GFnc_ReadTIK(Bytes(length, 0)), OrvelError) << length;
    }
    EXPECT_THROW(GFnc_ReadTBS_LINE(Bytes(kTbsLineSize - 1, 0)), OrvelError);
    EXPECT_THROW(Fnc_ReadTBS(Bytes(kTbsLineSize, 0), 1, 2), OrvelError);
}

TEST(AppearanceBlock, OutOfRangeFieldThrowsOnWrite) {
    typTIK tik;
    tik.entries.resize(2);
    // One more than 16 bits can hold. Writing must refuse it, not cut it to 0.
    tik(2).appearanceShiro = 65536;
    EXPECT_THROW(GFnc_PutTIK(tik), OrvelError);
    typTBS entry;
    entry.general.faceNo = -1;
    EXPECT_THROW(GFnc_PutTBS_LINE(entry), OrvelError);
}

}  // namespace
}  // namespace orvel
