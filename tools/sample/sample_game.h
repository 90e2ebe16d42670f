// A synthetic but realistic game folder made entirely by this project: six
// scenarios of the Sengoku period, their appearance lists and a crest file.
// The same build always makes the same bytes.
#pragma once

#include <filesystem>
#include <vector>

#include "archive/bytes.h"
#include "scenario/types.h"

namespace orvel {

struct SampleGame {
    std::vector<typSCN> scn;  // the six scenarios, chains rebuilt
    std::vector<typTIK> tik;  // their appearance lists
    Bytes kamon;              // the 34112-byte kamon2.n6p
};

SampleGame BuildSampleGame();

// Writes sndata.n6p, taiki.n6p and kamon2.n6p into `dir`, creating it when
// missing. Throws OrvelError when a file cannot be written.
void WriteSampleGame(const std::filesystem::path& dir);

}  // namespace orvel
