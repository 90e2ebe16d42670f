/*
 * Converts one castle between typSRO and its two fixed-size records, which lie in separate
 * sections of the scenario block. Each direction works out both record starts from the same castle
 * number, then handles fields by offset from those starts, so the order of the field lines has no
 * effect on the layout. The read and put helpers mirror each other: a field must keep the same
 * offset and width in both, or a read followed by a put alters the block.
 */
#include "scenario/sro_codec.h"

#include "scenario/layout.h"

namespace orvel {

namespace {

constexpr char kReadProcedure[] = "Fnc_ReadSRO";
constexpr char kPutProcedure[] = "Sub_PutSRO";

// `m` is where this castle's main record starts in the block; the kSro offsets count from there.
void ReadMain(const ByteReader& in, std::size_t m, typSRO& c) {
    c.prevShiro = in.u16(m + kSroPrevShiro);
    c.nextShiro = in.u16(m + kSroNextShiro);
    c.lord = in.u16(m + kSroLord);
    c.ronin = in.u16(m + kSroRonin);
    // Character codes sit kCodeSize bytes apart, so j = 3 reads the last of the four at kSroName +
    // 3 * kCodeSize.
    for (int j = 0; j < kShiroNameChars; ++j) {
        c.name[j] = in.code(m + kSroName + kCodeSize * static_cast<std::size_t>(j));
    }
    c.hidden16 = in.u8(m + kSroHidden16);
    c.gundan = in.u16(m + kSroGundan);
    c.defense = in.u8(m + kSroDefense);
    c.kokudaka = in.u16(m + kSroKokudaka);
    c.commerce = in.u8(m + kSroCommerce);
    c.population = in.u16(m + kSroPopulation);
    c.peopleLoyalty = in.u8(m + kSroPeopleLoyalty);
    c.conscription = in.u16(m + kSroConscription);
    c.troopQuality = in.u8(m + kSroTroopQuality);
    c.attributes = in.u8(m + kSroAttributes);
    c.attributes2 = in.u8(m + kSroAttributes2);
    c.title = in.u8(m + kSroTitle);
    c.flags = in.u8(m + kSroFlags);
}

// `p` is a start in the province section, so only kSroKuni offsets go with it. The widths add up
// to 1+1+1+1+2+1+1 = 8 bytes, the whole province part.
void ReadKuniPart(const ByteReader& in, std::size_t p, typSRO& c) {
    c.kuni = in.u8(p + kSroKuniKuni);
    c.extra1 = in.u8(p + kSroKuniExtra1);
    c.maxKokudaka = in.u8(p + kSroKuniMaxKokudaka);
    c.maxCommerce = in.u8(p + kSroKuniMaxCommerce);
    c.extra2 = in.u16(p + kSroKuniExtra2);
    c.extra3 = in.u8(p + kSroKuniExtra3);
    c.extra4 = in.u8(p + kSroKuniExtra4);
}

// The int32_t fields can hold more than their 16 stored bits; a value above 65535 is refused with
// an OrvelError, which GFnc_PutSCN turns into an empty block.
void PutMain(ByteWriter& out, std::size_t m, const typSRO& c) {
    out.u16(m + kSroPrevShiro, c.prevShiro);
    out.u16(m + kSroNextShiro, c.nextShiro);
    out.u16(m + kSroLord, c.lord);
    out.u16(m + kSroRonin, c.ronin);
    for (int j = 0; j < kShiroNameChars; ++j) {
        out.code(m + kSroName + kCodeSize * static_cast<std::size_t>(j), c.name[j]);
    }
    out.u8(m + kSroHidden16, c.hidden16);
    out.u16(m + kSroGundan, c.gundan);
    out.u8(m + kSroDefense, c.defense);
    out.u16(m + kSroKokudaka, c.kokudaka);
    out.u8(m + kSroCommerce, c.commerce);
    out.u16(m + kSroPopulation, c.population);
    out.u8(m + kSroPeopleLoyalty, c.peopleLoyalty);
    out.u16(m + kSroConscription, c.conscription);
    out.u8(m + kSroTroopQuality, c.troopQuality);
    out.u8(m + kSroAttributes, c.attributes);
    out.u8(m + kSroAttributes2, c.attributes2);
    out.u8(m + kSroTitle, c.title);
    out.u8(m + kSroFlags, c.flags);
}

void PutKuniPart(ByteWriter& out, std::size_t p, const typSRO& c) {
    out.u8(p + kSroKuniKuni, c.kuni);
    out.u8(p + kSroKuniExtra1, c.extra1);
    out.u8(p + kSroKuniMaxKokudaka, c.maxKokudaka);
    out.u8(p + kSroKuniMaxCommerce, c.maxCommerce);
    out.u16(p + kSroKuniExtra2, c.extra2);
    out.u8(p + kSroKuniExtra3, c.extra3);
    out.u8(p + kSroKuniExtra4, c.extra4);
}

}  // namespace

typSRO Fnc_ReadSRO(const Bytes& block, int n) {
    const ByteReader in(block, kReadProcedure);
    typSRO castle;
    ReadMain(in, RecordStart(kSroStart, kSroSize, kShiroCount, n, kReadProcedure), castle);
    ReadKuniPart(in, RecordStart(kSroKuniStart, kSroKuniSize, kShiroCount, n, kReadProcedure), castle);
    return castle;
}

// Writes into the caller's block in place, main part first. If the province part throws, the main
// part is already written, so the caller has to discard the block, as GFnc_PutSCN does.
void Sub_PutSRO(Bytes& block, const typSRO& castle, int n) {
    ByteWriter out(block, kPutProcedure);
    PutMain(out, RecordStart(kSroStart, kSroSize, kShiroCount, n, kPutProcedure), castle);
    PutKuniPart(out, RecordStart(kSroKuniStart, kSroKuniSize, kShiroCount, n, kPutProcedure), castle);
}

}  // namespace orvel
