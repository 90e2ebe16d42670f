#include "archive/ls11.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "archive/error.h"

namespace orvel {

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kDictOffset = kHeaderSize;
constexpr std::size_t kDictSize = 256;
constexpr std::size_t kTableOffset = kDictOffset + kDictSize;
constexpr std::size_t kEntrySize = kLs11EntrySize;
constexpr std::size_t kFieldSize = 4;
constexpr std::size_t kTerminatorSize = 4;
constexpr std::size_t kFirstOffsetPos = kTableOffset + 2 * kFieldSize;  // offset field of entry 0
constexpr std::size_t kEmptyArchiveSize = kLs11EmptyArchiveSize;
static_assert(kEmptyArchiveSize == kTableOffset + kTerminatorSize);
constexpr char kMagic[] = "LS11";
constexpr unsigned kMaxPrefixBits = 31;
constexpr std::uint32_t kBackRefBase = 256;
constexpr std::uint32_t kMinCopyLength = 3;
constexpr std::uint64_t kMaxFieldValue = 0xFFFFFFFFu;
constexpr unsigned kByteBits = 8;
constexpr unsigned kWordBits = 64;

std::uint64_t LoadBigEndian64(const std::uint8_t* p) {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
}

void StoreLittleEndian64(std::uint8_t* p, std::uint64_t value) {
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
    std::memcpy(p, &value, sizeof value);
}

void StoreBigEndian64(std::uint8_t* p, std::uint64_t value) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    std::memcpy(p, &value, sizeof value);
}

void StoreBigEndian32(std::uint8_t* p, std::uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
    std::memcpy(p, &value, sizeof value);
}

// The bit stream of one block, most significant bit first, through a 64-bit
// buffer whose top count_ bits are the next bits of the block. The bits below
// them are the block's following bits (left by a word-sized refill) or zeros
// past its end, never anything else, so leading ones may be counted across
// count_: the count is right as far as the bits are valid.
class BitStream {
public:
    static constexpr unsigned kFullBits = kWordBits - kByteBits;  // a refill leaves at least this many

    BitStream(const std::uint8_t* data, std::size_t size) : next_(data), end_(data + size) {}

    // Tops the buffer up to kFullBits or more, or to every bit left.
    void Refill() {
        if (static_cast<std::size_t>(end_ - next_) >= sizeof(std::uint64_t)) {
            buffer_ |= LoadBigEndian64(next_) >> count_;
            next_ += (kWordBits - 1 - count_) / kByteBits;
            count_ |= kFullBits;
            return;
        }
        while (count_ <= kFullBits && next_ != end_) {
            buffer_ |= std::uint64_t{*next_++} << (kFullBits - count_);
            count_ += kByteBits;
        }
    }

    bool Exhausted() const { return next_ == end_; }
    unsigned Count() const { return count_; }
    std::uint64_t Peek() const { return buffer_; }
    void Skip(unsigned bits) {
        buffer_ <<= bits;
        count_ -= bits;
    }

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    std::uint64_t buffer_ = 0;
    unsigned count_ = 0;
};

// Literal runs: for every 12-bit window, the complete codes it starts with.
// Within 12 bits a code has n <= 6, so its value is at most 125, always a
// literal; decoding through this table takes several literals per lookup.
// Entry: the literal indices in bytes 0..5 (first literal in byte 0), their
// count in byte 6 and the bits they use in byte 7. Count 0: the window starts
// with a longer code. A large archive's decoder uses a copy whose literals
// are already mapped through that archive's dictionary; a small one uses
// this table and maps its decoded bytes afterwards.
constexpr unsigned kRunBits = 12;
constexpr unsigned kRunCountShift = 48;
constexpr unsigned kRunBitsShift = 56;
constexpr unsigned kRunWriteBytes = 8;  // an entry is stored whole; its spare bytes are overwritten later
constexpr unsigned kMaxRunLiterals = kRunBits / 2;  // the shortest code has 2 bits

