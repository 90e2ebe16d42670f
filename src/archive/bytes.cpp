/*
 * Assembles and splits stored numbers, and holds the throwing paths that the header's inline
 * checks take only on failure. Each failure becomes an OrvelError with the offending numbers and
 * the caller's procedure name.
 */
#include "archive/bytes.h"

#include <string>

#include "archive/error.h"

namespace orvel {

namespace {

[[noreturn]] void RefuseWord(std::int32_t value, const char* procedure) {
    throw OrvelError("値が範囲外です: " + std::to_string(value), procedure);
}

void CheckWord(std::int32_t value, const char* procedure) {
    if (value < 0 || value > kWordMax) RefuseWord(value, procedure);
}

}  // namespace

std::uint32_t GFnc_GetDword(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    // Each byte is widened before its shift: it would otherwise promote to signed int, which
    // cannot hold a b3 of 0x80 or more shifted by 24.
    return static_cast<std::uint32_t>(b0) | static_cast<std::uint32_t>(b1) << 8 |
           static_cast<std::uint32_t>(b2) << 16 | static_cast<std::uint32_t>(b3) << 24;
}

std::uint8_t GFnc_GetDwordByte(std::int32_t value, int which) {
    CheckWord(value, "GFnc_GetDwordByte");
    return which == 1 ? static_cast<std::uint8_t>(value & 0xFF)
                      : static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// A run outside the byte would make the shifts meaningless.
void RefuseBitRange(int start, int length, const char* procedure) {
    throw OrvelError("ビット位置が範囲外です: " + std::to_string(start) + ", " + std::to_string(length), procedure);
}

void ByteReader::FailShort(std::size_t pos, std::size_t count) const {
    // The size needed is pos + count: a u16 at 5 in 6 bytes reports 7.
    throw OrvelError("データが短すぎます (" + std::to_string(bytes_.size()) + " バイト、" + std::to_string(pos + count) +
                         " バイト必要)",
                     procedure_);
}

std::uint32_t ByteReader::u32be(std::size_t pos) const {
    require(pos, 4);
    // The bytes go in reversed, so 00 00 01 02 gives 2 + 256 = 258.
    return GFnc_GetDword(bytes_[pos + 3], bytes_[pos + 2], bytes_[pos + 1], bytes_[pos]);
}

void ByteWriter::FailOutside(std::size_t pos) const {
    throw OrvelError("書込み位置が範囲外です: " + std::to_string(pos), procedure_);
}

void ByteWriter::FailWord(std::int32_t value) const { RefuseWord(value, procedure_); }

}  // namespace orvel
