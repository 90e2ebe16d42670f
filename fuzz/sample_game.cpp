/*
 * Keeps one baseline game, built on the first call, and compares games list by list.
 */
#include "sample_game.h"

#include "sample/sample_game.h"

namespace orvel::fuzz {

const GameData& SampleScenario() {
    static const GameData data = [] {
        SampleGame sample = BuildSampleGame();
        GameData one;
        // front() needs the built sample to hold at least one scenario.
        one.scn.push_back(std::move(sample.scn.front()));
        one.tik.push_back(std::move(sample.tik.front()));
        return one;
    }();
    return data;
}

bool SameGame(const GameData& a, const GameData& b) { return a.scn == b.scn && a.tik == b.tik; }

}  // namespace orvel::fuzz
