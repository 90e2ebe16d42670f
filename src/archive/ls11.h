// The game's LS11 archive: a 16-byte header, a 256-byte dictionary, a table of
// blocks and the blocks, each a bit stream of prefix/suffix codes carrying
// dictionary literals and back-references. Decoding reads both kinds of
// code; encoding writes literals only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "archive/bytes.h"

namespace orvel {

class clsLS11 {
public:
    clsLS11();

    // Whole archive → its blocks, each exactly unpackedSize bytes. Throws
    // OrvelError (naming the codec's procedure) on a damaged archive.
    std::vector<Bytes> DecodeLS11(const Bytes& archive);

    // Blocks → whole archive.
    Bytes EncodeLS11(const std::vector<Bytes>& blocks);

private:
    struct EncCode {
        std::uint8_t bits;     // prefix + suffix length
        std::uint32_t pattern; // prefix then suffix, right-aligned
    };

    void Sub_InitWeylVal();
    void Sub_InitEncWeyl();

    std::array<std::uint32_t, 32> weylBase_{};  // 2^n − 2 for n = 1..31
    std::array<EncCode, 256> encTable_{};
};

}  // namespace orvel
