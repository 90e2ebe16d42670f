/*
 * Checks how names are built from the character codes in records. The fixture fills a few records
 * directly, without a codec, and each test looks them up by number. Zero codes are left out, and a
 * number outside its list gives an empty text, not an error, so callers can pass a reference that
 * points to nothing.
 */
#include <gtest/gtest.h>

#include "scenario/names.h"

namespace orvel {
namespace {

class Names : public ::testing::Test {
protected:
    void SetUp() override {
        scn.sro(1).name = {0x88C0, 0x9379, 0, 0};      // 安土
        // Apart from castle 1, the filled records are the last of their lists, so a bound that is
        // one too low makes their names come back empty.
        scn.kun(74).name = {0x94F6, 0x92A3, 0};        // 尾張: last slot unused
        scn.kah(120).name = {0, 0x88A2, 0, 0, 0, 0};  // leading zero skipped
        scn.kni(250).name = {0x904D, 0, 0, 0, 0, 0x92B7};
        scn.bso(532).familyName = {0x9044, 0x9363, 0};  // 織田
        scn.bso(532).givenName = {0x904D, 0x92B7, 0};   // 信長
        // Two entries with only the second filled: number 1 is valid but has an empty name, and
        // number 3 is outside the list.
        tik.entries.resize(2);
        tik(2).general = scn.bso(532);
    }
    typSCN scn;
    typTIK tik;
};

TEST_F(Names, ZeroCodesAreSkippedWhereverTheyStand) {
    EXPECT_EQ(GFnc_GetShiroName(scn, 1), "安土");
    EXPECT_EQ(GFnc_GetKuniName(scn, 74), "尾張");
    EXPECT_EQ(GFnc_GetKahouName(scn, 120), "阿");
    EXPECT_EQ(GFnc_GetKanniName(scn, 250), "信長");
}

TEST_F(Names, GeneralNameJoinsFamilyAndGivenAndFillsTheParts) {
    // The starting texts show that both parts are replaced, not appended to.
    std::string family = "x";
    std::string given = "y";
    EXPECT_EQ(GFnc_GetBushouName(scn, 532, &family, &given), "織田信長");
    EXPECT_EQ(family, "織田");
    EXPECT_EQ(given, "信長");
    EXPECT_EQ(GFnc_GetTBushouName(tik, 2, &family, &given), "織田信長");
    EXPECT_EQ(GFnc_GetTBushouName(tik, 1), "");
}

TEST_F(Names, NumbersOutsideTheListGiveEmptyTexts) {
    // 215 is one past the last castle, and 65535 is what a 16-bit reference to nothing holds.
    for (int n : {0, -1, 215, 65535}) EXPECT_EQ(GFnc_GetShiroName(scn, n), "") << n;
    EXPECT_EQ(GFnc_GetKuniName(scn, 75), "");
    EXPECT_EQ(GFnc_GetKuniName(scn, 0), "");
    EXPECT_EQ(GFnc_GetKahouName(scn, 121), "");
    EXPECT_EQ(GFnc_GetKanniName(scn, 251), "");

    std::string family = "x";
    std::string given = "y";
    EXPECT_EQ(GFnc_GetBushouName(scn, 533, &family, &given), "");
    EXPECT_EQ(family, "");
    EXPECT_EQ(given, "");
    // The part must be cleared even when the number is bad, or a caller would keep the name of an
    // earlier lookup.
    family = "x";
    EXPECT_EQ(GFnc_GetTBushouName(tik, 3, &family), "");
    EXPECT_EQ(family, "");
}

}  // namespace
}  // namespace orvel