constexpr std::array<std::uint64_t, 1u << kRunBits> MakeLiteralRuns() {
    std::array<std::uint64_t, 1u << kRunBits> table{};
    for (unsigned window = 0; window < table.size(); ++window) {
        std::uint64_t entry = 0;
        unsigned used = 0;
        unsigned count = 0;
        for (;;) {
            const unsigned left = kRunBits - used;
            unsigned ones = 0;
            while (ones < left && ((window >> (left - 1 - ones)) & 1u)) ++ones;
            const unsigned n = ones + 1;
            if (2 * n > left) break;
            const unsigned suffix = (window >> (left - 2 * n)) & ((1u << n) - 1u);
            entry |= std::uint64_t{(1u << n) - 2u + suffix} << (kByteBits * count);
            ++count;
            used += 2 * n;
        }
        table[window] = entry | std::uint64_t{count} << kRunCountShift | std::uint64_t{used} << kRunBitsShift;
    }
    return table;
}
constexpr std::array<std::uint64_t, 1u << kRunBits> kLiteralRuns = MakeLiteralRuns();
constexpr std::uint64_t kRunLiteralsMask = (std::uint64_t{1} << kRunCountShift) - 1;

unsigned RunCount(std::uint64_t entry) { return static_cast<std::uint8_t>(entry >> kRunCountShift); }

// Leading one-bits, capped at 63 (more never matters and the cap keeps the
// count free of a zero-input special case).
unsigned LeadingOnes(std::uint64_t bits) { return static_cast<unsigned>(std::countl_zero(~bits | 1u)); }

// The top n bits of `bits`, n = 1..31.
std::uint32_t TopBits(std::uint64_t bits, unsigned n) { return static_cast<std::uint32_t>(bits >> (kWordBits - n)); }

// Writes `value` as a big-endian table field; gives the position after it.
std::uint8_t* PutU32be(std::uint8_t* out, std::uint64_t value) {
    StoreBigEndian32(out, static_cast<std::uint32_t>(value));
    return out + kFieldSize;
}

}  // namespace

clsLS11::clsLS11() {
    Sub_InitWeylVal();
    Sub_InitEncWeyl();
}

void clsLS11::Sub_InitWeylVal() {
    for (unsigned n = 1; n <= kMaxPrefixBits; ++n) weylBase_[n] = (1u << n) - 2u;
}

void clsLS11::Sub_InitEncWeyl() {
    for (unsigned k = 0; k < kDictSize; ++k) {
        const unsigned n = std::bit_width(k + 2) - 1;  // floor(log2(k + 2))
        const unsigned base = (1u << n) - 2u;
        encTable_[k].bits = static_cast<std::uint8_t>(2 * n);
        encTable_[k].pattern = (base << n) | (k - base);
    }
}

std::vector<clsLS11::TableEntry> clsLS11::Sub_SetHeaderPos(const Bytes& archive) const {
    constexpr const char* kProcedure = "Sub_SetHeaderPos";
    const ByteReader reader(archive, kProcedure);
    reader.require(0, kEmptyArchiveSize);

    // An archive of no blocks is the header, dictionary and terminator alone.
    if (archive.size() < kFirstOffsetPos + kFieldSize && reader.u32be(kTableOffset) == 0) return {};
    const std::uint32_t firstOffset = reader.u32be(kFirstOffsetPos);
    const bool onGrid =
        firstOffset >= kEmptyArchiveSize + kEntrySize && (firstOffset - kEmptyArchiveSize) % kEntrySize == 0;
    const std::size_t count = onGrid ? (firstOffset - kEmptyArchiveSize) / kEntrySize : 0;
    // The count before the file's size: a short file that claims too many
    // blocks is refused for that claim.
    if (count > kLs11MaxBlockCount) {
        throw OrvelError("ブロック数が多すぎます (" + std::to_string(count) + ")", kProcedure);
    }
    if (!onGrid || firstOffset > archive.size()) {
        throw OrvelError("ブロック表が不正です (先頭オフセット " + std::to_string(firstOffset) + ")", kProcedure);
    }
    std::vector<TableEntry> table(count);
    std::uint64_t totalUnpacked = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kTableOffset + i * kEntrySize;
        TableEntry& e = table[i];
        e = {reader.u32be(at), reader.u32be(at + kFieldSize), reader.u32be(at + 2 * kFieldSize)};
        if (e.offset > archive.size() || e.packedSize > archive.size() - e.offset) {
            throw OrvelError("ブロック " + std::to_string(i) + " がファイルの外を指しています", kProcedure);
        }
        totalUnpacked += e.unpackedSize;
        if (e.unpackedSize > kLs11MaxBlockSize || totalUnpacked > kLs11MaxArchiveUnpacked) {
            throw OrvelError("ブロック " + std::to_string(i) + " の展開サイズが大きすぎます (" +
                                 std::to_string(e.unpackedSize) + ")",
                             kProcedure);
        }
    }
    return table;
}

