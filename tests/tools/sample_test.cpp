/*
 * Builds the sample game in memory, writes it to a temporary folder, loads it back and checks the
 * loaded model for agreement between its records. SampleGameTest holds the built and the loaded
 * game for the whole suite, and its tests only read them. The Expect helpers take one scenario and
 * follow references between houses, corps, castles and generals in both directions, while
 * ExpectChain walks the linked lists that join members of one owner. Record numbers start at 1,
 * but scenarios are indexed from 0. Two separate tests cover the crest pictures and the
 * make-sample command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/game_folder.h"
#include "archive/text.h"
#include "command.h"
#include "image/kamon.h"
#include "operations/clearing.h"
#include "operations/relation.h"
#include "sample/sample_crests.h"
#include "sample/sample_game.h"
#include "scenario/bit_fields.h"
#include "scenario/names.h"
#include "support/test_paths.h"

namespace orvel {
namespace {

namespace fs = std::filesystem;

constexpr int kScenarios = 6;

// Status and rank share the packed field rankStatus, so both are read through bit ranges and
// cannot be compared with the raw field.
unsigned Status(const typBSO& g) { return GetBits(g.rankStatus, bso_bits::kStatus); }
unsigned Rank(const typBSO& g) { return GetBits(g.rankStatus, bso_bits::kRank); }
// Relies on the order of the status codes: daimyo, corps leader and active general lie at or below
// kStatusActive, while ronin, retired and princess lie above it.
bool IsServing(const typBSO& g) { return Status(g) <= kStatusActive; }
// Compares the whole record, so a slot with even one field changed from the empty pattern counts
// as used and must pass the checks for a general.
bool IsEmpty(const typBSO& g) { return g == EmptyBushou(); }
// This and the next three guards are asserted before a record number is followed, so a bad
// reference stops the helper with a message instead of being used as an index.
bool IsGeneral(int n) { return RecordList<typBSO, kBushouCount>::Contains(n); }
bool IsCastle(int n) { return RecordList<typSRO, kShiroCount>::Contains(n); }
bool IsCorps(int n) { return RecordList<typGND, kGundanCount>::Contains(n); }
bool IsKuni(int n) { return RecordList<typKUN, kKuniCount>::Contains(n); }
// A house slot is in use when it names a head general. The range test comes first, so a number
// outside the list, such as a missing owner, yields false without a lookup.
bool UsedDaimyou(const typSCN& scn, int d) {
    return RecordList<typDMO, kDaimyouCount>::Contains(d) && scn.dmo(d).daimyouBushou != kNone16;
}

// Returns the lowest slot with that full name, or 0 when there is none. Slots start at 1, so 0
// cannot be mistaken for a general, and the tests also use it to prove absence.
int FindBushou(const typSCN& scn, const std::string& name) {
    for (int n = 1; n <= kBushouCount; ++n) {
        if (GFnc_GetBushouName(scn, n) == name) return n;
    }
    return 0;
}

// Same result rule as FindBushou: the first matching slot, or 0 for no match.
int FindKahou(const typSCN& scn, const std::string& name) {
    for (int n = 1; n <= kKahouCount; ++n) {
        if (GFnc_GetKahouName(scn, n) == name) return n;
    }
    return 0;
}

// The daimyo general's name of the house holding castle `shiro`.
std::string OwnerOf(const typSCN& scn, int shiro) {
    // Ownership takes three steps: castle to corps, corps to house, house to its head general. A
    // castle with no corps stops at the first step and gives an empty name.
    const int corps = scn.sro(shiro).gundan;
    if (!IsCorps(corps)) return {};
    return GFnc_GetBushouName(scn, scn.dmo(scn.gnd(corps).daimyou).daimyouBushou);
}

// Houses are told apart by the head general's name, not by slot number, so counts can be compared
// between scenarios even if the house sits in another slot.
int CastlesOf(const typSCN& scn, const std::string& daimyouGeneral) {
    int count = 0;
    for (int s = 1; s <= kShiroCount; ++s) count += OwnerOf(scn, s) == daimyouGeneral ? 1 : 0;
    return count;
}

// The folder is written and read back once for the whole suite.
class SampleGameTest : public ::testing::Test {
protected:
    // The order matters: the folder must exist before it is written and be written before it is
    // loaded. Since loaded_ comes from the files, the tests that use Scn and Tik also cover saving
    // and loading.
    static void SetUpTestSuite() {
        built_ = new SampleGame(BuildSampleGame());
        dir_ = new test::TempDir;
        WriteSampleGame(dir_->path() / "game");
        loaded_ = new GameData(LoadGameData(dir_->path() / "game"));
    }
    // The suite owns these objects through plain static pointers, so they have to be deleted here.
    static void TearDownTestSuite() {
        delete loaded_;
        delete dir_;
        delete built_;
    }
    // Takes an index from 0, whereas failure traces print s + 1: Scn(1) is reported as scenario 2.
    // The record accessors on the result count from 1.
    static const typSCN& Scn(int s) { return loaded_->scn.at(static_cast<std::size_t>(s)); }
    static const typTIK& Tik(int s) { return loaded_->tik.at(static_cast<std::size_t>(s)); }
    static fs::path Folder() { return dir_->path() / "game"; }

    static SampleGame* built_;
    static test::TempDir* dir_;
    static GameData* loaded_;
};

SampleGame* SampleGameTest::built_ = nullptr;
test::TempDir* SampleGameTest::dir_ = nullptr;
GameData* SampleGameTest::loaded_ = nullptr;

// Checks repeatability twice: the models built in memory are compared first, then the files from
// two separate writes.
TEST_F(SampleGameTest, MakesTheSameBytesEveryTime) {
    const SampleGame again = BuildSampleGame();
    EXPECT_TRUE(again.scn == built_->scn);
    EXPECT_TRUE(again.tik == built_->tik);
    EXPECT_EQ(again.kamon, built_->kamon);

    test::TempDir other;
    WriteSampleGame(other.path());
    for (const char* file : {kSndataFile, kTaikiFile, kKamonFile}) {
        SCOPED_TRACE(file);
        const Bytes first = test::ReadTestFile(Folder() / file);
        // Two empty files would compare equal, so the first one must have content for the next
        // comparison to mean anything.
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(test::ReadTestFile(other.path() / file), first);
    }
}

// The scenarios and appearance lists are compared as loaded records, but the crest file is
// compared byte by byte with the built data.
TEST_F(SampleGameTest, FolderLoadsBackAsBuilt) {
    ASSERT_EQ(loaded_->scn.size(), static_cast<std::size_t>(kScenarios));
    ASSERT_EQ(loaded_->tik.size(), static_cast<std::size_t>(kScenarios));
    // The built model already has its chains rebuilt, so it is exactly what was saved.
    EXPECT_TRUE(loaded_->scn == built_->scn);
    EXPECT_TRUE(loaded_->tik == built_->tik);
    const Bytes kamon = test::ReadTestFile(Folder() / kKamonFile);
    EXPECT_EQ(kamon.size(), sample::kKamonFileSize);
    EXPECT_EQ(kamon, built_->kamon);
    // A fresh folder has no originals to keep.
    EXPECT_FALSE(fs::exists(Folder() / "sndata.n6p.bak"));
}

// Checks that each used house, its head general, its main corps and its castle all point at one
// another, and that unused slots are fully cleared. An ASSERT here leaves only this helper: the
// remaining houses of the scenario go unchecked, but the calling test goes on.
void ExpectDaimyouConsistent(const typSCN& scn) {
    std::set<int> crests;
    int used = 0;
    for (int d = 1; d <= kDaimyouCount; ++d) {
        const typDMO& dmo = scn.dmo(d);
        if (!UsedDaimyou(scn, d)) {
            // Clearing works in place, so it runs on a copy. If clearing changes nothing in the
            // record, the unused slot held no leftovers.
            typSCN cleared = scn;
            GSub_ClearDaimyou(cleared, d);
            EXPECT_TRUE(cleared.dmo(d) == dmo) << "daimyo slot " << d;
            continue;
        }
        ++used;
        SCOPED_TRACE("daimyo " + std::to_string(d));
        ASSERT_TRUE(IsGeneral(dmo.daimyouBushou));
        const typBSO& head = scn.bso(dmo.daimyouBushou);
        EXPECT_EQ(Status(head), kStatusDaimyou);
        EXPECT_EQ(Rank(head), 1u);
        EXPECT_EQ(head.daimyou, d);
        EXPECT_EQ(head.shiro, dmo.shiro);
        ASSERT_TRUE(IsCorps(dmo.gundan));
        EXPECT_EQ(scn.gnd(dmo.gundan).daimyou, d);
        // The head general leads the house's own corps in person, and the same corps must hold the
        // castle where he lives.
        EXPECT_EQ(scn.gnd(dmo.gundan).leader, dmo.daimyouBushou);
        ASSERT_TRUE(IsCastle(dmo.shiro));
        EXPECT_EQ(scn.sro(dmo.shiro).gundan, dmo.gundan);
        // A retired head is optional, but if one is named he must have the retired status and
        // still belong to this house.
        if (dmo.retiredBushou != kNone16) {
            EXPECT_EQ(Status(scn.bso(dmo.retiredBushou)), kStatusRetired);
            EXPECT_EQ(scn.bso(dmo.retiredBushou).daimyou, d);
        }
        EXPECT_LE(dmo.kamon, 193);
        // A house needs a crest that also exists in the small size; SmallKamonIndex gives no value
        // for the others.
        EXPECT_TRUE(SmallKamonIndex(dmo.kamon).has_value());
        // The insert reports false for a number already in the set, which is how two houses with
        // one crest are caught.
        EXPECT_TRUE(crests.insert(dmo.kamon).second) << "crest shared";
        EXPECT_LE(dmo.court, 100);
        EXPECT_LE(dmo.merchant2, 9);
        EXPECT_LE(dmo.merchant, 100);
    }
    EXPECT_GE(used, 24);
}

void ExpectCorpsConsistent(const typSCN& scn) {
    // Keyed by house and number together, because numbers need to be unique only within a house:
    // corps 1 of house 3 and corps 1 of house 4 may coexist, but a second corps 1 in house 3
    // fails.
    std::set<std::pair<int, unsigned>> numbers;
    for (int c = 1; c <= kGundanCount; ++c) {
        const typGND& gnd = scn.gnd(c);
        if (gnd.daimyou == kNone16) {
            typSCN cleared = scn;
            GSub_ClearGundan(cleared, c);
            // The chain links of an unused corps are whatever clearing left.
            EXPECT_TRUE(cleared.gnd(c) == gnd) << "corps slot " << c;
            continue;
        }
        SCOPED_TRACE("corps " + std::to_string(c));
        ASSERT_TRUE(UsedDaimyou(scn, gnd.daimyou));
        const unsigned number = GetBits(gnd.postNumber, gnd_bits::kNumber);
        EXPECT_GE(number, 1u);
        EXPECT_LE(number, 8u);
        EXPECT_TRUE(numbers.insert({gnd.daimyou, number}).second) << "corps number repeated";
        ASSERT_TRUE(IsGeneral(gnd.leader));
        const typBSO& leader = scn.bso(gnd.leader);
        // The head of a house who leads a corps keeps the daimyo status, so the expected status of
        // a leader depends on whether he is also the head.
        const bool isHead = gnd.leader == scn.dmo(gnd.daimyou).daimyouBushou;
        EXPECT_EQ(Status(leader), isHead ? kStatusDaimyou : kStatusCorpsLeader);
        EXPECT_EQ(leader.gundan, c);
        EXPECT_EQ(leader.daimyou, gnd.daimyou);
        EXPECT_EQ(leader.shiro, gnd.shiro);
        ASSERT_TRUE(IsCastle(gnd.shiro));
        EXPECT_EQ(scn.sro(gnd.shiro).gundan, c);
        EXPECT_LE(gnd.actionPoints, 200);
    }
}

void ExpectCastlesConsistent(const typSCN& scn) {
    for (int s = 1; s <= kShiroCount; ++s) {
        const typSRO& sro = scn.sro(s);
        SCOPED_TRACE("castle " + std::to_string(s));
        ASSERT_TRUE(IsKuni(sro.kuni));
        // The link is kept on both sides: the castle names its province, and the province's slot
        // list must contain the castle.
        const auto& slots = scn.kun(sro.kuni).shiro;
        EXPECT_NE(std::find(slots.begin(), slots.end(), s), slots.end()) << "not listed by its province";
        // A castle held by no corps must have no lord either. A held castle needs a lord who
        // serves, lives there and belongs to the same corps.
        if (sro.gundan == kNone16) {
            EXPECT_EQ(sro.lord, kNone16);
        } else {
            ASSERT_TRUE(IsCorps(sro.gundan));
            EXPECT_NE(scn.gnd(sro.gundan).daimyou, kNone16);
            ASSERT_TRUE(IsGeneral(sro.lord));
            const typBSO& lord = scn.bso(sro.lord);
            EXPECT_TRUE(IsServing(lord));
            EXPECT_EQ(lord.shiro, s);
            EXPECT_EQ(lord.gundan, sro.gundan);
        }
        // Outside the ownership branch on purpose of the rule: a castle may name a ronin whether
        // or not a corps holds it.
        if (sro.ronin != kNone16) {
            EXPECT_EQ(Status(scn.bso(sro.ronin)), kStatusRonin);
            EXPECT_EQ(scn.bso(sro.ronin).shiro, s);
        }
        EXPECT_LE(sro.kokudaka, 2550);
        // The maximum counts in tens of the current value: with maxKokudaka at 40, kokudaka may
        // reach 400, and 401 fails. Commerce below has no such factor.
        EXPECT_LE(sro.kokudaka, sro.maxKokudaka * 10);
        EXPECT_LE(sro.commerce, sro.maxCommerce);
        EXPECT_LE(sro.maxCommerce, 200);
        EXPECT_LE(sro.population, 9999);
        EXPECT_LE(sro.peopleLoyalty, 100);
        EXPECT_LE(sro.conscription, 9999);
        EXPECT_LE(sro.troopQuality, 2);
        EXPECT_LE(sro.title, 3);
    }
}

// Expects a used slot; the caller skips empty ones, which need not have the castle and name
// demanded here. The status then decides which links must be present.
void ExpectGeneralConsistent(const typSCN& scn, int n) {
    const typBSO& g = scn.bso(n);
    SCOPED_TRACE("general " + std::to_string(n) + " " + GFnc_GetBushouName(scn, n));
    const unsigned status = Status(g);
    ASSERT_TRUE(IsCastle(g.shiro));
    if (status <= kStatusActive) {
        ASSERT_TRUE(IsCorps(g.gundan));
        EXPECT_EQ(scn.sro(g.shiro).gundan, g.gundan) << "castle of another corps";
        EXPECT_EQ(scn.gnd(g.gundan).daimyou, g.daimyou) << "corps of another daimyo";
        const bool leads = scn.gnd(g.gundan).leader == n;
        // Comparing two truth values makes the rule work both ways: a general with daimyo status
        // must be the head of his house, and the head must have that status.
        EXPECT_EQ(status == kStatusDaimyou, scn.dmo(g.daimyou).daimyouBushou == n);
        // A head who leads his own corps gives false on both sides and passes. Any other leader
        // must have corps leader status, and nobody else may have it.
        EXPECT_EQ(status == kStatusCorpsLeader, leads && status != kStatusDaimyou);
    } else if (status == kStatusRonin) {
        // Ronin belong to no house or corps, yet the castle check above still applies to them,
        // since they stay somewhere.
        EXPECT_EQ(g.daimyou, kNone16);
        EXPECT_EQ(g.gundan, kNone16);
    } else {
        ASSERT_TRUE(status == kStatusRetired || status == kStatusPrincess);
        EXPECT_TRUE(UsedDaimyou(scn, g.daimyou));
        // Retired generals and princesses are not serving, but they still carry the corps that
        // holds their castle.
        EXPECT_EQ(scn.sro(g.shiro).gundan, g.gundan);
        EXPECT_EQ(g.sex, status == kStatusPrincess ? 1 : 0);
    }
    for (int talent : {g.politicsTalent, g.warTalent, g.intellectTalent, g.charisma, g.ambition}) {
        EXPECT_GE(talent, 1);
        EXPECT_LE(talent, 110);
    }
    for (int exp : {g.politicsExp, g.warExp, g.intellectExp}) EXPECT_LE(exp, 2000);
    EXPECT_LE(g.loyalty, 100);
    EXPECT_LE(g.merit, 999);
    EXPECT_LE(g.soldiers, 100);
    EXPECT_LE(g.troopLoyalty, 100);
    EXPECT_LE(g.troopType, 4);
    EXPECT_LE(g.thinking, 7);
    EXPECT_LE(Rank(g), 6u);
    EXPECT_LE(GetBits(g.occupationBits, bso_bits::kOccupation), 4u);
    // Both years are offsets from kYearBase. The comparison is strict, so in a scenario starting
    // in 1560 a birth in 1559 passes and one in 1560 fails.
    EXPECT_LT(g.birthYear + kYearBase, scn.hed.startYear + kYearBase);
    EXPECT_FALSE(GFnc_GetBushouName(scn, n).empty());
}

void ExpectItemsConsistent(const typSCN& scn) {
    // Accepts no holder, or a general whose slot is in use. The range test precedes the lookup, so
    // a bad number is rejected without being followed.
    auto heldByGeneral = [&](int holder) { return holder == kNone16 || (IsGeneral(holder) && !IsEmpty(scn.bso(holder))); };
    int held = 0;
    for (const typKAH& k : scn.kah) {
        EXPECT_FALSE(GFnc_ConvertValString(k.name).empty());
        EXPECT_LE(k.category, 23);
        EXPECT_LE(k.picture, 21);
        EXPECT_GE(k.increase, 1);
        EXPECT_LE(k.increase, 10);
        EXPECT_TRUE(heldByGeneral(k.holder));
        held += k.holder != kNone16 ? 1 : 0;
    }
    // With no held item at all, the holder checks in the loop above would pass without testing a
    // single link.
    EXPECT_GT(held, 0);
    for (const typKNI& k : scn.kni) {
        EXPECT_FALSE(GFnc_ConvertValString(k.name).empty());
        EXPECT_LE(k.grade, 22);
        EXPECT_GE(k.increase, 1);
        EXPECT_LE(k.increase, 10);
        EXPECT_TRUE(heldByGeneral(k.holder));
    }
}

// Treats the relations as a square table of houses whose two halves follow different rules, so a
// cell and its mirror are not expected to be equal.
void ExpectDiplomacyConsistent(const typSCN& scn) {
    int alliances = 0;
    for (int row = 1; row <= kGaikouRows; ++row) {
        for (int column = 1; column <= kGaikouRows; ++column) {
            const int cell = scn.gko(row).cells(column);
            EXPECT_LE(cell, 15);
            if (row == column) {
                EXPECT_EQ(cell, 0);
            }
            if (!UsedDaimyou(scn, row) || !UsedDaimyou(scn, column)) {
                // If either house is unused, the cell keeps its default: row 2, column 5 holds 5,
                // while row 5, column 2 holds 0. The diagonal also gives 0 here, in line with the
                // check above.
                EXPECT_EQ(cell, column > row ? 5 : 0);
            }
            // The lowest bit marks an alliance and is counted only below the diagonal, so houses 3
            // and 7 are read once, at row 7, column 3. The 5 in unused upper cells has that bit
            // set and would be counted wrongly.
            if (row > column) alliances += cell & 1;
        }
    }
    EXPECT_GT(alliances, 0);
}

TEST_F(SampleGameTest, ScenariosAreConsistentWithTheirOwnOwnership) {
    // Counts generals by status over all scenarios together, so a status may be absent from one
    // scenario but not from all.
    std::map<unsigned, int> statuses;
    for (int s = 0; s < kScenarios; ++s) {
        SCOPED_TRACE("scenario " + std::to_string(s + 1));
        const typSCN& scn = Scn(s);
        ExpectDaimyouConsistent(scn);
        ExpectCorpsConsistent(scn);
        ExpectCastlesConsistent(scn);
        for (int n = 1; n <= kBushouCount; ++n) {
            if (IsEmpty(scn.bso(n))) continue;
            ExpectGeneralConsistent(scn, n);
            ++statuses[Status(scn.bso(n))];
        }
        ExpectItemsConsistent(scn);
        ExpectDiplomacyConsistent(scn);
    }
    for (unsigned status : {kStatusDaimyou, kStatusCorpsLeader, kStatusActive, kStatusRetired, kStatusRonin, kStatusPrincess}) {
        // A status with no general would leave its branch in ExpectGeneralConsistent unexercised.
        // Looking up a missing key gives 0, which fails here.
        EXPECT_GT(statuses[status], 0) << "no general of status " << status;
    }
}

// The members of one owner form one chain: a single first member (previous
// link 0), next links that visit every member once, 0xFFFF after the last.
template <class Prev, class Next>
void ExpectChain(const std::vector<int>& members, Prev prev, Next next, int expectedFirst, const std::string& what) {
    // An owner without members has no chain, so expectedFirst is not compared either.
    if (members.empty()) return;
    SCOPED_TRACE(what);
    std::vector<int> firsts;
    for (int m : members) {
        if (prev(m) == 0) firsts.push_back(m);
    }
    // Two separate chains would give two first members and a closed ring would give none, so both
    // fail before the walk begins.
    ASSERT_EQ(firsts.size(), 1u);
    // An expectedFirst of 0 means that the caller has no particular first member in mind.
    if (expectedFirst) {
        EXPECT_EQ(firsts.front(), expectedFirst);
    }
    std::set<int> seen;
    int at = firsts.front();
    int before = 0;
    while (true) {
        ASSERT_NE(std::find(members.begin(), members.end(), at), members.end()) << "link leaves the chain at " << at;
        // Stopping at a repeated member also guarantees that the walk ends, because each step must
        // reach a new one from a finite list.
        ASSERT_TRUE(seen.insert(at).second) << "loop at " << at;
        // Checks the backward link against the member just left; for the first member that is 0.
        EXPECT_EQ(prev(at), before);
        if (next(at) == kNone16) break;
        before = at;
        at = next(at);
    }
    // Catches a chain that ends too early: if members are 4, 7 and 9 but 7 carries the end mark,
    // only 2 of 3 have been seen.
    EXPECT_EQ(seen.size(), members.size());
}

// Checks the chains at three levels: corps of a house, castles of a corps and generals of a
// castle. Members are collected from their owner fields, not from the links, so the walk is
// measured against an independent list.
TEST_F(SampleGameTest, ChainsAreConsistentAfterLoading) {
    for (int s = 0; s < kScenarios; ++s) {
        SCOPED_TRACE("scenario " + std::to_string(s + 1));
        const typSCN& scn = Scn(s);
        for (int d = 1; d <= kDaimyouCount; ++d) {
            std::vector<int> corps;
            for (int c = 1; c <= kGundanCount; ++c) {
                if (scn.gnd(c).daimyou == d) corps.push_back(c);
            }
            ExpectChain(corps, [&](int c) { return scn.gnd(c).prevGundan; }, [&](int c) { return scn.gnd(c).nextGundan; },
                        scn.dmo(d).gundan, "corps of daimyo " + std::to_string(d));
        }
        for (int c = 1; c <= kGundanCount; ++c) {
            std::vector<int> castles;
            for (int n = 1; n <= kShiroCount; ++n) {
                if (scn.sro(n).gundan == c) castles.push_back(n);
            }
            ExpectChain(castles, [&](int n) { return scn.sro(n).prevShiro; }, [&](int n) { return scn.sro(n).nextShiro; },
                        scn.gnd(c).shiro, "castles of corps " + std::to_string(c));
        }
        for (int castle = 1; castle <= kShiroCount; ++castle) {
            // These groups share the same two link fields but form separate chains, so each castle
            // can have up to three first members among its generals.
            std::vector<int> serving, retired, ronin;
            for (int n = 1; n <= kBushouCount; ++n) {
                const typBSO& g = scn.bso(n);
                if (g.shiro != castle) continue;
                const unsigned status = Status(g);
                if (status <= kStatusActive) {
                    serving.push_back(n);
                } else if (status == kStatusRetired) {
                    retired.push_back(n);
                } else if (status == kStatusRonin) {
                    ronin.push_back(n);
                } else {
                    // Princesses are in no chain.
                    EXPECT_EQ(g.prevGeneral, kNone16);
                    EXPECT_EQ(g.nextGeneral, kNone16);
                }
            }
            auto prev = [&](int n) { return scn.bso(n).prevGeneral; };
            auto next = [&](int n) { return scn.bso(n).nextGeneral; };
            const std::string where = " of castle " + std::to_string(castle);
            // The chain of serving generals must start with the castle's lord. A castle without a
            // lord passes 0, which drops that demand; the retired and ronin chains below do the
            // same.
            ExpectChain(serving, prev, next, scn.sro(castle).lord == kNone16 ? 0 : scn.sro(castle).lord, "serving" + where);
            ExpectChain(retired, prev, next, 0, "retired" + where);
            ExpectChain(ronin, prev, next, 0, "ronin" + where);
        }
        // Rebuilding once more changes nothing.
        typSCN rebuilt = scn;
        // Runs on a copy because it rewrites the links in place. An equal result shows that the
        // loaded links are already in the form the rebuild produces.
        Sub_UpdateRelation(rebuilt);
        EXPECT_TRUE(rebuilt == scn);
    }
}

// Checks generals who are due to appear after the start. The final comparison takes the 1534 and
// 1600 starts, since the scenarios are not in order of year: the fifth starts in 1546.
TEST_F(SampleGameTest, AppearanceListsBelongToTheirScenario) {
    for (int s = 0; s < kScenarios; ++s) {
        SCOPED_TRACE("scenario " + std::to_string(s + 1));
        const typSCN& scn = Scn(s);
        const typTIK& tik = Tik(s);
        EXPECT_GE(tik.count(), 1);
        // The number of entries is stored a second time in the scenario itself, and both must
        // agree.
        EXPECT_EQ(scn.evt.tbushouCount, tik.count());
        for (int k = 1; k <= tik.count(); ++k) {
            const typTBS& entry = tik(k);
            SCOPED_TRACE(GFnc_GetTBushouName(tik, k));
            EXPECT_GT(entry.appearanceYear, scn.hed.startYear);
            EXPECT_TRUE(IsCastle(entry.appearanceShiro));
            EXPECT_TRUE(entry.appearanceDaimyou == kNone16 || UsedDaimyou(scn, entry.appearanceDaimyou));
            EXPECT_EQ(Status(entry.general), kStatusNotAppeared);
            // The embedded general record repeats the castle and house of the entry around it, so
            // a change to one has to be made to the other.
            EXPECT_EQ(entry.general.shiro, entry.appearanceShiro);
            EXPECT_EQ(entry.general.daimyou, entry.appearanceDaimyou);
            EXPECT_FALSE(GFnc_GetTBushouName(tik, k).empty());
            // Nobody is both in the scenario and still to appear.
            EXPECT_EQ(FindBushou(scn, GFnc_GetTBushouName(tik, k)), 0);
        }
    }
    // The later the start, the fewer are still to come.
    EXPECT_GT(Tik(0).count(), Tik(5).count());
}

TEST_F(SampleGameTest, NamesDecodeToTheIntendedTexts) {
    const typSCN& scn = Scn(1);
    EXPECT_EQ(GFnc_GetShiroName(scn, 1), "二条");
    EXPECT_EQ(GFnc_GetShiroName(scn, 21), "清洲");
    EXPECT_EQ(GFnc_GetShiroName(scn, 38), "躑躅ヶ崎");
    EXPECT_EQ(GFnc_GetKuniName(scn, 1), "山城");
    EXPECT_EQ(GFnc_GetKuniName(scn, 9), "尾張");
    EXPECT_EQ(GFnc_GetKuniName(scn, 74), "蝦夷");
    EXPECT_EQ(scn.sro(21).kuni, 9);
    EXPECT_NE(FindKahou(scn, "九十九髪茄子"), 0);
    EXPECT_NE(FindKahou(scn, "へし切長谷部"), 0);
    EXPECT_EQ(GFnc_GetKanniName(scn, 1), "正一位");
    EXPECT_EQ(GFnc_GetKanniName(scn, 14), "従五位下");
    EXPECT_EQ(GFnc_GetKanniName(scn, kKanniCount), "伊予介");

    const int motochika = FindBushou(scn, "長宗我部元親");
    ASSERT_NE(motochika, 0);
    // The stored codes are compared as well as the decoded name, because another code sequence
    // with the same reading would pass the name lookup alone.
    EXPECT_EQ(scn.bso(motochika).familyName, kChousokabeCodes);
    const int chikayasu = FindBushou(Scn(2), "香宗我部親泰");
    ASSERT_NE(chikayasu, 0);
    EXPECT_EQ(Scn(2).bso(chikayasu).familyName, kKousokabeCodes);
    std::string family, given;
    // One call yields the joined name as its result and the two parts through the optional
    // pointers.
    EXPECT_EQ(GFnc_GetBushouName(scn, FindBushou(scn, "織田信長"), &family, &given), "織田信長");
    EXPECT_EQ(family, "織田");
    EXPECT_EQ(given, "信長");
}

TEST_F(SampleGameTest, ScenariosFollowTheirYears) {
    struct Start {
        int year;
        int season;
        const char* kiyosuLord;
    };
    const Start kStarts[kScenarios] = {
        {1534, 0, "織田信秀"}, {1560, 1, "織田信長"}, {1570, 1, "織田信長"},
        {1582, 1, "織田信長"}, {1546, 0, "織田信秀"}, {1600, 2, "福島正則"},
    };
    for (int s = 0; s < kScenarios; ++s) {
        SCOPED_TRACE("scenario " + std::to_string(s + 1));
        // The stored year is an offset, so the calendar year in the table is reduced by kYearBase
        // before comparing.
        EXPECT_EQ(Scn(s).hed.startYear, kStarts[s].year - kYearBase);
        EXPECT_EQ(Scn(s).hed.season, kStarts[s].season);
        // Castle 21 is 清洲, as the name test above confirms, so its owner's name shows which house
        // the scenario places there.
        EXPECT_EQ(OwnerOf(Scn(s), 21), kStarts[s].kiyosuLord);
    }
    // 織田 grows from one province to the centre of the realm.
    EXPECT_GT(CastlesOf(Scn(3), "織田信長"), 3 * CastlesOf(Scn(1), "織田信長"));
    EXPECT_EQ(FindBushou(Scn(0), "織田信長"), 0);
    EXPECT_EQ(FindBushou(Scn(5), "織田信長"), 0);

    // The same tea caddy is followed by name through two scenarios, as its holder changes between
    // the 1560 and 1570 starts.
    const int tsukumo = FindKahou(Scn(1), "九十九髪茄子");
    EXPECT_EQ(GFnc_GetBushouName(Scn(1), Scn(1).kah(tsukumo).holder), "松永久秀");
    EXPECT_EQ(GFnc_GetBushouName(Scn(2), Scn(2).kah(tsukumo).holder), "織田信長");
    const typKAH& hiragumo = Scn(3).kah(FindKahou(Scn(3), "平蜘蛛"));
    // A lost item needs both marks: no holder, and the lost flag set. The missing holder alone
    // would not tell it from an item nobody owns.
    EXPECT_EQ(hiragumo.holder, kNone16);
    EXPECT_EQ(GetBits(hiragumo.flags, kah_bits::kLostFlag), 1u);

    auto event = [](const typSCN& scn, int k) {
        // Events 1 to 8 are in the first flag field and later ones in the second, so event 10
        // below tests the second field.
        return GetBits(k <= 8 ? scn.evt.eventFlags1 : scn.evt.eventFlags2, evt_bits::Event(k)) == 1;
    };
    EXPECT_FALSE(event(Scn(0), 1));
    EXPECT_TRUE(event(Scn(3), 1));   // 安土城築城
    EXPECT_FALSE(event(Scn(3), 10));
    EXPECT_TRUE(event(Scn(5), 10));  // 大阪城築城
}

// Compares the decoded file with a fresh drawing of each crest, which covers the encoding and
// decoding of the pictures together.
TEST(SampleKamonTest, DecodesToTheDrawnCrests) {
    const Bytes file = sample::BuildSampleKamon();
    ASSERT_EQ(file.size(), sample::kKamonFileSize);
    clsN6IMG big;
    clsN6IMG small;
    Sub_ReadKamon(file, big, small);
    ASSERT_EQ(big.Count(), kBigKamonCount);
    ASSERT_EQ(small.Count(), kSmallKamonCount);

    std::set<Bytes> designs;
    for (int crest = 0; crest < kBigKamonCount; ++crest) {
        SCOPED_TRACE("crest " + std::to_string(crest));
        const sample::CrestPixels drawn = sample::DrawSampleCrest(crest, kBigKamonHeight);
        const N6Picture& picture = *big.Picture(crest);
        for (int y = 0; y < kBigKamonHeight; ++y) {
            for (int x = 0; x < kKamonWidth; ++x) {
                // The drawing holds palette indexes row by row, while the decoded picture holds
                // colours, so the index goes through kKamonPalette before the comparison.
                const std::uint8_t colour = drawn[static_cast<std::size_t>(y * kKamonWidth + x)];
                ASSERT_EQ(picture.at(x, y), kKamonPalette[colour]) << x << "," << y;
                // Every design is symmetric about its upright axis.
                ASSERT_EQ(colour, drawn[static_cast<std::size_t>(y * kKamonWidth + kKamonWidth - 1 - x)]);
            }
        }
        designs.insert(Bytes(drawn.begin(), drawn.end()));
    }
    // Some crests may look alike, but more than 150 must differ, so a drawing routine that ignores
    // the crest number fails.
    EXPECT_GT(designs.size(), 150u);

    for (int crest = 0; crest < kBigKamonCount; ++crest) {
        const std::optional<int> entry = SmallKamonIndex(crest);
        if (!entry) continue;
        SCOPED_TRACE("small crest of " + std::to_string(crest));
        // The mapping must work both ways: the entry found for a crest has to lead back to that
        // crest.
        EXPECT_EQ(sample::SmallEntryCrest(*entry), crest);
        const sample::CrestPixels drawn = sample::DrawSampleCrest(crest, kSmallKamonHeight);
        const N6Picture& picture = *small.Picture(*entry);
        for (int y = 0; y < kSmallKamonHeight; ++y) {
            for (int x = 0; x < sample::kSmallCrestSide; ++x) {
                // Rows of the small drawing are still kKamonWidth apart, although only the first
                // kSmallCrestSide columns are compared.
                ASSERT_EQ(picture.at(x, y), kKamonPalette[drawn[static_cast<std::size_t>(y * kKamonWidth + x)]]);
            }
        }
    }
    // The unused fourth byte of every small-crest group is written as 0.
    for (std::size_t offset : {std::size_t{15360}, std::size_t{32704}}) {
        // Visits every fourth byte from offset + 3 to offset + 87, which is 22 bytes a block; for
        // the first block these are 15363, 15367 and so on up to 15447.
        for (std::size_t i = offset + 3; i < offset + 88; i += 4) EXPECT_EQ(file[i], 0) << i;
    }
}

TEST(MakeSampleCommandTest, WritesTheFolderAndChecksItsArguments) {
    test::TempDir dir;
    std::ostringstream out, err;
    tool::CommandIo io{out, err};
    // Neither level of this path exists yet, so the command has to create the parent folder as
    // well.
    const fs::path target = dir.path() / "new" / "folder";
    EXPECT_EQ(tool::RunTool({"make-sample", target.string()}, io), tool::kExitOk);
    for (const char* file : {kSndataFile, kTaikiFile, kKamonFile}) EXPECT_TRUE(fs::is_regular_file(target / file)) << file;
    // A folder with game files in it is never written over.
    const auto kamonBefore = fs::last_write_time(target / kKamonFile);
    // Repeats the command that has just succeeded; now it must fail, and the unchanged write time
    // shows that the crest file was left alone.
    EXPECT_EQ(tool::RunTool({"make-sample", target.string()}, io), tool::kExitFailure);
    EXPECT_EQ(fs::last_write_time(target / kKamonFile), kamonBefore);
    // Too few or too many arguments give the usage code, which is distinct from the failure code
    // for a folder that is already filled.
    EXPECT_EQ(tool::RunTool({"make-sample"}, io), tool::kExitUsage);
    EXPECT_EQ(tool::RunTool({"make-sample", "a", "b"}, io), tool::kExitUsage);
    // The error stream collects the output of all the runs above, so this shows only that at least
    // one of them printed the usage line.
    EXPECT_NE(err.str().find("make-sample DIR"), std::string::npos);
}

}  // namespace
}  // namespace orvel
