// Where the records lie in a decoded 60848-byte scenario block: the sections
// back to back, each a run of fixed-size records, and the appearance record's
// size. Record counts are in types.h; where each field lies inside its
// record is its field table's (field_schema.cpp).
#pragma once

#include <cstddef>

#include "scenario/appearance_codec.h"
#include "scenario/scenario_codec.h"
#include "scenario/types.h"

namespace orvel {

struct Section {
    std::size_t start;
    std::size_t recordSize;
    int count;

    constexpr std::size_t end() const { return start + recordSize * static_cast<std::size_t>(count); }
    // Start of record n (1-based); throws for a number outside 1..count.
    std::size_t RecordStart(int n, const char* procedure) const {
        if (n < 1 || n > count) RefuseRecordNumber(n, procedure);
        return start + recordSize * static_cast<std::size_t>(n - 1);
    }
};

inline constexpr Section kHedSection{0, 186, 1};
inline constexpr Section kGkoSection{186, 36, kGaikouRows};
inline constexpr Section kEvtSection{2778, 8, 1};
inline constexpr Section kBsoSection{2786, 47, kBushouCount};
inline constexpr Section kBsoNameSection{27790, 18, kBushouCount};
inline constexpr Section kSroSection{37366, 33, kShiroCount};
inline constexpr Section kSroKuniSection{44428, 8, kShiroCount};
inline constexpr Section kGndSection{46140, 21, kGundanCount};
inline constexpr Section kDmoSection{50634, 22, kDaimyouCount};
inline constexpr Section kKunSection{52218, 25, kKuniCount};
inline constexpr Section kKahSection{54068, 19, kKahouCount};
inline constexpr Section kKniSection{56348, 18, kKanniCount};

// Each section ends where the next begins, and the last ends with the block.
static_assert(kHedSection.end() == kGkoSection.start);
static_assert(kGkoSection.end() == kEvtSection.start);
static_assert(kEvtSection.end() == kBsoSection.start);
static_assert(kBsoSection.end() == kBsoNameSection.start);
static_assert(kBsoNameSection.end() == kSroSection.start);
static_assert(kSroSection.end() == kSroKuniSection.start);
static_assert(kSroKuniSection.end() == kGndSection.start);
static_assert(kGndSection.end() == kDmoSection.start);
static_assert(kDmoSection.end() == kKunSection.start);
static_assert(kKunSection.end() == kKahSection.start);
static_assert(kKahSection.end() == kKniSection.start);
static_assert(kKniSection.end() == kScenarioBlockSize);

// Appearance block of N entries: three tables with the entries in the same
// order (appearance records, general main records, general name records);
// the line form of one entry is the block with N = 1.
inline constexpr std::size_t kTbsSize = 5;
static_assert(kTbsSize + kBsoSection.recordSize + kBsoNameSection.recordSize == kTbsLineSize);

}  // namespace orvel
