// The diplomacy matrix as the editor sees it: for two different daimyo
// x < y, the friendship level lies in cell (row x, column y) and the
// alliance and marriage bits in cell (row y, column x). An edit goes to
// every pair of a daimyo of the first list and a different one of the second.
#pragma once

#include <span>

#include "scenario/types.h"

namespace orvel {

inline constexpr unsigned kAllianceBit = 1;  // 同盟
inline constexpr unsigned kMarriageBit = 2;  // 婚姻
// What typing may store as a friendship percentage.
inline constexpr int kMaxFriendshipPercent = 100;

// The friendship level and the relation bits of the pair (a, b), in either
// order; for a = b both are the diagonal cell. OrvelError outside 1..72.
int GaikouFriendship(const typSCN& scn, int a, int b);
unsigned GaikouRelation(const typSCN& scn, int a, int b);

// Every pair of `first` × `second` with two different daimyo gets the
// level, or its relation bit `bit` set to `on` (the cell's other bits kept).
// False when no pair was changed. Every number is checked first.
bool SetGaikouFriendship(typSCN& scn, std::span<const int> first, std::span<const int> second, int level);
bool SetGaikouRelation(typSCN& scn, std::span<const int> first, std::span<const int> second, unsigned bit, bool on);

// The friendship spin arrows from the percentage `shown`: up one, wrapping
// from 100 to 0; down ten up to 50 and five above it, wrapping from 0 to 100.
// Each moves the typed value one level.
int FriendshipStepUp(int shown);
int FriendshipStepDown(int shown);

}  // namespace orvel
