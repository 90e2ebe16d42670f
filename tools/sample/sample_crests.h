// The crest pictures of the sample's kamon2.n6p: simple symmetric designs
// drawn from the crest number, and their encoding in the file's layout.
#pragma once

#include <cstdint>
#include <vector>

#include "archive/bytes.h"

namespace orvel::sample {

inline constexpr int kBigCrestCount = 194;
inline constexpr int kSmallCrestCount = 176;
inline constexpr std::size_t kKamonFileSize = 34112;
inline constexpr int kCrestWidth = 16;
inline constexpr int kBigCrestRows = 16;
inline constexpr int kSmallCrestRows = 11;
inline constexpr int kSmallCrestSide = 11;  // drawn in the left 11 columns
inline constexpr int kPaletteSize = 8;

// Palette indices 0..7, kCrestWidth per row, top row first.
using CrestPixels = std::vector<std::uint8_t>;

// The big crest (16 rows) of a crest number, or with kSmallCrestRows its
// small version: the same design drawn 11 × 11 in the left columns.
CrestPixels DrawSampleCrest(int crestNumber, int rows);

// The crest number shown by small entry `entry` (entries 160..175 belong to
// crests 178..193).
int SmallEntryCrest(int entry);

// Three bytes (bit planes 0, 1, 2) per 8 pixels, leftmost pixel in the high
// bit; with `padGroups` each group is followed by a zero byte, as the
// small-crest entries of the file are.
Bytes EncodeCrest(const CrestPixels& pixels, bool padGroups);

// The whole 34112-byte file.
Bytes BuildSampleKamon();

}  // namespace orvel::sample
