/*
 * Checks how giving treasures and court ranks to another general changes the values of the old and
 * the new holder. The adjustment functions work out how much an item adds beyond the holder's
 * other items. SetKahouHolder and SetKanniHolder then subtract that amount on one side, add on the
 * other and store the new holder. Their result lists the records changed, the records refused and
 * the generals affected. Since an amount depends on who holds what at that moment, each record is
 * settled before the next one is computed.
 */
#include "operations/transfers.h"

#include <gtest/gtest.h>

#include "archive/error.h"
#include "operations/ops_fixtures.h"

namespace orvel {
namespace {

constexpr int kA = 10;
constexpr int kB = 20;

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        scn = test::MakeScenario();
        // Leaves all items unheld, so no item of the fixture scenario can reduce the amounts a
        // test expects.
        for (typKAH& item : scn->kah) item.holder = kNone16;
        for (typKNI& rank : scn->kni) rank.holder = kNone16;
    }

    // Writes the record directly and leaves the holder's values alone, so a test sets the
    // general's value to one that already includes the item.
    void Treasure(int n, std::uint8_t category, std::uint8_t increase, std::int32_t holder) {
        scn->kah(n).category = category;
        scn->kah(n).increase = increase;
        scn->kah(n).holder = holder;
    }

    void Rank(int n, std::uint8_t increase, std::int32_t holder) {
        scn->kni(n).increase = increase;
        scn->kni(n).holder = holder;
    }

    std::unique_ptr<typSCN> scn;
};

TEST_F(TransferTest, CategoryGroupsChooseTheRaisedValue) {
    struct Case {
        int category;
        std::uint8_t typBSO::*field;
    };
    // The cases stand at the edges of the groups: up to 4 is politics, 5 to 10 war, 11 and 12
    // intellect, and 13 upwards ambition.
    const Case cases[] = {
        {0, &typBSO::politicsTalent},   {4, &typBSO::politicsTalent}, {5, &typBSO::warTalent},
        {10, &typBSO::warTalent},       {11, &typBSO::intellectTalent}, {12, &typBSO::intellectTalent},
        {13, &typBSO::ambition},        {255, &typBSO::ambition},
    };
    for (const Case& c : cases) EXPECT_EQ(KahouValueField(c.category), c.field) << c.category;
}

TEST_F(TransferTest, TreasureAddsOnlyWhatItBringsBeyondTheBestOfItsGroup) {
    Treasure(1, 2, 5, 7);
    Treasure(2, 3, 8, 7);
    // Categories 2 and 3 share the politics group. Treasure 1 brings 5 but is covered by the 8 of
    // treasure 2, so it adds 0, while treasure 2 adds 8 − 5 = 3.
    EXPECT_EQ(GFnc_GetAdjustValueKAH(*scn, 1, 2, 7), 0);
    EXPECT_EQ(GFnc_GetAdjustValueKAH(*scn, 2, 3, 7), 3);
    scn->kah(2).holder = kNone16;
    EXPECT_EQ(GFnc_GetAdjustValueKAH(*scn, 1, 2, 7), 5);
}

TEST_F(TransferTest, TreasuresOfDifferentGroupsDoNotReduceEachOther) {
    // Categories 12 and 13 are neighbours on either side of a group border, so both treasures
    // count in full.
    Treasure(1, 12, 4, 7);
    Treasure(2, 13, 6, 7);
    EXPECT_EQ(GFnc_GetAdjustValueKAH(*scn, 1, 12, 7), 4);
    EXPECT_EQ(GFnc_GetAdjustValueKAH(*scn, 2, 13, 7), 6);
}

TEST_F(TransferTest, TreasureCountsItsOwnIncreaseWhoeverHoldsIt) {
    // The amount can be asked for a general who does not hold the treasure yet, which is how the
    // gain of a new holder is found.
    Treasure(1, 0, 7, kNone16);
    EXPECT_EQ(GFnc_GetAdjustValueKAH(*scn, 1, 0, kA), 7);
    scn->kah(1).holder = kB;
    EXPECT_EQ(GFnc_GetAdjustValueKAH(*scn, 1, 0, kA), 7);
}

