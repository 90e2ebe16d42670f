/*
 * A small scenario of linked castles, corps and daimyo drives the checks of where map markers sit,
 * which ones are shown, which picture they carry and what a click selects. The link runs from
 * castle to corps to daimyo, and it may break at either step, which the functions report as an
 * absent value. Castles, corps and daimyo are numbered from 1, while crest and flag pictures are
 * numbered from 0. The functions return their results as values, so the tests need no window.
 */
#include "image/territory_map.h"

#include <gtest/gtest.h>

#include <memory>

#include "archive/error.h"
#include "scenario/bit_fields.h"

namespace orvel {
namespace {

// Castle 1 → corps 3 (number 4) → daimyo 2 (crest 178); castle 3 → corps 4
// (number 1) → daimyo 2; castle 2 has no corps; castle 4's corps 5 has no
// daimyo; castle 5 → corps 6 (number 9) → daimyo 3 (crest 165). Castles 1
// and 2 lie in province 5, castle 3 in province 6. Every other castle has no
// corps and no province.
class TerritoryMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        scn = std::make_unique<typSCN>();
        scn->sro(1).gundan = 3;
        scn->sro(2).gundan = kNone16;
        scn->sro(3).gundan = 4;
        scn->sro(4).gundan = 5;
        scn->sro(5).gundan = 6;
        scn->sro(1).kuni = 5;
        scn->sro(2).kuni = 5;
        scn->sro(3).kuni = 6;
        Corps(3, 2, 4);
        Corps(4, 2, 1);
        Corps(5, kNone16, 2);
        Corps(6, 3, 9);
        scn->dmo(2).kamon = 178;
        scn->dmo(3).kamon = 165;
    }

    // Links corps j to a daimyo, or to none when given kNone16. The corps number shares postNumber
    // with other data and is therefore written through its bit field.
    void Corps(int j, std::int32_t daimyou, unsigned number) {
        scn->gnd(j).daimyou = daimyou;
        SetBits(scn->gnd(j).postNumber, gnd_bits::kNumber, number);
    }

    // Turns a marker set into the ascending list of visible castle numbers, so that a failed
    // comparison prints castles rather than flags.
    static std::vector<int> Shown(const MarkerSet& markers) {
        std::vector<int> shown;
        for (int k = 1; k <= kShiroCount; ++k) {
            if (markers(k)) shown.push_back(k);
        }
        return shown;
    }

    std::unique_ptr<typSCN> scn;
};

// A pixel is 15 twips, and the division drops the remainder: 645 / 15 = 43, while 4540 / 15 =
// 302.67 gives 302.
TEST_F(TerritoryMapTest, MarkerPositionsAreTheDesignsTwipsAndWholePixels) {
    EXPECT_EQ(MarkerTwips(1), (MarkerPosition{645, 345}));
    EXPECT_EQ(MarkerTwips(16), (MarkerPosition{4540, 525}));
    EXPECT_EQ(MarkerTwips(214), (MarkerPosition{2745, 2385}));
    EXPECT_EQ(MarkerPixels(1), (MarkerPosition{43, 23}));
    EXPECT_EQ(MarkerPixels(16), (MarkerPosition{302, 35}));
    EXPECT_EQ(MarkerPixels(214), (MarkerPosition{183, 159}));
    // Each marker square must fit completely inside the map, or part of it could not be drawn or
    // clicked.
    for (int k = 1; k <= kShiroCount; ++k) {
        const MarkerPosition p = MarkerPixels(k);
        EXPECT_TRUE(p.left >= 0 && p.left + kMarkerSizePixels <= kMapWidthPixels) << k;
        EXPECT_TRUE(p.top >= 0 && p.top + kMarkerSizePixels <= kMapHeightPixels) << k;
    }
    // Castle numbers run from 1 to 214, and the first number beyond either end is an error.
    EXPECT_THROW(MarkerTwips(0), OrvelError);
    EXPECT_THROW(MarkerPixels(215), OrvelError);
}

