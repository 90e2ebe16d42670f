/*
 * Checks selected record numbers against 1..count and, for callers that walk the records, reduces
 * them to an ascending list without repeats.
 */
#include "operations/selection.h"

#include <algorithm>
#include <string>

#include "archive/error.h"

namespace orvel {

void CheckSelection(std::span<const int> selected, int count, const char* procedure) {
    for (const int n : selected) {
        if (n < 1 || n > count) throw OrvelError("レコード番号が範囲外です: " + std::to_string(n), procedure);
    }
}

std::vector<int> SortedSelection(std::span<const int> selected, int count, const char* procedure) {
    CheckSelection(selected, count, procedure);
    std::vector<int> numbers(selected.begin(), selected.end());
    std::sort(numbers.begin(), numbers.end());
    // std::unique drops only neighbouring repeats, so the sort must come first: 5, 2, 5 ends as 2,
    // 5.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace orvel