TEST_F(TransferTest, CourtRankCountsOnlyWhileTheGeneralHoldsIt) {
    Rank(1, 6, kA);
    Rank(2, 4, kA);
    // Rank 1 exceeds the other held rank by 6 − 4 = 2, and rank 2 is covered by it. Once rank 2 is
    // released, rank 1 counts in full.
    EXPECT_EQ(GFnc_GetAdjustValueKNI(*scn, 1, kA), 2);
    EXPECT_EQ(GFnc_GetAdjustValueKNI(*scn, 2, kA), 0);
    EXPECT_EQ(GFnc_GetAdjustValueKNI(*scn, 1, kB), 0);  // kB does not hold it
    scn->kni(2).holder = kNone16;
    EXPECT_EQ(GFnc_GetAdjustValueKNI(*scn, 1, kA), 6);
}

TEST_F(TransferTest, TreasureMovesItsValueFromTheOldHolderToTheNew) {
    Treasure(1, 3, 5, kA);
    Treasure(2, 1, 3, kB);  // kB already has 3 in the politics group
    // A has no other politics treasure and loses all 5, giving 75. B gains only 5 − 3 = 2, giving
    // 72, so the two sides need not move by the same amount.
    scn->bso(kA).politicsTalent = 80;
    scn->bso(kB).politicsTalent = 70;

    const HolderChange result = SetKahouHolder(*scn, {1}, kB);

    EXPECT_EQ(scn->bso(kA).politicsTalent, 75);
    EXPECT_EQ(scn->bso(kB).politicsTalent, 72);
    EXPECT_EQ(scn->kah(1).holder, kB);
    EXPECT_EQ(result.changed, (std::vector<int>{1}));
    EXPECT_TRUE(result.refused.empty());
    EXPECT_EQ(result.generals, (std::vector<int>{kA, kB}));
}

TEST_F(TransferTest, SelectedTreasuresMoveOneAfterAnotherInAscendingOrder) {
    Treasure(4, 0, 5, kA);
    Treasure(9, 2, 3, kA);
    scn->bso(kA).politicsTalent = 80;
    scn->bso(kB).politicsTalent = 50;

    // Given in any order, processed 4 then 9: A loses 2 then 3, B gains 5 then 0.
    const HolderChange result = SetKahouHolder(*scn, {9, 4}, kB);

    EXPECT_EQ(scn->bso(kA).politicsTalent, 75);
    EXPECT_EQ(scn->bso(kB).politicsTalent, 55);
    // Moving 9 first would give the same totals, with A losing 0 then 5 and B gaining 3 then 2.
    // The order of this list is what tells the two sequences apart.
    EXPECT_EQ(result.changed, (std::vector<int>{4, 9}));
}

TEST_F(TransferTest, GivingToNobodyOrFromNobodyTouchesOneGeneral) {
    Treasure(1, 13, 4, kA);
    scn->bso(kA).ambition = 60;
    SetKahouHolder(*scn, {1}, kNone16);
    EXPECT_EQ(scn->bso(kA).ambition, 56);
    EXPECT_EQ(scn->kah(1).holder, kNone16);

    const HolderChange result = SetKahouHolder(*scn, {1}, kB);
    // B's ambition is not set here, so the expected 4 relies on the fixture scenario starting it
    // at 0.
    EXPECT_EQ(scn->bso(kB).ambition, 4);
    EXPECT_EQ(result.generals, (std::vector<int>{kB}));
}

TEST_F(TransferTest, GivingBackToTheSameHolderChangesNoValue) {
    Treasure(1, 5, 6, kA);
    scn->bso(kA).warTalent = 90;
    const HolderChange result = SetKahouHolder(*scn, {1}, kA);
    EXPECT_EQ(scn->bso(kA).warTalent, 90);
    // The record still counts as changed although its holder is the same, but no general is
    // reported because no value moved.
    EXPECT_EQ(result.changed, (std::vector<int>{1}));
    EXPECT_TRUE(result.generals.empty());
}

