/*
 * Converts one court rank between its record in a scenario block and a typKNI, the put writing
 * back the same fields that the read fills, at the same offsets.
 */
#include "scenario/kni_codec.h"

#include "scenario/layout.h"

namespace orvel {

namespace {
constexpr char kReadProcedure[] = "Fnc_ReadKNI";
constexpr char kPutProcedure[] = "Sub_PutKNI";
}  // namespace

// By the layout's rank section, the last rank, 250, begins at 56348 + 18 × 249 = 60830 and ends at
// 60848, the end of the block.
typKNI Fnc_ReadKNI(const Bytes& block, int n) {
    const ByteReader in(block, kReadProcedure);
    const std::size_t b = RecordStart(kKniStart, kKniSize, kKanniCount, n, kReadProcedure);
    typKNI r;
    for (int j = 0; j < kItemNameChars; ++j) {
        r.name[j] = in.code(b + kKniName + kCodeSize * static_cast<std::size_t>(j));
    }
    r.extra12 = in.u8(b + kKniExtra12);
    r.grade = in.u8(b + kKniGrade);
    r.holder = in.u16(b + kKniHolder);
    r.increase = in.u8(b + kKniIncrease);
    r.extra17 = in.u8(b + kKniExtra17);
    return r;
}

void Sub_PutKNI(Bytes& block, const typKNI& r, int n) {
    ByteWriter out(block, kPutProcedure);
    const std::size_t b = RecordStart(kKniStart, kKniSize, kKanniCount, n, kPutProcedure);
    // Codes are copied one by one without conversion to text, so a name that cannot be displayed
    // still survives a read and a put.
    for (int j = 0; j < kItemNameChars; ++j) {
        out.code(b + kKniName + kCodeSize * static_cast<std::size_t>(j), r.name[j]);
    }
    out.u8(b + kKniExtra12, r.extra12);
    out.u8(b + kKniGrade, r.grade);
    out.u16(b + kKniHolder, r.holder);
    out.u8(b + kKniIncrease, r.increase);
    out.u8(b + kKniExtra17, r.extra17);
}

}  // namespace orvel
