/*
 * Checks clsLS11 with archives it writes itself and with archives put together by hand from
 * Ls11BitWriter and MakeLs11Archive. Encoder tests pin the byte layout, the dictionary order and
 * the closing byte. Tests of code streams go through DecodeBothWays, which decodes the same blocks
 * with and without a large extra block and demands equal results. Expected bytes come from
 * written-out cases or from ModelDecode, a slow reader of the same codes. Random input uses fixed
 * seeds, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "archive/error.h"
#include "archive/ls11.h"
#include "support/ls11_builder.h"
#include "support/ls11_match_encoder.h"

namespace orvel {
namespace {

using test::Ls11BitWriter;
using test::MakeLs11Archive;

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. Nothing checks the position: four bytes must follow it.
std::uint32_t BigEndianAt(const Bytes& bytes, std::size_t pos) {
    return std::uint32_t{bytes[pos]} << 24 | std::uint32_t{bytes[pos + 1]} << 16 | std::uint32_t{bytes[pos + 2]} << 8 |
           bytes[pos + 3];
}

// Gives values from 0 to distinct - 1, so distinct must be at least 1. The generator is taken by
// reference, so one call goes on where the last stopped.
Bytes RandomBytes(std::mt19937& random, std::size_t size, unsigned distinct) {
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() % distinct);
    return bytes;
}

// The blocks of a hand-made archive, decoded by both ways of mapping
// literals: the archive itself (below kLs11MappedRunsMinUnpacked its
// literals are mapped after decoding) and the same followed by an empty
// block of that many zeros (its literal runs are mapped first). Both must
// give the same blocks, or fail with the same error, named in `failedIn`.
struct Decoded {
    std::vector<Bytes> blocks;
    std::string failedIn;  // the failing procedure, empty on success
};

Decoded DecodeBothWays(const std::vector<test::Ls11RawBlock>& blocks,
                       const std::vector<std::uint8_t>& dict = test::IdentityDictionary()) {
    // One codec for all, as the fuzz target keeps its own: no archive may
    // see what the one before left in it.
    static clsLS11 codec;
    // Turns a failure into an empty list and a text of procedure and description. An archive of no
    // blocks also gives an empty list, so success is told by the empty text.
    const auto decode = [&](const std::vector<test::Ls11RawBlock>& raw, std::string& failure) {
        try {
            return codec.DecodeLS11(MakeLs11Archive(raw, dict));
        } catch (const OrvelError& error) {
            EXPECT_FALSE(error.description().empty());
            failure = error.procedure() + ": " + error.description();
            return std::vector<Bytes>{};
        }
    };
    std::vector<test::Ls11RawBlock> padded = blocks;
    padded.push_back({Bytes{}, static_cast<std::uint32_t>(kLs11MappedRunsMinUnpacked)});
    std::string failure;
    std::string paddedFailure;
    Decoded decoded{decode(blocks, failure), ""};
    std::vector<Bytes> paddedBlocks = decode(padded, paddedFailure);
    // Compares the whole text, description included, so the extra block must not change how an
    // error reads.
    EXPECT_EQ(failure, paddedFailure);
    // On success the list holds at least the extra block. After a failure it is empty, and back()
    // must not be called.
    if (!paddedBlocks.empty()) {
        EXPECT_EQ(paddedBlocks.back(), Bytes(kLs11MappedRunsMinUnpacked, 0));
        paddedBlocks.pop_back();
    }
    EXPECT_EQ(decoded.blocks, paddedBlocks) << "the two ways of mapping literals differ";
    // Keeps what stands before the first colon. For an empty text the search finds nothing and the
    // result stays empty.
    decoded.failedIn = failure.substr(0, failure.find(':'));
    return decoded;
}

// Decodes the one block of a hand-made archive, both ways.
Bytes DecodeOne(const Bytes& code, std::uint32_t unpackedSize,
                const std::vector<std::uint8_t>& dict = test::IdentityDictionary()) {
    const Decoded decoded = DecodeBothWays({{code, unpackedSize}}, dict);
    EXPECT_EQ(decoded.failedIn, "");
    EXPECT_EQ(decoded.blocks.size(), 1u);
    // The checks above do not stop the function, so an empty list can still arrive here.
    return decoded.blocks.empty() ? Bytes{} : decoded.blocks[0];
}

// ---------------------------------------------------------------------------
// Round trips

std::vector<std::vector<Bytes>> RoundTripCases() {
    // The seed is fixed and the generator is local, so each caller gets the same cases.
    std::mt19937 random(7);
    // No block at all and one block of no bytes are different archives, and both must come back as
    // they were.
    std::vector<std::vector<Bytes>> cases = {
        {},
        {Bytes{}},
        {Bytes{}, Bytes{}, Bytes{}},
        {Bytes{0x00}},
        {Bytes(1000, 0x00)},
        {Bytes(60848, 0xFF)},
        {Bytes{0x42}, Bytes(3, 0x42), Bytes{}},
    };
    // Each value occurs equally often, so the dictionary order rests on ties alone and codes for
    // all 256 indices are used.
    Bytes everyValue(256);
    std::iota(everyValue.begin(), everyValue.end(), 0);
    cases.push_back({everyValue, Bytes(everyValue.rbegin(), everyValue.rend())});
    // Random blocks of varied sizes and value spreads, including sizes that
    // leave every possible number of bits in the last byte.
    std::vector<Bytes> varied;
    for (const std::size_t size : {1u, 2u, 3u, 5u, 7u, 8u, 31u, 32u, 33u, 255u, 4096u, 60848u, 70001u}) {
        // The spread runs from 1 to 256 values; a spread of 1 gives a block of zeros.
        varied.push_back(RandomBytes(random, size, 1 + random() % 256));
    }
    cases.push_back(varied);
    std::vector<Bytes> many;
    // Sizes run from 0 to 63, so short and empty blocks can stand between others in a long table.
    for (int i = 0; i < 300; ++i) many.push_back(RandomBytes(random, random() % 64, 256));
    cases.push_back(many);
    return cases;
}

TEST(Ls11RoundTrip, DecodeGivesBackExactlyTheEncodedBlocks) {
    // One codec serves all cases, so anything left over from one archive could show in the next.
    clsLS11 codec;
    for (const std::vector<Bytes>& blocks : RoundTripCases()) {
        const Bytes archive = codec.EncodeLS11(blocks);
        EXPECT_EQ(codec.DecodeLS11(archive), blocks) << blocks.size() << " blocks";
    }
}

// Archives like the game's own, with back-references from a greedy matcher:
// near and far, overlapping their own output, and long runs.
TEST(Ls11RoundTrip, ArchivesWithBackReferencesDecodeToTheirBlocks) {
    clsLS11 codec;
    std::mt19937 random(11);
    std::vector<Bytes> records;
    for (int i = 0; i < 3; ++i) {
        Bytes block;
        // Each block repeats this 47-byte record with up to four bytes changed, which gives
        // matches at distance 47 broken by single bytes.
        const Bytes record = RandomBytes(random, 47, 40);
        while (block.size() < 60848) {
            Bytes next = record;
            for (int k = 0; k < 4; ++k) next[random() % next.size()] = static_cast<std::uint8_t>(random());
            block.insert(block.end(), next.begin(), next.end());
        }
        // 1295 records make 60865 bytes, so the last one loses 17.
        block.resize(60848);
        records.push_back(block);
    }
    for (const std::vector<Bytes>& blocks : RoundTripCases()) {
        EXPECT_EQ(codec.DecodeLS11(test::EncodeLs11WithMatches(blocks)), blocks) << blocks.size() << " blocks";
    }
    const Bytes matched = test::EncodeLs11WithMatches(records);
    // Makes sure the test does its work: if the matcher found little to copy, the decoding below
    // would hardly use back-references.
    EXPECT_LT(matched.size() * 2, codec.EncodeLS11(records).size()) << "the records are mostly back-references";
    EXPECT_EQ(codec.DecodeLS11(matched), records);
}

TEST(Ls11RoundTrip, LayoutOfTheWrittenArchive) {
    clsLS11 codec;
    for (const std::vector<Bytes>& blocks : RoundTripCases()) {
        const Bytes archive = codec.EncodeLS11(blocks);
        // 16 bytes of header, 256 of dictionary, 12 for each entry and 4 for the terminator come
        // before the first code byte.
        ASSERT_GE(archive.size(), 276 + 12 * blocks.size());
        EXPECT_EQ(std::string(archive.begin(), archive.begin() + 4), "LS11");
        EXPECT_TRUE(std::all_of(archive.begin() + 4, archive.begin() + 16, [](std::uint8_t b) { return b == 0; }));
        Bytes dict(archive.begin() + 16, archive.begin() + 272);
        // Sorting a permutation of the byte values gives 0 to 255, with no value missing or
        // doubled.
        std::sort(dict.begin(), dict.end());
        for (int v = 0; v < 256; ++v) ASSERT_EQ(dict[v], v) << "the dictionary is a permutation";
        const std::size_t table = 272;
        EXPECT_EQ(BigEndianAt(archive, table + 12 * blocks.size()), 0u) << "terminator";
        // Blocks follow the table without gaps. With one block the first offset is 288, each
        // further offset is the last plus its packed size, and the final sum must be the archive's
        // size.
        std::uint32_t expectedOffset = static_cast<std::uint32_t>(276 + 12 * blocks.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // An entry holds packed size, unpacked size and offset, each four bytes with the high
            // byte first.
            const std::uint32_t packed = BigEndianAt(archive, table + 12 * i);
            EXPECT_EQ(BigEndianAt(archive, table + 12 * i + 4), blocks[i].size());
            EXPECT_EQ(BigEndianAt(archive, table + 12 * i + 8), expectedOffset);
            EXPECT_GE(packed, 1u) << "the closing byte is always written";
            expectedOffset += packed;
        }
        EXPECT_EQ(archive.size(), expectedOffset);
    }
}

// ---------------------------------------------------------------------------
// Encoder: dictionary order and closing byte

TEST(Ls11Encoder, DictionaryIsByCountThenAscendingValueOverAllBlocks) {
    clsLS11 codec;
    // 0x09: 3 (across both blocks), 0x03 and 0x05: 2 each, 0x07: 1.
    const Bytes archive = codec.EncodeLS11({Bytes{0x05, 0x03, 0x09, 0x03}, Bytes{0x09, 0x05, 0x07, 0x09}});
    // 0x03 goes before 0x05 because their counts are equal. The 252 values that do not occur
    // follow in ascending order, which the loop adds.
    Bytes expected{0x09, 0x03, 0x05, 0x07};
    for (int v = 0; v < 256; ++v) {
        if (std::find(expected.begin(), expected.begin() + 4, v) == expected.begin() + 4) expected.push_back(v);
    }
    EXPECT_EQ(Bytes(archive.begin() + 16, archive.begin() + 272), expected);
}

TEST(Ls11Encoder, CodesEndingOnAByteBoundaryGetAZeroClosingByte) {
    clsLS11 codec;
    // Four bytes of the most frequent value: four 2-bit codes 00, one byte.
    const Bytes archive = codec.EncodeLS11({Bytes(4, 0x77)});
    // 288 is 276 plus one entry of 12. The packed size of 2 counts the closing byte, although no
    // bits were left over for it.
    ASSERT_EQ(archive.size(), 288u + 2);
    EXPECT_EQ(BigEndianAt(archive, 272), 2u);
    EXPECT_EQ(archive[288], 0x00);
    EXPECT_EQ(archive[289], 0x00);

    // Indices 0, 1 (2 bits each) then index 2 (4 bits): 00 01 1000 = 0x18,
    // index 3 (1001) pending: closing byte 1001 0000.
    const Bytes four = codec.EncodeLS11({Bytes{0x61, 0x62, 0x63, 0x64}});
    EXPECT_EQ(Bytes(four.begin() + 288, four.end()), (Bytes{0x18, 0x90}));
}

// ---------------------------------------------------------------------------
// Decoder semantics on hand-made archives (identity dictionary unless told)

struct DecodeCase {
    const char* name;
    Ls11BitWriter code;
    std::uint32_t unpackedSize;
    Bytes expected;
};

// Copy takes a distance and a length code, and the copy is three bytes longer than that code.
// Copy(2, 3) thus writes 6 bytes, which after two literals makes 8.
std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    cases.push_back({"distance 1 length code 0 repeats the last byte three times",
                     Ls11BitWriter().Literal(5).Copy(1, 0), 4, {5, 5, 5, 5}});
    cases.push_back({"an overlapping copy repeats what it has just written",
                     Ls11BitWriter().Literal(1).Literal(2).Copy(2, 3), 8, {1, 2, 1, 2, 1, 2, 1, 2}});
    cases.push_back({"a copy from far enough back does not overlap",
                     Ls11BitWriter().Literal(1).Literal(2).Literal(3).Literal(4).Copy(4, 1), 8, {1, 2, 3, 4, 1, 2, 3, 4}});
    // Length code 4 gives 7 bytes from distance 3: the three bytes twice and then the first once
    // more.
    cases.push_back({"a copy longer than the distance and not a multiple of it",
                     Ls11BitWriter().Literal(9).Literal(8).Literal(7).Copy(3, 4), 10, {9, 8, 7, 9, 8, 7, 9, 8, 7, 9}});
    // A distance is coded as 256 plus its value, so code 256 means distance 0, the same as none.
    cases.push_back({"256 with no distance pending leaves none: the next code is a literal",
                     Ls11BitWriter().Literal(7).Code(256).Literal(3), 2, {7, 3}});
    cases.push_back({"a distance pending makes the next code a length, even a small one",
                     Ls11BitWriter().Literal(7).Copy(1, 2).Literal(4), 7, {7, 7, 7, 7, 7, 7, 4}});
    // Literal 1 takes 2 bits and each 2 takes 4, so 10 bits are used. The 6 padding bits read as
    // three literals 0, which lie past the 3 bytes wanted.
    cases.push_back({"padding bits decode as literals 0 and are cut",
                     Ls11BitWriter().Literal(1).Literal(2).Literal(2), 3, {1, 2, 2}});
    // Four codes of 2 bits fill the byte exactly, so no padding is decoded and the last five zeros
    // come from the extension alone.
    cases.push_back({"a block that produces fewer bytes is extended with zeros",
                     Ls11BitWriter().Literal(1).Literal(1).Literal(1).Literal(1), 9, {1, 1, 1, 1, 0, 0, 0, 0, 0}});
    cases.push_back({"a copy running past unpackedSize is cut",
                     Ls11BitWriter().Literal(6).Copy(1, 100), 5, {6, 6, 6, 6, 6}});
    // The prefix 111110 calls for 6 suffix bits, but the stream ends before them. The fourth byte
    // is therefore only the zero extension.
    cases.push_back({"a code cut off in its suffix is dropped",
                     Ls11BitWriter().Literal(1).Literal(1).Literal(1).Bits(0b111110, 6).Bits(0b101, 3), 4, {1, 1, 1, 0}});
    cases.push_back({"a code cut off in its prefix is dropped",
                     Ls11BitWriter().Literal(3).Literal(3).Bits(0b1111, 4), 3, {3, 3, 0}});
    cases.push_back({"30 one-bits at the very end are a cut-off prefix, not an error",
                     Ls11BitWriter().Literal(2).Bits(0x3FFFFFFF, 30), 1, {2}});
    {
        // In a block long enough for the table-driven literal runs, a short
        // length code after a distance must still be taken as a length.
        Ls11BitWriter code;
        Bytes expected;
        for (int i = 0; i < 40; ++i) {
            code.Literal(static_cast<std::uint8_t>(i % 5));
            expected.push_back(static_cast<std::uint8_t>(i % 5));
        }
        code.Copy(5, 2);
        // The index is taken from the growing end, so the expected bytes are built as an
        // overlapping copy would build them.
        for (int i = 0; i < 5; ++i) expected.push_back(expected[expected.size() - 5]);
        for (int i = 0; i < 40; ++i) {
            code.Literal(11);
            expected.push_back(11);
        }
        // Filling up with literals 0 leaves no padding to reason about. A code has as many suffix
        // bits as prefix bits, so the count is even and 2-bit literals reach a multiple of 8.
        while (code.BitCount() % 8 != 0) {
            code.Literal(0);
            expected.push_back(0);
        }
        expected.resize(200, 0);
        cases.push_back({"a short length code amid runs of literals", code, 200, expected});
    }
    {
        // Long codes straddling bytes: a distance needing 9 prefix bits, a
        // length needing 17, and a 31-bit-prefix length copied only logically.
        Ls11BitWriter code;
        Bytes expected;
        // 300 literals come first so that a distance of 299 stays inside the block.
        for (int i = 0; i < 300; ++i) {
            code.Literal(static_cast<std::uint8_t>(i % 200));
            expected.push_back(static_cast<std::uint8_t>(i % 200));
        }
        code.Copy(299, 100000);
        // Length code 100000 means 100003 bytes.
        for (int i = 0; i < 100003; ++i) expected.push_back(expected[expected.size() - 299]);
        code.Copy(1, (std::uint64_t{1} << 32) - 4).Literal(1);
        // Only 50 bytes of the huge copy lie within the unpacked size. The literal 1 behind it
        // falls outside and must not appear.
        expected.resize(expected.size() + 50, expected.back());
        cases.push_back({"long codes, and a copy of 2^32 - 1 bytes that costs nothing",
                         code, static_cast<std::uint32_t>(expected.size()), expected});
    }
    return cases;
}

TEST(Ls11Decoder, HandMadeCodeStreams) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeOne(c.code.bytes(), c.unpackedSize), c.expected);
    }
}

// Each leading literal 0 or 1 takes 2 bits, so the long code starts two bits later in each round.
// Odd positions cannot arise, since codes have even lengths.
TEST(Ls11Decoder, LongCodesAtEveryBitAlignment) {
    // A code with a 29..31-bit prefix does not fit a refilled buffer at some
    // alignments; each must still decode the same.
    for (int lead = 0; lead < 64; ++lead) {
        // The first length code is the smallest with a 29-bit prefix, the second has one of 31
        // bits.
        for (const std::uint64_t lengthCode : {(std::uint64_t{1} << 29) - 2, (std::uint64_t{1} << 31) + 5}) {
            Ls11BitWriter code;
            for (int i = 0; i < lead; ++i) code.Literal(i % 2);
            code.Literal(9).Copy(1, lengthCode).Literal(4);
            // The size leaves room for the leading literals, the 9 and three copied bytes; the
            // rest of the copy and the literal 4 are cut.
            const Bytes out = DecodeOne(code.bytes(), static_cast<std::uint32_t>(lead + 4));
            Bytes expected;
            for (int i = 0; i < lead; ++i) expected.push_back(static_cast<std::uint8_t>(i % 2));
            expected.resize(lead + 4, 9);
            ASSERT_EQ(out, expected) << "lead " << lead << ", length code " << lengthCode;
        }
    }
}

TEST(Ls11Decoder, DictionaryMapsEveryDecodedByteButNotTheZeroExtension) {
    std::vector<std::uint8_t> dict(256);
    // The reversed dictionary sends 0 to 255, so a decoded 0 and a byte added by the extension
    // look different.
    for (int k = 0; k < 256; ++k) dict[k] = static_cast<std::uint8_t>(255 - k);
    // Enough literals for the table-driven path, then a copy, then the end.
    Ls11BitWriter code;
    Bytes expected;
    for (int i = 0; i < 64; ++i) {
        code.Literal(static_cast<std::uint8_t>(i % 3));
        expected.push_back(static_cast<std::uint8_t>(255 - i % 3));
    }
    code.Copy(2, 0);
    // The copied values are already mapped here. Copying before or after the mapping gives the
    // same bytes, as long as each is mapped once.
    for (int i = 0; i < 3; ++i) expected.push_back(expected[expected.size() - 2]);
    while (code.BitCount() % 8 != 0) {  // spell out what padding would decode to
        code.Literal(0);
        expected.push_back(255);
    }
    // These bytes stay 0; mapping them as well would give 255.
    expected.resize(100, 0);
    EXPECT_EQ(DecodeOne(code.bytes(), 100, dict), expected);
}

TEST(Ls11Decoder, BlocksShareOneDictionaryAndKeepTableOrder) {
    std::vector<std::uint8_t> dict = test::IdentityDictionary();
    // Index 0 maps to 0xAA, so the middle block, which has no code at all, shows that its three
    // zeros are not looked up.
    dict[0] = 0xAA;
    dict[1] = 0xBB;
    const Decoded decoded = DecodeBothWays(
        {{Ls11BitWriter().Literal(1).Literal(0).bytes(), 2}, {Bytes{}, 3}, {Ls11BitWriter().Literal(0).bytes(), 1}}, dict);
    EXPECT_EQ(decoded.blocks, (std::vector<Bytes>{{0xBB, 0xAA}, {0, 0, 0}, {0xAA}}));
}

// ---------------------------------------------------------------------------
// Damaged archives: each fails with OrvelError naming the procedure.

struct DamagedCase {
    const char* name;
    Bytes archive;
    const char* procedure;
};

// Two entries put the first block at 276 + 24 = 300, and the field positions used in the damaged
// cases rest on that.
Bytes ValidArchive() {
    clsLS11 codec;
    return codec.EncodeLS11({Bytes{1, 2, 3}, Bytes(10, 4)});
}

// Overwrites four bytes with the high byte first. The archive comes in by value, so the caller's
// copy stays whole; pos + 3 must lie inside it.
Bytes WithField(Bytes archive, std::size_t pos, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) archive[pos + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    return archive;
}

std::vector<DamagedCase> DamagedCases() {
    const Bytes valid = ValidArchive();  // two entries, blocks from offset 300
    // Entry i starts at 272 + 12 * i. Position 276 is thus the first unpacked size, 280 the first
    // offset, 284 the second packed size and 292 the second offset. The first offset also gives
    // the table's length: 300 means two entries, and 301 fits no whole number of them.
    std::vector<DamagedCase> cases = {
        {"empty file", Bytes{}, "Sub_SetHeaderPos"},
        {"cut inside the dictionary", Bytes(valid.begin(), valid.begin() + 200), "Sub_SetHeaderPos"},
        {"cut before the first entry's offset", Bytes(valid.begin(), valid.begin() + 282), "Sub_SetHeaderPos"},
        {"first offset inside the table", WithField(valid, 280, 280), "Sub_SetHeaderPos"},
        {"first offset off the entry grid", WithField(valid, 280, 301), "Sub_SetHeaderPos"},
        {"first offset past the end", WithField(valid, 280, 276 + 12 * 1000), "Sub_SetHeaderPos"},
        {"first offset wrapped around", WithField(valid, 280, 0xFFFFFFFC), "Sub_SetHeaderPos"},
        {"table cut by the file end", Bytes(valid.begin(), valid.begin() + 290), "Sub_SetHeaderPos"},
        {"block offset past the end", WithField(valid, 292, 0x7FFFFFFF), "Sub_SetHeaderPos"},
        {"packed size past the end", WithField(valid, 284, 0xFFFFFFF0), "Sub_SetHeaderPos"},
        {"absurd unpacked size", WithField(valid, 276, kLs11MaxBlockSize + 1), "Sub_SetHeaderPos"},
    };
    // Many blocks each within the per-block cap, too many together.
    const std::size_t count = kLs11MaxArchiveUnpacked / kLs11MaxBlockSize + 1;
    cases.push_back({"absurd total unpacked size",
                     MakeLs11Archive(std::vector<test::Ls11RawBlock>(count, {Bytes{}, kLs11MaxBlockSize})),
                     "Sub_SetHeaderPos"});
    // The unpacked sizes are 0, so the limits on size cannot be what refuses this archive.
    cases.push_back({"absurd block count",
                     MakeLs11Archive(std::vector<test::Ls11RawBlock>(kLs11MaxBlockCount + 1, {Bytes{}, 0})),
                     "Sub_SetHeaderPos"});
    return cases;
}

TEST(Ls11Decoder, DamagedArchivesFailNamingTheProcedure) {
    clsLS11 codec;
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        try {
            // The codec is used again after each failure, and the next archive must still be
            // judged by its own faults.
            codec.DecodeLS11(c.archive);
            ADD_FAILURE() << "no failure";
        } catch (const OrvelError& error) {
            EXPECT_EQ(error.procedure(), c.procedure);
            EXPECT_FALSE(error.description().empty());
            EXPECT_FALSE(error.reported());
        }
    }
}

// A table of more blocks than allowed needs no file of that size to be
// refused for it.
TEST(Ls11Decoder, AShortFileClaimingTooManyBlocksIsRefusedForTheClaim) {
    clsLS11 codec;
    // The first offset that a table of one block too many would have. The file is far shorter, so
    // the count must be checked before the offset is compared with the file's end for the message
    // below to appear.
    const auto claimed = static_cast<std::uint32_t>(kLs11EmptyArchiveSize + kLs11EntrySize * (kLs11MaxBlockCount + 1));
    try {
        codec.DecodeLS11(WithField(ValidArchive(), 280, claimed));
        ADD_FAILURE() << "no failure";
    } catch (const OrvelError& error) {
        EXPECT_EQ(error.procedure(), "Sub_SetHeaderPos");
        const std::string expected = "ブロック数が多すぎます (" + std::to_string(kLs11MaxBlockCount + 1) + ")";
        EXPECT_NE(error.description().find(expected), std::string::npos) << error.description();
    }
}

// Damaged code streams fail the same by both ways of mapping literals.
struct DamagedCodeCase {
    const char* name;
    Ls11BitWriter code;
    std::uint32_t unpackedSize;
    const char* procedure;
};

TEST(Ls11Decoder, DamagedCodeStreamsFailNamingTheProcedure) {
    // Errors count even past the unpacked size. With two literals and a size of 1, Copy(5, 0)
    // still fails, because its distance is compared with the two bytes produced and not with the
    // one kept.
    const std::vector<DamagedCodeCase> cases = {
        {"prefix of 31 one-bits", Ls11BitWriter().Literal(0).Bits(0x7FFFFFFF, 31), 4, "Fnc_GetWeylVal"},
        {"prefix longer than 31 bits in padding past unpackedSize",
         Ls11BitWriter().Literal(0).Literal(0).Bits(~std::uint64_t{0}, 40), 1, "Fnc_GetWeylVal"},
        {"copy from before the block start", Ls11BitWriter().Copy(1, 0), 3, "Sub_PutDictVal"},
        {"copy reaching one byte too far back", Ls11BitWriter().Literal(1).Literal(2).Copy(3, 0), 8, "Sub_PutDictVal"},
        {"copy from before the start past unpackedSize", Ls11BitWriter().Literal(1).Literal(1).Copy(5, 0), 1,
         "Sub_PutDictVal"},
    };
    for (const DamagedCodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeBothWays({{c.code.bytes(), c.unpackedSize}}).failedIn, c.procedure);
    }
}

TEST(Ls11Decoder, ArchiveOfNoBlocks) {
    clsLS11 codec;
    const Bytes empty = codec.EncodeLS11({});
    EXPECT_EQ(empty.size(), 276u);
    EXPECT_TRUE(codec.DecodeLS11(empty).empty());
}

TEST(Ls11Decoder, ArchiveOfTheMostBlocksAllowed) {
    clsLS11 codec;
    // Exactly the limit; one block more is among the damaged cases.
    const std::vector<Bytes> blocks(kLs11MaxBlockCount, Bytes{7});
    EXPECT_EQ(codec.DecodeLS11(codec.EncodeLS11(blocks)), blocks);
}

// ---------------------------------------------------------------------------
// The decoder against a bit-by-bit model of the rules, on random code streams
// (literals of every length, back-references near and far, valid and not,
// long codes, cut-off ends, unpacked sizes above and below what is produced).

std::optional<Bytes> ModelDecode(const Bytes& code, std::uint32_t unpackedSize, const std::uint8_t* dict,
                                 std::string& failedIn) {
    // Bits are numbered through the whole stream, from the top bit of each byte down.
    std::size_t bit = 0;
    const std::size_t total = code.size() * 8;
    // Does not move on and does not check the end, so bit must be below total.
    auto next = [&] { return (code[bit / 8] >> (7 - bit % 8)) & 1u; };
    std::vector<std::uint8_t> out;
    // Counts the bytes produced, including those past unpackedSize that are not stored. Distances
    // are checked against this count, not against the size of out.
    std::uint64_t logical = 0;
    // 0 means none is pending, and the next code is a literal or a distance; otherwise it is a
    // length.
    std::uint64_t distance = 0;
    for (;;) {
        int n = 1;
        bool complete = false;
        while (bit < total) {
            const unsigned b = next();
            ++bit;
            if (b == 0) {
                complete = true;
                break;
            }
            // n is one more than the one-bits read. 30 of them give 31, the longest prefix
            // allowed, and the next one is an error.
            if (++n > 31) {
                failedIn = "Fnc_GetWeylVal";
                return std::nullopt;
            }
        }
        // A code the stream ends in is dropped without an error, be it in its prefix or its
        // suffix.
        if (!complete || total - bit < static_cast<std::size_t>(n)) break;
        std::uint64_t suffix = 0;
        for (int i = 0; i < n; ++i, ++bit) suffix = suffix << 1 | next();
        // Codes with n prefix bits start at 2^n - 2, that is at 0, 2, 6, 14 and so on. The bits 10
        // 11 have n = 2 and suffix 3, which gives 5.
        const std::uint64_t v = (std::uint64_t{1} << n) - 2 + suffix;
        if (distance == 0) {
            if (v >= 256) {
                distance = v - 256;
            } else {
                if (logical < unpackedSize) out.push_back(static_cast<std::uint8_t>(v));
                ++logical;
            }
            continue;
        }
        if (distance > logical) {
            failedIn = "Sub_PutDictVal";
            return std::nullopt;
        }
        for (std::uint64_t i = 0; i < v + 3; ++i, ++logical) {
            if (logical >= unpackedSize) {
                // Counts the rest of the copy without walking it, since it may be billions of
                // bytes. After one literal, length code 100 and size 5, four bytes are copied and
                // 99 are added here, making 104.
                logical += v + 3 - i;
                break;
            }
            // While logical is below unpackedSize it equals the size of out, so the distance check
            // above keeps this index valid. Reading from the growing end makes overlapping copies
            // repeat.
            out.push_back(out[out.size() - distance]);
        }
        distance = 0;
    }
    // Mapping comes after all copies, which work on indices, and before the resize, whose zeros
    // must stay 0.
    for (auto& b : out) b = dict[b];
    out.resize(unpackedSize, 0);
    return out;
}

// Makes up to 399 random items. produced follows the valid ones so that distances can be chosen
// inside or just outside the block; after noise it is only an estimate, and the model decides what
// is right.
Ls11BitWriter RandomStream(std::mt19937& random, std::uint64_t& produced) {
    Ls11BitWriter code;
    produced = 0;
    const int items = static_cast<int>(random() % 400);
    for (int i = 0; i < items; ++i) {
        const unsigned kind = random() % 100;
        if (kind < 70) {
            // Mostly short literals, some up to index 255.
            code.Literal(static_cast<std::uint8_t>(kind < 55 ? random() % 14 : random() % 256));
            ++produced;
        } else if (kind < 92 && produced > 0) {
            // The branch needs produced above 0, or the remainder would be taken by 0. Most
            // distances are at most 8, so many copies overlap.
            const std::uint64_t distance = 1 + random() % std::min<std::uint64_t>(produced, kind < 85 ? 8 : 1u << 20);
            const std::uint64_t length = kind < 90 ? random() % 20 : random() % (1u << 30);
            code.Copy(distance, length);
            produced += length + 3;
        } else if (kind < 94) {
            // Also taken for the back-reference kinds as long as nothing has been produced.
            code.Code(256);  // no distance
        } else if (kind < 96) {
            code.Copy(produced + 1 + random() % 4, 0);  // from before the start
        } else if (kind < 97) {
            // 28 to 33 one-bits lie on both sides of the limit of 30.
            code.Bits(~std::uint64_t{0}, 28 + static_cast<int>(random() % 6));  // long run of one-bits
        } else {
            // A few loose bits, which can shift the reading of everything after them.
            code.Bits(random(), 1 + static_cast<int>(random() % 7));  // noise
        }
    }
    return code;
}

TEST(Ls11Decoder, MatchesABitByBitModelOnRandomStreams) {
    std::mt19937 random(2024);
    std::vector<std::uint8_t> dict(256);
    for (auto& d : dict) d = static_cast<std::uint8_t>(random());
    for (int round = 0; round < 3000; ++round) {
        std::uint64_t produced = 0;
        const Ls11BitWriter stream = RandomStream(random, produced);
        Bytes code = stream.bytes();
        // The new length is below the old one, possibly 0. The test for empty comes first, as the
        // remainder by 0 is not defined.
        if (random() % 4 == 0 && !code.empty()) code.resize(random() % code.size());  // cut anywhere
        // Long copies can make produced huge, so the size is held to 65536. The 64 extra bytes let
        // some blocks end in the zero extension.
        const std::uint64_t limit = std::min<std::uint64_t>(produced + 64, 1u << 16);
        const auto unpackedSize = static_cast<std::uint32_t>(random() % (limit + 1));

        std::string modelFailure;
        const std::optional<Bytes> expected = ModelDecode(code, unpackedSize, dict.data(), modelFailure);
        const Decoded decoded = DecodeBothWays({{code, unpackedSize}}, dict);
        // Both names are empty when both succeed, so this also catches one failing alone.
        ASSERT_EQ(decoded.failedIn, modelFailure) << "round " << round;
        if (expected) {
            ASSERT_EQ(decoded.blocks, std::vector<Bytes>{*expected}) << "round " << round;
        }
    }
}

// Short copies are stored as whole words past their length; near the end of
// a block (every alignment, every short length, the block ending on, just
// before or just after the last copy) they must stay inside it.
TEST(Ls11Decoder, ShortCopiesAtTheBlockEndMatchTheModel) {
    const std::vector<std::uint8_t> dict = test::IdentityDictionary();
    for (std::uint32_t lead = 16; lead < 48; ++lead) {
        for (std::uint32_t length = 3; length <= 16; ++length) {
            Ls11BitWriter code;
            for (std::uint32_t i = 0; i < lead; ++i) code.Literal(static_cast<std::uint8_t>(i % 6));
            constexpr int kCopies = 4;
            // Distances run from 8 to 15, always less than the 16 or more leading literals, so the
            // copies are valid. Lengths of up to 16 make some overlap themselves.
            for (int k = 0; k < kCopies; ++k) code.Copy(8 + lead % 8, length - 3);
            const std::uint32_t produced = lead + kCopies * length;
            // With one byte more than produced, the last byte is 0 whether it comes from padding
            // or from the extension, as the identity dictionary keeps 0.
            for (const std::uint32_t unpackedSize : {produced - 1, produced, produced + 1}) {
                std::string modelFailure;
                const std::optional<Bytes> expected = ModelDecode(code.bytes(), unpackedSize, dict.data(), modelFailure);
                ASSERT_TRUE(expected.has_value());
                const Decoded decoded = DecodeBothWays({{code.bytes(), unpackedSize}}, dict);
                ASSERT_EQ(decoded.blocks, std::vector<Bytes>{*expected}) << lead << " " << length << " " << unpackedSize;
            }
        }
    }
}

}  // namespace
}  // namespace orvel
