// The selected records an operation works on: record numbers of one list,
// as a window's list selection gives them. Every operation checks them all
// before it changes anything.
#pragma once

#include <span>
#include <vector>

namespace orvel {

// Throws OrvelError (naming `procedure`) when a number is outside 1..count.
void CheckSelection(std::span<const int> selected, int count, const char* procedure);

// The checked numbers in ascending order without repeats.
std::vector<int> SortedSelection(std::span<const int> selected, int count, const char* procedure);

}  // namespace orvel
