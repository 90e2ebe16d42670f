// How the editor's boxes and lists show a stored value and what they store
// back: years as the year itself, the castle's maximum kokudaka in tens,
// friendship levels as percentages, the daimyo's coded post and the corps'
// post in the high half of its byte +20. Every panel row names one of these,
// so a rule on a value is written once here.
#pragma once

#include <cstdint>

#include "scenario/types.h"

namespace orvel {

// Every year is edited within kYearBase..1709: a stored year is one byte.
inline constexpr std::int32_t kLastYear = kYearBase + 0xFF;

enum class ValueConversion {
    kNone,         // shown as stored
    kYear,         // stored year − 1454
    kTimesTen,     // shown ×10, a typed value stored ÷10 rounded down
    kFriendship,   // a level 0..15 shown as its percentage
    kDaimyouPost,  // the daimyo's post code, shown as its item position
    kGundanPost,   // the corps' byte +20, shown as its high four bits
};

// The value a control shows for `stored`.
std::int32_t ShownValue(ValueConversion conversion, std::int32_t stored);

// The value to store for `shown` into a field that holds `oldStored` now.
// Only the corps' post looks at the old byte: choosing "なし" leaves an empty
// corps slot (0xFF) as it is. OrvelError for a daimyo post position outside
// the item list.
std::int32_t StoredValue(ValueConversion conversion, std::int32_t shown, std::int32_t oldStored);

// Friendship: with toLevel false, `value` is a level and the result its
// percentage (0 for a level outside 0..15); with toLevel true, `value` is a
// typed percentage and the result the level it rounds up to.
int GFnc_GetYuukoudo(int value, bool toLevel);

}  // namespace orvel
