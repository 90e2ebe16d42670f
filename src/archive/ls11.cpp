#include "archive/ls11.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <string>

#include "archive/error.h"

namespace orvel {

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kDictOffset = 16;
constexpr std::size_t kDictSize = 256;
constexpr std::size_t kTableOffset = 272;
constexpr std::size_t kEntrySize = 12;
constexpr std::size_t kTerminatorSize = 4;
constexpr std::size_t kFirstOffsetPos = kTableOffset + 8;  // offset field of entry 0
constexpr std::size_t kEmptyArchiveSize = kTableOffset + kTerminatorSize;
constexpr int kMaxPrefixBits = 31;
constexpr std::uint32_t kBackRefBase = 256;
constexpr std::uint32_t kMinCopyLength = 3;
// A damaged table must not make the decoder allocate without bound: no block
// of the game comes near these.
constexpr std::uint32_t kMaxBlockSize = 16u << 20;
constexpr std::uint64_t kMaxArchiveUnpacked = 256u << 20;

struct TableEntry {
    std::uint32_t packedSize;
    std::uint32_t unpackedSize;
    std::uint32_t offset;
};

// Reads the bit stream of one block, most significant bit first.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size) : data_(data), bitsLeft_(size * 8) {}

    bool Empty() const { return bitsLeft_ == 0; }
    std::size_t BitsLeft() const { return bitsLeft_; }
    // Caller checks BitsLeft() first.
    unsigned Bit() {
        const std::size_t pos = consumed_++;
        --bitsLeft_;
        return (data_[pos >> 3] >> (7 - (pos & 7))) & 1u;
    }

private:
    const std::uint8_t* data_;
    std::size_t bitsLeft_;
    std::size_t consumed_ = 0;
};

// Appends the 12 table bytes of one value, most significant byte first.
void PutU32be(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

clsLS11::clsLS11() {
    Sub_InitWeylVal();
    Sub_InitEncWeyl();
}

void clsLS11::Sub_InitWeylVal() {
    for (int n = 1; n <= kMaxPrefixBits; ++n) weylBase_[n] = (1u << n) - 2u;
}

void clsLS11::Sub_InitEncWeyl() {
    for (unsigned k = 0; k < 256; ++k) {
        const unsigned n = std::bit_width(k + 2) - 1;  // floor(log2(k + 2))
        const unsigned base = (1u << n) - 2u;
        encTable_[k].bits = static_cast<std::uint8_t>(2 * n);
        encTable_[k].pattern = (base << n) | (k - base);
    }
}

std::vector<Bytes> clsLS11::DecodeLS11(const Bytes& archive) {
    const ByteReader reader(archive, "Sub_SetHeaderPos");
    reader.require(0, kEmptyArchiveSize);
    const std::uint8_t* dict = archive.data() + kDictOffset;

    // An archive of no blocks is the header, dictionary and terminator alone.
    if (archive.size() < kFirstOffsetPos + 4 && reader.u32be(kTableOffset) == 0) return {};
    const std::uint32_t firstOffset = reader.u32be(kFirstOffsetPos);
    if (firstOffset < kEmptyArchiveSize + kEntrySize || (firstOffset - kEmptyArchiveSize) % kEntrySize != 0 ||
        firstOffset > archive.size()) {
        throw OrvelError("ブロック表が不正です (先頭オフセット " + std::to_string(firstOffset) + ")", "Sub_SetHeaderPos");
    }
    const std::size_t count = (firstOffset - kEmptyArchiveSize) / kEntrySize;
    std::vector<TableEntry> table(count);
    std::uint64_t totalUnpacked = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kTableOffset + i * kEntrySize;
        table[i] = {reader.u32be(at), reader.u32be(at + 4), reader.u32be(at + 8)};
        const TableEntry& e = table[i];
        if (e.offset > archive.size() || e.packedSize > archive.size() - e.offset) {
            throw OrvelError("ブロック " + std::to_string(i) + " がファイルの外を指しています", "Sub_SetHeaderPos");
        }
        totalUnpacked += e.unpackedSize;
        if (e.unpackedSize > kMaxBlockSize || totalUnpacked > kMaxArchiveUnpacked) {
            throw OrvelError("ブロック " + std::to_string(i) + " の展開サイズが大きすぎます (" +
                                 std::to_string(e.unpackedSize) + ")",
                             "Sub_SetHeaderPos");
        }
    }

    std::vector<Bytes> blocks;
    blocks.reserve(count);
    for (const TableEntry& e : table) {
        Bytes out(e.unpackedSize, 0);
        std::uint64_t produced = 0;  // logical length, may run past unpackedSize
        std::uint32_t distance = 0;
        BitReader bits(archive.data() + e.offset, e.packedSize);
        for (;;) {
            // Prefix: (n − 1) one-bits and a zero-bit.
            int n = 1;
            bool complete = false;
            while (!bits.Empty()) {
                if (bits.Bit() == 0) {
                    complete = true;
                    break;
                }
                if (++n > kMaxPrefixBits) throw OrvelError("符号の前置部が31ビットを超えています", "Fnc_GetWeylVal");
            }
            if (!complete || bits.BitsLeft() < static_cast<std::size_t>(n)) break;  // incomplete code: dropped
            std::uint32_t suffix = 0;
            for (int i = 0; i < n; ++i) suffix = (suffix << 1) | bits.Bit();
            const std::uint64_t value = static_cast<std::uint64_t>(weylBase_[n]) + suffix;

            if (distance == 0) {
                if (value >= kBackRefBase) {
                    distance = static_cast<std::uint32_t>(value - kBackRefBase);
                    continue;
                }
                if (produced < e.unpackedSize) out[produced] = static_cast<std::uint8_t>(value);
                ++produced;
                continue;
            }
            if (distance > produced) throw OrvelError("後方参照がブロックの先頭より前を指しています", "Sub_PutDictVal");
            const std::uint64_t length = value + kMinCopyLength;
            // Byte-by-byte so an overlapping copy repeats what it has just written.
            const std::uint64_t stored = produced < e.unpackedSize ? std::min<std::uint64_t>(length, e.unpackedSize - produced) : 0;
            for (std::uint64_t i = 0; i < stored; ++i) out[produced + i] = out[produced + i - distance];
            produced += length;
            distance = 0;
        }
        const std::size_t used = static_cast<std::size_t>(std::min<std::uint64_t>(produced, e.unpackedSize));
        for (std::size_t i = 0; i < used; ++i) out[i] = dict[out[i]];
        blocks.push_back(std::move(out));
    }
    return blocks;
}

