/*
 * Checks a search that starts after the focused entry, runs to the end and then from the top down
 * to and including the focus, giving an index or nothing. Text and entries are compared without
 * regard to letter case, character width or hiragana against katakana, while voiced and unvoiced
 * kana stay distinct. The number prefix of an entry is skipped.
 */
#include "operations/list_search.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

const std::vector<std::string> kItems = {
    "001 - のぶなが",   // 0
    "002 - 武田信玄",   // 1
    "003 - ａｂｃ",     // 2
    "004 - ﾉﾌﾞﾀﾀﾞ",     // 3: half-width katakana
    "005 - 上杉謙信",   // 4
    "006 - かき",       // 5
    "007 - AB",         // 6
};

// focused is a zero-based index, with -1 for none; expected is the index found, or nullopt.
struct ListSearchCase {
    const char* name;
    int focused;
    const char* text;
    std::optional<int> expected;
};

class ListSearchTest : public ::testing::TestWithParam<ListSearchCase> {};

TEST_P(ListSearchTest, FindsTheNextMatchingEntry) {
    const ListSearchCase& c = GetParam();
    EXPECT_EQ(SearchList(kItems, c.focused, c.text), c.expected);
}

// With the focus on 4, 謙信 is sought in 5 and 6, then in 0 to 4, and so found at 4 itself.
// Half-width ﾌﾞ is two characters that must count as the single ぶ in the comparison.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListSearchTest,
    ::testing::Values(
        ListSearchCase{"KatakanaFindsHiragana", -1, "ノブ", 0},
        ListSearchCase{"HiraganaFindsHalfWidthKatakana", 0, "のぶただ", 3},
        ListSearchCase{"FullWidthUpperFindsFullWidthLower", -1, "ＡＢ", 2},
        ListSearchCase{"FullWidthFindsAscii", 2, "ＡＢ", 6},
        ListSearchCase{"AsciiFindsFullWidth", 6, "bc", 2},
        ListSearchCase{"VoicedNeverMatchesUnvoiced", -1, "がき", std::nullopt},
        ListSearchCase{"UnvoicedFindsItsKatakana", -1, "カキ", 5},
        ListSearchCase{"StartsAfterTheFocusedEntry", 1, "信", 4},
        ListSearchCase{"FocusedEntryItselfIsFoundLastInTheSecondPass", 4, "謙信", 4},
        ListSearchCase{"OnlyAboveTheFocusIsFoundInTheSecondPass", 5, "武田", 1},
        ListSearchCase{"FocusOnTheLastStartsAtTheFirst", 6, "の", 0},
        ListSearchCase{"NoFocusStartsAtTheFirst", -1, "信", 1},
        ListSearchCase{"FocusOutOfRangeStartsAtTheFirst", 99, "信", 1},
        ListSearchCase{"DigitsOfTheNumberPrefixFindNothing", -1, "00", std::nullopt},
        ListSearchCase{"TheSeparatorIsNotSearchedEither", -1, " - ", std::nullopt},
        ListSearchCase{"EmptyTextFindsNothing", -1, "", std::nullopt},
        ListSearchCase{"NoMatchAnywhere", 3, "豊臣", std::nullopt}),
    [](const ::testing::TestParamInfo<ListSearchCase>& info) { return std::string(info.param.name); });

TEST(ListSearchEdgeTest, ShortAndEmptyListsFindNothing) {
    EXPECT_EQ(SearchList({}, -1, "a"), std::nullopt);
    EXPECT_EQ(SearchList({"001"}, 0, "1"), std::nullopt);
    EXPECT_EQ(SearchList({"001 - "}, 0, "a"), std::nullopt);
}

TEST(ListSearchEdgeTest, PrefixIsCountedInCharactersNotBytes) {
    // A line whose first six characters are not ASCII still skips exactly six.
    EXPECT_EQ(SearchList({"一二三四五六七"}, -1, "七"), 0);
    // 六 is the sixth character and so part of the prefix. Skipping six bytes would pass over just
    // two of these three-byte characters and find it.
    EXPECT_EQ(SearchList({"一二三四五六七"}, -1, "六"), std::nullopt);
}

}  // namespace
}  // namespace orvel
