/*
 * Moves one daimyo record between a scenario block and a typDMO. Both directions get the record's
 * base from RecordStart and add a fixed offset for each field; they share no state and need no
 * order of calls. Reader and writer name the same fifteen fields at the same widths, so the two
 * lists have to change together.
 */
#include "scenario/dmo_codec.h"

#include "scenario/layout.h"

namespace orvel {

namespace {
constexpr char kReadProcedure[] = "Fnc_ReadDMO";
constexpr char kPutProcedure[] = "Sub_PutDMO";
}  // namespace

typDMO Fnc_ReadDMO(const Bytes& block, int n) {
    const ByteReader in(block, kReadProcedure);
    // n counts from 1, and the base is worked out before a field is touched. Four words, eight
    // bytes and three words make up the record's 22 bytes.
    const std::size_t b = RecordStart(kDmoStart, kDmoSize, kDaimyouCount, n, kReadProcedure);
    typDMO d;
    d.daimyouBushou = in.u16(b + kDmoDaimyouBushou);
    d.gundan = in.u16(b + kDmoGundan);
    d.shiro = in.u16(b + kDmoShiro);
    d.retiredBushou = in.u16(b + kDmoRetiredBushou);
    d.kamon = in.u8(b + kDmoKamon);
    d.court = in.u8(b + kDmoCourt);
    d.hostileDaimyou = in.u8(b + kDmoHostileDaimyou);
    d.friendlyDaimyou = in.u8(b + kDmoFriendlyDaimyou);
    d.merchant2 = in.u8(b + kDmoMerchant2);
    d.merchant = in.u8(b + kDmoMerchant);
    d.flags = in.u8(b + kDmoFlags);
    d.post = in.u8(b + kDmoPost);
    d.extra2 = in.u16(b + kDmoExtra2);
    d.extra3 = in.u16(b + kDmoExtra3);
    d.extra4 = in.u16(b + kDmoExtra4);
    return d;
}

void Sub_PutDMO(Bytes& block, const typDMO& d, int n) {
    ByteWriter out(block, kPutProcedure);
    const std::size_t b = RecordStart(kDmoStart, kDmoSize, kDaimyouCount, n, kPutProcedure);
    out.u16(b + kDmoDaimyouBushou, d.daimyouBushou);
    out.u16(b + kDmoGundan, d.gundan);
    out.u16(b + kDmoShiro, d.shiro);
    out.u16(b + kDmoRetiredBushou, d.retiredBushou);
    out.u8(b + kDmoKamon, d.kamon);
    out.u8(b + kDmoCourt, d.court);
    out.u8(b + kDmoHostileDaimyou, d.hostileDaimyou);
    out.u8(b + kDmoFriendlyDaimyou, d.friendlyDaimyou);
    out.u8(b + kDmoMerchant2, d.merchant2);
    out.u8(b + kDmoMerchant, d.merchant);
    out.u8(b + kDmoFlags, d.flags);
    out.u8(b + kDmoPost, d.post);
    out.u16(b + kDmoExtra2, d.extra2);
    out.u16(b + kDmoExtra3, d.extra3);
    out.u16(b + kDmoExtra4, d.extra4);
}

}  // namespace orvel
