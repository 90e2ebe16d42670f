// Hand-made LS11 archives for tests: a bit writer that emits codes of any
// value (literals, distances, lengths) and an assembler for the file layout,
// independent of the codec under test.
#pragma once

#include <bit>
#include <cstdint>
#include <numeric>
#include <vector>

#include "archive/bytes.h"

namespace orvel::test {

class Ls11BitWriter {
public:
    // `count` bits of `bits`, most significant first.
    Ls11BitWriter& Bits(std::uint64_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) Bit((bits >> i) & 1u);
        return *this;
    }
    // The code of value v: (n − 1) one-bits, a zero-bit, then v − (2^n − 2) in n bits.
    Ls11BitWriter& Code(std::uint64_t v) {
        const int n = static_cast<int>(std::bit_width(v + 2)) - 1;
        const std::uint64_t base = (std::uint64_t{1} << n) - 2;
        return Bits(base, n).Bits(v - base, n);
    }
    Ls11BitWriter& Literal(std::uint8_t index) { return Code(index); }
    // Distance then length code: copies lengthCode + 3 bytes from `distance` back.
    Ls11BitWriter& Copy(std::uint64_t distance, std::uint64_t lengthCode) { return Code(256 + distance).Code(lengthCode); }

    std::size_t BitCount() const { return bitCount_; }
    // The bytes written, the last one padded with zero bits.
    const Bytes& bytes() const { return bytes_; }

private:
    void Bit(unsigned bit) {
        if (bitCount_ % 8 == 0) bytes_.push_back(0);
        if (bit) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> (bitCount_ % 8));
        ++bitCount_;
    }
    Bytes bytes_;
    std::size_t bitCount_ = 0;
};

struct Ls11RawBlock {
    Bytes code;
    std::uint32_t unpackedSize;
};

inline void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The identity dictionary: decoded indices are the bytes themselves.
inline std::vector<std::uint8_t> IdentityDictionary() {
    std::vector<std::uint8_t> dict(256);
    std::iota(dict.begin(), dict.end(), 0);
    return dict;
}

// "LS11", 12 zeros, the dictionary, the table, the terminator and the blocks.
inline Bytes MakeLs11Archive(const std::vector<Ls11RawBlock>& blocks,
                             const std::vector<std::uint8_t>& dict = IdentityDictionary()) {
    Bytes out{'L', 'S', '1', '1'};
    out.resize(16, 0);
    out.insert(out.end(), dict.begin(), dict.end());
    std::uint32_t offset = static_cast<std::uint32_t>(276 + 12 * blocks.size());
    for (const Ls11RawBlock& block : blocks) {
        PutBigEndian(out, static_cast<std::uint32_t>(block.code.size()));
        PutBigEndian(out, block.unpackedSize);
        PutBigEndian(out, offset);
        offset += static_cast<std::uint32_t>(block.code.size());
    }
    out.resize(out.size() + 4, 0);
    for (const Ls11RawBlock& block : blocks) out.insert(out.end(), block.code.begin(), block.code.end());
    return out;
}

inline Bytes MakeLs11Archive(const Ls11BitWriter& code, std::uint32_t unpackedSize) {
    return MakeLs11Archive({{code.bytes(), unpackedSize}});
}

}  // namespace orvel::test
