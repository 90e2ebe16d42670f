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

// A damaged table must not make the decoder allocate without bound, and a
// few hundred bytes of table can ask for any size: larger unpacked sizes are
// refused. The game's largest block is 60848 bytes, its archives under 1 MiB.
inline constexpr std::uint32_t kLs11MaxBlockSize = 1u << 20;
inline constexpr std::uint64_t kLs11MaxArchiveUnpacked = 16u << 20;
// The same for the number of blocks: the game's archives hold six, and a
// table of empty blocks costs twelve bytes each, so a small damaged file
// could otherwise ask for hundreds of thousands.
inline constexpr std::size_t kLs11MaxBlockCount = 1024;

// Decoding maps each literal through the archive's dictionary. An archive
// that unpacks to this many bytes or more has its literal-run table mapped
// first, which costs about as much as mapping this many decoded bytes one by
// one; a smaller one stores literal indices and maps its bytes afterwards.
// Both give the same bytes.
inline constexpr std::uint64_t kLs11MappedRunsMinUnpacked = 16u << 10;

// An archive without blocks (header, dictionary, terminator) and each entry of
// its block table.
inline constexpr std::size_t kLs11EmptyArchiveSize = 276;
inline constexpr std::size_t kLs11EntrySize = 12;
// The largest archive worth reading: a full block table and, for every byte
// the caps above let it unpack, the longest literal code (16 bits), plus each
// block's closing byte. A back-reference costs fewer bits per byte than the
// literals it stands for, so no sensible encoding is longer; a larger file is
// refused before it is read.
inline constexpr std::uint64_t kLs11MaxArchiveSize = kLs11EmptyArchiveSize + kLs11EntrySize * kLs11MaxBlockCount +
                                                     2 * kLs11MaxArchiveUnpacked + kLs11MaxBlockCount;

class clsLS11 {
public:
    clsLS11();

    // Whole archive → its blocks, each exactly unpackedSize bytes. Throws
    // OrvelError (naming the codec's procedure) on a damaged archive.
    //
    // Safe on any input: whatever the bytes of `archive` (truncated, damaged,
    // or made to attack it), the decoder never reads outside `archive`, never
    // writes outside the blocks it returns, and never allocates more than
    // kLs11MaxArchiveUnpacked bytes of blocks. A bad table, a code past 31
    // prefix bits or a copy from before a block's start ends in OrvelError;
    // codes that run past a block's unpackedSize are counted, not stored.
    // The fuzz target ls11_fuzz checks this under AddressSanitizer.
    std::vector<Bytes> DecodeLS11(const Bytes& archive);

    // Blocks → whole archive.
    Bytes EncodeLS11(const std::vector<Bytes>& blocks);

private:
    struct EncCode {
        std::uint8_t bits;     // prefix + suffix length
        std::uint32_t pattern; // prefix then suffix, right-aligned
    };
    struct TableEntry {
        std::uint32_t packedSize;
        std::uint32_t unpackedSize;
        std::uint32_t offset;
    };

    void Sub_InitWeylVal();
    void Sub_InitEncWeyl();
    std::vector<TableEntry> Sub_SetHeaderPos(const Bytes& archive) const;
    bool Sub_SetHeaderDict(const Bytes& archive, std::uint64_t totalUnpacked);
    void Fnc_DecodeLS11(const std::uint8_t* code, std::size_t codeSize, bool mappedRuns, Bytes& out) const;
    static std::uint8_t* Fnc_EncodeLS11(const Bytes& block, const std::array<EncCode, 256>& byteCode, std::uint8_t* out);

    std::array<std::uint32_t, 32> weylBase_{};  // 2^n − 2 for n = 1..31
    std::array<EncCode, 256> encTable_{};
    // The dictionary of the archive being decoded, and (for a large one) the
    // short-literal decoding table with its literals mapped through it.
    std::array<std::uint8_t, 256> dict_{};
    std::vector<std::uint64_t> literalRuns_;
};

}  // namespace orvel
