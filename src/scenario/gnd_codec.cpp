/*
 * Converts one corps between its fixed-size record in a scenario block and a typGND. The read and
 * the put use the same offsets and widths, so a corps read and then put under the same number goes
 * back to the bytes it came from.
 */
#include "scenario/gnd_codec.h"

#include "scenario/layout.h"

namespace orvel {

namespace {
constexpr char kReadProcedure[] = "Fnc_ReadGND";
constexpr char kPutProcedure[] = "Sub_PutGND";
}  // namespace

// RecordStart turns the 1-based n into the byte position b, and each field lies at b plus its own
// offset. By the layout's corps section, corps 2 begins at 46140 + 21 × 1 = 46161.
typGND Fnc_ReadGND(const Bytes& block, int n) {
    const ByteReader in(block, kReadProcedure);
    const std::size_t b = RecordStart(kGndStart, kGndSize, kGundanCount, n, kReadProcedure);
    typGND g;
    g.prevGundan = in.u16(b + kGndPrevGundan);
    g.nextGundan = in.u16(b + kGndNextGundan);
    g.shiro = in.u16(b + kGndShiro);
    g.leader = in.u16(b + kGndLeader);
    g.daimyou = in.u16(b + kGndDaimyou);
    g.actionPoints = in.u8(b + kGndActionPoints);
    g.gold = in.u16(b + kGndGold);
    g.rice = in.u16(b + kGndRice);
    g.horses = in.u16(b + kGndHorses);
    g.guns = in.u16(b + kGndGuns);
    g.extra = in.u8(b + kGndExtra);
    g.postNumber = in.u8(b + kGndPostNumber);
    return g;
}

// Nine two-byte fields and three single bytes make up the 21; a width changed here must change in
// Fnc_ReadGND too.
void Sub_PutGND(Bytes& block, const typGND& g, int n) {
    ByteWriter out(block, kPutProcedure);
    const std::size_t b = RecordStart(kGndStart, kGndSize, kGundanCount, n, kPutProcedure);
    out.u16(b + kGndPrevGundan, g.prevGundan);
    out.u16(b + kGndNextGundan, g.nextGundan);
    out.u16(b + kGndShiro, g.shiro);
    out.u16(b + kGndLeader, g.leader);
    out.u16(b + kGndDaimyou, g.daimyou);
    out.u8(b + kGndActionPoints, g.actionPoints);
    out.u16(b + kGndGold, g.gold);
    out.u16(b + kGndRice, g.rice);
    out.u16(b + kGndHorses, g.horses);
    out.u16(b + kGndGuns, g.guns);
    out.u8(b + kGndExtra, g.extra);
    out.u8(b + kGndPostNumber, g.postNumber);
}

}  // namespace orvel
