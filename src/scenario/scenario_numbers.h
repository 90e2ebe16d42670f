// Scenarios are numbered in the tool as the game and `info` show them: 1 is
// the first block of sndata.n6p. Records keep their numbers from 1.
#pragma once

#include <cstddef>
#include <string>

#include "archive/error.h"
#include "scenario/game_data.h"

namespace orvel {

inline constexpr int kFirstScenario = 1;

inline int ScenarioNumber(std::size_t index) { return static_cast<int>(index) + kFirstScenario; }

// "scenario 3"
inline std::string ScenarioName(int number) { return "scenario " + std::to_string(number); }

// "1..6", the numbers of a folder's `count` scenarios.
inline std::string ScenarioRange(std::size_t count) {
    return std::to_string(kFirstScenario) + ".." + std::to_string(ScenarioNumber(count) - 1);
}

// The index into data.scn of scenario `number`; OrvelError naming the
// scenarios the folder has when there is no such one.
inline std::size_t ScenarioIndex(const GameData& data, int number) {
    if (number < kFirstScenario || number >= ScenarioNumber(data.scn.size())) {
        throw OrvelError("no " + ScenarioName(number) + " (the game folder has scenarios " +
                             ScenarioRange(data.scn.size()) + ")",
                         "ScenarioIndex");
    }
    return static_cast<std::size_t>(number - kFirstScenario);
}

}  // namespace orvel
