/*
 * Checks the texts that lists and pickers show for the records of a scenario, and the way back
 * from a line or a stored value to a number. A line is the record number in at least three digits,
 * " - " and the name, and the number can be read from that text again. The fixture builds a
 * scenario in which few daimyo and corps have a head, since their lines show the name of that
 * general. Renaming a general must therefore relabel the records he heads.
 */
#include "operations/list_lines.h"

#include <gtest/gtest.h>

#include "archive/error.h"
#include "archive/text.h"
#include "operations/ops_fixtures.h"

namespace orvel {
namespace {

// Stores a name as one code per slot. The size check must come before the copy, as more than N
// codes would run past the array; ASSERT_EQ leaves only this helper, so its caller goes on.
template <std::size_t N>
void SetCodes(std::array<std::int32_t, N>& name, const std::string& text) {
    std::string stored;
    const NameCodes codes = GFnc_ConvertStringVal(text, static_cast<int>(N), stored);
    ASSERT_EQ(codes.size(), N) << text;
    std::copy(codes.begin(), codes.end(), name.begin());
}

TEST(ListLineTest, NumberInAtLeastThreeDigits) {
    struct Case {
        int number;
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {1, "織田信長", "001 - 織田信長"}, {72, "", "072 - "},        {532, "武田信玄", "532 - 武田信玄"},
        {1000, "上杉謙信", "1000 - 上杉謙信"}, {0, "なし", kPickerNoneLine},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListLine(c.number, c.name), c.line) << c.number;
        EXPECT_EQ(LineNumber(c.line), c.number) << c.line;
    }
}

TEST(ListLineTest, LineWithoutLeadingDigitsHasNumberZero) {
    for (const char* line : {"", " - 織田信長", "なし"}) EXPECT_EQ(LineNumber(line), 0) << line;
}

TEST(ListLineTest, RelabelKeepsTheNumberPrefixInCharacters) {
    struct Case {
        const char* oldLine;
        const char* name;
        const char* line;
    };
    // The first six characters are kept, which is "005 - " for three digits, and a shorter line is
    // kept whole. The four-digit case needs seven, because cutting "1000 - " after six would lose
    // the space before the name.
    const Case cases[] = {
        {"005 - 武田信玄", "上杉謙信", "005 - 上杉謙信"},
        {"005 - 武田信玄", "", "005 - "},
        {"005 - ", "長宗我部元親", "005 - 長宗我部元親"},
        {"武田信玄上杉謙信", "！", "武田信玄上杉！"},  // six characters, not six bytes
        {"005", "北条", "005北条"},
        {"1000 - 織田信長", "上杉謙信", "1000 - 上杉謙信"},
    };
    for (const Case& c : cases) EXPECT_EQ(RelabelLine(c.oldLine, c.name), c.line) << c.oldLine;
}

class NameLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scn = test::MakeScenario();
        test::SetName(scn->bso(5), "長宗我部", "元親");
        test::SetName(scn->bso(9), "織田", "信長");
        // Empties the heads first, so that just the ones set below can yield names.
        for (typDMO& daimyou : scn->dmo) daimyou.daimyouBushou = kNone16;
        for (typGND& gundan : scn->gnd) gundan.leader = kNone16;
        scn->dmo(3).daimyouBushou = 5;
        // 533 is one past the last general, 532, and must give an empty name, not a read beyond
        // the records.
        scn->dmo(4).daimyouBushou = 533;
        scn->dmo(10).daimyouBushou = 5;
        scn->gnd(7).leader = 5;
        SetCodes(scn->sro(12).name, "清洲");
        SetCodes(scn->kun(74).name, "尾張");
        SetCodes(scn->kah(120).name, "九十九髪茄子");
        SetCodes(scn->kni(250).name, "従一位");
        tik = test::MakeTaggedList(3);
        test::SetName(tik(2).general, "上杉", "謙信");
    }

    std::unique_ptr<typSCN> scn;
    typTIK tik;
};

