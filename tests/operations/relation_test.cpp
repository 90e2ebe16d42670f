/*
 * Checks how the linked chains of corps under a daimyo, castles under a corps and generals in a
 * castle are rebuilt from the owner fields. Each test fills in owners, leaders, lords or statuses,
 * calls Sub_UpdateRelation once for the whole scenario and reads the previous and next links of
 * single records. The order inside a chain comes from a sort that must be stable, because equal
 * keys rely on record number order. The last tests compare whole scenarios, to show that nothing
 * but links changes and that a second run gives the same result.
 */
#include "operations/relation.h"

#include <gtest/gtest.h>

#include "ops_fixtures.h"

namespace orvel {
namespace {

using test::MakeScenario;
using test::SetNumber;
using test::SetStatus;

// Stands in the next link of a chain's last member, and in both links of a general who is in no
// chain of an existing castle.
constexpr std::int32_t kEnd = 0xFFFF;

// Both links of one record, compared as a pair. A previous link of 0 marks the first member, so a
// chain of one reads {0, kEnd}.
struct Links {
    std::int32_t prev;
    std::int32_t next;
    bool operator==(const Links&) const = default;
};

Links GundanLinks(const typSCN& scn, int c) { return {scn.gnd(c).prevGundan, scn.gnd(c).nextGundan}; }
Links ShiroLinks(const typSCN& scn, int s) { return {scn.sro(s).prevShiro, scn.sro(s).nextShiro}; }
Links BushouLinks(const typSCN& scn, int g) { return {scn.bso(g).prevGeneral, scn.bso(g).nextGeneral}; }

// Sets just what the corps order depends on: the owner, the corps number and the leader, who is
// compared with the daimyo's general.
void AddGundan(typSCN& scn, int c, int daimyou, unsigned number, std::int32_t leader) {
    scn.gnd(c).daimyou = daimyou;
    SetNumber(scn.gnd(c), number);
    scn.gnd(c).leader = leader;
}

// The castle picks the owner and the status picks which of its chains the general joins, if any.
void AddBushou(typSCN& scn, int g, int shiro, unsigned status) {
    scn.bso(g).shiro = shiro;
    SetStatus(scn.bso(g), status);
}

// The second value tags each element: the two with key 23 must stay in the order 1, 3 and the two
// with key 12 in the order 2, 5.
TEST(SortRelation, AscendingAndStableForEqualKeys) {
    RelationList list{{23, 1}, {12, 2}, {23, 3}, {21, 4}, {12, 5}};
    Sub_SortRelation(list);
    const RelationList expected{{12, 2}, {12, 5}, {21, 4}, {23, 1}, {23, 3}};
    EXPECT_EQ(list, expected);
}

// The key is 20 plus the corps number, or 10 plus it when the daimyo's own general leads. Corps 30
// has number 2 but key 12, so it comes before number 1 with key 21.
TEST(UpdateRelationGND, DaimyosOwnCorpsFirstThenByNumber) {
    auto scn = MakeScenario();
    scn->dmo(1).daimyouBushou = 100;
    AddGundan(*scn, 10, 1, 3, 5);    // key 23
    AddGundan(*scn, 20, 1, 1, 6);    // key 21
    AddGundan(*scn, 30, 1, 2, 100);  // key 12: led by the daimyo
    Sub_UpdateRelation(*scn);
    EXPECT_EQ(GundanLinks(*scn, 30), (Links{0, 20}));
    EXPECT_EQ(GundanLinks(*scn, 20), (Links{30, 10}));
    EXPECT_EQ(GundanLinks(*scn, 10), (Links{20, kEnd}));
}

// All three keys are 22, so the order falls back to the record numbers 3, 6, 9, whatever the order
// of the calls.
TEST(UpdateRelationGND, EqualKeysKeepCorpsNumberOrder) {
    auto scn = MakeScenario();
    scn->dmo(4).daimyouBushou = 1;
    AddGundan(*scn, 9, 4, 2, 50);
    AddGundan(*scn, 3, 4, 2, 60);
    AddGundan(*scn, 6, 4, 2, 70);
    Sub_UpdateRelation(*scn);
    EXPECT_EQ(GundanLinks(*scn, 3), (Links{0, 6}));
    EXPECT_EQ(GundanLinks(*scn, 6), (Links{3, 9}));
    EXPECT_EQ(GundanLinks(*scn, 9), (Links{6, kEnd}));
}

// Leader and daimyo general are both kNone16 and compare equal, so corps 2 gets the smaller key
// and goes first despite its higher number.
TEST(UpdateRelationGND, NoLeaderUnderDaimyoWithoutGeneralCountsAsOwnCorps) {
    auto scn = MakeScenario();
    scn->dmo(2).daimyouBushou = kNone16;
    AddGundan(*scn, 1, 2, 5, 300);      // key 25
    AddGundan(*scn, 2, 2, 7, kNone16);  // key 17
    Sub_UpdateRelation(*scn);
    EXPECT_EQ(GundanLinks(*scn, 2), (Links{0, 1}));
    EXPECT_EQ(GundanLinks(*scn, 1), (Links{2, kEnd}));
}

// Castle 8 leads because its lord, general 50, also leads corps 2. The others follow by castle
// number, not by the number of their lord.
TEST(UpdateRelationSRO, LordOfTheLeaderFirstAndSingleCastleChain) {
    auto scn = MakeScenario();
    scn->gnd(2).leader = 50;
    scn->sro(5).gundan = 2;
    scn->sro(5).lord = 1;
    scn->sro(8).gundan = 2;
    scn->sro(8).lord = 50;
    scn->sro(12).gundan = 2;
    scn->sro(12).lord = 2;
    scn->sro(40).gundan = 3;  // the only castle of corps 3
    Sub_UpdateRelation(*scn);
    EXPECT_EQ(ShiroLinks(*scn, 8), (Links{0, 5}));
    EXPECT_EQ(ShiroLinks(*scn, 5), (Links{8, 12}));
    EXPECT_EQ(ShiroLinks(*scn, 12), (Links{5, kEnd}));
    EXPECT_EQ(ShiroLinks(*scn, 40), (Links{0, kEnd}));
}

// One castle carries three separate chains, each with its own first and last member. Among the
// serving, only the lord moves to the front: general 55 stays in number order although his status
// is daimyo.
TEST(UpdateRelationBSO, ServingLordFirstThenRetiredAndRoninByNumber) {
    auto scn = MakeScenario();
    scn->sro(6).lord = 40;
    AddBushou(*scn, 12, 6, kStatusActive);
    AddBushou(*scn, 40, 6, kStatusCorpsLeader);
    AddBushou(*scn, 55, 6, kStatusDaimyou);
    AddBushou(*scn, 70, 6, kStatusRetired);
    AddBushou(*scn, 20, 6, kStatusRetired);
    AddBushou(*scn, 90, 6, kStatusRonin);
    Sub_UpdateRelation(*scn);
    EXPECT_EQ(BushouLinks(*scn, 40), (Links{0, 12}));
    EXPECT_EQ(BushouLinks(*scn, 12), (Links{40, 55}));
    EXPECT_EQ(BushouLinks(*scn, 55), (Links{12, kEnd}));
    EXPECT_EQ(BushouLinks(*scn, 20), (Links{0, 70}));
    EXPECT_EQ(BushouLinks(*scn, 70), (Links{20, kEnd}));
    EXPECT_EQ(BushouLinks(*scn, 90), (Links{0, kEnd}));
}

// The status decides the chain before the lord rule applies. Castle 5's serving chain therefore
// starts with general 3, not with its lord.
TEST(UpdateRelationBSO, RetiredLordJoinsTheRetiredChain) {
    auto scn = MakeScenario();
    scn->sro(5).lord = 10;
    AddBushou(*scn, 3, 5, kStatusActive);
    AddBushou(*scn, 10, 5, kStatusRetired);
    AddBushou(*scn, 15, 5, kStatusRetired);
    AddBushou(*scn, 20, 5, kStatusActive);
    Sub_UpdateRelation(*scn);
    EXPECT_EQ(BushouLinks(*scn, 3), (Links{0, 20}));
    EXPECT_EQ(BushouLinks(*scn, 20), (Links{3, kEnd}));
    EXPECT_EQ(BushouLinks(*scn, 10), (Links{0, 15}));
    EXPECT_EQ(BushouLinks(*scn, 15), (Links{10, kEnd}));
}

TEST(UpdateRelationBSO, GeneralsOutsideEveryChainOfTheirCastleGetNoLinks) {
    auto scn = MakeScenario();
    for (const unsigned status : std::initializer_list<unsigned>{kStatusPrincess, kStatusNotAppeared, kStatusDead, 9, 15}) {
        // Gives each status its own general, so the numbers in the final loop are 100 plus the
        // status.
        const int g = 100 + static_cast<int>(status);
        AddBushou(*scn, g, 5, status);
        // Stale links, there to show that they are overwritten with kEnd and not merely left
        // alone.
        scn->bso(g).prevGeneral = 3;
        scn->bso(g).nextGeneral = 4;
    }
    Sub_UpdateRelation(*scn);
    for (const int g : {105, 106, 107, 109, 115}) EXPECT_EQ(BushouLinks(*scn, g), (Links{kEnd, kEnd})) << g;
}

// Castle membership alternates with the general numbers, so a single running tail would link 5 to
// 6. General 10 also stands alone, since a ronin does not continue the serving chain that ends
// with 9.
TEST(UpdateRelationBSO, InterleavedCastlesKeepChainsOfTheirOwn) {
    auto scn = MakeScenario();
    for (const int g : {5, 7, 9}) AddBushou(*scn, g, 1, kStatusActive);
    for (const int g : {6, 8}) AddBushou(*scn, g, 2, kStatusActive);
    AddBushou(*scn, 10, 1, kStatusRonin);
    scn->sro(2).lord = 8;
    Sub_UpdateRelation(*scn);
    EXPECT_EQ(BushouLinks(*scn, 5), (Links{0, 7}));
    EXPECT_EQ(BushouLinks(*scn, 7), (Links{5, 9}));
    EXPECT_EQ(BushouLinks(*scn, 9), (Links{7, kEnd}));
    EXPECT_EQ(BushouLinks(*scn, 8), (Links{0, 6}));
    EXPECT_EQ(BushouLinks(*scn, 6), (Links{8, kEnd}));
    EXPECT_EQ(BushouLinks(*scn, 10), (Links{0, kEnd}));
}

// The owner is either kNone16 or a number outside the table, such as daimyo 73 or castle 215. Such
// members are passed over entirely. This differs from a dead general in an existing castle, whose
// links are reset to kEnd.
TEST(UpdateRelation, MembersWithoutOwnerKeepTheirLinks) {
    auto scn = MakeScenario();
    scn->gnd(1).daimyou = kNone16;
    scn->gnd(1).prevGundan = 11;
    scn->gnd(1).nextGundan = 12;
    scn->gnd(2).daimyou = 73;
    scn->gnd(2).prevGundan = 13;
    scn->sro(1).gundan = kNone16;
    scn->sro(1).prevShiro = 21;
    scn->sro(1).nextShiro = 22;
    scn->bso(1).shiro = kNone16;
    // A status outside the chains must not trigger the reset when there is no castle.
    SetStatus(scn->bso(1), kStatusDead);
    scn->bso(1).prevGeneral = 31;
    scn->bso(1).nextGeneral = 32;
    scn->bso(2).shiro = 215;
    scn->bso(2).prevGeneral = 33;
    Sub_UpdateRelation(*scn);
    EXPECT_EQ(GundanLinks(*scn, 1), (Links{11, 12}));
    EXPECT_EQ(scn->gnd(2).prevGundan, 13);
    EXPECT_EQ(ShiroLinks(*scn, 1), (Links{21, 22}));
    EXPECT_EQ(BushouLinks(*scn, 1), (Links{31, 32}));
    EXPECT_EQ(scn->bso(2).prevGeneral, 33);
}

// A scenario with every kind of chain, stale links and owner-side fields
// naming records outside the chains.
std::unique_ptr<typSCN> MixedScenario() {
    auto scn = MakeScenario();
    scn->dmo(1).daimyouBushou = 40;
    scn->dmo(1).gundan = 200;  // names a corps of nobody
    scn->dmo(1).shiro = 99;
    AddGundan(*scn, 7, 1, 1, 40);
    AddGundan(*scn, 3, 1, 2, 12);
    scn->gnd(7).shiro = 150;
    // This link and those of castle 30 and general 12 are wrong on purpose, to be replaced by the
    // update.
    scn->gnd(7).prevGundan = 500;
    for (const int s : {4, 9, 30}) scn->sro(s).gundan = 7;
    scn->sro(9).lord = 40;
    scn->sro(4).lord = 400;  // a general of another castle
    scn->sro(4).ronin = 401;
    scn->sro(30).nextShiro = 1234;
    AddBushou(*scn, 40, 9, kStatusDaimyou);
    AddBushou(*scn, 12, 9, kStatusActive);
    AddBushou(*scn, 13, 9, kStatusRonin);
    AddBushou(*scn, 14, 9, kStatusDead);
    AddBushou(*scn, 400, 4, kStatusActive);
    scn->bso(12).nextGeneral = 777;
    return scn;
}

// Levels the fields the update may write, so that comparing two scenarios afterwards covers just
// the rest.
void ClearLinks(typSCN& scn) {
    for (typGND& g : scn.gnd) g.prevGundan = g.nextGundan = 0;
    for (typSRO& s : scn.sro) s.prevShiro = s.nextShiro = 0;
    for (typBSO& b : scn.bso) b.prevGeneral = b.nextGeneral = 0;
}

TEST(UpdateRelation, ChangesOnlyTheLinkFields) {
    auto before = MixedScenario();
    auto after = std::make_unique<typSCN>(*before);
    Sub_UpdateRelation(*after);
    EXPECT_EQ(after->sro(9).lord, 40);
    EXPECT_EQ(after->sro(4).ronin, 401);
    EXPECT_EQ(after->dmo(1).gundan, 200);
    // Castle 9 comes before castle 4 because its lord, general 40, leads corps 7. This also proves
    // that links were written before they are cleared below.
    EXPECT_EQ(ShiroLinks(*after, 9), (Links{0, 4}));
    ClearLinks(*before);
    ClearLinks(*after);
    EXPECT_TRUE(*after == *before);
}

// The second run starts from finished links instead of stale ones, so equal results mean that old
// links have no influence.
TEST(UpdateRelation, RunningTwiceGivesTheSameRecords) {
    auto once = MixedScenario();
    Sub_UpdateRelation(*once);
    auto twice = std::make_unique<typSCN>(*once);
    Sub_UpdateRelation(*twice);
    EXPECT_TRUE(*twice == *once);
}

}  // namespace
}  // namespace orvel