Bytes clsLS11::EncodeLS11(const std::vector<Bytes>& blocks) {
    // Dictionary: byte values by count, most frequent first; equal counts keep
    // ascending byte order.
    std::array<std::uint64_t, 256> counts{};
    for (const Bytes& block : blocks) {
        for (const std::uint8_t b : block) ++counts[b];
    }
    std::array<std::uint8_t, 256> dict{};
    std::iota(dict.begin(), dict.end(), 0);
    std::stable_sort(dict.begin(), dict.end(), [&](std::uint8_t a, std::uint8_t b) { return counts[a] > counts[b]; });
    std::array<std::uint8_t, 256> indexOf{};
    for (unsigned k = 0; k < 256; ++k) indexOf[dict[k]] = static_cast<std::uint8_t>(k);

    std::vector<Bytes> packed;
    packed.reserve(blocks.size());
    for (const Bytes& block : blocks) {
        Bytes code;
        std::uint64_t acc = 0;
        int pending = 0;
        for (const std::uint8_t b : block) {
            const EncCode& c = encTable_[indexOf[b]];
            acc = (acc << c.bits) | c.pattern;
            pending += c.bits;
            while (pending >= 8) {
                pending -= 8;
                code.push_back(static_cast<std::uint8_t>(acc >> pending));
            }
            acc &= (1u << pending) - 1u;
        }
        // The closing byte: pending bits at the top, zeros below; written even
        // when nothing is pending.
        code.push_back(static_cast<std::uint8_t>(acc << (8 - pending)));
        packed.push_back(std::move(code));
    }

    Bytes out;
    out.reserve(kEmptyArchiveSize + kEntrySize * blocks.size());
    for (const char c : {'L', 'S', '1', '1'}) out.push_back(static_cast<std::uint8_t>(c));
    out.resize(kHeaderSize, 0);
    out.insert(out.end(), dict.begin(), dict.end());
    std::uint64_t offset = kEmptyArchiveSize + kEntrySize * blocks.size();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (offset + packed[i].size() > 0xFFFFFFFFu || blocks[i].size() > 0xFFFFFFFFu) {
            throw OrvelError("アーカイブが大きすぎます", "Sub_CreateHeaderPos");
        }
        PutU32be(out, static_cast<std::uint32_t>(packed[i].size()));
        PutU32be(out, static_cast<std::uint32_t>(blocks[i].size()));
        PutU32be(out, static_cast<std::uint32_t>(offset));
        offset += packed[i].size();
    }
    out.resize(out.size() + kTerminatorSize, 0);
    for (const Bytes& code : packed) out.insert(out.end(), code.begin(), code.end());
    return out;
}

}  // namespace orvel
