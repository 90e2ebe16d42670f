/*
 * Pins down the byte and bit helpers and the bounds-checked ByteReader and ByteWriter. The helpers
 * are compared with worked values and, for bit runs, with a plain loop over every byte and every
 * valid run. Reader and writer work over a small array, and each failing access must throw
 * OrvelError; the reader's errors must also carry the procedure name given at construction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "archive/bytes.h"
#include "archive/error.h"

namespace orvel {
namespace {

TEST(Bytes, GetDwordComposesLittleEndian) {
    EXPECT_EQ(GFnc_GetDword(0x34, 0x12, 0, 0), 0x1234u);
    EXPECT_EQ(GFnc_GetDword(0xA5, 0x8C, 0, 0), 0x8CA5u);
    EXPECT_EQ(GFnc_GetDword(0x78, 0x56, 0x34, 0x12), 0x12345678u);
    EXPECT_EQ(GFnc_GetDword(0xFF, 0xFF, 0xFF, 0xFF), 0xFFFFFFFFu) << "every byte unsigned";
}

TEST(Bytes, GetDwordByteSplitsAWord) {
    // 4660 is 0x1234, so the low byte is 0x34 and the high byte 0x12.
    EXPECT_EQ(GFnc_GetDwordByte(4660, 1), 0x34);
    EXPECT_EQ(GFnc_GetDwordByte(4660, 2), 0x12);
    EXPECT_EQ(GFnc_GetDwordByte(4660, 0), 0x12) << "any which but 1 is the high byte";
    EXPECT_EQ(GFnc_GetDwordByte(0xFFFF, 1), 0xFF);
    EXPECT_EQ(GFnc_GetDwordByte(0, 2), 0x00);
}

TEST(Bytes, GetDwordByteFailsOutsideAWordWhicheverByteIsAsked) {
    // -1 and 65536 are the nearest values outside a word. Both bytes are asked for, so a check
    // made for only one of them would show.
    for (const std::int32_t value : {-1, 65536, std::numeric_limits<std::int32_t>::max()}) {
        for (const int which : {1, 2}) {
            try {
                GFnc_GetDwordByte(value, which);
                ADD_FAILURE() << value << " accepted";
            } catch (const OrvelError& error) {
                EXPECT_EQ(error.procedure(), "GFnc_GetDwordByte");
            }
        }
    }
}

TEST(Bits, ExampleOfTheByteB4) {
    // 0xB4 is 1011 0100. Positions count from 1 at the top bit, so positions 3 to 5 hold 110,
    // which is 6. Putting 001 there gives 1000 1100, which is 0x8C.
    EXPECT_EQ(GFnc_GetMidBit(0xB4, 3, 3), 6);
    EXPECT_EQ(GFnc_SetMidBit(0xB4, 3, 3, 1), 0x8C);
}

TEST(Bits, EveryRunOfEveryByte) {
    for (int value = 0; value < 256; ++value) {
        const auto v = static_cast<std::uint8_t>(value);
        EXPECT_EQ(GFnc_GetMidBit(v, 1, 8), v);
        EXPECT_EQ(GFnc_SetMidBit(0x5A, 1, 8, v), v);
        for (int start = 1; start <= 9; ++start) {
            // Start 9 is allowed only with length 0: an empty run just behind the last bit reads
            // as 0 and writes nothing.
            for (int length = 0; start + length <= 9; ++length) {
                const unsigned bits = GFnc_GetMidBit(v, start, length);
                // Position p (1 = 0x80) of the run is bit (length - 1 - (p - start)) of the result.
                unsigned expected = 0;
                for (int p = start; p < start + length; ++p) expected = expected << 1 | ((v >> (8 - p)) & 1u);
                ASSERT_EQ(bits, expected) << value << " " << start << " " << length;
                // Writing back the bits just read must leave the byte as it was.
                ASSERT_EQ(GFnc_SetMidBit(v, start, length, bits), v);
                // Setting all ones touches the run and nothing else; bits
                // above the run's length are ignored.
                const unsigned mask = length == 0 ? 0 : ((1u << length) - 1u) << (9 - start - length);
                // For start 3 and length 3 the mask is 7 shifted left by 3, which is 0x38.
                ASSERT_EQ(GFnc_SetMidBit(v, start, length, 0xFFFFu), v | mask);
                ASSERT_EQ(GFnc_SetMidBit(v, start, length, 0xFF00u), v & ~mask & 0xFF);
            }
        }
    }
}

TEST(Bits, RunsOutsideTheByteFail) {
    // In order: before the first position, behind the last, one bit too long, a run from 5 that
    // would end at 9, and a negative length.
    const int bad[][2] = {{0, 1}, {9, 1}, {1, 9}, {5, 5}, {3, -1}};
    for (const auto& range : bad) {
        EXPECT_THROW(GFnc_GetMidBit(0xFF, range[0], range[1]), OrvelError) << range[0] << " " << range[1];
        EXPECT_THROW(GFnc_SetMidBit(0xFF, range[0], range[1], 0), OrvelError) << range[0] << " " << range[1];
    }
}

TEST(ByteReader, ReadsNumbersAndCodesWithinBounds) {
    const Bytes bytes{0x34, 0x12, 0x8C, 0xA5, 0x00, 0x01};
    const ByteReader reader(bytes, "Fnc_Test");
    EXPECT_EQ(reader.u8(5), 0x01);
    // u16 takes the low byte first while code and u32be take the high byte first, so the same
    // array serves both orders.
    EXPECT_EQ(reader.u16(0), 0x1234);
    EXPECT_EQ(reader.code(2), 0x8CA5) << "lead byte first";
    EXPECT_EQ(reader.u32be(2), 0x8CA50001u);
    EXPECT_EQ(reader.size(), 6u);
    EXPECT_NO_THROW(reader.require(6, 0));
}

TEST(ByteReader, EveryReadPastTheEndFailsNamingTheProcedure) {
    const Bytes bytes(6, 0);
    const ByteReader reader(bytes, "Fnc_Test");
    const auto expectFailure = [](auto read) {
        try {
            read();
            ADD_FAILURE() << "read past the end";
        } catch (const OrvelError& error) {
            EXPECT_EQ(error.procedure(), "Fnc_Test");
        }
    };
    // With 6 bytes these are the first failing positions: the last good ones are 5 for one byte, 4
    // for two and 2 for four.
    expectFailure([&] { reader.u8(6); });
    expectFailure([&] { reader.u16(5); });
    expectFailure([&] { reader.code(5); });
    expectFailure([&] { reader.u32be(3); });
    expectFailure([&] { reader.require(7, 0); });
    // Positions near the top of size_t must not wrap into range.
    expectFailure([&] { reader.u16(std::numeric_limits<std::size_t>::max()); });
    expectFailure([&] { reader.require(1, std::numeric_limits<std::size_t>::max()); });

    const Bytes empty;
    const ByteReader none(empty, "Fnc_Test");
    expectFailure([&] { none.u8(0); });
}

TEST(ByteWriter, WritesWithinBoundsAndChecksRange) {
    Bytes bytes(4, 0xEE);
    ByteWriter writer(bytes, "Sub_Test");
    writer.u16(0, 0x1234);
    writer.code(2, 0x8CA5);
    EXPECT_EQ(bytes, (Bytes{0x34, 0x12, 0x8C, 0xA5}));
    writer.u8(3, 7);
    EXPECT_EQ(bytes[3], 7);

    // One copy serves all five failures below. The write of two bytes at 3 has room for only one,
    // and must not store that one before it throws.
    const Bytes before = bytes;
    EXPECT_THROW(writer.u8(4, 0), OrvelError);
    EXPECT_THROW(writer.u16(3, 0), OrvelError);
    EXPECT_THROW(writer.code(std::numeric_limits<std::size_t>::max(), 0), OrvelError);
    // Here the position is good and the value is out of range, just above 65535 and just below 0.
    EXPECT_THROW(writer.u16(0, 65536), OrvelError);
    EXPECT_THROW(writer.code(0, -1), OrvelError);
    EXPECT_EQ(bytes, before) << "a failed write changes nothing";
    EXPECT_EQ(bytes.size(), 4u) << "the writer never grows the array";
}

}  // namespace
}  // namespace orvel
