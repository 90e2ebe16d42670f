// The daimyo crests of kamon2.n6p: the file layout, loading, and which small
// crest belongs to a crest number.
#pragma once

#include <cstddef>
#include <optional>

#include "archive/bytes.h"
#include "image/n6img.h"

namespace orvel {

// Only the first 34112 bytes of the file are crests; the rest is ignored.
inline constexpr std::size_t kKamonFileUsedSize = 34112;
inline constexpr int kBigKamonCount = 194;
inline constexpr int kSmallKamonCount = 176;

// Adds the 194 big crests to `big` and the 176 small ones to `small`, in file
// order. A file shorter than 34112 bytes is an OrvelError naming
// "Sub_ReadKamon"; when adding a crest fails, loading stops there (the failure
// was shown) and returns normally.
void Sub_ReadKamon(const Bytes& file, clsN6IMG& big, clsN6IMG& small);

// The small-crest entry of crest number `crest`: 0–159 the same number,
// 178–193 the number − 18; none for 160–177 (the box stays cleared) and for
// numbers outside 0..193, which have no picture.
std::optional<int> SmallKamonIndex(int crest);

}  // namespace orvel
