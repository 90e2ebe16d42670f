/*
 * Checks which generals belong to a castle, which could be called to it from elsewhere, and what
 * moving them changes. The fixture places four generals in two castles, and each test queries or
 * moves them. Lists are expected in ascending order, and a move must check all its numbers before
 * it writes.
 */
#include "operations/stationing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "archive/error.h"
#include "operations/ops_fixtures.h"

namespace orvel {
namespace {

constexpr int kCastle = 7;
constexpr int kOther = 9;

class StationingTest : public ::testing::Test {
protected:
    void SetUp() override {
        scn = test::MakeScenario();
        // Clears the castle numbers of the fixture scenario, so the generals placed below are the
        // only ones stationed. The rest also show that a general without a castle is not callable.
        for (typBSO& general : scn->bso) general.shiro = kNone16;
        scn->bso(3).shiro = kCastle;
        scn->bso(5).shiro = kOther;
        scn->bso(8).shiro = kCastle;
        // The last general number, so a scan that stops one short loses this entry.
        scn->bso(kBushouCount).shiro = kOther;
    }

    std::unique_ptr<typSCN> scn;
};

TEST_F(StationingTest, GeneralsOfACastleWhateverTheirStatus) {
    test::SetStatus(scn->bso(8), 7);  // 死亡
    EXPECT_EQ(GeneralsOfShiro(*scn, kCastle), (std::vector<int>{3, 8}));
}

TEST_F(StationingTest, OtherCastlesNeverHoldTheCastleItself) {
    // The first, a middle and the last castle number cover both ends of the list.
    for (int c : {1, kCastle, kShiroCount}) {
        const std::vector<int> castles = OtherShiro(c);
        EXPECT_EQ(castles.size(), static_cast<std::size_t>(kShiroCount - 1));
        EXPECT_EQ(std::count(castles.begin(), castles.end(), c), 0);
        EXPECT_TRUE(std::is_sorted(castles.begin(), castles.end()));
    }
}

TEST_F(StationingTest, CallableGeneralsAreStationedElsewhere) {
    EXPECT_EQ(CallableGenerals(*scn, kCastle), (std::vector<int>{5, kBushouCount}));
    EXPECT_EQ(CallableGenerals(*scn, kOther), (std::vector<int>{3, 8}));
}

TEST_F(StationingTest, MoveChangesOnlyTheGeneralsCastle) {
    // General 3 leaves the castle he is lord of, yet the lord entry must still name him
    // afterwards, as must his own links.
    scn->sro(kCastle).lord = 3;
    scn->bso(3).daimyou = 2;
    scn->bso(3).gundan = 4;
    scn->bso(3).nextGeneral = 8;
    MoveBushouToShiro(*scn, std::vector<int>{3, 8}, kOther);
    EXPECT_EQ(scn->bso(3).shiro, kOther);
    EXPECT_EQ(scn->bso(8).shiro, kOther);
    EXPECT_EQ(scn->sro(kCastle).lord, 3);
    EXPECT_EQ(scn->bso(3).daimyou, 2);
    EXPECT_EQ(scn->bso(3).gundan, 4);
    EXPECT_EQ(scn->bso(3).nextGeneral, 8);
}

TEST_F(StationingTest, BadNumbersChangeNothing) {
    struct Case {
        std::vector<int> generals;
        int shiro;
    };
    // In the first two cases the valid general 3 comes before the bad number, so his unchanged
    // castle proves that the whole list is checked before any write.
    const Case cases[] = {{{3, 0}, kOther}, {{3, kBushouCount + 1}, kOther}, {{3}, 0}, {{3}, kShiroCount + 1}};
    for (const Case& c : cases) {
        EXPECT_THROW(MoveBushouToShiro(*scn, c.generals, c.shiro), OrvelError);
        EXPECT_EQ(scn->bso(3).shiro, kCastle);
    }
}

}  // namespace
}  // namespace orvel
