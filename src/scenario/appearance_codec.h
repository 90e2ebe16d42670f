// The appearance block of taiki.n6p: N entries stored as three tables
// (5-byte appearance records, 47-byte general main records, 18-byte name
// records), and the 70-byte single-entry line of the general files.
#pragma once

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

inline constexpr std::size_t kTbsLineSize = 70;

// N = length / 70 rounded half to even.
int TikEntryCount(std::size_t blockLength);

// Throws OrvelError for a block of N = 0 or shorter than 70 × N.
typTIK GFnc_ReadTIK(const Bytes& block);
typTBS Fnc_ReadTBS(const Bytes& bytes, int n, int k);
// Throws OrvelError for a line shorter than 70 bytes.
typTBS GFnc_ReadTBS_LINE(const Bytes& line);

// Throw OrvelError when a field is out of its range.
Bytes GFnc_PutTIK(const typTIK& tik);
void Sub_PutTBS(Bytes& bytes, const typTBS& entry, int n, int k);
Bytes GFnc_PutTBS_LINE(const typTBS& entry);

}  // namespace orvel
