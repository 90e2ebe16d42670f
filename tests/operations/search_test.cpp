/*
 * Checks the search for generals, both in a scenario and in an appearance list. A test fills a set
 * of optional conditions, runs GFnc_SearchBushou and compares the returned record numbers, which
 * come in ascending order. Conditions left unset do not restrict the result, set ones must hold
 * together, and a record without a name is never found. The helpers that turn picker positions
 * into conditions and results into display lines are tested along the way.
 */
#include "operations/search.h"

#include <gtest/gtest.h>

#include "archive/error.h"
#include "operations/ops_fixtures.h"
#include "scenario/bit_fields.h"

namespace orvel {
namespace {

using test::MakeScenario;
using test::SetName;

// Each test gets a fresh scenario and empty conditions. Within a test the conditions persist from
// one search to the next, so a loop has to reset or overwrite what it set before.
class SearchTest : public ::testing::Test {
protected:
    // Generals 1..6 carry names; every other general is unnamed.
    void SetUp() override {
        scn = MakeScenario();
        for (int j = 1; j <= 6; ++j) SetName(scn->bso(j), "織田", "信長");
    }

    // Reads the conditions as they are at the time of the call, so tests change them and simply
    // search again.
    std::vector<int> Search() const { return GFnc_SearchBushou(conditions, *scn); }

