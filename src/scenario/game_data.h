// The whole model of a game folder: every scenario and its appearance list,
// and what its two files were when they were read or last written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "scenario/types.h"

namespace orvel {

// What a game file was when it was read or written: another program's
// change of it shows as a different size, time or content.
struct FileStamp {
    std::filesystem::path path;
    std::uint64_t size = 0;
    std::int64_t modifySeconds = 0;
    std::int64_t modifyNanoseconds = 0;
    std::uint64_t hash = 0;
};

struct GameData {
    std::vector<typSCN> scn;  // gSCN
    std::vector<typTIK> tik;  // gTIK
    // sndata.n6p and taiki.n6p as they were read, then as they were saved.
    std::vector<FileStamp> stamps;
};

}  // namespace orvel
