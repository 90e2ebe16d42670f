/*
 * Checks the drawn corps flags pixel by pixel, then the picture list filled from them. The first
 * test takes each flag apart into frame, field colours and cream numeral, and keeps its pixels to
 * show that no two flags are alike. The second compares the list's first and last entries with the
 * same drawing function and tries numbers outside the range.
 */
#include "image/gundan_flags.h"

#include <gtest/gtest.h>

#include <set>

#include "archive/error.h"

namespace orvel {
namespace {

constexpr std::uint32_t kBlack = PixelRGB(0, 0, 0);
constexpr std::uint32_t kCream = PixelRGB(239, 239, 207);

// The colours of the field (inside the frame) other than the numeral's.
std::set<std::uint32_t> FieldColours(const N6Picture& flag) {
    std::set<std::uint32_t> colours;
    // Coordinates 1 to 9 leave out the frame at 0 and 10, so black inside the field would count as
    // a field colour.
    for (int y = 1; y < 10; ++y) {
        for (int x = 1; x < 10; ++x) {
            if (flag.at(x, y) != kCream) colours.insert(flag.at(x, y));
        }
    }
    return colours;
}

TEST(GundanFlagTest, EachFlagHasABlackFrameItsFieldColoursAndACreamNumeral) {
    // Indexed by flag number, so the order matters; the last three flags have two field colours.
    const std::set<std::uint32_t> fields[kGundanFlagCount] = {
        {PixelRGB(191, 79, 0)},
        {PixelRGB(31, 79, 159)},
        {PixelRGB(0, 127, 63)},
        {PixelRGB(207, 143, 79)},
        {PixelRGB(95, 159, 175)},
        {PixelRGB(31, 79, 159), PixelRGB(191, 79, 0)},
        {PixelRGB(31, 79, 159), PixelRGB(0, 127, 63)},
        {PixelRGB(207, 143, 79), PixelRGB(0, 127, 63)},
    };
    std::set<std::vector<std::uint32_t>> distinct;
    for (int flag = 0; flag < kGundanFlagCount; ++flag) {
        const N6Picture picture = GundanFlagPicture(flag);
        ASSERT_EQ(picture.width, 11);
        ASSERT_EQ(picture.height, 11);
        // 11 x 11 pixels; a wrong size ends the test before any pixel is read.
        ASSERT_EQ(picture.pixels.size(), 121u);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(picture.at(i, 0), kBlack);
            EXPECT_EQ(picture.at(i, 10), kBlack);
            EXPECT_EQ(picture.at(0, i), kBlack);
            EXPECT_EQ(picture.at(10, i), kBlack);
        }
        EXPECT_EQ(FieldColours(picture), fields[flag]) << "flag " << flag;
        // FieldColours drops cream, so a missing numeral would show only in this count.
        int cream = 0;
        for (std::uint32_t pixel : picture.pixels) cream += pixel == kCream;
        EXPECT_GT(cream, 0) << "flag " << flag;
        distinct.insert(picture.pixels);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kGundanFlagCount));
}

TEST(GundanFlagTest, FlagsAreAddedInOrderAndOtherNumbersHaveNone) {
    clsN6IMG flags;
    Sub_SetGundanPic(flags);
    // Must stop here on a wrong count, since the pictures are dereferenced next.
    ASSERT_EQ(flags.Count(), kGundanFlagCount);
    EXPECT_EQ(flags.Picture(0)->pixels, GundanFlagPicture(0).pixels);
    EXPECT_EQ(flags.Picture(7)->pixels, GundanFlagPicture(7).pixels);
    EXPECT_EQ(flags.Picture(8), nullptr);
    EXPECT_THROW(GundanFlagPicture(8), OrvelError);
    EXPECT_THROW(GundanFlagPicture(-1), OrvelError);
}

}  // namespace
}  // namespace orvel