TEST_F(TerritoryMapTest, OwnershipFollowsCastleCorpsDaimyo) {
    EXPECT_EQ(ShiroGundan(*scn, 1), 3);
    EXPECT_EQ(ShiroDaimyou(*scn, 1), 2);
    EXPECT_EQ(ShiroGundan(*scn, 2), std::nullopt);
    EXPECT_EQ(ShiroDaimyou(*scn, 2), std::nullopt);
    EXPECT_EQ(ShiroGundan(*scn, 4), 5);
    // Castle 4 does have corps 5, but that corps has no daimyo. The first step succeeds and the
    // second returns nothing.
    EXPECT_EQ(ShiroDaimyou(*scn, 4), std::nullopt);
    EXPECT_EQ(ShiroGundan(*scn, 200), std::nullopt);  // gundan 0 names no corps
}

TEST_F(TerritoryMapTest, CrestViewShowsTheOwnersSmallCrest) {
    // The small crests leave out some crest numbers, so the index is not the crest number: crest
    // 178 is small crest 178 - 18 = 160. Castles 1 and 3 belong to different corps of the same
    // daimyo and get the same picture.
    const MarkerPictures crests = OutImageMap(*scn, kViewDaimyou);
    EXPECT_EQ(crests(1), 160);  // crest 178
    EXPECT_EQ(crests(3), 160);
    EXPECT_EQ(crests(2), std::nullopt);  // no corps: stays blue
    EXPECT_EQ(crests(4), std::nullopt);  // corps without daimyo
    EXPECT_EQ(crests(5), std::nullopt);  // crest 165 has no small crest
    EXPECT_EQ(crests(100), std::nullopt);
}

// The flag index is the corps number minus one, so number 4 shows flag 3. Number 8 still has a
// flag and number 9 has none.
TEST_F(TerritoryMapTest, FlagViewShowsTheCorpsNumbersFlag) {
    const MarkerPictures flags = OutImageMap(*scn, kViewGundan);
    EXPECT_EQ(flags(1), 3);  // number 4
    EXPECT_EQ(flags(3), 0);  // number 1
    EXPECT_EQ(flags(2), std::nullopt);
    EXPECT_EQ(flags(4), std::nullopt);  // a corps without daimyo shows no flag either
    EXPECT_EQ(flags(5), std::nullopt);  // number 9
    SetBits(scn->gnd(6).postNumber, gnd_bits::kNumber, 8);
    // OutImageMap_GND is called directly here. The scenario was changed after flags was built, so
    // a new result is needed to see number 8.
    EXPECT_EQ(OutImageMap_GND(*scn)(5), 7);
}

// The selection holds one list of numbers for each name list, and the sub-tab decides which of
// them counts. All lists are filled at once, so reading the wrong one gives other castles than
// expected.
TEST_F(TerritoryMapTest, EachSubTabShowsTheMarkersOfItsSelection) {
    MapSelection selection;
    selection[ListIndex(NameList::kDaimyou)] = {2};
    selection[ListIndex(NameList::kGundan)] = {4, 5};
    selection[ListIndex(NameList::kShiro)] = {2, 7};
    selection[ListIndex(NameList::kKuni)] = {5};
    selection[ListIndex(NameList::kGaikouFirst)] = {3};
    selection[ListIndex(NameList::kGaikouSecond)] = {2};
    struct Case {
        DetailTab tab;
        std::vector<int> shown;
    };
    // Daimyo 2 owns castles 1 and 3, corps 4 and 5 hold castles 3 and 4, and province 5 contains
    // castles 1 and 2. Diplomacy joins both of its lists: daimyo 3 adds castle 5 to the two
    // castles of daimyo 2.
    const Case cases[] = {
        {kTabDaimyou, {1, 3}},
        {kTabGundan, {3, 4}},
        {kTabShiro, {2, 7}},
        {kTabKuni, {1, 2}},
        {kTabGaikou, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(MarkerVisibility(*scn, false, c.tab, selection)), c.shown) << "tab " << c.tab;
        // With the flag for all markers set, the 214 castles are shown whatever the tab or
        // selection. Without it, an empty selection shows none.
        EXPECT_EQ(Shown(MarkerVisibility(*scn, true, c.tab, selection)).size(), 214u) << "tab " << c.tab;
        EXPECT_TRUE(Shown(MarkerVisibility(*scn, false, c.tab, MapSelection{})).empty()) << "tab " << c.tab;
    }
    // A tab number outside the five sub-tabs is an error and not an empty map.
    EXPECT_THROW(MarkerVisibility(*scn, false, static_cast<DetailTab>(6), selection), OrvelError);
}

