// One picture of every crest, for choosing a daimyo's crest number at a
// glance: a grid of cells, each with the big crest, the small crest the map
// draws for that number beside it (a red cross where the number has none),
// and the crest number below, drawn with a built-in digit font.
#pragma once

#include <filesystem>

#include "image/kamon.h"
#include "image/n6img.h"

namespace orvel::exchange::crest_sheet {

// Layout in unscaled pixels; the sheet is scaled up by kScale.
inline constexpr int kColumns = 16;
inline constexpr int kScale = 3;
inline constexpr int kPadding = 2;
inline constexpr int kSmallBox = 11;  // the map's small-crest box
inline constexpr int kDigitHeight = 5;
inline constexpr int kBigX = kPadding;
inline constexpr int kBigY = kPadding;
inline constexpr int kSmallX = kBigX + kKamonWidth + kPadding;
inline constexpr int kSmallY = kPadding;
inline constexpr int kDigitsX = kPadding;
inline constexpr int kDigitsY = kBigY + kBigKamonHeight + kPadding;
inline constexpr int kCellWidth = kSmallX + kSmallBox + kPadding;
inline constexpr int kCellHeight = kDigitsY + kDigitHeight + kPadding;
inline constexpr int kRows = (kBigKamonCount + kColumns - 1) / kColumns;
// One more line closes the grid at the right and the bottom.
inline constexpr int kWidth = (kColumns * kCellWidth + 1) * kScale;
inline constexpr int kHeight = (kRows * kCellHeight + 1) * kScale;

inline constexpr std::uint32_t kBackground = PixelRGB(160, 160, 160);
inline constexpr std::uint32_t kGridLine = PixelRGB(96, 96, 96);
inline constexpr std::uint32_t kInk = PixelRGB(0, 0, 0);
inline constexpr std::uint32_t kNoSmallCrest = PixelRGB(204, 0, 0);

// Crest `crest`'s cell starts at column crest % kColumns, row crest / kColumns.
// Crests that were not loaded leave their place empty.
N6Picture BuildCrestSheet(const clsN6IMG& big, const clsN6IMG& small);

// The sheet of the crests in kamon2.n6p of `folder`.
N6Picture BuildCrestSheet(const std::filesystem::path& folder);

}  // namespace orvel::exchange::crest_sheet
