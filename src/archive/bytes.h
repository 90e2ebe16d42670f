// Byte and bit helpers shared by every record codec: little-endian numbers,
// two-byte character codes stored lead byte first, and bit runs addressed by
// position 1..8 counted from the most significant bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvel {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kWordMax = 0xFFFF;

// b0 + 256·b1 + 65536·b2 + 16777216·b3; b0 is the least significant byte.
std::uint32_t GFnc_GetDword(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// which == 1: low byte; any other value: high byte. Throws OrvelError when
// value is outside 0..65535, whichever byte is asked for.
std::uint8_t GFnc_GetDwordByte(std::int32_t value, int which);

constexpr int kBitsPerByte = 8;

constexpr bool IsBitRange(int start, int length) {
    return start >= 1 && length >= 0 && start + length <= kBitsPerByte + 1;
}

// The run's bits, for a run known to be inside the byte.
constexpr std::uint8_t MidBits(std::uint8_t value, int start, int length) {
    if (length == 0) return 0;
    const unsigned mask = (1u << length) - 1u;
    return static_cast<std::uint8_t>((value >> (kBitsPerByte + 1 - start - length)) & mask);
}

constexpr std::uint8_t WithMidBits(std::uint8_t value, int start, int length, unsigned bits) {
    if (length == 0) return value;
    const int shift = kBitsPerByte + 1 - start - length;
    const unsigned mask = ((1u << length) - 1u) << shift;
    return static_cast<std::uint8_t>((value & ~mask) | ((bits << shift) & mask));
}

[[noreturn]] void RefuseBitRange(int start, int length, const char* procedure);

// Inline so that a constant run costs no compare once optimised: the check
// folds away and only the shift and mask remain.
inline void CheckBitRange(int start, int length, const char* procedure) {
    if (!IsBitRange(start, length)) RefuseBitRange(start, length, procedure);
}

// The `length` bits of `value` at positions start..start+length-1. Both bit
// helpers throw OrvelError unless start >= 1, length >= 0 and
// start + length <= 9.
inline std::uint8_t GFnc_GetMidBit(std::uint8_t value, int start, int length) {
    CheckBitRange(start, length, "GFnc_GetMidBit");
    return MidBits(value, start, length);
}

// `value` with positions start..start+length-1 replaced by the low `length`
// bits of `bits`.
inline std::uint8_t GFnc_SetMidBit(std::uint8_t value, int start, int length, unsigned bits) {
    CheckBitRange(start, length, "GFnc_SetMidBit");
    return WithMidBits(value, start, length, bits);
}

// For access at a position the caller has checked to lie inside its bytes:
// the pointer-overflow check the undefined-behaviour sanitizer would add
// cannot fire there, and under the fuzzer each such check is a traced
// compare on every field. The address sanitizer still checks the access.
#define ORVEL_CHECKED_POSITION __attribute__((no_sanitize("pointer-overflow")))

// The byte order of stored numbers, at a position the caller has already
// checked: the checked accessors below and the record codecs, which check a
// whole record once, share them.
ORVEL_CHECKED_POSITION inline std::int32_t LoadU16(const std::uint8_t* at) { return at[0] | at[1] << 8; }
ORVEL_CHECKED_POSITION inline std::int32_t LoadCode(const std::uint8_t* at) { return at[0] << 8 | at[1]; }
// `value` must be 0..65535.
ORVEL_CHECKED_POSITION inline void StoreU16(std::uint8_t* at, std::int32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
ORVEL_CHECKED_POSITION inline void StoreCode(std::uint8_t* at, std::int32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

// Bounds-checked access to file or block bytes: every read of outside data
// goes through these, so a short block fails with an OrvelError naming the
// procedure instead of reading past the end. The element accessors are
// inline: the record codecs call them for every field of every record.
class ByteReader {
public:
    ByteReader(const Bytes& bytes, const char* procedure) : bytes_(bytes), procedure_(procedure) {}

    std::uint8_t u8(std::size_t pos) const {
        require(pos, 1);
        return bytes_[pos];
    }
    // 16-bit little-endian number.
    std::int32_t u16(std::size_t pos) const {
        require(pos, 2);
        return LoadU16(&bytes_[pos]);
    }
    // Two-byte character code stored lead byte first.
    std::int32_t code(std::size_t pos) const {
        require(pos, 2);
        return LoadCode(&bytes_[pos]);
    }
    // 32-bit big-endian number (LS11 tables).
    std::uint32_t u32be(std::size_t pos) const;
    void require(std::size_t pos, std::size_t count) const {
        if (pos > bytes_.size() || count > bytes_.size() - pos) FailShort(pos, count);
    }
    std::size_t size() const { return bytes_.size(); }

private:
    [[noreturn]] void FailShort(std::size_t pos, std::size_t count) const;
    const Bytes& bytes_;
    const char* procedure_;
};

class ByteWriter {
public:
    ByteWriter(Bytes& bytes, const char* procedure) : bytes_(bytes), procedure_(procedure) {}

    void u8(std::size_t pos, std::uint8_t value) {
        require(pos, 1);
        bytes_[pos] = value;
    }
    // 16-bit little-endian; throws when value is outside 0..65535.
    void u16(std::size_t pos, std::int32_t value) {
        require(pos, 2);
        CheckWord(value);
        StoreU16(&bytes_[pos], value);
    }
    // Character code, lead byte first; throws outside 0..65535.
    void code(std::size_t pos, std::int32_t value) {
        require(pos, 2);
        CheckWord(value);
        StoreCode(&bytes_[pos], value);
    }

private:
    void require(std::size_t pos, std::size_t count) const {
        if (pos > bytes_.size() || count > bytes_.size() - pos) FailOutside(pos);
    }
    void CheckWord(std::int32_t value) const {
        if (value < 0 || value > kWordMax) FailWord(value);
    }
    [[noreturn]] void FailOutside(std::size_t pos) const;
    [[noreturn]] void FailWord(std::int32_t value) const;
    Bytes& bytes_;
    const char* procedure_;
};

}  // namespace orvel
