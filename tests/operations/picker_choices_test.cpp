/*
 * Checks that a choice in a picker reaches the right field of the right records. A table pairs
 * each picker array and member with a setter for its field; the tests run the choice on one
 * scenario, apply the setter to a copy and compare the whole records, so a stray write shows up as
 * well. Further tests cover an empty selection, arguments out of range, and what ChooseBushou
 * returns: new texts for list lines and the effects of moving a treasure or court rank between
 * generals.
 */
#include "operations/picker_choices.h"

#include <gtest/gtest.h>

#include "archive/error.h"
#include "operations/ops_fixtures.h"

namespace orvel {
namespace {

// Names the Choose function that a table row or test case goes through; the member number only has
// a meaning together with it.
enum class Array { kDaimyou, kGundan, kShiro, kKuni, kBushou };

// Gives the five functions one signature so the tables can drive them. Provinces and generals need
// no appearance list, so tik is not passed on there. The result of ChooseBushou is dropped; the
// tests that need it call that function directly.
void Choose(Array array, typSCN& scn, typTIK& tik, int member, std::span<const int> selected, int position) {
    switch (array) {
        case Array::kDaimyou: ChooseDaimyou(scn, tik, member, selected, position); break;
        case Array::kGundan: ChooseGundan(scn, tik, member, selected, position); break;
        case Array::kShiro: ChooseShiro(scn, tik, member, selected, position); break;
        case Array::kKuni: ChooseKuni(scn, member, selected, position); break;
        case Array::kBushou: ChooseBushou(scn, member, selected, position); break;
    }
}

using Setter = void (*)(typSCN&, typTIK&, int n, std::int32_t value);

// One member of a picker array and the field its choice must store into.
struct Branch {
    // The array and member together select the code under test, while set below states
    // independently where the value has to land.
    Array array;
    int member;
    // Used only in failure messages, to tell which row of the table failed.
    const char* field;
    // What position 0 must store: kNone8 for fields written through Byte, kNone16 for the others.
    std::int32_t none;
    bool focusedOnly;  // the province slots take the focused province only
    // Writes the raw value into record or entry n. The lambdas in the table capture nothing, which
    // is what lets them convert to this plain function pointer.
    Setter set;
};

// Makes the narrowing to one byte explicit for the fields that are stored as bytes.
constexpr std::uint8_t Byte(std::int32_t v) { return static_cast<std::uint8_t>(v); }

// Members run from 0 without gaps in each array: 0 to 7 for daimyo, 0 to 3 for corps, 0 to 12 for
// castles, 0 for provinces and 0 to 6 for generals. The out-of-range test uses the next number
// after each, so a new member here needs that case moved too.
constexpr Branch kBranches[] = {
    {Array::kDaimyou, 0, "dmo.hostileDaimyou", kNone8, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.dmo(n).hostileDaimyou = Byte(v); }},
    {Array::kDaimyou, 1, "dmo.friendlyDaimyou", kNone8, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.dmo(n).friendlyDaimyou = Byte(v); }},
    {Array::kDaimyou, 2, "gnd.daimyou", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.gnd(n).daimyou = v; }},
    {Array::kDaimyou, 3, "bso.daimyou", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.bso(n).daimyou = v; }},
    {Array::kDaimyou, 4, "bso.betrayDaimyou", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.bso(n).betrayDaimyou = v; }},
    {Array::kDaimyou, 5, "tbs.appearanceDaimyou", kNone16, false,
     [](typSCN&, typTIK& t, int n, std::int32_t v) { t(n).appearanceDaimyou = v; }},
    {Array::kDaimyou, 6, "tbs.general.daimyou", kNone16, false,
     [](typSCN&, typTIK& t, int n, std::int32_t v) { t(n).general.daimyou = v; }},
    {Array::kDaimyou, 7, "tbs.general.betrayDaimyou", kNone16, false,
     [](typSCN&, typTIK& t, int n, std::int32_t v) { t(n).general.betrayDaimyou = v; }},
    {Array::kGundan, 0, "dmo.gundan", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.dmo(n).gundan = v; }},
    {Array::kGundan, 1, "sro.gundan", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.sro(n).gundan = v; }},
    {Array::kGundan, 2, "bso.gundan", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.bso(n).gundan = v; }},
    {Array::kGundan, 3, "tbs.general.gundan", kNone16, false,
     [](typSCN&, typTIK& t, int n, std::int32_t v) { t(n).general.gundan = v; }},
    {Array::kShiro, 0, "dmo.shiro", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.dmo(n).shiro = v; }},
    {Array::kShiro, 1, "gnd.shiro", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.gnd(n).shiro = v; }},
    {Array::kShiro, 2, "kun.shiro1", kNone8, true,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kun(n).shiro[0] = Byte(v); }},
    {Array::kShiro, 3, "kun.shiro2", kNone8, true,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kun(n).shiro[1] = Byte(v); }},
    {Array::kShiro, 4, "kun.shiro3", kNone8, true,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kun(n).shiro[2] = Byte(v); }},
    {Array::kShiro, 5, "kun.shiro4", kNone8, true,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kun(n).shiro[3] = Byte(v); }},
    {Array::kShiro, 6, "kun.shiro5", kNone8, true,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kun(n).shiro[4] = Byte(v); }},
    {Array::kShiro, 7, "kun.shiro6", kNone8, true,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kun(n).shiro[5] = Byte(v); }},
    {Array::kShiro, 8, "kun.shiro7", kNone8, true,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kun(n).shiro[6] = Byte(v); }},
    {Array::kShiro, 9, "kun.shiro8", kNone8, true,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kun(n).shiro[7] = Byte(v); }},
    {Array::kShiro, 10, "bso.shiro", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.bso(n).shiro = v; }},
    {Array::kShiro, 11, "tbs.appearanceShiro", kNone16, false,
     [](typSCN&, typTIK& t, int n, std::int32_t v) { t(n).appearanceShiro = v; }},
    {Array::kShiro, 12, "tbs.general.shiro", kNone16, false,
     [](typSCN&, typTIK& t, int n, std::int32_t v) { t(n).general.shiro = v; }},
    {Array::kKuni, 0, "sro.kuni", kNone8, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.sro(n).kuni = Byte(v); }},
    {Array::kBushou, 0, "dmo.daimyouBushou", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.dmo(n).daimyouBushou = v; }},
    {Array::kBushou, 1, "dmo.retiredBushou", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.dmo(n).retiredBushou = v; }},
    {Array::kBushou, 2, "gnd.leader", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.gnd(n).leader = v; }},
    {Array::kBushou, 3, "sro.lord", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.sro(n).lord = v; }},
    {Array::kBushou, 4, "sro.ronin", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.sro(n).ronin = v; }},
    // Nothing holds a value in the fixture, so the holder changes move none.
    {Array::kBushou, 5, "kah.holder", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kah(n).holder = v; }},
    {Array::kBushou, 6, "kni.holder", kNone16, false,
     [](typSCN& s, typTIK&, int n, std::int32_t v) { s.kni(n).holder = v; }},
};

