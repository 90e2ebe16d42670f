// The name lists' search: the next entry whose name contains a text, ignoring
// letter case, full/half width and hiragana/katakana.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// Length of a line's "012 - " number prefix, which the search skips.
inline constexpr int kListLinePrefixChars = 6;

// Position (0-based) of the entry to select, or nullopt to leave the list as
// it is. `items` are the list lines; `focused` the focused position (negative
// or out of range: none). The search runs from the entry after the focused
// one (the first when the focused is the last or none) to the last, then once
// more from the first. An empty text finds nothing.
std::optional<int> SearchList(const std::vector<std::string>& items, int focused, std::string_view text);

}  // namespace orvel