// The archive's dictionary; where the archive is large enough for it to
// pay, also the literal runs with their literals mapped through it, so that
// decoding stores the final bytes at once. True when they were mapped.
bool clsLS11::Sub_SetHeaderDict(const Bytes& archive, std::uint64_t totalUnpacked) {
    std::copy_n(archive.begin() + kDictOffset, kDictSize, dict_.begin());
    if (totalUnpacked < kLs11MappedRunsMinUnpacked) return false;
    literalRuns_.resize(kLiteralRuns.size());
    for (std::size_t window = 0; window < kLiteralRuns.size(); ++window) {
        const std::uint64_t entry = kLiteralRuns[window];
        std::uint64_t mapped = entry & ~kRunLiteralsMask;
        for (unsigned k = 0; k < RunCount(entry); ++k) {
            mapped |= std::uint64_t{dict_[(entry >> (kByteBits * k)) & 0xFFu]} << (kByteBits * k);
        }
        literalRuns_[window] = mapped;
    }
    return true;
}

std::vector<Bytes> clsLS11::DecodeLS11(const Bytes& archive) {
    const std::vector<TableEntry> table = Sub_SetHeaderPos(archive);
    std::uint64_t totalUnpacked = 0;
    for (const TableEntry& e : table) totalUnpacked += e.unpackedSize;
    const bool mappedRuns = Sub_SetHeaderDict(archive, totalUnpacked);
    std::vector<Bytes> blocks;
    blocks.reserve(table.size());
    for (const TableEntry& e : table) {
        Bytes out(e.unpackedSize, 0);
        Fnc_DecodeLS11(archive.data() + e.offset, e.packedSize, mappedRuns, out);
        blocks.push_back(std::move(out));
    }
    return blocks;
}

namespace {

[[noreturn]] void RefuseLongPrefix() { throw OrvelError("符号の前置部が31ビットを超えています", "Fnc_GetWeylVal"); }

// Fnc_GetWeylVal then Fnc_GetPosVal: one code, the prefix of (n − 1)
// one-bits and a zero-bit, then the n-bit suffix. False when the block ends
// inside the code (the code is dropped). Inline: the decoder's loop keeps
// the bit buffer in registers only if this is part of it.
inline bool ReadCode(BitStream& bits, const std::array<std::uint32_t, 32>& weylBase, std::uint32_t& value) {
    // A buffer holding the whole code saves a refill; a longer one takes
    // every bit there is before its prefix is judged.
    constexpr unsigned kShortCodeBits = 32;
    if (bits.Count() < kShortCodeBits) bits.Refill();
    unsigned ones = LeadingOnes(bits.Peek());
    if (2 * (ones + 1) > bits.Count()) {
        bits.Refill();
        ones = LeadingOnes(bits.Peek());
    }
    if (ones >= kMaxPrefixBits && bits.Count() >= kMaxPrefixBits) RefuseLongPrefix();
    if (ones >= bits.Count()) return false;
    const unsigned n = ones + 1;
    if (2 * n <= bits.Count()) {
        value = weylBase[n] + TopBits(bits.Peek() << n, n);
        bits.Skip(2 * n);
        return true;
    }
    if (bits.Exhausted()) return false;
    // Only a very long code outgrows a full buffer.
    bits.Skip(n);
    bits.Refill();
    if (bits.Count() < n) return false;
    value = weylBase[n] + TopBits(bits.Peek(), n);
    bits.Skip(n);
    return true;
}

// Sub_PutDictVal: `length` bytes, each the one `distance` back, stored as far
// as the block reaches (`room` bytes from `to`). Where the block leaves a
// word of room after the copy, a distance of a word or more is copied a word
// at a time: every word read lies wholly before the word being written.
void CopyBack(std::uint8_t* to, std::uint32_t distance, std::uint64_t length, std::uint64_t room) {
    const std::size_t stored = static_cast<std::size_t>(std::min(length, room));
    const std::uint8_t* const from = to - distance;
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    if (distance >= kWord && stored + kWord <= room) {
        for (std::size_t i = 0; i < stored; i += kWord) std::memcpy(to + i, from + i, kWord);
    } else if (distance >= stored) {
        std::memcpy(to, from, stored);
    } else if (distance == 1) {
        std::memset(to, *from, stored);
    } else {
        // Overlapping: each byte may be one this copy has just written.
        for (std::size_t i = 0; i < stored; ++i) to[i] = from[i];
    }
}

[[noreturn]] void RefuseCopyBeforeStart() {
    throw OrvelError("後方参照がブロックの先頭より前を指しています", "Sub_PutDictVal");
}

// Most copies are short and reach a word or more back: two whole words, the
// bytes past `length` being scratch that later output overwrites. Needs
// kShortCopyBytes of room.
constexpr std::uint64_t kShortCopyBytes = 2 * sizeof(std::uint64_t);

bool IsShortCopy(std::uint32_t distance, std::uint64_t length) {
    return distance >= sizeof(std::uint64_t) && length <= kShortCopyBytes;
}

void ShortCopyBack(std::uint8_t* to, std::uint32_t distance) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    const std::uint8_t* const from = to - distance;
    std::memcpy(to, from, kWord);
    std::memcpy(to + kWord, from + kWord, kWord);
}

