/*
 * Checks diplomacy between two daimyo, kept in one pair of cells: the friendship lies in the row
 * of the lower-numbered daimyo and the relation bits in the row of the higher-numbered one. The
 * readers and setters therefore have to sort the two numbers, whichever order they come in. The
 * setters take two groups and treat them pair by pair, while the step functions work on a bare
 * level and touch no scenario.
 */
#include "operations/diplomacy.h"

#include <gtest/gtest.h>

#include <vector>

#include "archive/error.h"
#include "operations/shown_values.h"

namespace orvel {
namespace {

TEST(DiplomacyTest, EitherOrderNamesTheSameCells) {
    typSCN scn;
    scn.gko(3).cells(5) = 7;   // friendship of 3 and 5
    scn.gko(5).cells(3) = 0x9;  // 8 (kept) and alliance
    EXPECT_EQ(GaikouFriendship(scn, 3, 5), 7);
    EXPECT_EQ(GaikouFriendship(scn, 5, 3), 7);
    EXPECT_EQ(GaikouRelation(scn, 3, 5), 0x9u);
    EXPECT_EQ(GaikouRelation(scn, 5, 3), 0x9u);
    EXPECT_THROW(GaikouFriendship(scn, 0, 5), OrvelError);
}

TEST(DiplomacyTest, RelationBitGoesToEveryPairOfDifferentDaimyoAndKeepsTheOthers) {
    typSCN scn;
    scn.gko(4).cells(2) = 0x4;
    const std::vector<int> first{2, 6};
    const std::vector<int> second{4};
    // The pairs (2, 4) and (6, 4) sort to gko(4).cells(2) and gko(6).cells(4); in the first, 0x4 |
    // 0x1 gives 0x5.
    EXPECT_TRUE(SetGaikouRelation(scn, first, second, kAllianceBit, true));
    EXPECT_EQ(scn.gko(4).cells(2), 0x5);  // value 4 kept
    EXPECT_EQ(scn.gko(6).cells(4), 0x1);
    EXPECT_EQ(scn.gko(2).cells(4), 0);  // no friendship cell touched
    EXPECT_EQ(scn.gko(4).cells(6), 0);
    EXPECT_TRUE(SetGaikouRelation(scn, first, second, kAllianceBit, false));
    EXPECT_EQ(scn.gko(4).cells(2), 0x4);
}

TEST(DiplomacyTest, SharedDaimyouIsSkippedAndAloneChangesNothing) {
    typSCN scn;
    const std::vector<int> both{3};
    // The only pair here is 3 with itself, so nothing is written and the result is false.
    EXPECT_FALSE(SetGaikouFriendship(scn, both, both, 9));
    EXPECT_EQ(scn.gko(3).cells(3), 0);
    const std::vector<int> first{3, 5};
    EXPECT_TRUE(SetGaikouFriendship(scn, first, both, 9));
    EXPECT_EQ(scn.gko(3).cells(5), 9);
    EXPECT_EQ(scn.gko(3).cells(3), 0);
    const std::vector<int> bad{73};
    EXPECT_THROW(SetGaikouFriendship(scn, bad, both, 1), OrvelError);
}

TEST(DiplomacyTest, EachArrowMovesOneLevel) {
    EXPECT_EQ(FriendshipStepUp(50), 51);
    EXPECT_EQ(GFnc_GetYuukoudo(GFnc_GetYuukoudo(FriendshipStepUp(50), true), false), 55);
    // The levels form a ring: up from 100 gives 0, and down from 0 gives 100.
    EXPECT_EQ(FriendshipStepUp(100), 0);
    EXPECT_EQ(FriendshipStepDown(55), 50);
    EXPECT_EQ(FriendshipStepDown(50), 40);
    EXPECT_EQ(FriendshipStepDown(0), 100);
}

}  // namespace
}  // namespace orvel
