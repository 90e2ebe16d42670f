/*
 * These tests feed hand-built byte arrays to the crest decoders and read the resulting pictures
 * back pixel by pixel. Each accepted crest or pixel array is appended to the image's list and read
 * back by its index from zero. The fixture puts a recording message sink in place of the global
 * one, so a rejected input is observed as a false return plus one recorded message. Inputs are
 * mostly zero with single bits set, which ties one bit of the file to one pixel of the picture.
 */
#include "image/n6img.h"

#include <gtest/gtest.h>

#include "archive/error.h"
#include "archive/messages.h"

namespace orvel {
namespace {

class N6ImgTest : public ::testing::Test {
protected:
    // The sink is global state, and the one installed here is a member of the fixture. TearDown
    // must put the previous one back before the fixture is destroyed, or the global pointer would
    // dangle.
    void SetUp() override { previous = SetMessageSink(&sink); }
    void TearDown() override { SetMessageSink(previous); }

    RecordingMessageSink sink;
    MessageSink* previous = nullptr;
    clsN6IMG image;
};

// Both crests go into the same image, so the second is found at index 1. Zero bits in the three
// planes give palette entry 0, and ones give 1 + 2 + 4 = 7.
TEST_F(N6ImgTest, BigCrestOfZeroBytesIsAllBlackAndOfOnesAllColourSeven) {
    ASSERT_TRUE(image.SetKamon_Big(Bytes(kBigKamonBytes, 0x00)));
    ASSERT_TRUE(image.SetKamon_Big(Bytes(kBigKamonBytes, 0xFF)));
    const N6Picture* black = image.Picture(0);
    const N6Picture* cream = image.Picture(1);
    ASSERT_NE(black, nullptr);
    ASSERT_NE(cream, nullptr);
    EXPECT_EQ(black->width, 16);
    EXPECT_EQ(black->height, 16);
    EXPECT_EQ(black->pixels, std::vector<std::uint32_t>(256, PixelRGB(0, 0, 0)));
    EXPECT_EQ(cream->pixels, std::vector<std::uint32_t>(256, PixelRGB(238, 238, 204)));
}

TEST_F(N6ImgTest, PixelOutsideThePictureIsRefusedNotTakenFromTheNextRow) {
    ASSERT_TRUE(image.SetKamon_Small(Bytes(kSmallKamonFileBytes, 0xFF)));
    const N6Picture& picture = *image.Picture(0);
    // The last valid pixel of a 16 by 11 small crest, so the limits themselves are still accepted.
    EXPECT_NO_THROW(picture.at(15, 10));
    struct Point {
        int x, y;
    };
    // With a plain y * 16 + x, (16, 0) would read index 16, the start of row 1, and (-1, 1) index
    // 15, the end of row 0. Both lie inside the pixel array, so x and y have to be checked
    // separately.
    for (const Point p : {Point{16, 0}, Point{-1, 1}, Point{0, 11}, Point{0, -1}, Point{16, 10}}) {
        EXPECT_THROW(picture.at(p.x, p.y), OrvelError) << p.x << ", " << p.y;
    }
    // The point (1, 1) is inside 2 by 2, but its index 3 is past the three stored pixels. The size
    // of the array counts as well as the width and height.
    const N6Picture inconsistent{2, 2, {1, 2, 3}};
    EXPECT_THROW(inconsistent.at(1, 1), OrvelError);
}

TEST_F(N6ImgTest, PlanesGiveTheColourIndexFromTheLeftmostBit) {
    struct Case {
        std::uint8_t plane0, plane1, plane2;
        int colour;
    };
    // Plane 0 adds 1 to the colour index, plane 1 adds 2 and plane 2 adds 4. Bit 0x80 belongs to
    // the leftmost of the 8 pixels.
    const Case cases[] = {{0x80, 0, 0, 1}, {0, 0x80, 0, 2}, {0, 0, 0x80, 4}, {0x80, 0x80, 0x80, 7}};
    for (const Case& c : cases) {
        Bytes crest(kBigKamonBytes, 0);
        crest[0] = c.plane0;
        crest[1] = c.plane1;
        crest[2] = c.plane2;
        clsN6IMG one;
        ASSERT_TRUE(one.SetKamon_Big(crest));
        const N6Picture& picture = *one.Picture(0);
        EXPECT_EQ(picture.at(0, 0), kKamonPalette[static_cast<std::size_t>(c.colour)]) << c.colour;
        // The other seven pixels of the group must stay at colour 0, which shows that one bit
        // reaches one pixel only.
        for (int x = 1; x < 8; ++x) EXPECT_EQ(picture.at(x, 0), kKamonPalette[0]) << x;
    }
}

// A group is three bytes, one per plane, and covers 8 pixels, so two groups make a row of 16.
// Group 3 therefore starts at byte 6, and the last of the 32 groups at byte 93.
TEST_F(N6ImgTest, GroupsRunLeftToRightThenDownTheRows) {
    Bytes crest(kBigKamonBytes, 0);
    crest[3] = 0x01;       // group 2: rightmost pixel of row 0
    crest[6 + 2] = 0x80;   // group 3: first pixel of row 1, plane 2
    crest[93 + 1] = 0x01;  // last group: bottom-right pixel, plane 1
    ASSERT_TRUE(image.SetKamon_Big(crest));
    const N6Picture& picture = *image.Picture(0);
    EXPECT_EQ(picture.at(15, 0), kKamonPalette[1]);
    EXPECT_EQ(picture.at(0, 1), kKamonPalette[4]);
    EXPECT_EQ(picture.at(15, 15), kKamonPalette[2]);
    EXPECT_EQ(picture.at(7, 0), kKamonPalette[0]);
}

// In the file a small crest has four bytes per group, and the fourth carries no plane. Two groups
// for each of 11 rows make 22 groups, so the last one starts at byte 84.
TEST_F(N6ImgTest, SmallCrestDropsEveryFourthByte) {
    Bytes entry(kSmallKamonFileBytes, 0);
    for (std::size_t i = 3; i < entry.size(); i += 4) entry[i] = 0xFF;  // the dropped bytes
    entry[4] = 0x80;                                                     // second group, plane 0
    entry[84 + 2] = 0x01;                                                // last group, plane 2
    ASSERT_TRUE(image.SetKamon_Small(entry));
    const N6Picture& picture = *image.Picture(0);
    EXPECT_EQ(picture.width, 16);
    EXPECT_EQ(picture.height, 11);
    EXPECT_EQ(picture.at(8, 0), kKamonPalette[1]);
    EXPECT_EQ(picture.at(15, 10), kKamonPalette[4]);
    // Counting over the whole picture catches a dropped byte that leaks into any pixel: only the
    // two bits set on purpose may show.
    int coloured = 0;
    for (std::uint32_t pixel : picture.pixels) coloured += pixel != kKamonPalette[0];
    EXPECT_EQ(coloured, 2);
}

TEST_F(N6ImgTest, PixelBytesAreBlueGreenRedZero) {
    // The second pixel has 0xFF in its top byte, and the expected bytes end in 0x00, so SetPicture
    // must clear that byte rather than keep it.
    const std::uint32_t pixels[] = {PixelRGB(0x11, 0x22, 0x33), 0xFF445566};
    ASSERT_TRUE(image.SetPicture(2, 1, pixels));
    const std::uint8_t* bytes = image.Picture(0)->bytes();
    const std::vector<std::uint8_t> expected = {0x33, 0x22, 0x11, 0x00, 0x66, 0x55, 0x44, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 8), expected);
}

TEST_F(N6ImgTest, ListIsEmptyUntilTheFirstPictureAndLastIndexCountsFromZero) {
    EXPECT_TRUE(image.IsListEmpty());
    // LastIndex is 0 for an empty list and also for a list of one picture. Only IsListEmpty or
    // Count tells the two apart.
    EXPECT_EQ(image.LastIndex(), 0);
    EXPECT_EQ(image.Count(), 0);
    EXPECT_EQ(image.Picture(0), nullptr);

    ASSERT_TRUE(image.SetKamon_Big(Bytes(kBigKamonBytes, 0)));
    EXPECT_FALSE(image.IsListEmpty());
    EXPECT_EQ(image.LastIndex(), 0);
    EXPECT_EQ(image.Count(), 1);

    ASSERT_TRUE(image.SetKamon_Big(Bytes(kBigKamonBytes, 0xFF)));
    EXPECT_EQ(image.LastIndex(), 1);
    EXPECT_EQ(image.Count(), 2);
    EXPECT_EQ(image.Picture(2), nullptr);
    EXPECT_EQ(image.Picture(-1), nullptr);
    EXPECT_EQ(image.palette(), kKamonPalette);
}

// A failing call must leave the list as it was and report exactly once. SetPicture reports itself
// as SetBitmap_Pal, so the name in the message differs from the method called.
TEST_F(N6ImgTest, FailuresShowTheBoxNamingTheProcedureAndAddNothing) {
    struct Case {
        bool (*add)(clsN6IMG&);
        const char* procedure;
    };
    const Case cases[] = {
        {[](clsN6IMG& i) { return i.SetKamon_Big(Bytes(kBigKamonBytes - 1, 0)); }, "SetKamon_Big"},
        {[](clsN6IMG& i) { return i.SetKamon_Small(Bytes(kSmallKamonFileBytes - 1, 0)); }, "SetKamon_Small"},
        {[](clsN6IMG& i) { return i.SetPicture(2, 2, std::vector<std::uint32_t>(3)); }, "SetBitmap_Pal"},
        {[](clsN6IMG& i) { return i.SetPicture(0, 0, {}); }, "SetBitmap_Pal"},
    };
    for (const Case& c : cases) {
        sink.messages.clear();
        // A new image for each case keeps the emptiness check independent of the cases before it.
        clsN6IMG fresh;
        EXPECT_FALSE(c.add(fresh)) << c.procedure;
        EXPECT_TRUE(fresh.IsListEmpty()) << c.procedure;
        ASSERT_EQ(sink.messages.size(), 1u) << c.procedure;
        EXPECT_EQ(sink.messages[0].title, kTitleUnexpected);
        EXPECT_EQ(sink.messages[0].kind, MessageKind::Critical);
        EXPECT_NE(sink.messages[0].text.find(kMsgUnexpected), std::string::npos);
        // The line breaks on both sides require the procedure name to stand on a line of its own,
        // not merely to occur somewhere in the text.
        EXPECT_NE(sink.messages[0].text.find(std::string("\n") + c.procedure + "\n"), std::string::npos)
            << sink.messages[0].text;
    }
}

}  // namespace
}  // namespace orvel
