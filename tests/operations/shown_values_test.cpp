/*
 * Checks the conversions between values stored in records and values shown on screen, in both
 * directions. Friendship goes through one function whose flag picks the direction. The other
 * conversions go through a pair, ShownValue and StoredValue, selected by a ValueConversion.
 * StoredValue also takes the old stored value, which matters for the corps post because that post
 * is only half of its byte.
 */
#include "operations/shown_values.h"

#include <gtest/gtest.h>

#include "archive/error.h"

namespace orvel {
namespace {

TEST(ShownValuesTest, FriendshipPercentRoundsUpToTheNextLevel) {
    struct Case {
        int typed;
        int level;
        int shown;
    };
    // Levels 1 to 5 stand for steps of 10 and levels 6 to 15 for steps of 5, so the cases sit on
    // both sides of 50: 50 gives level 5, while 51 gives level 6, shown as 55. Typed values above
    // 100 stay at level 15.
    const Case cases[] = {{0, 0, 0},   {1, 1, 10},   {5, 1, 10},    {10, 1, 10},  {50, 5, 50}, {51, 6, 55},
                          {55, 6, 55}, {56, 7, 60},  {95, 14, 95},  {96, 15, 100}, {100, 15, 100}, {255, 15, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(GFnc_GetYuukoudo(c.typed, true), c.level) << c.typed;
        EXPECT_EQ(GFnc_GetYuukoudo(c.level, false), c.shown) << c.typed;
        EXPECT_EQ(StoredValue(ValueConversion::kFriendship, c.typed, 0), c.level) << c.typed;
    }
    EXPECT_EQ(GFnc_GetYuukoudo(16, false), 0);
    EXPECT_EQ(GFnc_GetYuukoudo(-1, false), 0);
}

TEST(ShownValuesTest, YearsAndTensRoundTrip) {
    EXPECT_EQ(ShownValue(ValueConversion::kYear, 0), 1454);
    EXPECT_EQ(ShownValue(ValueConversion::kYear, 255), 1709);
    EXPECT_EQ(StoredValue(ValueConversion::kYear, 1500, 0), 46);
    EXPECT_EQ(ShownValue(ValueConversion::kTimesTen, 123), 1230);
    // The last digit is dropped, not rounded: 1234 becomes 123, and 9 becomes 0.
    EXPECT_EQ(StoredValue(ValueConversion::kTimesTen, 1234, 0), 123);
    EXPECT_EQ(StoredValue(ValueConversion::kTimesTen, 9, 0), 0);
}

TEST(ShownValuesTest, DaimyouPostIsACode) {
    EXPECT_EQ(ShownValue(ValueConversion::kDaimyouPost, 3), 0);  // no item: "なし"
    EXPECT_EQ(ShownValue(ValueConversion::kDaimyouPost, 10), 5);
    EXPECT_EQ(StoredValue(ValueConversion::kDaimyouPost, 3, 0), 4);  // 関東管領
    EXPECT_EQ(StoredValue(ValueConversion::kDaimyouPost, 5, 0), 10);  // 西国探題, not 16
    EXPECT_THROW(StoredValue(ValueConversion::kDaimyouPost, 8, 0), OrvelError);
}

TEST(ShownValuesTest, GundanPostKeepsTheNumberAndAnEmptySlot) {
    struct Case {
        int oldByte;
        int position;
        int newByte;
    };
    // The position goes into the high four bits and the low four bits of the old byte stay: 0x23
    // with position 7 gives 0x73. Position 0 clears the high bits, except when the old byte is
    // 0xFF.
    const Case cases[] = {
        {0x23, 7, 0x73},  // 羽州探題 keeps 軍番 3
        {0xFF, 0, 0xFF},  // "なし" leaves an empty slot
        {0xFF, 2, 0x2F},  // 管領 on an empty slot
        {0xF3, 0, 0x03},  // only the whole empty byte is kept
        {0x23, 0, 0x03},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredValue(ValueConversion::kGundanPost, c.position, c.oldByte), c.newByte) << c.oldByte;
    }
    EXPECT_EQ(ShownValue(ValueConversion::kGundanPost, 0x23), 2);
    EXPECT_EQ(ShownValue(ValueConversion::kGundanPost, 0xFF), 15);
}

}  // namespace
}  // namespace orvel