    std::unique_ptr<typSCN> scn;
    SearchConditions conditions;
};

TEST_F(SearchTest, NoConditionsFindsEveryNamedGeneralInNumberOrder) {
    SetName(scn->bso(532), "", "太郎");  // a given name alone is a name
    SetName(scn->bso(300), "徳川", "");
    EXPECT_EQ(Search(), (std::vector<int>{1, 2, 3, 4, 5, 6, 300, 532}));
}

TEST_F(SearchTest, UnnamedGeneralsNeverMatchEvenWhenEverythingElseDoes) {
    // This is the number 0 itself, not a picker position. It equals the field in all records here,
    // which leaves the missing name as the sole reason for exclusion.
    conditions.daimyou = 0;  // the unnamed generals all hold daimyou 0
    EXPECT_EQ(Search(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(SearchTest, NamePartMatchesWithoutRegardToLetterCase) {
    SetName(scn->bso(2), "ａｂｃ", "太郎");
    SetName(scn->bso(3), "ＡＢ", "Ｃ次郎");  // the match spans family and given name
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // Family and given name are joined without a separator, so 田信 is found inside 織田信長. Generals 2
    // and 3 were renamed and drop out of those rows, and Ｃ太 matches only ａｂｃ太郎.
    const Case cases[] = {
        {"ＡＢＣ", {2, 3}},
        {"ｂｃ", {2, 3}},
        {"Ｃ太", {2}},
        {"信長", {1, 4, 5, 6}},
        {"田信", {1, 4, 5, 6}},
        {"豊臣", {}},
    };
    for (const Case& c : cases) {
        conditions.name = c.text;
        EXPECT_EQ(Search(), c.expected) << c.text;
    }
}

// Position 0 sets no condition, position 1 asks for kNone16, and a later position p asks for
// number p - 1. So castle 214 is found at position 215.
TEST_F(SearchTest, ReferencePickersDistinguishAnyNoneAndANumber) {
    scn->bso(1).daimyou = kNone16;
    scn->bso(2).daimyou = 1;
    scn->bso(3).daimyou = 2;
    scn->bso(4).gundan = kNone16;
    scn->bso(5).shiro = 214;
    struct Case {
        // A pointer to the member, so one loop can set a different condition for each row.
        std::optional<std::int32_t> SearchConditions::*field;
        int position;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {&SearchConditions::daimyou, 0, {1, 2, 3, 4, 5, 6}},
        {&SearchConditions::daimyou, 1, {1}},  // "000 - なし"
        {&SearchConditions::daimyou, 2, {2}},  // the item of daimyo 1
        {&SearchConditions::daimyou, 3, {3}},
        {&SearchConditions::gundan, 1, {4}},
        {&SearchConditions::shiro, 215, {5}},
    };
    for (const Case& c : cases) {
        // Without the reset, the condition of the previous row would still apply and narrow the
        // result.
        conditions = {};
        conditions.*c.field = SearchRefCondition(c.position);
        EXPECT_EQ(Search(), c.expected) << "position " << c.position;
    }
}

// The rank is the upper half and the status the lower, so 0x47 is rank 4 with status 7. Item
// positions lie one above the stored code: 3 means status 2 and 5 means rank 4.
TEST_F(SearchTest, StatusAndRankAreTheirOwnHalvesOfTheByte) {
    scn->bso(1).rankStatus = 0x42;  // rank 4 部将, status 2 現役
    scn->bso(2).rankStatus = 0x24;  // rank 2, status 4
    scn->bso(3).rankStatus = 0x47;
    conditions.status = SearchCodeCondition(3);  // "現役"
    EXPECT_EQ(Search(), (std::vector<int>{1}));
    // Otherwise general 3, whose status is 7, would be missing from the search by rank.
    conditions.status.reset();
    conditions.rank = SearchCodeCondition(5);  // "部将"
    EXPECT_EQ(Search(), (std::vector<int>{1, 3}));
    EXPECT_EQ(std::string(kSearchStatusItems[3]), "現役");
    EXPECT_EQ(std::string(kSearchRankItems[5]), "部将");
}

TEST_F(SearchTest, FaceNumberAndLineageMustBeEqual) {
    scn->bso(2).faceNo = 700;
    scn->bso(3).lineage = 12;
    conditions.faceNo = 700;
    EXPECT_EQ(Search(), (std::vector<int>{2}));
    conditions.faceNo.reset();
    conditions.lineage = 12;
    EXPECT_EQ(Search(), (std::vector<int>{3}));
    conditions.lineage = 300;  // out of the byte's range: nothing, not a failure
    EXPECT_TRUE(Search().empty());
}

TEST_F(SearchTest, ComparedValuesUseTheirOperatorStrictly) {
    // Values just below, at and just above 100, plus both ends of the byte. 255 must count as
    // greater, which fails if the byte is read as signed.
    const std::uint8_t talents[] = {99, 100, 101, 255, 100, 0};
    for (int j = 1; j <= 6; ++j) scn->bso(j).politicsTalent = talents[j - 1];
    struct Case {
        SearchCompareOp op;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {kCompareEqual, {2, 5}},
        {kCompareGreater, {3, 4}},
        {kCompareLess, {1, 6}},
    };
    for (const Case& c : cases) {
        conditions.compare(kSearchPoliticsTalent) = SearchCompare{c.op, 100};
        EXPECT_EQ(Search(), c.expected) << "operator " << c.op;
    }
}

// General i + 1 has 50 in the field of box i and 0 in the other three, so a box that reads the
// wrong field finds someone else.
TEST_F(SearchTest, EachComparedBoxReadsItsOwnField) {
    scn->bso(1).warTalent = 50;
    scn->bso(2).intellectTalent = 50;
    scn->bso(3).charisma = 50;
    scn->bso(4).ambition = 50;
    const int boxes[] = {kSearchWarTalent, kSearchIntellectTalent, kSearchCharisma, kSearchAmbition};
    for (int i = 0; i < 4; ++i) {
        conditions = {};
        conditions.compare(boxes[i]) = SearchCompare{kCompareEqual, 50};
        EXPECT_EQ(Search(), (std::vector<int>{i + 1})) << "box " << boxes[i];
    }
    // Numbers 1 and 9 belong to no comparison box and must throw instead of reaching some other
    // storage.
    EXPECT_THROW(conditions.compare(1), OrvelError);
    EXPECT_THROW(conditions.compare(9), OrvelError);
}

// The stored byte counts from 1454: 46 + 1454 = 1500 and 255 + 1454 = 1709. The sum has to be
// formed in a type wider than the byte.
TEST_F(SearchTest, BirthYearIsComparedAsTheYear) {
    scn->bso(1).birthYear = 46;  // 1500
    scn->bso(2).birthYear = 47;
    scn->bso(3).birthYear = 255;  // 1709
    conditions.compare(kSearchBirthYear) = SearchCompare{kCompareEqual, 1500};
    EXPECT_EQ(Search(), (std::vector<int>{1}));
    conditions.compare(kSearchBirthYear) = SearchCompare{kCompareGreater, 1708};
    EXPECT_EQ(Search(), (std::vector<int>{3}));
}

// A general's record has no appearance year, so this condition is ignored and all six named
// generals remain.
TEST_F(SearchTest, AppearanceYearNeverAppliesToTheGeneralSearch) {
    conditions.compare(kSearchAppearanceYear) = SearchCompare{kCompareEqual, 1600};
    EXPECT_EQ(Search(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// Checkbox 0 is the bit 0x80 and checkbox 6 is 0x02. Having further skills does no harm, as
// general 4 with 0xFF shows, but having one of the two is not enough.
TEST_F(SearchTest, AllCheckedSkillsAreRequired) {
    scn->bso(1).skills = 0x80 | 0x02;  // 挑発 and 暗殺
    scn->bso(2).skills = 0x80;
    scn->bso(3).skills = 0x02;
    scn->bso(4).skills = 0xFF;
    conditions.skills[0] = true;  // 挑発
    conditions.skills[6] = true;  // 暗殺
    EXPECT_EQ(Search(), (std::vector<int>{1, 4}));
}

TEST_F(SearchTest, AptitudeGroupsMatchTheLowestCheckedGrade) {
    using namespace bso_bits;
    SetBits(scn->bso(1).aptitudes, kPoliticsApt, 2);
    SetBits(scn->bso(2).aptitudes, kPoliticsApt, 1);
    SetBits(scn->bso(3).aptitudes, kWarApt, 2);
    SetBits(scn->bso(3).aptitudes, kIntellectApt, 1);
    // The bits 6 and 8 are set, which read from bit 6 upward give binary 101, or 5.
    scn->bso(4).unitApt = 0x0140;  // gunApt 5 across both bytes
    SetWordBits(scn->bso(5).unitApt, kNavyApt, 4);
    SetWordBits(scn->bso(6).unitApt, kCavalryApt, 3);
    SetWordBits(scn->bso(6).unitApt, kAshigaruApt, 1);

    // The index is the grade. With 1 and 2 checked, only grade 1 is searched, so general 1 with
    // grade 2 is not found.
    conditions.politicsApt = {false, true, true};  // B and A checked: B decides
    EXPECT_EQ(Search(), (std::vector<int>{2}));
    conditions = {};
    // Separate groups combine with and: general 1 has neither grade, and general 3 has both.
    conditions.warApt[2] = true;
    conditions.intellectApt[1] = true;
    EXPECT_EQ(Search(), (std::vector<int>{3}));
    conditions = {};
    conditions.gunApt[5] = true;
    EXPECT_EQ(Search(), (std::vector<int>{4}));
    conditions = {};
    conditions.navyApt[4] = true;
    EXPECT_EQ(Search(), (std::vector<int>{5}));
    conditions = {};
    conditions.cavalryApt[3] = true;
    conditions.ashigaruApt[1] = true;
    EXPECT_EQ(Search(), (std::vector<int>{6}));
}

// General 2 fails on the talent and general 4 on the daimyo, which leaves the one who meets both.
TEST_F(SearchTest, ConditionsCombineWithAnd) {
    scn->bso(2).daimyou = 5;
    scn->bso(3).daimyou = 5;
    scn->bso(3).politicsTalent = 90;
    scn->bso(4).politicsTalent = 90;
    conditions.daimyou = 5;
    conditions.compare(kSearchPoliticsTalent) = SearchCompare{kCompareGreater, 80};
    EXPECT_EQ(Search(), (std::vector<int>{3}));
}

// The results are entry positions starting at 1. Entry 4 has the year 146 + 1454 = 1600 but no
// name, so it is left out like an unnamed general.
TEST(SearchAppearanceListTest, GeneralConditionsApplyToTheEntrysGeneralAndTheYearToTheEntry) {
    typTIK tik;
    tik.entries.resize(4);
    for (int k = 1; k <= 4; ++k) SetName(tik(k).general, "島津", "義弘");
    tik(1).appearanceYear = 100;  // 1554
    tik(2).appearanceYear = 146;  // 1600
    tik(3).appearanceYear = 146;
    tik(3).general.birthYear = 100;
    // Replacing the whole general removes the name given in the loop above.
    tik(4).general = typBSO{};  // unnamed
    tik(4).appearanceYear = 146;

    SearchConditions conditions;
    conditions.compare(kSearchAppearanceYear) = SearchCompare{kCompareEqual, 1600};
    EXPECT_EQ(GFnc_SearchBushou(conditions, tik), (std::vector<int>{2, 3}));
    // Added to the year condition that is still set, so entry 3 must satisfy both.
    conditions.compare(kSearchBirthYear) = SearchCompare{kCompareEqual, 1554};
    EXPECT_EQ(GFnc_SearchBushou(conditions, tik), (std::vector<int>{3}));
    EXPECT_TRUE(GFnc_SearchBushou(conditions, typTIK{}).empty());
}

TEST(SearchResultLineTest, NumberInThreeDigitsThenTheName) {
    EXPECT_EQ(SearchResultLine(12, "織田信長"), "012 - 織田信長");
    // The separator stays even when there is no name, including its trailing space.
    EXPECT_EQ(SearchResultLine(532, ""), "532 - ");

    auto scn = MakeScenario();
    SetName(scn->bso(7), "武田", "信玄");
    // The lines show the given numbers with names looked up in the scenario, or in the list below,
    // where 2 is the entry's position.
    EXPECT_EQ(SearchResultLines({7}, *scn), (std::vector<std::string>{"007 - 武田信玄"}));
    typTIK tik;
    tik.entries.resize(2);
    SetName(tik(2).general, "上杉", "謙信");
    EXPECT_EQ(SearchResultLines({2}, tik), (std::vector<std::string>{"002 - 上杉謙信"}));
}

}  // namespace
}  // namespace orvel
