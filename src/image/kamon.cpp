/*
 * Cuts the crest file into fixed-size entries by one table of ranges, hands each entry to the list
 * of its size, and maps crest numbers to entries of the small list. The table is checked at
 * compile time against the header's constants, so a range that leaves a gap or changes a total
 * does not build. The mapping depends on the load order: the last range supplies small entries
 * 160..175.
 */
#include "image/kamon.h"

namespace orvel {

namespace {

struct KamonRange {
    std::size_t first;
    int count;
    bool big;
};

constexpr std::size_t EntrySize(const KamonRange& range) {
    return range.big ? kBigKamonBytes : kSmallKamonFileBytes;
}

// The file's four ranges in file order.
constexpr KamonRange kKamonRanges[] = {
    {0, 160, true},
    {15360, 160, false},
    {29440, 34, true},
    {32704, 16, false},
};

constexpr bool RangesAreContiguous() {
    std::size_t next = 0;
    for (const KamonRange& range : kKamonRanges) {
        if (range.first != next) return false;
        next = range.first + EntrySize(range) * static_cast<std::size_t>(range.count);
    }
    return next == kKamonFileUsedSize;
}
static_assert(RangesAreContiguous());

constexpr int EntryCount(bool big) {
    int count = 0;
    for (const KamonRange& range : kKamonRanges) count += range.big == big ? range.count : 0;
    return count;
}
static_assert(EntryCount(true) == kBigKamonCount && EntryCount(false) == kSmallKamonCount);

constexpr int kLastDirectSmallKamon = 159;
constexpr int kFirstShiftedKamon = 178;
constexpr int kLastKamon = 193;
constexpr int kShiftedKamonOffset = 18;

}  // namespace

void Sub_ReadKamon(const Bytes& file, clsN6IMG& big, clsN6IMG& small) {
    // This single length check covers all four ranges, so the iterator arithmetic below stays
    // inside the file.
    ByteReader(file, "Sub_ReadKamon").require(0, kKamonFileUsedSize);
    for (const KamonRange& range : kKamonRanges) {
        const std::size_t size = EntrySize(range);
        for (int n = 0; n < range.count; ++n) {
            const std::size_t offset = range.first + size * static_cast<std::size_t>(n);
            const auto begin = file.begin() + static_cast<std::ptrdiff_t>(offset);
            const Bytes entry(begin, begin + static_cast<std::ptrdiff_t>(size));
            const bool added = range.big ? big.SetKamon_Big(entry) : small.SetKamon_Small(entry);
            if (!added) return;
        }
    }
}

std::optional<int> SmallKamonIndex(int crest) {
    if (crest >= 0 && crest <= kLastDirectSmallKamon) return crest;
    // Crest 178 gives entry 160, the first of the last range, and crest 193 gives 175, the last
    // small entry.
    if (crest >= kFirstShiftedKamon && crest <= kLastKamon) return crest - kShiftedKamonOffset;
    return std::nullopt;
}

}  // namespace orvel
