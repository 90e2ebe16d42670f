#include "scenario/scenario_codec.h"

#include <string>

#include "scenario/bso_codec.h"
#include "scenario/dmo_codec.h"
#include "scenario/gnd_codec.h"
#include "scenario/kah_codec.h"
#include "scenario/kni_codec.h"
#include "scenario/kun_codec.h"
#include "scenario/layout.h"
#include "scenario/sro_codec.h"

namespace orvel {

namespace {

typHED Fnc_ReadHED(const Bytes& block) {
    const ByteReader in(block, "Fnc_ReadHED");
    typHED hed;
    for (std::size_t i = 0; i < hed.headBytes.size(); ++i) {
        hed.headBytes[i] = in.u8(kHedStart + kHedHeadBytes + i);
    }
    hed.startYear = in.u16(kHedStart + kHedStartYear);
    hed.season = in.u8(kHedStart + kHedSeason);
    return hed;
}

void Sub_PutHED(Bytes& block, const typHED& hed) {
    ByteWriter out(block, "Sub_PutHED");
    for (std::size_t i = 0; i < hed.headBytes.size(); ++i) {
        out.u8(kHedStart + kHedHeadBytes + i, hed.headBytes[i]);
    }
    out.u16(kHedStart + kHedStartYear, hed.startYear);
    out.u8(kHedStart + kHedSeason, hed.season);
}

// Cell numbers (1-based) held by byte k of a row.
int HighCell(std::size_t k) { return static_cast<int>(kGkoCellsPerByte * k) + 1; }
int LowCell(std::size_t k) { return static_cast<int>(kGkoCellsPerByte * k) + 2; }

typGKO Fnc_ReadGKO(const Bytes& block, int r) {
    constexpr char kProcedure[] = "Fnc_ReadGKO";
    const ByteReader in(block, kProcedure);
    const std::size_t b = RecordStart(kGkoStart, kGkoRowSize, kGaikouRows, r, kProcedure);
    typGKO row;
    for (std::size_t k = 0; k < kGkoRowSize; ++k) {
        const std::uint8_t packed = in.u8(b + k);
        row.cells(HighCell(k)) = static_cast<std::uint8_t>(GetBits(packed, kGkoHighCell));
        row.cells(LowCell(k)) = static_cast<std::uint8_t>(GetBits(packed, kGkoLowCell));
    }
    return row;
}

// A cell above 15 would spill into its neighbour's nibble (or out of the
// byte), so it fails instead of being packed.
void CheckCell(std::uint8_t cell, int r, int c) {
    if (cell > kGkoCellMax) {
        throw OrvelError("外交データの値が範囲外です: (" + std::to_string(r) + ", " + std::to_string(c) +
                             ") = " + std::to_string(cell),
                         "Sub_PutGKO");
    }
}

void Sub_PutGKO(Bytes& block, const typGKO& row, int r) {
    constexpr char kProcedure[] = "Sub_PutGKO";
    ByteWriter out(block, kProcedure);
    const std::size_t b = RecordStart(kGkoStart, kGkoRowSize, kGaikouRows, r, kProcedure);
    for (std::size_t k = 0; k < kGkoRowSize; ++k) {
        const std::uint8_t high = row.cells(HighCell(k));
        const std::uint8_t low = row.cells(LowCell(k));
        CheckCell(high, r, HighCell(k));
        CheckCell(low, r, LowCell(k));
        std::uint8_t packed = 0;
        SetBits(packed, kGkoHighCell, high);
        SetBits(packed, kGkoLowCell, low);
        out.u8(b + k, packed);
    }
}

typEVT Fnc_ReadEVT(const Bytes& block) {
    const ByteReader in(block, "Fnc_ReadEVT");
    typEVT evt;
    evt.eventFlags1 = in.u8(kEvtStart + kEvtFlags1);
    evt.eventFlags2 = in.u8(kEvtStart + kEvtFlags2);
    for (std::size_t i = 0; i < evt.eventBytes.size(); ++i) {
        evt.eventBytes[i] = in.u8(kEvtStart + kEvtEventBytes + i);
    }
    evt.tbushouCount = in.u16(kEvtStart + kEvtTbushouCount);
    return evt;
}

void Sub_PutEVT(Bytes& block, const typEVT& evt) {
    ByteWriter out(block, "Sub_PutEVT");
    out.u8(kEvtStart + kEvtFlags1, evt.eventFlags1);
    out.u8(kEvtStart + kEvtFlags2, evt.eventFlags2);
    for (std::size_t i = 0; i < evt.eventBytes.size(); ++i) {
        out.u8(kEvtStart + kEvtEventBytes + i, evt.eventBytes[i]);
    }
    out.u16(kEvtStart + kEvtTbushouCount, evt.tbushouCount);
}

// Calls read(block, n) for every record of a list, in number order.
template <class List, class Read>
void ReadAll(List& list, const Bytes& block, Read read) {
    for (int n = 1; n <= List::kCount; ++n) list(n) = read(block, n);
}

template <class List, class Put>
void PutAll(const List& list, Bytes& block, Put put) {
    for (int n = 1; n <= List::kCount; ++n) put(block, list(n), n);
}

}  // namespace

typSCN GFnc_ReadSCN(const Bytes& block) {
    // Checked once up front so a short block names the whole-block reader.
    ByteReader(block, "GFnc_ReadSCN").require(0, kScenarioBlockSize);
    typSCN scn;
    scn.hed = Fnc_ReadHED(block);
    ReadAll(scn.gko, block, Fnc_ReadGKO);
    scn.evt = Fnc_ReadEVT(block);
    ReadAll(scn.bso, block, Fnc_ReadBSO);
    ReadAll(scn.sro, block, Fnc_ReadSRO);
    ReadAll(scn.gnd, block, Fnc_ReadGND);
    ReadAll(scn.dmo, block, Fnc_ReadDMO);
    ReadAll(scn.kun, block, Fnc_ReadKUN);
    ReadAll(scn.kah, block, Fnc_ReadKAH);
    ReadAll(scn.kni, block, Fnc_ReadKNI);
    return scn;
}

Bytes GFnc_PutSCN(const typSCN& scn) {
    Bytes block(kScenarioBlockSize, 0);
    try {
        Sub_PutHED(block, scn.hed);
        PutAll(scn.gko, block, Sub_PutGKO);
        Sub_PutEVT(block, scn.evt);
        PutAll(scn.bso, block, Sub_PutBSO);
        PutAll(scn.sro, block, Sub_PutSRO);
        PutAll(scn.gnd, block, Sub_PutGND);
        PutAll(scn.dmo, block, Sub_PutDMO);
        PutAll(scn.kun, block, Sub_PutKUN);
        PutAll(scn.kah, block, Sub_PutKAH);
        PutAll(scn.kni, block, Sub_PutKNI);
    } catch (const OrvelError&) {
        // The empty block makes the archive encoder fail, so nothing half
        // written ever reaches a file.
        return {};
    }
    return block;
}

}  // namespace orvel
