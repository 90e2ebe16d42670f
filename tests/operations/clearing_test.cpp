/*
 * Records are filled with recognisable values, cleared, and compared in full with an expected
 * record built in the test. Empty is not simply zero: references become 0xFFFF or 255, some fields
 * become 0, and fixed data such as castle names stays. The tests go from single records to the
 * whole scenario and then to a selection of records, whose clearing also returns the new texts for
 * the list items. Comparing complete records, not single fields, shows both what is cleared and
 * what must survive.
 */
#include "operations/clearing.h"

#include <gtest/gtest.h>

#include "archive/error.h"
#include "ops_fixtures.h"

namespace orvel {
namespace {

using test::MakeScenario;
using test::SetName;

// Records whose every field holds a value that no clear writes.
typDMO FilledDaimyou() {
    typDMO d;
    d.daimyouBushou = 10;
    d.gundan = 11;
    d.shiro = 12;
    d.retiredBushou = 13;
    d.kamon = 14;
    d.court = 15;
    d.hostileDaimyou = 16;
    d.friendlyDaimyou = 17;
    d.merchant2 = 18;
    d.merchant = 19;
    d.flags = 0xA5;
    d.post = 20;
    d.extra2 = 21;
    d.extra3 = 22;
    d.extra4 = 23;
    return d;
}

// The fields have different values, so a mismatch in a failed comparison can be traced to its
// field. The same holds for most fields of the castle below.
typGND FilledGundan() {
    typGND g;
    g.prevGundan = 1;
    g.nextGundan = 2;
    g.shiro = 3;
    g.leader = 4;
    g.daimyou = 5;
    g.actionPoints = 6;
    g.gold = 7;
    g.rice = 8;
    g.horses = 9;
    g.guns = 10;
    g.extra = 11;
    g.postNumber = 0x23;
    return g;
}

typSRO FilledShiro() {
    typSRO s;
    s.prevShiro = 1;
    s.nextShiro = 2;
    s.lord = 3;
    s.ronin = 4;
    s.name = {0x8CE9, 0x8CEA, 0x8CEB, 0x8CEC};
    s.hidden16 = 5;
    s.gundan = 6;
    s.defense = 7;
    s.kokudaka = 8;
    s.commerce = 9;
    s.population = 10;
    s.peopleLoyalty = 11;
    s.conscription = 12;
    s.troopQuality = 2;
    // All bits are set here so that the castle test can see exactly which of them a clear removes.
    s.attributes = 0xFF;
    s.attributes2 = 0x5A;
    s.title = 3;
    s.flags = 0x99;
    s.kuni = 13;
    s.extra1 = 14;
    s.maxKokudaka = 15;
    s.maxCommerce = 16;
    s.extra2 = 17;
    s.extra3 = 18;
    s.extra4 = 19;
    return s;
}

// Related fields share a value, because clearing sets each of them to something else. The names
// are set as well, since an emptied general must lose them.
typBSO FilledBushou() {
    typBSO b;
    b.prevGeneral = 1;
    b.nextGeneral = 2;
    b.extra4 = 3;
    b.politicsTalent = b.warTalent = b.intellectTalent = 50;
    b.politicsExp = b.warExp = b.intellectExp = 500;
    b.charisma = b.ambition = b.loyalty = 60;
    b.merit = 100;
    b.lineage = 4;
    b.daimyou = 5;
    b.gundan = 6;
    b.shiro = 7;
    b.betrayDaimyou = 8;
    b.soldiers = b.training = b.troopLoyalty = 9;
    b.troopType = 1;
    b.serviceYears = 10;
    b.wife = 11;
    b.birthYear = 12;
    b.parentFace = 13;
    b.thinking = 3;
    b.affinityDuty = b.aptitudes = b.skills = b.occupationBits = b.traits = b.flags = 0xC3;
    b.unitApt = 0x8140;
    b.extra6 = 14;
    b.extra13 = 15;
    b.faceNo = 16;
    b.rankStatus = 0x42;
    b.sex = 1;
    SetName(b, "織田", "信長");
    return b;
}

// The empty general, field by field.
typBSO ExpectedEmptyBushou() {
    // Fields not assigned below keep their default value, and the comparison therefore covers them
    // too. The expectation is written out by hand so that it does not depend on the code under
    // test.
    typBSO b;
    b.prevGeneral = b.nextGeneral = b.extra4 = 0xFFFF;
    b.lineage = 255;
    b.daimyou = b.gundan = b.shiro = b.betrayDaimyou = 0xFFFF;
    b.troopType = 255;
    b.wife = 255;
    b.birthYear = 255;
    b.parentFace = 0xFFFF;
    b.thinking = 255;
    b.faceNo = 0xFFFF;
    // The rank status is neither zero nor all ones when empty: its three lowest bits are set and
    // the others are clear.
    b.rankStatus = 0x07;
    return b;
}

// An appearance entry contains a complete general besides its year, castle and daimyo.
typTBS FilledEntry() {
    typTBS entry;
    entry.appearanceYear = 20;
    entry.appearanceShiro = 30;
    entry.appearanceDaimyou = 40;
    entry.general = FilledBushou();
    return entry;
}

TEST(ClearRecord, DaimyoGetsItsEmptyValuesInEveryField) {
    auto scn = MakeScenario();
    scn->dmo(5) = FilledDaimyou();
    GSub_ClearDaimyou(*scn, 5);
    typDMO expected;
    expected.daimyouBushou = expected.gundan = expected.shiro = expected.retiredBushou = 0xFFFF;
    // These two daimyo numbers use 255 for none, while the references above use 0xFFFF. The two
    // markers must not be exchanged.
    expected.hostileDaimyou = expected.friendlyDaimyou = 255;
    // Among the extra fields only this one becomes 0xFFFF. The other two return to their default.
    expected.extra3 = 0xFFFF;
    EXPECT_EQ(scn->dmo(5), expected);
}

TEST(ClearRecord, CorpsGetsItsEmptyValuesAndTheEmptySlotByte) {
    auto scn = MakeScenario();
    scn->gnd(9) = FilledGundan();
    GSub_ClearGundan(*scn, 9);
    typGND expected;
    // The two links of a corps are emptied differently: the previous one becomes 0 and the next
    // one 0xFFFF.
    expected.prevGundan = 0;
    expected.nextGundan = expected.shiro = expected.leader = expected.daimyou = 0xFFFF;
    // The whole byte becomes 0xFF, which overwrites each bit field packed into it, the corps
    // number included.
    expected.postNumber = 0xFF;
    EXPECT_EQ(scn->gnd(9), expected);
}

TEST(ClearRecord, CastleKeepsItsPlaceAndOnlyTheTwoHomeBits) {
    auto scn = MakeScenario();
    scn->sro(214) = FilledShiro();
    GSub_ClearShiro(*scn, 214);
    // The expectation starts from the filled castle, so whatever is not changed below must be
    // kept, such as the name, province, title, troop quality and the two maximum values.
    typSRO expected = FilledShiro();
    expected.prevShiro = expected.nextShiro = expected.lord = expected.ronin = expected.gundan = 0xFFFF;
    expected.defense = 0;
    expected.kokudaka = 0;
    expected.commerce = 0;
    expected.population = 0;
    expected.peopleLoyalty = 0;
    expected.conscription = 0;
    // Only the two lowest bits go: 0xFF without 0x03 is 0xFC.
    expected.attributes = 0xFC;  // "本城" and "居城" cleared
    EXPECT_EQ(scn->sro(214), expected);
}

// A pair of daimyo has two cells, and friendship is kept in the one whose column number is higher
// than its row number. Row 3 therefore gets 5 from column 4 onwards and 0 in columns 1 to 3.
TEST(ClearRecord, DiplomacyRowGetsFriendshipFiveAboveTheDiagonal) {
    auto scn = MakeScenario();
    // The row starts at 9, so the expected zeros must have been written and cannot be left over.
    for (int c = 1; c <= kGaikouRows; ++c) scn->gko(3).cells(c) = 9;
    GSub_ClearGaikou(*scn, 3);
    for (int c = 1; c <= kGaikouRows; ++c) EXPECT_EQ(scn->gko(3).cells(c), c > 3 ? 5 : 0) << c;
    // The friendship of 2 and 3 is in row 2, which clearing row 3 does not touch. Emptying the
    // whole table takes a call for each row.
    EXPECT_EQ(scn->gko(2).cells(3), 0);
}

TEST(ClearRecord, GeneralGetsTheEmptyColumnInBothRecords) {
    auto scn = MakeScenario();
    scn->bso(532) = FilledBushou();
    GSub_ClearBushou(*scn, 532);
    EXPECT_EQ(scn->bso(532), ExpectedEmptyBushou());
    // EmptyBushou must agree with the clearing function, because both describe the same empty
    // general.
    EXPECT_EQ(EmptyBushou(), ExpectedEmptyBushou());
}

TEST(ClearRecord, AppearanceEntryGetsNoYearCastleOrDaimyoAndTheEmptyGeneral) {
    typTIK tik;
    tik.entries = {FilledEntry(), FilledEntry()};
    GSub_ClearTBushou(tik, 2);
    typTBS expected;
    expected.appearanceYear = 255;
    expected.appearanceShiro = expected.appearanceDaimyou = 0xFFFF;
    expected.general = ExpectedEmptyBushou();
    EXPECT_EQ(tik(2), expected);
    // Entry 1 has the same contents as entry 2 before the call, so an error in the index would
    // show here.
    EXPECT_EQ(tik(1), FilledEntry());
}

// A treasure keeps its name, category, picture and increase and loses its holder and flags. A
// court rank has only its holder cleared.
TEST(ClearRecord, TreasureLosesHolderAndEveryFlagCourtRankOnlyItsHolder) {
    auto scn = MakeScenario();
    typKAH kahou;
    kahou.name = {0x88A2, 1, 2, 3, 4, 5};
    kahou.extra12 = 6;
    kahou.category = 7;
    kahou.picture = 8;
    kahou.holder = 261;
    kahou.increase = 9;
    kahou.flags = 0xC3;
    scn->kah(120) = kahou;
    typKNI kanni;
    kanni.name = {0x88A2, 0, 0, 0, 0, 0};
    kanni.extra12 = 1;
    kanni.grade = 22;
    kanni.holder = 3;
    kanni.increase = 4;
    kanni.extra17 = 5;
    scn->kni(250) = kanni;

    GSub_ClearKahou(*scn, 120);
    GSub_ClearKanni(*scn, 250);

    // The local records become the expectation: they still hold the values stored earlier, and
    // only the fields that a clear writes are changed.
    kahou.holder = 0xFFFF;
    kahou.flags = 0;
    kanni.holder = 0xFFFF;
    EXPECT_EQ(scn->kah(120), kahou);
    EXPECT_EQ(scn->kni(250), kanni);
}

TEST(ClearRecord, ChangesNoOtherRecord) {
    auto scn = MakeScenario();
    scn->dmo(5) = FilledDaimyou();
    scn->gnd(1) = FilledGundan();
    scn->gnd(1).daimyou = 5;
    scn->bso(10) = FilledBushou();
    // The copy is made before the clear. Taking over the one cleared record afterwards leaves any
    // other difference visible in the comparison of the whole scenario.
    auto expected = std::make_unique<typSCN>(*scn);
    GSub_ClearDaimyou(*scn, 5);
    expected->dmo(5) = scn->dmo(5);
    EXPECT_TRUE(*scn == *expected);
    // The corps still names daimyo 5 after that daimyo is emptied. Clearing a record does not
    // follow or repair references to it.
    EXPECT_EQ(scn->gnd(1).daimyou, 5);
}

// Records are numbered from 1, so 0 is an error, as is a number past the end. For appearance
// entries the end is the current list length, here 2.
TEST(ClearRecord, NumberOutsideTheListIsAnError) {
    auto scn = MakeScenario();
    typTIK tik;
    tik.entries.resize(2);
    EXPECT_THROW(GSub_ClearDaimyou(*scn, 73), OrvelError);
    EXPECT_THROW(GSub_ClearShiro(*scn, 0), OrvelError);
    EXPECT_THROW(GSub_ClearTBushou(tik, 3), OrvelError);
}

TEST(ClearScenario, EmptiesEveryRecordAndKeepsPlacesNamesAndListLength) {
    auto scn = MakeScenario();
    // The head bytes are filled as well as the year and season, because the clear must reset the
    // last two and keep the first.
    scn->hed.headBytes.fill(0x42);
    scn->hed.startYear = 100;
    scn->hed.season = 2;
    scn->evt.eventFlags1 = 0xFF;
    scn->evt.eventFlags2 = 0x40;
    scn->evt.eventBytes = {1, 2, 3, 4};
    scn->evt.tbushouCount = 3;
    for (typDMO& d : scn->dmo) d = FilledDaimyou();
    for (typGND& g : scn->gnd) g = FilledGundan();
    for (typSRO& s : scn->sro) s = FilledShiro();
    for (typBSO& b : scn->bso) b = FilledBushou();
    for (typGKO& row : scn->gko) {
        for (std::uint8_t& cell : row.cells) cell = 3;
    }
    scn->kun(7).name = {0x8CA5, 0x8CA6, 0};
    scn->kun(7).shiro[0] = 12;
    for (typKAH& k : scn->kah) {
        k.name[0] = 0x88A2;
        k.holder = 1;
        k.flags = 0xC3;
    }
    for (typKNI& k : scn->kni) {
        k.holder = 1;
        k.grade = 9;
    }
    // The snapshot comes after filling and before the clear, so it holds the values that the kept
    // fields must still have.
    const auto original = std::make_unique<typSCN>(*scn);
    typTIK tik;
    tik.entries = {FilledEntry(), FilledEntry(), FilledEntry()};

    GSub_ClearScenario(*scn, tik);

    EXPECT_EQ(scn->hed.startYear, 0);
    EXPECT_EQ(scn->hed.season, 0);
    EXPECT_EQ(scn->hed.headBytes, original->hed.headBytes);
    EXPECT_EQ(scn->evt.eventFlags1, 0);
    EXPECT_EQ(scn->evt.eventFlags2, 0);
    EXPECT_EQ(scn->evt.eventBytes, original->evt.eventBytes);
    // The stored count drops to 0, yet the list itself keeps its three entries, each of them
    // emptied. The two numbers differ after a clear.
    EXPECT_EQ(scn->evt.tbushouCount, 0);
    // The assertions inside these loops end the test at the first bad record and print its number,
    // instead of failing for hundreds of them.
    for (int n = 1; n <= kBushouCount; ++n) ASSERT_EQ(scn->bso(n), ExpectedEmptyBushou()) << n;
    for (int n = 1; n <= kShiroCount; ++n) {
        ASSERT_EQ(scn->sro(n).gundan, 0xFFFF) << n;
        ASSERT_EQ(scn->sro(n).name, original->sro(n).name) << n;
        ASSERT_EQ(scn->sro(n).kuni, original->sro(n).kuni) << n;
    }
    for (int n = 1; n <= kDaimyouCount; ++n) ASSERT_EQ(scn->dmo(n).daimyouBushou, 0xFFFF) << n;
    for (int n = 1; n <= kGundanCount; ++n) ASSERT_EQ(scn->gnd(n).postNumber, 0xFF) << n;
    // For each pair x < y, the cell in row x holds friendship and becomes 5, while the mirrored
    // cell becomes 0. The diagonal, a daimyo with itself, is 0 too.
    for (int x = 1; x <= kGaikouRows; ++x) {
        for (int y = x + 1; y <= kGaikouRows; ++y) {
            ASSERT_EQ(scn->gko(x).cells(y), 5) << x << "," << y;  // friendship
            ASSERT_EQ(scn->gko(y).cells(x), 0) << y << "," << x;  // no alliance or marriage
        }
        ASSERT_EQ(scn->gko(x).cells(x), 0) << x;
    }
    // Provinces are compared as a whole, since clearing must not change their names or castle
    // lists.
    EXPECT_TRUE(scn->kun == original->kun);
    for (int n = 1; n <= kKahouCount; ++n) {
        ASSERT_EQ(scn->kah(n).holder, 0xFFFF) << n;
        ASSERT_EQ(scn->kah(n).flags, 0) << n;
        ASSERT_EQ(scn->kah(n).name, original->kah(n).name) << n;
    }
    for (int n = 1; n <= kKanniCount; ++n) {
        ASSERT_EQ(scn->kni(n).holder, 0xFFFF) << n;
        ASSERT_EQ(scn->kni(n).grade, 9) << n;
    }
    ASSERT_EQ(tik.count(), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(tik(k).appearanceYear, 255);
        EXPECT_EQ(tik(k).general, ExpectedEmptyBushou());
    }
}

// Each function clears the records with the given numbers and returns one item for each, with its
// new text. The caller can then update just those lines of the list.
TEST(ClearSelected, ClearsEachSelectedRecordAndNamesTheItemsToRelabel) {
    auto scn = MakeScenario();
    for (typBSO& b : scn->bso) b = FilledBushou();
    scn->dmo(2) = FilledDaimyou();
    // General 7 is filled and has a name, so the expected empty text can only come from the daimyo
    // losing the reference.
    scn->dmo(2).daimyouBushou = 7;
    scn->gnd(4) = FilledGundan();
    scn->gnd(4).leader = 7;
    typTIK tik;
    tik.entries = {FilledEntry(), FilledEntry(), FilledEntry()};
    const std::vector<int> generals{2, 5};
    const std::vector<int> daimyo{2};
    const std::vector<int> corps{4};
    const std::vector<int> entries{1, 3};

    const std::vector<ListItemText> emptied2And5{{2, ""}, {5, ""}};
    EXPECT_EQ(ClearSelectedBushou(*scn, generals), emptied2And5);
    EXPECT_EQ(scn->bso(2), ExpectedEmptyBushou());
    // General 3 lies between the two selected ones and must stay filled, which shows that single
    // numbers are cleared and not the range from 2 to 5.
    EXPECT_EQ(scn->bso(5), ExpectedEmptyBushou());
    EXPECT_EQ(scn->bso(3), FilledBushou());

    // The daimyo and corps lists show the (now absent) general's name.
    EXPECT_EQ(ClearSelectedDaimyou(*scn, daimyo), (std::vector<ListItemText>{{2, ""}}));
    EXPECT_EQ(ClearSelectedGundan(*scn, corps), (std::vector<ListItemText>{{4, ""}}));
    // Clearing the daimyo and the corps removes their links to general 7 and leaves the general's
    // own record alone.
    EXPECT_EQ(scn->bso(7), FilledBushou());

    const std::vector<ListItemText> emptied1And3{{1, ""}, {3, ""}};
    EXPECT_EQ(ClearSelectedTBushou(tik, entries), emptied1And3);
    EXPECT_EQ(tik(2), FilledEntry());
    EXPECT_EQ(tik(3).appearanceShiro, 0xFFFF);

    // An empty selection is allowed and gives no items to relabel.
    EXPECT_TRUE(ClearSelectedBushou(*scn, std::vector<int>{}).empty());
}

}  // namespace
}  // namespace orvel