// Differs from both selected record numbers, so storing a record number in place of the position
// would be noticed.
constexpr int kChosen = 7;
constexpr int kFirstSelected = 4;
// Also the length of the appearance list in the first test, so that entry 6 exists.
constexpr int kSecondSelected = 6;
const std::vector<int> kSelected{kFirstSelected, kSecondSelected};

// Every branch stores into its named field of every selected record, the one
// already holding the value included, and changes nothing else.
TEST(PickerChoiceTest, EveryBranchStoresOnlyItsFieldOfTheSelectedRecords) {
    for (const Branch& b : kBranches) {
        // Position 7 stores the number itself and position 0 stores the row's none value.
        for (const int position : {kChosen, 0}) {
            SCOPED_TRACE(std::string(b.field) + " position " + std::to_string(position));
            auto scn = test::MakeScenario();
            typTIK tik = test::MakeTaggedList(kSecondSelected);
            const std::int32_t value = position == 0 ? b.none : position;
            // Record 4 holds the value before the choice is made. A choice that toggled or skipped
            // equal values wrongly would then differ from the expected copy.
            b.set(*scn, tik, kFirstSelected, value);

            // Copied after the value is in record 4, so both sides start equal and only the choice
            // can separate them.
            auto expectedScn = std::make_unique<typSCN>(*scn);
            typTIK expectedTik = tik;
            for (int n : kSelected) {
                b.set(*expectedScn, expectedTik, n, value);
                // The focused record is the first of the selection. Record 4 already has the
                // value, so for these rows the comparison demands that record 6 stays as it was.
                if (b.focusedOnly) break;
            }

            Choose(b.array, *scn, tik, b.member, kSelected, position);
            EXPECT_TRUE(*scn == *expectedScn);
            EXPECT_TRUE(tik == expectedTik);
        }
    }
}

