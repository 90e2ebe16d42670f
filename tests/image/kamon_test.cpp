#include "image/kamon.h"

#include <gtest/gtest.h>

#include "archive/error.h"

namespace orvel {
namespace {

// A file whose every entry is tagged in its first byte (plane 0 of the
// top-left group) with the entry's position in its range, so order shows.
Bytes TaggedKamonFile(std::size_t size) {
    Bytes file(size, 0);
    struct Range {
        std::size_t first;
        int count;
        std::size_t entry;
    };
    const Range ranges[] = {{0, 160, 96}, {15360, 160, 88}, {29440, 34, 96}, {32704, 16, 88}};
    for (const Range& range : ranges) {
        for (int n = 0; n < range.count; ++n) {
            const std::size_t at = range.first + range.entry * static_cast<std::size_t>(n);
            if (at < file.size()) file[at] = static_cast<std::uint8_t>(n);
        }
    }
    return file;
}

// The tag back from a decoded picture: plane 0 of the first 8 pixels.
int Tag(const N6Picture& picture) {
    int tag = 0;
    for (int x = 0; x < 8; ++x) tag = tag * 2 + (picture.at(x, 0) == kKamonPalette[1] ? 1 : 0);
    return tag;
}

TEST(KamonTest, FileOfTheUsedSizeLoadsEveryCrestInFileOrder) {
    clsN6IMG big, small;
    Bytes file = TaggedKamonFile(kKamonFileUsedSize);
    file.resize(kKamonFileUsedSize + 100, 0xFF);  // bytes behind the crests are ignored
    Sub_ReadKamon(file, big, small);

    ASSERT_EQ(big.Count(), kBigKamonCount);
    ASSERT_EQ(small.Count(), kSmallKamonCount);
    EXPECT_EQ(Tag(*big.Picture(0)), 0);
    EXPECT_EQ(Tag(*big.Picture(159)), 159);
    EXPECT_EQ(Tag(*big.Picture(160)), 0);   // first of the second big range
    EXPECT_EQ(Tag(*big.Picture(193)), 33);
    EXPECT_EQ(Tag(*small.Picture(159)), 159);
    EXPECT_EQ(Tag(*small.Picture(160)), 0);
    EXPECT_EQ(Tag(*small.Picture(175)), 15);
    EXPECT_EQ(small.Picture(0)->height, 11);
    EXPECT_EQ(big.Picture(193)->height, 16);
}

TEST(KamonTest, ShorterFileFailsNamingTheLoader) {
    clsN6IMG big, small;
    try {
        Sub_ReadKamon(TaggedKamonFile(kKamonFileUsedSize - 1), big, small);
        FAIL() << "a short file must fail";
    } catch (const OrvelError& error) {
        EXPECT_EQ(error.procedure(), "Sub_ReadKamon");
    }
    EXPECT_THROW(Sub_ReadKamon(Bytes{}, big, small), OrvelError);
}

TEST(KamonTest, SmallCrestOfACrestNumber) {
    struct Case {
        int crest;
        std::optional<int> small;
    };
    const Case cases[] = {
        {0, 0},   {159, 159}, {160, std::nullopt}, {165, std::nullopt}, {177, std::nullopt},
        {178, 160}, {193, 175}, {194, std::nullopt}, {255, std::nullopt}, {-1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SmallKamonIndex(c.crest), c.small) << c.crest;
}

}  // namespace
}  // namespace orvel
