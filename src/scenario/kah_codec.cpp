/*
 * Converts one treasure between its record in a scenario block and a typKAH, with the put
 * mirroring the read field by field so that both agree on every offset and width.
 */
#include "scenario/kah_codec.h"

#include "scenario/layout.h"

namespace orvel {

namespace {
constexpr char kReadProcedure[] = "Fnc_ReadKAH";
constexpr char kPutProcedure[] = "Sub_PutKAH";
}  // namespace

typKAH Fnc_ReadKAH(const Bytes& block, int n) {
    const ByteReader in(block, kReadProcedure);
    const std::size_t b = RecordStart(kKahStart, kKahSize, kKahouCount, n, kReadProcedure);
    typKAH t;
    // The name is held as separate character codes, kCodeSize bytes apart, not as text. Five
    // single bytes and the two-byte holder leave it 19 − 7 = 12 bytes.
    for (int j = 0; j < kItemNameChars; ++j) {
        t.name[j] = in.code(b + kKahName + kCodeSize * static_cast<std::size_t>(j));
    }
    t.extra12 = in.u8(b + kKahExtra12);
    t.category = in.u8(b + kKahCategory);
    t.picture = in.u8(b + kKahPicture);
    t.holder = in.u16(b + kKahHolder);
    t.increase = in.u8(b + kKahIncrease);
    t.flags = in.u8(b + kKahFlags);
    return t;
}

void Sub_PutKAH(Bytes& block, const typKAH& t, int n) {
    ByteWriter out(block, kPutProcedure);
    const std::size_t b = RecordStart(kKahStart, kKahSize, kKahouCount, n, kPutProcedure);
    for (int j = 0; j < kItemNameChars; ++j) {
        out.code(b + kKahName + kCodeSize * static_cast<std::size_t>(j), t.name[j]);
    }
    // Put back as it was read, so that a treasure edited elsewhere keeps this byte.
    out.u8(b + kKahExtra12, t.extra12);
    out.u8(b + kKahCategory, t.category);
    out.u8(b + kKahPicture, t.picture);
    out.u16(b + kKahHolder, t.holder);
    out.u8(b + kKahIncrease, t.increase);
    out.u8(b + kKahFlags, t.flags);
}

}  // namespace orvel