// Position 7 is valid for each array, so an empty selection has to pass quietly instead of
// throwing.
TEST(PickerChoiceTest, NothingSelectedStoresNothing) {
    for (const Branch& b : kBranches) {
        auto scn = test::MakeScenario();
        typTIK tik = test::MakeTaggedList(1);
        const auto before = std::make_unique<typSCN>(*scn);
        Choose(b.array, *scn, tik, b.member, {}, kChosen);
        EXPECT_TRUE(*scn == *before) << b.field;
    }
}

// Both the record numbers and the position are checked against their ranges, and the failure must
// leave the scenario and the list as they were.
TEST(PickerChoiceTest, OutOfRangeIsAnErrorBeforeAnythingIsStored) {
    struct Case {
        Array array;
        int member;
        std::vector<int> selected;
        int position;
    };
    // Row by row: a member outside its array, a position beyond the list or negative, then record
    // numbers that do not exist. In {2, 215} castle 2 is valid and 215 is not, so checking while
    // storing would already have changed castle 2. Entry 3 fails because the list built below has
    // two entries, and record 0 fails because numbering starts at 1.
    const Case cases[] = {
        {Array::kDaimyou, 8, {1}, 1},    {Array::kDaimyou, -1, {1}, 1},   {Array::kGundan, 4, {1}, 1},
        {Array::kShiro, 13, {1}, 1},     {Array::kKuni, 1, {1}, 1},       {Array::kBushou, 7, {1}, 1},
        {Array::kDaimyou, 0, {1}, 73},   {Array::kDaimyou, 0, {1}, -1},   {Array::kKuni, 0, {1}, 75},
        {Array::kBushou, 3, {1}, 533},   {Array::kGundan, 1, {2, 215}, 1}, {Array::kDaimyou, 0, {0}, 1},
        {Array::kShiro, 2, {75}, 1},     {Array::kDaimyou, 5, {1, 3}, 1}, {Array::kBushou, 5, {121}, 1},
    };
    for (const Case& c : cases) {
        auto scn = test::MakeScenario();
        typTIK tik = test::MakeTaggedList(2);
        const auto before = std::make_unique<typSCN>(*scn);
        const typTIK tikBefore = tik;
        EXPECT_THROW(Choose(c.array, *scn, tik, c.member, c.selected, c.position), OrvelError)
            << c.member << " at " << c.position;
        EXPECT_TRUE(*scn == *before);
        EXPECT_TRUE(tik == tikBefore);
    }
}

class BushouChoiceTest : public ::testing::Test {
protected:
    // General 5 gets a name so that relabelled lines have a text to show. The holders are set to
    // kNone16 because the all-zero scenario leaves 0 there, which is not the value for nobody.
    void SetUp() override {
        scn = test::MakeScenario();
        test::SetName(scn->bso(5), "長宗我部", "元親");
        for (typKAH& item : scn->kah) item.holder = kNone16;
        for (typKNI& rank : scn->kni) rank.holder = kNone16;
    }

