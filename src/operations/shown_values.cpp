/*
 * Converts between the value a record stores and the number a control shows, with one switch for
 * each direction over the same set of conversions. Friendship and the tens lose detail on the way
 * back, so a typed value may reappear changed: 57 is stored as 5 and shown as 50.
 */
#include "operations/shown_values.h"

#include <array>

#include "operations/list_lines.h"
#include "scenario/bit_fields.h"
#include "scenario/types.h"

namespace orvel {

namespace {

constexpr int kTen = 10;

// The percentage each friendship level shows.
constexpr std::array<int, 16> kFriendshipPercent{0, 10, 20, 30, 40, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};

// The table ascends, so the first percentage not below the typed one gives the level: 52 passes 50
// and stops at 55, level 6. Zero or less gives level 0, and more than 100 gives the last level,
// 15.
int FriendshipLevel(int percent) {
    for (int level = 0; level < static_cast<int>(kFriendshipPercent.size()); ++level) {
        if (percent <= kFriendshipPercent[static_cast<std::size_t>(level)]) return level;
    }
    return static_cast<int>(kFriendshipPercent.size()) - 1;
}

std::int32_t GundanPostStored(std::int32_t position, std::int32_t oldByte) {
    // Clearing the post bits of an empty slot would turn 0xFF into 0x0F, which no longer reads as
    // empty. In the other cases only the post bits change and the low half is kept.
    if (position == 0 && oldByte == kNone8) return oldByte;
    std::uint8_t byte = static_cast<std::uint8_t>(oldByte);
    SetBits(byte, gnd_bits::kPost, static_cast<unsigned>(position));
    return byte;
}

}  // namespace

int GFnc_GetYuukoudo(int value, bool toLevel) {
    if (toLevel) return FriendshipLevel(value);
    if (value < 0 || value >= static_cast<int>(kFriendshipPercent.size())) return 0;
    return kFriendshipPercent[static_cast<std::size_t>(value)];
}

std::int32_t ShownValue(ValueConversion conversion, std::int32_t stored) {
    switch (conversion) {
        case ValueConversion::kNone: break;
        case ValueConversion::kYear: return stored + kYearBase;
        case ValueConversion::kTimesTen: return stored * kTen;
        case ValueConversion::kFriendship: return GFnc_GetYuukoudo(stored, false);
        case ValueConversion::kDaimyouPost: return DaimyouPostPosition(static_cast<std::uint8_t>(stored));
        case ValueConversion::kGundanPost: return static_cast<std::int32_t>(GetBits(static_cast<std::uint8_t>(stored), gnd_bits::kPost));
    }
    return stored;
}

std::int32_t StoredValue(ValueConversion conversion, std::int32_t shown, std::int32_t oldStored) {
    switch (conversion) {
        case ValueConversion::kNone: break;
        case ValueConversion::kYear: return shown - kYearBase;
        case ValueConversion::kTimesTen: return shown / kTen;
        case ValueConversion::kFriendship: return GFnc_GetYuukoudo(shown, true);
        case ValueConversion::kDaimyouPost: return DaimyouPostCode(shown);
        case ValueConversion::kGundanPost: return GundanPostStored(shown, oldStored);
    }
    return shown;
}

}  // namespace orvel
