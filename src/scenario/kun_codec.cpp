/*
 * Converts one province between its record in a scenario block and a typKUN. Both directions find
 * the castle slots through SlotStart, so the slot arithmetic is kept in one place.
 */
#include "scenario/kun_codec.h"

#include "scenario/layout.h"

namespace orvel {

namespace {

constexpr char kReadProcedure[] = "Fnc_ReadKUN";
constexpr char kPutProcedure[] = "Sub_PutKUN";

// Start of castle slot k (0-based) inside a province record at b.
std::size_t SlotStart(std::size_t b, int k) { return b + kKunSlots + kKunSlotSize * static_cast<std::size_t>(k); }

}  // namespace

// By the layout's province section, province 74 begins at 52218 + 25 × 73 = 54043 and ends at
// 54068, where the treasures begin.
typKUN Fnc_ReadKUN(const Bytes& block, int n) {
    const ByteReader in(block, kReadProcedure);
    const std::size_t b = RecordStart(kKunStart, kKunSize, kKuniCount, n, kReadProcedure);
    typKUN p;
    for (int j = 0; j < kKuniNameChars; ++j) {
        p.name[j] = in.code(b + kKunName + kCodeSize * static_cast<std::size_t>(j));
    }
    p.hidden6 = in.u8(b + kKunHidden6);
    // The block keeps each slot's two values together, while typKUN splits them into two arrays;
    // index k ties shiro[k] to extra[k].
    for (int k = 0; k < kKuniSlots; ++k) {
        p.shiro[k] = in.u8(SlotStart(b, k) + kKunSlotShiro);
        p.extra[k] = in.u8(SlotStart(b, k) + kKunSlotExtra);
    }
    p.extra9 = in.u8(b + kKunExtra9);
    p.extra10 = in.u8(b + kKunExtra10);
    return p;
}

void Sub_PutKUN(Bytes& block, const typKUN& p, int n) {
    ByteWriter out(block, kPutProcedure);
    const std::size_t b = RecordStart(kKunStart, kKunSize, kKuniCount, n, kPutProcedure);
    for (int j = 0; j < kKuniNameChars; ++j) {
        out.code(b + kKunName + kCodeSize * static_cast<std::size_t>(j), p.name[j]);
    }
    out.u8(b + kKunHidden6, p.hidden6);
    for (int k = 0; k < kKuniSlots; ++k) {
        // Both arrays must be in the same slot order, or a castle is stored beside another slot's
        // extra byte.
        out.u8(SlotStart(b, k) + kKunSlotShiro, p.shiro[k]);
        out.u8(SlotStart(b, k) + kKunSlotExtra, p.extra[k]);
    }
    out.u8(b + kKunExtra9, p.extra9);
    out.u8(b + kKunExtra10, p.extra10);
}

}  // namespace orvel