// The length of a code whose prefix starts `bits`, and its value, when the
// whole code lies in the top `count` bits: false otherwise, which leaves a
// long or damaged code to ReadCode.
inline bool PeekCode(std::uint64_t bits, unsigned count, const std::array<std::uint32_t, 32>& weylBase,
                     std::uint32_t& value, unsigned& length) {
    const unsigned n = LeadingOnes(bits) + 1;
    length = 2 * n;
    if (length > count) return false;
    value = weylBase[n] + TopBits(bits << n, n);
    return true;
}

// Two run lookups per refill leave at least 32 bits, room for any distance
// code of a block the game can hold; a run lookup that finds a longer code
// stores nothing and uses no bits, so no lookup needs a branch.
constexpr unsigned kLookupsPerRefill = 2;
// Bytes past the output that a step may have written.
constexpr std::size_t kMaxScratchBytes = std::max<std::size_t>(kRunWriteBytes, kShortCopyBytes);
// The room one step of DecodeWithRoom may write: the lookups' literals, then
// a last store of up to kMaxScratchBytes (a run entry, a literal or a short
// copy). A longer copy checks its own room.
constexpr std::uint64_t kStepRoom = kLookupsPerRefill * kMaxRunLiterals + kMaxScratchBytes;

// What a block's decoding reads besides its bits: the literal runs and the
// byte each literal index stores, either both mapped through the dictionary
// or both as indices.
struct BlockTables {
    const std::uint64_t* literalRuns;
    const std::array<std::uint8_t, 256>& literals;
    const std::array<std::uint32_t, 32>& weylBase;
};

constexpr std::array<std::uint8_t, 256> MakeIdentity() {
    std::array<std::uint8_t, 256> identity{};
    for (unsigned k = 0; k < identity.size(); ++k) identity[k] = static_cast<std::uint8_t>(k);
    return identity;
}
constexpr std::array<std::uint8_t, 256> kIdentity = MakeIdentity();

