// The scenario chooser's fixed titles: scenario i of sndata.n6p is title i.
// They are the editor's texts, not stored in the game data.
#pragma once

#include <array>
#include <string_view>

namespace orvel {

inline constexpr std::array<std::string_view, 6> kScenarioTitles{
    "シナリオ1 - 信長の誕生", "シナリオ2 - 桶狭間の合戦", "シナリオ3 - 信長包囲網",
    "シナリオ4 - 本能寺の変", "シナリオ5 - 信長元服",     "シナリオ6 - 関ヶ原前夜",
};

inline constexpr std::array<std::string_view, 4> kSeasonNames{"春", "夏", "秋", "冬"};

}  // namespace orvel