    std::unique_ptr<typSCN> scn;
};

// Only members 0 and 2 change what a list line shows, since those lines carry the name of the
// daimyo's general or the corps leader. Each selected record gets its own item, in selection
// order.
TEST_F(BushouChoiceTest, NewDaimyoGeneralOrLeaderRelabelsTheSelectedLines) {
    const std::vector<int> daimyou{3, 9};
    const std::vector<int> gundan{7};
    BushouChoice choice = ChooseBushou(*scn, 0, daimyou, 5);
    EXPECT_EQ(choice.relabels.daimyou, (std::vector<ListItemText>{{3, "長宗我部元親"}, {9, "長宗我部元親"}}));
    EXPECT_TRUE(choice.relabels.gundan.empty());

    choice = ChooseBushou(*scn, 2, gundan, 5);
    EXPECT_EQ(choice.relabels.gundan, (std::vector<ListItemText>{{7, "長宗我部元親"}}));
    EXPECT_TRUE(choice.relabels.daimyou.empty());
    EXPECT_EQ(scn->gnd(7).leader, 5);

    // Choosing nobody still returns an item, with an empty text, so the old name is replaced on
    // the line.
    choice = ChooseBushou(*scn, 2, gundan, 0);
    EXPECT_EQ(choice.relabels.gundan, (std::vector<ListItemText>{{7, ""}}));

    // Retired general, lord and ronin do not appear in the line texts, so nothing is relabelled.
    for (int member : {1, 3, 4}) {
        choice = ChooseBushou(*scn, member, gundan, 5);
        EXPECT_EQ(choice.relabels, Relabels{}) << member;
    }
}

// The talents already include the increases of the treasures held at the start: 5 in general 10's
// 60 and 3 in general 20's 50.
TEST_F(BushouChoiceTest, TreasureHolderChangeMovesTheValue) {
    constexpr int kA = 10;
    constexpr int kB = 20;
    scn->bso(kA).politicsTalent = 60;
    scn->bso(kB).politicsTalent = 50;
    scn->kah(1) = typKAH{.category = 3, .holder = kA, .increase = 5};
    scn->kah(2) = typKAH{.category = 1, .holder = kB, .increase = 3};

    const std::vector<int> treasure{1};
    const BushouChoice choice = ChooseBushou(*scn, 5, treasure, kB);
    EXPECT_EQ(scn->kah(1).holder, kB);
    EXPECT_EQ(scn->bso(kA).politicsTalent, 55);
    // Not 55: 50 - 3 + 5 = 52, so the larger increase takes the place of the 3 from treasure 2 and
    // is not added to it.
    EXPECT_EQ(scn->bso(kB).politicsTalent, 52);
    EXPECT_EQ(choice.holder.changed, treasure);
    // Both the general who lost the treasure and the one who got it are reported.
    EXPECT_EQ(choice.holder.generals, (std::vector<int>{kA, kB}));
    EXPECT_EQ(choice.relabels, Relabels{});
}

// Position 0 stores kNone16 and removes the increase from the old holder, 70 - 6 = 64. With no new
// holder, the result names that one general.
TEST_F(BushouChoiceTest, CourtRankToNobodyTakesTheValueBack) {
    constexpr int kA = 10;
    scn->bso(kA).charisma = 70;
    scn->kni(4) = typKNI{.holder = kA, .increase = 6};

    const std::vector<int> rank{4};
    const BushouChoice choice = ChooseBushou(*scn, 6, rank, 0);
    EXPECT_EQ(scn->kni(4).holder, kNone16);
    EXPECT_EQ(scn->bso(kA).charisma, 64);
    EXPECT_EQ(choice.holder.generals, (std::vector<int>{kA}));
}

}  // namespace
}  // namespace orvel
