/*
 * Round-trips one three-byte block through the LS11 codec, pinning the archive's size and chosen
 * bytes on the way.
 */
#include <gtest/gtest.h>

#include "archive/ls11.h"

namespace orvel {
namespace {

TEST(Ls11WorkedExample, ThreeBytesMakeA290ByteArchive) {
    clsLS11 codec;
    const Bytes archive = codec.EncodeLS11({Bytes{0x61, 0x62, 0x63}});
    // A wrong size must end the test here, because the checks below index up to byte 289.
    ASSERT_EQ(archive.size(), 290u);
    EXPECT_EQ(archive[16], 0x61);
    EXPECT_EQ(archive[17], 0x62);
    EXPECT_EQ(archive[18], 0x63);
    EXPECT_EQ(archive[19], 0x00);
    EXPECT_EQ(archive[288], 0x18);
    EXPECT_EQ(archive[289], 0x00);
    const auto blocks = codec.DecodeLS11(archive);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], (Bytes{0x61, 0x62, 0x63}));
}

}  // namespace
}  // namespace orvel