// The decoder's common case, while the block has room for the longest step
// and the bit buffer can be filled whole. Each refill serves two runs of
// short literals, then one code of any kind: a literal, or a back-reference
// whose distance and length codes are both in the buffer, copied without a
// bound check per byte. Gives the new output length where it stops, before
// a code it leaves to the general loop (near either end, or a code too long
// for the buffer).
std::uint64_t DecodeWithRoom(BitStream& bits, const BlockTables& tables, std::uint8_t* data, std::uint64_t size,
                             std::uint64_t produced) {
    while (produced + kStepRoom <= size) {
        bits.Refill();
        if (bits.Count() < BitStream::kFullBits) break;
        for (unsigned lookup = 0; lookup < kLookupsPerRefill; ++lookup) {
            const std::uint64_t entry = tables.literalRuns[bits.Peek() >> (kWordBits - kRunBits)];
            StoreLittleEndian64(data + produced, entry);
            produced += RunCount(entry);
            bits.Skip(static_cast<unsigned>(entry >> kRunBitsShift));
        }

        std::uint32_t value;
        unsigned valueBits;
        if (!PeekCode(bits.Peek(), bits.Count(), tables.weylBase, value, valueBits)) break;
        if (value < kBackRefBase) {
            data[produced++] = tables.literals[value];
            bits.Skip(valueBits);
            continue;
        }
        const std::uint32_t distance = value - kBackRefBase;
        if (distance == 0) {
            bits.Skip(valueBits);
            continue;
        }
        std::uint32_t lengthCode;
        unsigned lengthBits;
        if (!PeekCode(bits.Peek() << valueBits, bits.Count() - valueBits, tables.weylBase, lengthCode, lengthBits)) break;
        bits.Skip(valueBits + lengthBits);
        if (distance > produced) RefuseCopyBeforeStart();
        const std::uint64_t length = std::uint64_t{lengthCode} + kMinCopyLength;
        if (IsShortCopy(distance, length)) {
            ShortCopyBack(data + produced, distance);
        } else {
            CopyBack(data + produced, distance, length, size - produced);
        }
        produced += length;
    }
    return produced;
}

}  // namespace

// Decodes one block into `out`, which holds unpackedSize zero bytes. With
// `mappedRuns` each literal is stored as its dictionary byte at once
// (Fnc_DecodeDictVal); otherwise as its index, and the decoded bytes are
// mapped at the end. Both give the same bytes: a copy copies mapped bytes,
// which is the same as mapping afterwards, and neither maps the zeros that
// extend a short block. Codes past unpackedSize are still decoded (a damaged
// one fails the block), but only counted, so a huge copy length costs
// nothing.
void clsLS11::Fnc_DecodeLS11(const std::uint8_t* code, std::size_t codeSize, bool mappedRuns, Bytes& out) const {
    BitStream bits(code, codeSize);
    std::uint8_t* const data = out.data();
    const std::uint64_t size = out.size();
    std::uint64_t produced = 0;  // logical length, may run past size

    const BlockTables tables = mappedRuns ? BlockTables{literalRuns_.data(), dict_, weylBase_}
                                          : BlockTables{kLiteralRuns.data(), kIdentity, weylBase_};
    for (;;) {
        produced = DecodeWithRoom(bits, tables, data, size, produced);

        std::uint32_t value;
        if (!ReadCode(bits, weylBase_, value)) break;
        if (value < kBackRefBase) {
            // Sub_PutNoDictVal
            if (produced < size) data[produced] = tables.literals[value];
            ++produced;
            continue;
        }
        // A back-reference: the distance, then its length code. Exactly 256
        // leaves no distance, so the next code is a new code.
        const std::uint32_t distance = value - kBackRefBase;
        if (distance == 0) continue;
        std::uint32_t lengthCode;
        if (!ReadCode(bits, weylBase_, lengthCode)) break;
        if (distance > produced) RefuseCopyBeforeStart();
        const std::uint64_t length = std::uint64_t{lengthCode} + kMinCopyLength;
        if (produced < size) CopyBack(data + produced, distance, length, size - produced);
        produced += length;
    }

    const std::size_t used = static_cast<std::size_t>(std::min(produced, size));
    if (!mappedRuns) {
        for (std::size_t i = 0; i < used; ++i) data[i] = dict_[data[i]];
    }
    // The scratch bytes past the output of run lookups and word copies go
    // back to the zeros that extend a short block.
    std::fill(data + used, data + std::min<std::size_t>(used + kMaxScratchBytes, size), 0);
}