TEST_F(NameLinesTest, EveryListHasItsRecordsAndNames) {
    struct Case {
        NameList list;
        std::size_t size;
        std::size_t position;
        const char* line;
    };
    // position counts from 0 and record numbers from 1, so position 2 holds the line "003 - ".
    const Case cases[] = {
        {NameList::kDaimyou, 72, 2, "003 - 長宗我部元親"},   {NameList::kDaimyou, 72, 3, "004 - "},
        {NameList::kDaimyou, 72, 4, "005 - "},               {NameList::kGaikouFirst, 72, 9, "010 - 長宗我部元親"},
        {NameList::kGaikouSecond, 72, 2, "003 - 長宗我部元親"}, {NameList::kGundan, 214, 6, "007 - 長宗我部元親"},
        {NameList::kGundan, 214, 0, "001 - "},               {NameList::kShiro, 214, 11, "012 - 清洲"},
        {NameList::kKuni, 74, 73, "074 - 尾張"},             {NameList::kBushou, 532, 8, "009 - 織田信長"},
        {NameList::kTBushou, 3, 1, "002 - 上杉謙信"},        {NameList::kKahou, 120, 119, "120 - 九十九髪茄子"},
        {NameList::kKanni, 250, 249, "250 - 従一位"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = NameListLines(*scn, tik, c.list);
        ASSERT_EQ(lines.size(), c.size) << ListIndex(c.list);
        EXPECT_EQ(lines[c.position], c.line) << ListIndex(c.list);
    }
    EXPECT_THROW(NameListLines(*scn, tik, NameList{kNameListCount}), OrvelError);
    EXPECT_THROW(NameListLines(*scn, tik, NameList{-1}), OrvelError);
}

TEST_F(NameLinesTest, PickersStartWithNoneThenOneLinePerRecord) {
    struct Case {
        PickerKind kind;
        int count;
        std::size_t position;
        const char* line;
    };
    // The none line takes position 0, so position and record number agree here, and each count is
    // one above the number of records: 72 daimyo give 73 items.
    const Case cases[] = {
        {PickerKind::kDaimyou, 73, 3, "003 - 長宗我部元親"}, {PickerKind::kGundan, 215, 7, "007 - 長宗我部元親"},
        {PickerKind::kShiro, 215, 12, "012 - 清洲"},          {PickerKind::kKuni, 75, 74, "074 - 尾張"},
        {PickerKind::kBushou, 533, 5, "005 - 長宗我部元親"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = PickerLines(*scn, c.kind);
        EXPECT_EQ(PickerItemCount(c.kind), c.count);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(lines[0], kPickerNoneLine);
        EXPECT_EQ(lines[c.position], c.line);
    }
}

TEST(PickerPositionTest, ValuesThatAreNoEntrySelectNone) {
    struct Case {
        std::int32_t stored;
        int itemCount;
        int position;
    };
    // A stored number is its own position if it lies from 1 to itemCount - 1: with 75 items, 74 is
    // valid and 75 is not. Anything else, the none values and -1 included, falls back to 0.
    const Case cases[] = {
        {kNone16, 215, 0}, {kNone8, 75, 0}, {74, 75, 74}, {75, 75, 0},   {72, 73, 72},
        {73, 73, 0},       {0, 215, 0},     {532, 533, 532}, {533, 533, 0}, {-1, 533, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickerPosition(c.stored, c.itemCount), c.position) << c.stored << " of " << c.itemCount;
    }
}

TEST_F(NameLinesTest, RenamedGeneralRelabelsTheDaimyoAndCorpsHeHeads) {
    const Relabels relabels = BushouRelabels(*scn, 5);
    EXPECT_EQ(relabels.daimyou, (std::vector<ListItemText>{{3, "長宗我部元親"}, {10, "長宗我部元親"}}));
    EXPECT_EQ(relabels.gundan, (std::vector<ListItemText>{{7, "長宗我部元親"}}));

    EXPECT_EQ(BushouRelabels(*scn, 9), Relabels{});
    EXPECT_THROW(BushouRelabels(*scn, 0), OrvelError);
    // kNone16 must be refused, not searched for: the daimyo without a head store that very value
    // and would all match.
    EXPECT_THROW(BushouRelabels(*scn, kNone16), OrvelError);
}

TEST(DaimyouPostTest, CodesMapToItemsAndUnknownCodesShowNone) {
    for (int p = 0; p < static_cast<int>(kPostItems.size()); ++p) {
        EXPECT_EQ(DaimyouPostPosition(DaimyouPostCode(p)), p);
    }
    EXPECT_EQ(DaimyouPostCode(3), 4);    // 関東管領
    EXPECT_EQ(DaimyouPostCode(5), 10);   // 西国探題, not 16
    // 3 and 16 are codes of no item. Position 3 stores code 4, so a code must not be taken for a
    // position.
    EXPECT_EQ(DaimyouPostPosition(3), 0);
    EXPECT_EQ(DaimyouPostPosition(16), 0);
    EXPECT_THROW(DaimyouPostCode(8), OrvelError);
    EXPECT_THROW(DaimyouPostCode(-1), OrvelError);
}

}  // namespace
}  // namespace orvel