TEST_F(TerritoryMapTest, CastleWithoutCorpsIsShownOnlyByCastleProvinceAndAll) {
    EXPECT_FALSE(GSub_SelectDaimyou(*scn, {1, 2, 3})(2));
    // Castle 2 stores kNone16 as its corps. Selecting that same value must still not match,
    // because it marks the absence of a corps.
    EXPECT_FALSE(GSub_SelectGundan(*scn, {kNone16})(2));
    EXPECT_FALSE(GSub_SelectGaikou(*scn, {2}, {3})(2));
    EXPECT_TRUE(GSub_SelectShiro({2})(2));
    EXPECT_TRUE(GSub_SelectKuni(*scn, {5})(2));
    EXPECT_TRUE(AllMarkers()(2));
}

// Numbers out of range are skipped here without an exception, unlike in the position functions.
// Most castles of the fixture have province 0 and corps 0, so a plain comparison with a selected 0
// would show them.
TEST_F(TerritoryMapTest, SelectionNumbersThatNameNothingShowNothing) {
    EXPECT_TRUE(Shown(GSub_SelectShiro({0, 215})).empty());
    EXPECT_TRUE(Shown(GSub_SelectKuni(*scn, {0, 255})).empty());  // 0 and "none" are no province
    EXPECT_TRUE(Shown(GSub_SelectGundan(*scn, {0})).empty());
}

// The expected value holds the tab, the list to change, whether that list is cleared first, and
// the number to select. Ctrl turns the clearing off except in the province tab, and Shift picks
// the second diplomacy list. A castle without an owner still clears the list when Ctrl is up, and
// selects nothing.
TEST_F(TerritoryMapTest, ClickSelectsPerSubTabWithShiftAndCtrl) {
    struct Case {
        DetailTab tab;
        int castle;
        bool shift, ctrl;
        MapClick expected;
    };
    const Case cases[] = {
        {kTabDaimyou, 1, false, false, {kTabDaimyou, NameList::kDaimyou, true, 2}},
        {kTabDaimyou, 1, false, true, {kTabDaimyou, NameList::kDaimyou, false, 2}},
        {kTabDaimyou, 2, false, false, {kTabDaimyou, NameList::kDaimyou, true, std::nullopt}},  // clears, selects nothing
        {kTabDaimyou, 4, false, false, {kTabDaimyou, NameList::kDaimyou, true, std::nullopt}},
        {kTabGundan, 4, false, false, {kTabGundan, NameList::kGundan, true, 5}},
        {kTabGundan, 2, false, true, {kTabGundan, NameList::kGundan, false, std::nullopt}},
        {kTabShiro, 2, false, true, {kTabShiro, NameList::kShiro, false, 2}},
        {kTabKuni, 3, false, false, {kTabKuni, NameList::kKuni, true, 6}},
        {kTabKuni, 3, false, true, {kTabKuni, NameList::kKuni, true, 6}},  // Ctrl still replaces
        {kTabKuni, 9, false, false, {kTabKuni, NameList::kKuni, true, std::nullopt}},
        {kTabGaikou, 5, false, false, {kTabGaikou, NameList::kGaikouFirst, true, 3}},
        {kTabGaikou, 5, true, false, {kTabGaikou, NameList::kGaikouSecond, true, 3}},
        {kTabGaikou, 1, true, true, {kTabGaikou, NameList::kGaikouSecond, false, 2}},
        {kTabGaikou, 2, false, false, {kTabGaikou, NameList::kGaikouFirst, true, std::nullopt}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicShiroClick(*scn, c.tab, c.castle, c.shift, c.ctrl), c.expected)
            << "tab " << c.tab << " castle " << c.castle << " shift " << c.shift << " ctrl " << c.ctrl;
    }
    // Tab 0 and castle 215 are both just outside their ranges and raise an error.
    EXPECT_THROW(PicShiroClick(*scn, static_cast<DetailTab>(0), 1, false, false), OrvelError);
    EXPECT_THROW(PicShiroClick(*scn, kTabShiro, 215, false, false), OrvelError);
}

// A double click needs no scenario, because the castle's own number is what gets selected. It
// replaces the earlier selection and switches to the castle tab.
TEST_F(TerritoryMapTest, DoubleClickShowsTheCastleAloneInTheCastleSubTab) {
    EXPECT_EQ(PicShiroDblClick(9), (MapClick{kTabShiro, NameList::kShiro, true, 9}));
    EXPECT_THROW(PicShiroDblClick(0), OrvelError);
}

}  // namespace
}  // namespace orvel
