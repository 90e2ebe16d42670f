// The game the readers of shared files are fuzzed against: the first scenario
// of the sample folder, made once. One scenario keeps the copy each input
// starts from small.
#pragma once

#include "game/game_folder.h"

namespace orvel::fuzz {

const GameData& SampleScenario();

// Whether both hold the same scenarios and appearance lists. Compiled
// without coverage: comparing every field of a game is no behaviour to
// explore, and its instrumented compares cost more than the reader does.
bool SameGame(const GameData& a, const GameData& b);

}  // namespace orvel::fuzz