TEST_F(TransferTest, CourtRankMovesOneAmountComputedForTheOldHolder) {
    Rank(1, 5, kA);
    Rank(2, 2, kA);
    Rank(3, 10, kB);  // unlike a treasure, kB's own better rank does not reduce the gain
    scn->bso(kA).charisma = 70;
    scn->bso(kB).charisma = 70;

    const HolderChange result = SetKanniHolder(*scn, {1}, kB);

    // The amount is 5 − 2 = 3, taken from A's ranks and applied to both sides. Computed from B's
    // ranks it would be 0, because his rank of 10 exceeds 5.
    EXPECT_EQ(scn->bso(kA).charisma, 67);
    EXPECT_EQ(scn->bso(kB).charisma, 73);
    EXPECT_EQ(scn->kni(1).holder, kB);
    EXPECT_EQ(result.generals, (std::vector<int>{kA, kB}));
}

// A record whose transfer would leave 0..255 is left wholly as it was, holder
// included; the records after it still move.
TEST_F(TransferTest, OverflowRefusesThatRecordWholeAndTheNextOnesProceed) {
    // Each treasure belongs to another value group, so none reduces another and each record
    // succeeds or fails on its own numbers.
    Treasure(1, 0, 5, kA);
    Treasure(2, 5, 5, kA);
    Treasure(3, 11, 5, kA);
    scn->bso(kA).politicsTalent = 100;
    scn->bso(kB).politicsTalent = 252;  // +5 overflows
    scn->bso(kA).warTalent = 3;         // −5 underflows
    scn->bso(kA).intellectTalent = 100;
    scn->bso(kB).intellectTalent = 100;

    const HolderChange result = SetKahouHolder(*scn, {1, 2, 3}, kB);

    EXPECT_EQ(result.refused, (std::vector<int>{1, 2}));
    EXPECT_EQ(result.changed, (std::vector<int>{3}));
    // A could have lost 5 without trouble. His value stays because B's 252 + 5 = 257 does not fit,
    // so both results must be checked before either is stored.
    EXPECT_EQ(scn->bso(kA).politicsTalent, 100);
    EXPECT_EQ(scn->bso(kB).politicsTalent, 252);
    EXPECT_EQ(scn->bso(kA).warTalent, 3);
    EXPECT_EQ(scn->kah(1).holder, kA);
    EXPECT_EQ(scn->kah(2).holder, kA);
    EXPECT_EQ(scn->kah(3).holder, kB);
    EXPECT_EQ(scn->bso(kA).intellectTalent, 95);
    EXPECT_EQ(scn->bso(kB).intellectTalent, 105);
}

TEST_F(TransferTest, CourtRankOverflowIsRefusedWhole) {
    Rank(1, 9, kA);
    scn->bso(kA).charisma = 100;
    // 250 + 9 = 259 exceeds a byte, so A must keep both his rank and his charisma.
    scn->bso(kB).charisma = 250;
    const HolderChange result = SetKanniHolder(*scn, {1}, kB);
    EXPECT_EQ(result.refused, (std::vector<int>{1}));
    EXPECT_EQ(scn->bso(kA).charisma, 100);
    EXPECT_EQ(scn->bso(kB).charisma, 250);
    EXPECT_EQ(scn->kni(1).holder, kA);
}

TEST_F(TransferTest, BadNumbersFailBeforeAnythingChanges) {
    Treasure(1, 0, 5, kA);
    scn->bso(kA).politicsTalent = 50;
    // A full copy, so a change anywhere in the scenario shows up, not just in the fields this test
    // names.
    const typSCN before = *scn;
    // Treasure 1 is valid and comes before the bad 121, so the comparison below fails if records
    // are moved while the list is still being checked.
    EXPECT_THROW(SetKahouHolder(*scn, {1, 121}, kB), OrvelError);
    EXPECT_THROW(SetKahouHolder(*scn, {1}, 0), OrvelError);
    EXPECT_THROW(SetKahouHolder(*scn, {1}, 533), OrvelError);
    EXPECT_THROW(SetKanniHolder(*scn, {0}, kB), OrvelError);
    EXPECT_THROW(SetKanniHolder(*scn, {251}, kB), OrvelError);
    EXPECT_TRUE(*scn == before);
    // An empty selection is no error and changes nothing.
    EXPECT_TRUE(SetKahouHolder(*scn, {}, kB).changed.empty());
}

}  // namespace
}  // namespace orvel
