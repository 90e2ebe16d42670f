// The eight corps flags: 11 × 11 pictures drawn in code (a black frame, the
// field colour of the corps number and its numeral 一..八 in cream), so the
// window and the tools need no picture file.
#pragma once

#include "image/n6img.h"

namespace orvel {

inline constexpr int kGundanFlagCount = 8;
inline constexpr int kGundanFlagSize = 11;

// Flag `flag` (0..7) is the flag of the corps whose number is flag + 1;
// OrvelError for any other value.
N6Picture GundanFlagPicture(int flag);

// Adds the eight flags to `flags` in order. When one cannot be added (the
// failure was shown), throws an OrvelError naming "Sub_SetGundanPic".
void Sub_SetGundanPic(clsN6IMG& flags);

}  // namespace orvel
