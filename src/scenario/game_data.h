// The whole model of a game folder: every scenario and its appearance list.
#pragma once

#include <vector>

#include "scenario/types.h"

namespace orvel {

struct GameData {
    std::vector<typSCN> scn;  // gSCN
    std::vector<typTIK> tik;  // gTIK
};

}  // namespace orvel