Bytes clsLS11::EncodeLS11(const std::vector<Bytes>& blocks) {
    // Sub_CountBin over all blocks together, in four lanes so that runs of
    // one value do not serialise on one counter.
    using Counts = std::array<std::uint64_t, kDictSize>;
    std::array<Counts, 4> lanes{};
    std::uint64_t totalSize = 0;
    for (const Bytes& block : blocks) {
        std::size_t j = 0;
        for (; j + 4 <= block.size(); j += 4) {
            ++lanes[0][block[j]];
            ++lanes[1][block[j + 1]];
            ++lanes[2][block[j + 2]];
            ++lanes[3][block[j + 3]];
        }
        for (; j < block.size(); ++j) ++lanes[0][block[j]];
        totalSize += block.size();
    }
    Counts counts{};
    for (unsigned v = 0; v < kDictSize; ++v) counts[v] = lanes[0][v] + lanes[1][v] + lanes[2][v] + lanes[3][v];

    // Sub_CreateHeaderDict: byte values by count, most frequent first; equal
    // counts keep ascending byte order, as the stable bubble sort does. Sorted
    // as one key per value, which is cheaper than comparing two fields: the
    // count (below 2^56, more bytes than any memory holds) above the value's
    // complement.
    constexpr unsigned kMaxValue = kDictSize - 1;
    std::array<std::uint64_t, kDictSize> keys{};
    for (unsigned v = 0; v < kDictSize; ++v) keys[v] = counts[v] << kByteBits | (kMaxValue - v);
    std::sort(keys.begin(), keys.end(), std::greater<>());
    std::array<std::uint8_t, kDictSize> dict{};
    for (unsigned k = 0; k < kDictSize; ++k) dict[k] = static_cast<std::uint8_t>(kMaxValue - (keys[k] & kMaxValue));
    // Fnc_EncodeDictVal fused with the code table: the literal code of each byte value.
    std::array<EncCode, kDictSize> byteCode{};
    for (unsigned k = 0; k < kDictSize; ++k) byteCode[dict[k]] = encTable_[k];

    // Fnc_CombineEncodeVal: header, dictionary, table, terminator, blocks,
    // built in place in room for the longest codes (16 bits a byte, plus the
    // closing byte) and a spare word for the block writer's whole-word stores.
    const std::uint64_t tableEnd = kEmptyArchiveSize + kEntrySize * blocks.size();
    const std::uint64_t room = tableEnd + 2 * totalSize + blocks.size() + sizeof(std::uint64_t);
    if (room > SIZE_MAX) throw OrvelError("アーカイブが大きすぎます", "Sub_CreateHeaderPos");
    Bytes archive(static_cast<std::size_t>(room), 0);
    std::memcpy(archive.data(), kMagic, sizeof kMagic - 1);
    std::copy(dict.begin(), dict.end(), archive.begin() + kDictOffset);
    std::uint8_t* entry = archive.data() + kTableOffset;
    std::uint64_t offset = tableEnd;
    for (const Bytes& block : blocks) {
        const std::uint64_t packedSize = Fnc_EncodeLS11(block, byteCode, archive.data() + offset) - (archive.data() + offset);
        // Sub_CreateHeaderPos: each of the three fields must fit its 32 bits.
        if (block.size() > kMaxFieldValue || packedSize > kMaxFieldValue || offset > kMaxFieldValue) {
            throw OrvelError("アーカイブが大きすぎます", "Sub_CreateHeaderPos");
        }
        entry = PutU32be(entry, packedSize);
        entry = PutU32be(entry, block.size());
        entry = PutU32be(entry, offset);
        offset += packedSize;
    }
    archive.resize(static_cast<std::size_t>(offset));
    return archive;
}

// Literal codes of every byte, MSB first, then the closing byte: the pending
// bits at its top, zeros below (0 when none). Gives the end of the block's
// bytes. Each step stores a whole word whose bytes past the pending bits are
// zeros, so the writer needs 8 spare bytes after the block (which the caller
// provides) and never a branch.
std::uint8_t* clsLS11::Fnc_EncodeLS11(const Bytes& block, const std::array<EncCode, kDictSize>& byteCode,
                                      std::uint8_t* out) {
    std::uint64_t pendingBits = 0;  // only the low `pending` bits count
    unsigned pending = 0;           // 0..7 between steps
    for (const std::uint8_t b : block) {
        const EncCode c = byteCode[b];
        pendingBits = (pendingBits << c.bits) | c.pattern;
        pending += c.bits;  // at least 2, so the shift below is below 64
        StoreBigEndian64(out, pendingBits << (kWordBits - pending));
        out += pending / kByteBits;
        pending %= kByteBits;
    }
    *out = static_cast<std::uint8_t>(pendingBits << (kByteBits - pending));
    return out + 1;
}

}  // namespace orvel
