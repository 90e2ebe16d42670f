/*
 * Checks the scenario block codec in both directions, from bytes to typSCN through GFnc_ReadSCN
 * and back through GFnc_PutSCN. A round trip alone would miss a shift shared by reader and writer,
 * so a table of marked bytes also ties fields to fixed offsets. The two functions report failure
 * differently: the reader throws OrvelError on a short block, while the writer returns empty Bytes
 * when a value does not fit. Tests share no state, as each builds its own block. Records and cells
 * reached with parentheses count from 1, while offsets and square brackets count from 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "scenario/bit_fields.h"
#include "scenario/layout.h"
#include "scenario/scenario_codec.h"

namespace orvel {
namespace {

// A fixed seed repeats the same bytes from run to run, though another standard library may map the
// engine's output to the range differently. The distribution runs over int because the standard
// does not allow it an 8-bit type; the cast loses nothing between 0 and 255.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(engine));
    return bytes;
}

Bytes ZeroBlock() { return Bytes(kScenarioBlockSize, 0); }

TEST(ScenarioBlock, RandomBlocksRoundTripByteForByte) {
    for (unsigned seed : {1u, 2u, 3u, 20240601u}) {
        // Random bytes give mirrored diplomacy cells unrelated values and fill fields with numbers
        // no real scenario need hold, so equality shows that reading keeps them instead of
        // normalising them.
        const Bytes block = RandomBytes(kScenarioBlockSize, seed);
        EXPECT_EQ(GFnc_PutSCN(GFnc_ReadSCN(block)), block) << "seed " << seed;
    }
}

TEST(ScenarioBlock, BytesAfterTheBlockAreIgnored) {
    const Bytes longer = RandomBytes(kScenarioBlockSize + 100, 7);
    const Bytes written = GFnc_PutSCN(GFnc_ReadSCN(longer));
    // The 100 extra bytes are neither an error nor carried into the output, so a caller may pass a
    // buffer that runs on past the block.
    EXPECT_EQ(written, Bytes(longer.begin(), longer.begin() + kScenarioBlockSize));
}

TEST(ScenarioBlock, ZeroBlockReadsAsStartOfTime) {
    const typSCN scn = GFnc_ReadSCN(ZeroBlock());
    for (auto b : scn.hed.headBytes) EXPECT_EQ(b, 0);
    // startYear stays an offset as stored, so a stored 0 means kYearBase itself, 1454.
    EXPECT_EQ(scn.hed.startYear + kYearBase, 1454);
    EXPECT_EQ(scn.hed.season, 0);  // spring
    for (const auto& row : scn.gko) {
        for (auto cell : row.cells) EXPECT_EQ(cell, 0);
    }
    for (int k = 1; k <= evt_bits::kEventCount; ++k) {
        // Event(k) gives only the place inside a byte, so the caller has to choose the byte:
        // events 1 to 8 are in eventFlags1, later ones in eventFlags2.
        EXPECT_EQ(GetBits(k <= 8 ? scn.evt.eventFlags1 : scn.evt.eventFlags2, evt_bits::Event(k)), 0u);
    }
    EXPECT_EQ(scn.evt.tbushouCount, 0);
    EXPECT_EQ(GFnc_PutSCN(scn), ZeroBlock());
}

TEST(ScenarioBlock, ShortBlockThrowsNamingTheReader) {
    // 186 bytes is exactly the header, offsets 0 to 185, with nothing behind it; the last size is
    // a single byte short.
    for (std::size_t size : {std::size_t{0}, std::size_t{186}, kScenarioBlockSize - 1}) {
        try {
            GFnc_ReadSCN(Bytes(size, 0));
            ADD_FAILURE() << "no failure for " << size << " bytes";
        } catch (const OrvelError& e) {
            EXPECT_EQ(e.procedure(), "GFnc_ReadSCN");
        }
    }
}

// One marked byte at the first and the last byte of the first and the last
// record of each section must land in the field the layout names.
struct Placement {
    const char* what;
    std::size_t offset;
    std::function<std::int32_t(const typSCN&)> field;
    // Depends on where the byte falls in the field: 0x5A as a low byte, 0x5A00 as a high byte, and
    // 0x5 or 0xA when only one nibble belongs to the cell.
    std::int32_t expected;  // after storing 0x5A at offset
};

TEST(ScenarioBlock, FirstAndLastRecordOfEverySectionLieWhereExpected) {
    // Record n starts at table start + size * (n - 1). The bso records are split over two tables:
    // 47 bytes each from 2786, and 2786 + 47 * 532 = 27790, where the second table begins with 18
    // bytes each. The sro records are split likewise into 33 and 8 bytes. Numbers such as
    // startYear store the low byte first, but name codes store the high byte first, which is why a
    // name's first byte reads as 0x5A00.
    const std::vector<Placement> table = {
        {"headBytes[0]", 0, [](const typSCN& s) { return s.hed.headBytes[0]; }, 0x5A},
        {"startYear low", 183, [](const typSCN& s) { return s.hed.startYear; }, 0x5A},
        {"startYear high", 184, [](const typSCN& s) { return s.hed.startYear; }, 0x5A00},
        {"season", 185, [](const typSCN& s) { return s.hed.season; }, 0x5A},
        {"gko row 1 col 1", 186, [](const typSCN& s) { return s.gko(1).cells(1); }, 0x5},
        {"gko row 72 col 72", 2777, [](const typSCN& s) { return s.gko(72).cells(72); }, 0xA},
        {"eventFlags1", 2778, [](const typSCN& s) { return s.evt.eventFlags1; }, 0x5A},
        {"eventBytes[3]", 2783, [](const typSCN& s) { return s.evt.eventBytes[3]; }, 0x5A},
        {"tbushouCount high", 2785, [](const typSCN& s) { return s.evt.tbushouCount; }, 0x5A00},
        {"bso 1 prevGeneral", 2786, [](const typSCN& s) { return s.bso(1).prevGeneral; }, 0x5A},
        {"bso 532 flags", 27789, [](const typSCN& s) { return s.bso(532).flags; }, 0x5A},
        {"bso 1 family lead", 27790, [](const typSCN& s) { return s.bso(1).familyName[0]; }, 0x5A00},
        {"bso 532 sex", 37365, [](const typSCN& s) { return s.bso(532).sex; }, 0x5A},
        {"sro 1 prevShiro", 37366, [](const typSCN& s) { return s.sro(1).prevShiro; }, 0x5A},
        {"sro 214 prevShiro", 44395, [](const typSCN& s) { return s.sro(214).prevShiro; }, 0x5A},
        {"sro 214 flags", 44427, [](const typSCN& s) { return s.sro(214).flags; }, 0x5A},
        {"sro 1 kuni", 44428, [](const typSCN& s) { return s.sro(1).kuni; }, 0x5A},
        {"sro 214 kuni", 46132, [](const typSCN& s) { return s.sro(214).kuni; }, 0x5A},
        {"sro 214 extra4", 46139, [](const typSCN& s) { return s.sro(214).extra4; }, 0x5A},
        {"gnd 1 prevGundan", 46140, [](const typSCN& s) { return s.gnd(1).prevGundan; }, 0x5A},
        {"gnd 214 prevGundan", 50613, [](const typSCN& s) { return s.gnd(214).prevGundan; }, 0x5A},
        {"gnd 214 postNumber", 50633, [](const typSCN& s) { return s.gnd(214).postNumber; }, 0x5A},
        {"dmo 1 daimyouBushou", 50634, [](const typSCN& s) { return s.dmo(1).daimyouBushou; }, 0x5A},
        {"dmo 72 daimyouBushou", 52196, [](const typSCN& s) { return s.dmo(72).daimyouBushou; }, 0x5A},
        {"dmo 72 extra4 high", 52217, [](const typSCN& s) { return s.dmo(72).extra4; }, 0x5A00},
        {"kun 1 name lead", 52218, [](const typSCN& s) { return s.kun(1).name[0]; }, 0x5A00},
        {"kun 74 name lead", 54043, [](const typSCN& s) { return s.kun(74).name[0]; }, 0x5A00},
        {"kun 74 shiro8", 54043 + 21, [](const typSCN& s) { return s.kun(74).shiro[7]; }, 0x5A},
        {"kun 74 extra10", 54067, [](const typSCN& s) { return s.kun(74).extra10; }, 0x5A},
        {"kah 1 name lead", 54068, [](const typSCN& s) { return s.kah(1).name[0]; }, 0x5A00},
        {"kah 120 flags", 56347, [](const typSCN& s) { return s.kah(120).flags; }, 0x5A},
        {"kni 1 name lead", 56348, [](const typSCN& s) { return s.kni(1).name[0]; }, 0x5A00},
        {"kni 250 extra17", 60847, [](const typSCN& s) { return s.kni(250).extra17; }, 0x5A},
    };
    for (const auto& row : table) {
        Bytes block = ZeroBlock();
        block[row.offset] = 0x5A;
        const typSCN scn = GFnc_ReadSCN(block);
        EXPECT_EQ(row.field(scn), row.expected) << row.what;
        // Writing back must restore the mark at the same offset and leave the other bytes zero, so
        // a field written to a wrong or second place fails here.
        EXPECT_EQ(GFnc_PutSCN(scn), block) << row.what;
    }
}

TEST(ScenarioBlock, DiplomacyCellsPackTwoPerByteHighNibbleFirst) {
    Bytes block = ZeroBlock();
    // Row 3 starts at 186 + 36 * 2 = 258. Column c lies in byte (c - 1) / 2 of its row, in the
    // high nibble when c is odd: column 5 is the high half of byte 2, column 72 the low half of
    // byte 35.
    const std::size_t row3 = kGkoSection.start + kGkoSection.recordSize * 2;
    block[row3] = 0xA1;       // columns 1 and 2
    block[row3 + 2] = 0x70;   // column 5
    block[row3 + 35] = 0x0B;  // column 72
    const typSCN scn = GFnc_ReadSCN(block);
    EXPECT_EQ(scn.gko(3).cells(1), 10);
    EXPECT_EQ(scn.gko(3).cells(2), 1);
    EXPECT_EQ(scn.gko(3).cells(5), 7);  // friendship of daimyo 3 and 5
    EXPECT_EQ(scn.gko(3).cells(6), 0);
    EXPECT_EQ(scn.gko(3).cells(71), 0);
    EXPECT_EQ(scn.gko(3).cells(72), 11);
    EXPECT_EQ(scn.gko(2).cells(1), 0);

    typSCN edited = scn;
    edited.gko(5).cells(3) = 3;  // alliance + marriage of daimyo 3 and 5
    const Bytes written = GFnc_PutSCN(edited);
    // Row 5 starts four records in, and column 3 is the high nibble of its byte 1, so the value 3
    // is written as 0x30 while column 4 stays 0.
    EXPECT_EQ(written[kGkoSection.start + kGkoSection.recordSize * 4 + 1], 0x30);
}

TEST(ScenarioBlock, EventTenIsBit0x40OfTheSecondFlagsByte) {
    Bytes block = ZeroBlock();
    block[2779] = 0x40;
    const typSCN scn = GFnc_ReadSCN(block);
    for (int k = 1; k <= evt_bits::kEventCount; ++k) {
        const std::uint8_t flags = k <= 8 ? scn.evt.eventFlags1 : scn.evt.eventFlags2;
        // Checking the other events too catches a second number mapped to the same bit.
        EXPECT_EQ(GetBits(flags, evt_bits::Event(k)), k == 10 ? 1u : 0u) << "event " << k;
    }
}

// Each mutation leaves a field that cannot be stored; the writer must give an
// empty block rather than a truncated value.
struct BadField {
    const char* what;
    std::function<void(typSCN&)> spoil;
};

TEST(ScenarioBlock, OutOfRangeFieldGivesEmptyBlock) {
    // These values do not fit their storage. 65536 needs 17 bits, and 70000 cut to 16 bits would
    // come back as 4464. 16 needs five bits, so in a low nibble it would spill a 1 into the
    // neighbouring cell.
    const std::vector<BadField> table = {
        {"startYear 65536", [](typSCN& s) { s.hed.startYear = 65536; }},
        {"tbushouCount -1", [](typSCN& s) { s.evt.tbushouCount = -1; }},
        {"gko high cell 16", [](typSCN& s) { s.gko(1).cells(1) = 16; }},
        {"gko low cell 16", [](typSCN& s) { s.gko(72).cells(72) = 16; }},
        {"gko cell 255", [](typSCN& s) { s.gko(40).cells(17) = 255; }},
        {"bso daimyou 70000", [](typSCN& s) { s.bso(1).daimyou = 70000; }},
        {"bso family code 0x10000", [](typSCN& s) { s.bso(532).familyName[2] = 0x10000; }},
        {"bso faceNo -1", [](typSCN& s) { s.bso(200).faceNo = -1; }},
        {"sro extra2 -5", [](typSCN& s) { s.sro(214).extra2 = -5; }},
        {"sro name code 65536", [](typSCN& s) { s.sro(1).name[3] = 65536; }},
        {"gnd gold 65536", [](typSCN& s) { s.gnd(1).gold = 65536; }},
        {"dmo extra4 65536", [](typSCN& s) { s.dmo(72).extra4 = 65536; }},
        {"kun name -1", [](typSCN& s) { s.kun(74).name[0] = -1; }},
        {"kah holder 65536", [](typSCN& s) { s.kah(120).holder = 65536; }},
        {"kni holder 65536", [](typSCN& s) { s.kni(250).holder = 65536; }},
    };
    const typSCN good = GFnc_ReadSCN(ZeroBlock());
    for (const auto& row : table) {
        // A fresh copy for each row keeps one bad field from hiding whether the next is detected.
        typSCN scn = good;
        row.spoil(scn);
        EXPECT_TRUE(GFnc_PutSCN(scn).empty()) << row.what;
    }
}

TEST(ScenarioBlock, LimitValuesAreStillWritten) {
    typSCN scn = GFnc_ReadSCN(ZeroBlock());
    scn.hed.startYear = 65535;
    scn.gko(1).cells(1) = 15;
    scn.kni(250).holder = 0xFFFF;
    const Bytes block = GFnc_PutSCN(scn);
    // Must stop the test here: a refused write gives an empty vector, and the indexing below would
    // then run out of bounds.
    ASSERT_EQ(block.size(), kScenarioBlockSize);
    EXPECT_EQ(block[183], 0xFF);
    EXPECT_EQ(block[184], 0xFF);
    // Column 1 is the high nibble, so 15 gives 0xF0 with column 2 left at 0.
    EXPECT_EQ(block[186], 0xF0);
    EXPECT_EQ(block[60844], 0xFF);
    EXPECT_EQ(block[60845], 0xFF);
}

}  // namespace
}  // namespace orvel
