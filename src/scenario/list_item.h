// What the core tells the window about its name lists: which list, and which
// line gets which name.
#pragma once

#include <string>

namespace orvel {

// lstName(k): entry position p is record p + 1.
enum class NameList : int {
    kDaimyou = 0,
    kGundan = 1,
    kShiro = 2,
    kKuni = 3,
    kGaikouFirst = 4,   // daimyo, first of a diplomacy pair
    kGaikouSecond = 5,  // daimyo, second of a diplomacy pair
    kBushou = 6,
    kTBushou = 7,       // entries 1..N of the appearance list
    kKahou = 8,
    kKanni = 9,
};
inline constexpr int kNameListCount = 10;
// lstName(0..5) belong to the territory sub-tabs and drive the map.
inline constexpr int kMapListCount = 6;

constexpr int ListIndex(NameList list) { return static_cast<int>(list); }

// Line `number` − 1 of a list (or entry `number` of a picker) gets `name`
// after its number prefix.
struct ListItemText {
    int number = 0;
    std::string name;
    bool operator==(const ListItemText&) const = default;
};

}  // namespace orvel
