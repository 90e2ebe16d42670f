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

// The `length` bits of `value` at positions start..start+length-1. Both bit
// helpers throw OrvelError unless start >= 1, length >= 0 and
// start + length <= 9.
std::uint8_t GFnc_GetMidBit(std::uint8_t value, int start, int length);

// `value` with positions start..start+length-1 replaced by the low `length`
// bits of `bits`.
std::uint8_t GFnc_SetMidBit(std::uint8_t value, int start, int length, unsigned bits);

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
        return bytes_[pos] | bytes_[pos + 1] << 8;
    }
    // Two-byte character code stored lead byte first.
    std::int32_t code(std::size_t pos) const {
        require(pos, 2);
        return bytes_[pos] << 8 | bytes_[pos + 1];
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
        bytes_[pos] = static_cast<std::uint8_t>(value);
        bytes_[pos + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    // Character code, lead byte first; throws outside 0..65535.
    void code(std::size_t pos, std::int32_t value) {
        require(pos, 2);
        CheckWord(value);
        bytes_[pos] = static_cast<std::uint8_t>(value >> 8);
        bytes_[pos + 1] = static_cast<std::uint8_t>(value);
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
