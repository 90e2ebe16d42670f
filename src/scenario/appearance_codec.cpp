/*
 * Reads and writes appearance entries whose bytes are spread over three tables, so an entry's
 * place depends on its number k and on the count n. Fnc_ReadTBS and Sub_PutTBS both get their
 * offsets from EntryStart, which keeps the two directions on one layout. The block functions loop
 * over them, and the line functions are the case n = k = 1.
 */
#include "scenario/appearance_codec.h"

#include <string>

#include "archive/error.h"
#include "scenario/layout.h"
#include "scenario/record_codec.h"

namespace orvel {

namespace {

// Positions of entry k in a block of n entries: the three tables lie one
// after the other, each holding the entries in the same order.
struct EntryStarts {
    PartStarts appearance;
    PartStarts general;
};

EntryStarts EntryStart(int n, int k, const char* procedure) {
    if (n < 1 || k < 1 || k > n) {
        throw OrvelError("登場データの番号が範囲外です: " + std::to_string(k) + " / " + std::to_string(n), procedure);
    }
    const auto entries = static_cast<std::size_t>(n);
    const auto before = static_cast<std::size_t>(k - 1);
    // With n = 3 the main table starts at 5 × 3 = 15 and the name table at 15 + 47 × 3 = 156, so
    // entry 2 has its parts at 5, 62 and 174.
    const std::size_t mainTable = kTbsSize * entries;
    const std::size_t nameTable = mainTable + kBsoSection.recordSize * entries;
    return {{.main = kTbsSize * before},
            {.main = mainTable + kBsoSection.recordSize * before, .name = nameTable + kBsoNameSection.recordSize * before}};
}

}  // namespace

// 105 bytes are 1.5 lines and give 2; 175 bytes are 2.5 and also give 2.
int TikEntryCount(std::size_t blockLength) {
    const std::size_t whole = blockLength / kTbsLineSize;
    const std::size_t rest = blockLength % kTbsLineSize;
    const std::size_t twice = 2 * rest;
    // Exactly halfway goes to the even neighbour.
    const bool roundUp = twice > kTbsLineSize || (twice == kTbsLineSize && whole % 2 == 1);
    return static_cast<int>(whole + (roundUp ? 1 : 0));
}

typTBS Fnc_ReadTBS(const Bytes& bytes, int n, int k) {
    constexpr char kProcedure[] = "Fnc_ReadTBS";
    const EntryStarts at = EntryStart(n, k, kProcedure);
    typTBS entry = ReadRecord<typTBS>(bytes, at.appearance, kProcedure);
    entry.general = ReadRecord<typBSO>(bytes, at.general, kProcedure);
    return entry;
}

void Sub_PutTBS(Bytes& bytes, const typTBS& entry, int n, int k) {
    constexpr char kProcedure[] = "Sub_PutTBS";
    const EntryStarts at = EntryStart(n, k, kProcedure);
    PutRecord(bytes, at.appearance, entry, kProcedure);
    PutRecord(bytes, at.general, entry.general, kProcedure);
}

typTIK GFnc_ReadTIK(const Bytes& block) {
    constexpr char kProcedure[] = "GFnc_ReadTIK";
    const int n = TikEntryCount(block.size());
    if (n == 0) {
        throw OrvelError("登場データがありません (" + std::to_string(block.size()) + " バイト)", kProcedure);
    }
    // Rounding up can count an entry that isn't all there: 139 bytes give n = 2, and the 140
    // required here are refused.
    ByteReader(block, kProcedure).require(0, kTbsLineSize * static_cast<std::size_t>(n));
    typTIK tik;
    tik.entries.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) tik.entries.push_back(Fnc_ReadTBS(block, n, k));
    return tik;
}

typTBS GFnc_ReadTBS_LINE(const Bytes& line) {
    ByteReader(line, "GFnc_ReadTBS_LINE").require(0, kTbsLineSize);
    return Fnc_ReadTBS(line, 1, 1);
}

Bytes GFnc_PutTIK(const typTIK& tik) {
    const int n = tik.count();
    // The block needs its full size beforehand, because one entry writes into all three tables.
    Bytes block(kTbsLineSize * static_cast<std::size_t>(n), 0);
    for (int k = 1; k <= n; ++k) Sub_PutTBS(block, tik(k), n, k);
    return block;
}

Bytes GFnc_PutTBS_LINE(const typTBS& entry) {
    Bytes line(kTbsLineSize, 0);
    Sub_PutTBS(line, entry, 1, 1);
    return line;
}

}  // namespace orvel
